#include "shell/QtScreenRegistry.h"

#include "forms/QtScreenHost.h"

#include <QWidget>

namespace kovira {

void ScreenRegistry::add(const QString& name, ScreenFactory factory)
{
    if (factory)
        m_factories.insert(name, std::move(factory));
    else
        m_factories.remove(name);
}

QWidget* ScreenRegistry::create(const QString& name, Session& session, QWidget* parent) const
{
    const auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd())
        return nullptr;
    QWidget* screen = (*it)(session, parent);
    if (screen && screen->objectName().isEmpty())
        screen->setObjectName(name);
    return screen;
}

void installNamedScreens(Session& session, const ScreenRegistry& registry)
{
    setNamedScreenOpener([&session, registry](QWidget* opener, const QString& name) -> QWidget* {
        if (!registry.contains(name))
            return nullptr;
        return showSingleScreen(opener, name, [&] { return registry.create(name, session, nullptr); });
    });
}

} // namespace kovira
