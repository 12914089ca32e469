#include "printing/SocietyHeading.h"

#include "core/CompanyInfo.h"
#include "core/Session.h"

namespace kovira {

QString societyName(Session& session)
{
    RefreshCompanyInfo(session);
    return session.CompName.trimmed();
}

} // namespace kovira
