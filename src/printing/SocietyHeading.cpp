#include "printing/SocietyHeading.h"

#include "core/CompanyInfo.h"
#include "core/Language.h"
#include "core/Session.h"
#include "printing/runtime/ReportDesign.h"

namespace kovira {

QString societyName(Session& session)
{
    return societyNameCaption(session).text;
}

LanguageText societyNameCaption(Session& session)
{
    RefreshCompanyInfo(session);
    const QString name = session.CompName.trimmed();
    if (!name.isEmpty() || session.Language.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
        return {name, false};
    const QString english = session.CompNameEng.trimmed();
    return {english, !english.isEmpty()};
}

namespace {

// The font English words take in a control drawn in `font`: an ordinary one
// in place of the Gujarati display font, else the font itself.
ReportFont standInFont(const Session& session, const ReportFont& font)
{
    const QString& face = font.name;
    if (face.compare(QLatin1String("Own"), Qt::CaseInsensitive) == 0
        || face.compare(GujaratiDisplayFont(session, 0).family(), Qt::CaseInsensitive) == 0)
        return ordinaryFontFor(font);
    return font;
}

} // namespace

void setPrintedCaption(const Session& session, ReportControl& control, const LanguageText& caption)
{
    control.caption = caption.text;
    if (caption.english)
        control.font = standInFont(session, control.font);
}

void setPrintedStandIns(const Session& session, ReportControl& control, const QString& field)
{
    control.rowFontField = field;
    control.rowFont = standInFont(session, control.font);
}

void setSocietyHeading(Session& session, ReportControl& control)
{
    setPrintedCaption(session, control, societyNameCaption(session));
}

QString signingName(const QString& designation, const QString& name)
{
    return designation.trimmed().isEmpty() ? QString() : name.trimmed();
}

void setSigningFooter(ReportDesign& design, const QString& designation, const QString& name)
{
    design.control(QStringLiteral("lblFootDegi")).caption = designation;
    design.control(QStringLiteral("lblFootCName")).caption = signingName(designation, name);
}

} // namespace kovira
