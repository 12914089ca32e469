#include "recovery/RecoveryPosting.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/LoanProducts.h"
#include "ledger/NumberSeries.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "loans/ReceiptVouchers.h"
#include "platform/db/StoredDate.h"
#include "recovery/RecoveryGeneration.h"
#include "recovery/RecoveryStatement.h"

#include <QHash>
#include <QSqlRecord>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Vasulat Patrak [ Vew/ Modify/ Print ]");

struct Leg {
    QString name;     // its name in the Sid list
    QString kind;     // M_Type
    QString acNo;
    double amount = 0;  // Cr_Amt
    QString crAc;
    QString drAc;
    bool cash = true; // debits the cash or bank head
    QString movesLoan;  // the loan whose LastIntDate moves after this leg
    double charged = 0; // Dr_Amt: the interest a capitalised leg charges to the loan
};

struct Receipt {
    QString mno;
    QString oid;
    QList<Leg> legs;
};

} // namespace

int RecoveryLegSid(const QString& sidList, const QString& leg)
{
    // Only the names a comma closes count; the text after the last comma is none.
    QStringList names = sidList.split(QLatin1Char(','));
    names.removeLast();
    const int at = int(names.indexOf(leg));
    return at < 0 ? 0 : at + 1;
}

RecoveryPostingResult PostRecovery(Session& session, const RecoveryPostingRequest& request)
{
    if (request.drAc.isEmpty())
        refuseWithNotice(session, kTitle, QStringLiteral("Please give some CASH/ BANK a/c"));
    RequireRecoveryMonth(session, request.month, kTitle);
    if (!request.tranDate.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Enter the transfer date as dd/mm/yyyy."));
    Database& db = session.db();
    Transaction t(db);
    if (!CheckDayOpen(session, request.tranDate, true))
        throw Refused();
    const QString cash = RequireHead(session, request.drAc, QStringLiteral("Dr. Ac"));

    // The heads, each checked once when a leg first needs it.
    QHash<QString, QString> heads;
    auto settingHead = [&](const QString& section, const QString& key) {
        const QString id = section + QLatin1Char('/') + key;
        if (!heads.contains(id))
            heads.insert(id, SettingHead(session, section, key));
        return heads.value(id);
    };
    auto loanHead = [&](int k) {
        const QString id = QStringLiteral("loan/%1").arg(k);
        if (!heads.contains(id)) {
            const QString section = LoanProductSection(k);
            const QVariant product = db.scalar(QStringLiteral("SELECT Name FROM Lo_Multi WHERE Code = ?"), {k});
            const QString head = product.isNull()
                                     ? session.PolicyIni.GetValue(section, QStringLiteral("LoanPosting"))
                                     : ProductLoanHead(session, product.toString());
            heads.insert(id, RequireHead(session, head,
                                         QStringLiteral("The loan head of slot %1 (Lo_Multi LoanPost or the setting "
                                                        "[%2] LoanPosting)")
                                             .arg(k)
                                             .arg(section)));
        }
        return heads.value(id);
    };
    // A slot of type 2 receives its interest apart while the list carries
    // loan interest, and capitalises it otherwise.
    const bool interestOn = RecoverySettings::read(session).loanInterest;

    // Every receipt is planned, and refused if need be, before a row is written.
    RecoveryPostingResult result;
    QList<Receipt> receipts;
    // The month's unposted rows, read once; on PostgreSQL locked until the
    // posting commits, so that a second desk posting them waits and then
    // finds them posted.
    QHash<QString, QSqlRecord> unposted;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT * FROM MM_Vasul WHERE MonthName = ? AND PDate IS NULL%1")
                 .arg(db.engine() == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString()),
             {request.month}))
        unposted.insert(r.value("AcNo").toString().trimmed().toLower(), r);
    for (const QString& member : request.members) {
        // A member listed twice is posted once.
        const auto found = unposted.constFind(member.trimmed().toLower());
        if (found == unposted.cend())
            continue;
        const QSqlRecord r = *found;
        unposted.erase(found);
        if (!(r.value("TotalAmt").toDouble() > 0))
            continue;
        Receipt rc;
        rc.mno = r.value("AcNo").toString();
        rc.oid = r.value("OID1").toString();
        auto amount = [&](const QString& column) { return roundPaise(r.value(column).toDouble()); };
        auto account = [&](const QString& column, const QString& leg) {
            const QString no = r.value(column).toString().trimmed();
            if (no.isEmpty())
                refuseWithNotice(session, kTitle,
                                 QStringLiteral("Member %1, %2: the amount of %3 has no account (%4 is empty). "
                                                "Nothing was posted.")
                                     .arg(rc.mno, request.month, leg, column));
            return no;
        };
        if (amount("CsAmt") > 0)
            rc.legs.append({"CsAmt", AccountKind::CSAV, account("CsNo", "CsAmt"), amount("CsAmt"),
                            settingHead("CSAV", "SavePosting"), cash});
        for (int k = 1; k <= 5; ++k) {
            const QString principalName = QStringLiteral("Lno%1_Amt").arg(k);
            const QString interestName = QStringLiteral("Lno%1_Int").arg(k);
            const double principal = amount(principalName);
            const double interest = amount(interestName);
            if (!(principal > 0) && !(interest > 0))
                continue;
            const QString section = LoanProductSection(k);
            const QString hawala = session.PolicyIni.GetValue(section, QStringLiteral("ClosingHawalaType")).trimmed();
            bool capitalised = false;
            if (hawala.isEmpty() || hawala == QLatin1String("0"))
                capitalised = true;
            else if (hawala == QLatin1String("1"))
                capitalised = false;
            else if (hawala == QLatin1String("2"))
                capitalised = !interestOn;
            else
                refuseWithNotice(session, kTitle,
                                 QStringLiteral("The setting [%1] ClosingHawalaType is \"%2\"; it must be 0, 1 or 2. "
                                                "Nothing was posted.")
                                     .arg(section, hawala));
            const QString lno = account(QStringLiteral("Lno%1").arg(k), principalName);
            // Capitalised, the cash leg credits the loan with the interest too,
            // and the interest leg charges that interest to the loan: it
            // debits the loan account and its head and credits the interest
            // head, so the loan moves by the principal alone. Apart, the
            // interest is a cash leg of its own on "LONI".
            const double received = capitalised ? roundPaise(principal + interest) : principal;
            if (received > 0)
                rc.legs.append({principalName, AccountKind::LOAN, lno, received, loanHead(k), cash});
            if (interest > 0) {
                const QString interestHead = settingHead(section, "Inte_Posting");
                Leg leg{interestName, QStringLiteral("LONI"), lno, interest, interestHead, cash};
                if (capitalised) {
                    leg = {interestName, AccountKind::LOAN, lno, 0, loanHead(k), interestHead, false};
                    leg.charged = interest;
                }
                leg.movesLoan = lno;
                rc.legs.append(leg);
            }
        }
        if (amount("Sno_Amt") > 0)
            rc.legs.append({"Sno_Amt", AccountKind::SAVE, account("Sno", "Sno_Amt"), amount("Sno_Amt"),
                            settingHead("SAVE", "SavePosting"), cash});
        if (amount("Nidhi") > 0)
            rc.legs.append({"Nidhi", AccountKind::NIDH, rc.mno, amount("Nidhi"), settingHead("GENERAL", "Nidhi"), cash});
        double received = 0;
        for (const Leg& l : rc.legs)
            if (l.cash)
                received = roundPaise(received + l.amount);
        // A row that brings no money takes no number and stays unposted.
        if (!(received > 0)) {
            result.leftUnposted << rc.mno;
            continue;
        }
        receipts.append(rc);
    }

    const QString sidList =
        session.settingsFile(QStringLiteral("Vasulat.ini")).GetValue(QStringLiteral("GENERAL"), QStringLiteral("Sid"));
    const QList<qint64> recNos = NumberSeries::take(db, receiptSeries(session), int(receipts.size()));
    const QList<qint64> serials = NumberSeries::take(db, receiptSerialSeries(), int(receipts.size()));
    for (qsizetype i = 0; i < receipts.size(); ++i) {
        const Receipt& rc = receipts[i];
        const qint64 recNo = recNos[i];
        for (const Leg& l : rc.legs) {
            TranRow row;
            row.Rec_No = double(recNo);
            row.Rec_SrNo = double(serials[i]);
            row.Sid = RecoveryLegSid(sidList, l.name);
            row.M_Type = l.kind;
            row.AcNo = l.acNo;
            row.Mno = rc.mno;
            row.Oid = rc.oid;
            row.TranDate = request.tranDate;
            row.Cr_Amt = l.amount;
            row.Dr_Amt = l.charged;
            row.Cr_Ac = l.crAc;
            row.Dr_Ac = l.drAc;
            row.Chq_No = request.chqNo;
            row.BankName = request.bankName;
            row.BranchNm = request.branchName;
            row.Narration = request.narration;
            row.RptMod = WriterCode::RCPT;
            insertTranRow(db, row);
            if (!l.movesLoan.isEmpty())
                db.exec(QStringLiteral("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?"),
                        {dateParam(request.tranDate), l.movesLoan});
        }
        db.exec(QStringLiteral("UPDATE MM_Vasul SET PDate = ?, Rec_No = ? WHERE AcNo = ? AND MonthName = ?"),
                {dateParam(request.tranDate), double(recNo), rc.mno, request.month});
        result.receipts << recNo;
    }
    t.commit();
    return result;
}

RecoveryPostingResult SaveAndPostRecovery(Session& session, const QList<QStringList>& lines,
                                          const RecoveryPostingRequest& request)
{
    if (request.drAc.isEmpty())
        refuseWithNotice(session, kTitle, QStringLiteral("Please give some CASH/ BANK a/c"));
    Transaction t(session.db());
    SaveStatement(session, request.month, lines);
    RecoveryPostingResult result = PostRecovery(session, request);
    t.commit();
    return result;
}

} // namespace kovira
