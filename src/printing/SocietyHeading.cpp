#include "printing/SocietyHeading.h"

#include "core/CompanyInfo.h"
#include "core/Language.h"
#include "core/Session.h"
#include "printing/runtime/ReportDesign.h"

namespace kovira {

QString societyName(Session& session)
{
    RefreshCompanyInfo(session);
    return session.CompName.trimmed();
}

LanguageText societyNameCaption(Session& session)
{
    const QString name = societyName(session);
    if (!name.isEmpty() || session.Language.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
        return {name, false};
    const QString english = session.CompNameEng.trimmed();
    return {english, !english.isEmpty()};
}

void setPrintedCaption(const Session& session, ReportControl& control, const LanguageText& caption)
{
    control.caption = caption.text;
    if (!caption.english)
        return;
    const QString face = control.font.name;
    if (face.compare(QLatin1String("Own"), Qt::CaseInsensitive) == 0
        || face.compare(GujaratiDisplayFont(session, 0).family(), Qt::CaseInsensitive) == 0)
        control.font = ordinaryFontFor(control.font);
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
