#include "forms/QtLayoutSettings.h"

namespace kovira {

namespace {

LayoutSettingsFactory& settingsFactory()
{
    static LayoutSettingsFactory factory;
    return factory;
}

} // namespace

void setLayoutSettingsScreen(LayoutSettingsFactory factory)
{
    settingsFactory() = std::move(factory);
}

bool hasLayoutSettingsScreen()
{
    return bool(settingsFactory());
}

QWidget* openLayoutSettings(Session& session, QWidget* opener, const QString& section, const QString& heading)
{
    if (!settingsFactory())
        return nullptr;
    return settingsFactory()(session, opener, section, heading);
}

} // namespace kovira
