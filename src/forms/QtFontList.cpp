#include "forms/QtFontList.h"

#include <QComboBox>
#include <QFontDatabase>

namespace kovira {

void fillInstalledFonts(QComboBox* combo)
{
    if (!combo)
        return;
    combo->addItems(QFontDatabase::families());
}

} // namespace kovira
