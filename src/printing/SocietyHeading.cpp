#include "printing/SocietyHeading.h"

#include "core/CompanyInfo.h"
#include "core/Session.h"
#include "printing/runtime/ReportDesign.h"

namespace kovira {

QString societyName(Session& session)
{
    RefreshCompanyInfo(session);
    return session.CompName.trimmed();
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
