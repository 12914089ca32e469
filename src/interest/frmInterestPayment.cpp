#include "interest/frmInterestPayment.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"

#include <QComboBox>

namespace kovira {

namespace {

QtYearVoucher::Kind interestScreen()
{
    return {
        .screenName = QStringLiteral("frmInterestPayment"),
        .book = &interestVouchers(),
        .account = {QStringLiteral("CsavMast"), QStringLiteral("MName"), QStringLiteral("CsNo")},
        .accountStep = QStringLiteral("Account"),
        .lead = {{.name = "txtVouNo", .kind = FieldKind::Number, .caption = "Voucher No", .width = 6,
                  .label = "Label7"},
                 {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate",
                  .sameRow = true},
                 {.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .width = 6, .label = "lblYear"},
                 {.name = "txtName", .kind = FieldKind::Text, .width = 50, .sameRow = true},
                 {.name = "lblAcno", .kind = FieldKind::Label, .caption = "Year / Amount"}},
        .headWidth = 30,
        .payingHeadLabel = QStringLiteral("lblDr_Ac"),
        .narrationWidth = 250,
        // A paid voucher is never posted a second time: it is removed and
        // entered anew.
        .resaveRefusal = QStringLiteral("Voucher %1 is already paid; to change it, remove it and enter it again."),
    };
}

} // namespace

frmInterestPayment::frmInterestPayment(Session& session, QWidget* parent, qint64 vouNo)
    : QtYearVoucher(session, interestScreen(), parent)
{
    loadVouchers(vouNo);
}

QString frmInterestPayment::defaultPayingHead(bool cheque)
{
    // The first head of the kind in the chart of accounts.
    return session()
        .db()
        .scalar(QStringLiteral("SELECT MIN(Name) FROM Acc_Mast WHERE AType = ?"),
                {cheque ? AccountKind::BANK : AccountKind::CASH})
        .toString()
        .trimmed();
}

bool frmInterestPayment::validateField(const QString& name)
{
    if (!name.startsWith(QLatin1String("txtYear")))
        return QtYearVoucher::validateField(name);
    // A year is chosen in one slot only.
    const int n = name.mid(7).toInt();
    const QString year = slot(n)->currentText().trimmed();
    if (year.isEmpty())
        return true;
    for (int other = 1; other <= kVoucherYears; ++other) {
        if (other != n && slot(other)->currentText().trimmed() == year) {
            Notice(session(), book().title, QStringLiteral("The year %1 is already chosen.").arg(year));
            return false;
        }
    }
    return true;
}

qint64 frmInterestPayment::saveVoucher(qint64)
{
    InterestVoucher v;
    v.acNo = account();
    readVoucher(v);
    return PostInterestVoucher(session(), v, proposedVouNo());
}

void frmInterestPayment::removeVoucher(qint64 vouNo)
{
    RemoveInterestVoucher(session(), vouNo);
}

QWidget* openfrmInterestPayment(Session& session, QWidget* parent)
{
    return new frmInterestPayment(session, parent);
}

} // namespace kovira
