#include "import/ImportMembers.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "platform/db/StoredDate.h"

#include <optional>

namespace kovira {

namespace {

const QString kShareSection = QStringLiteral("GENERAL");
const QString kShareKey = QStringLiteral("Member");
const QDate kNoAdmissionDate(1950, 1, 1);

// What a leg of an admission receipt does when its amount is empty.
enum class EmptyAmount {
    Zero,    // a row of 0
    Listed,  // no row; the report lists the member
    Refused, // the run is refused, naming the row
};

// How an admission receipt is numbered.
enum class ReceiptNo {
    Zero,
    MemberNumber,    // the padded member number taken as a number
    LastFourDigits,  // its last four characters taken as a number
};

// One leg of the receipt of a member's admission.
struct AdmissionLeg {
    double sid = 0;
    QString kind;         // M_Type: the share account "MEMB", "CSAV", or none ("")
    QString amountField;  // of the former member row
    QString head;         // the head the amount pays; empty: the share head of the settings
    EmptyAmount empty = EmptyAmount::Zero;
};

// The columns of a former dividend register.
struct DividendColumns {
    QString date;
    QString rate;
    QString amount;
    QString head;
    QString paidOn;    // empty: the register keeps no payment
    QString paidFrom;
    bool rateAsRead = false;  // false: the number at the start of the rate
};

// One set of former member tables and how it is carried over.
struct MemberImportSet {
    ImportKind kind;
    QDate cutOver;
    bool earlierMembersTaken = true;  // false: members admitted before the cut-over, or without a date, stay behind
    bool markerSkipped = true;        // the member table's marker row (importmarker::record) is no member
    QStringList memberFields;         // read besides the common ones
    QString birthDateField;           // empty: none
    QList<AdmissionLeg> admission;
    QString cashHeadField;            // the former column naming the head the admission was paid through
    QString cashHead;                 // else this head
    ReceiptNo receiptNo = ReceiptNo::Zero;
    QString narration;                // empty: the member's name
    QString admissionWriter = WriterCode::RCPT;  // RptMod of the admission rows
    bool admissionMno = true;         // the member's number in Mno of the admission rows
    bool certificatesFromCutOver = false;
    bool certificateWithoutMemberTaken = true;
    bool certificateLoan = true;
    bool shareRate = true;
    DividendColumns dividend;
    bool dividendPaymentRow = false;
    bool movementSideByWay = true;    // false: every movement a debit
    QString movementHead;             // empty: the share head of the settings
    bool groupedNumbers = false;      // amounts whose digits are grouped ("1,250.00") read whole; a text that is
                                      // no number is listed and not written
    bool memberInCaption = false;     // the member in hand shows in the screen's caption (a converter)
};

const QStringList kMemberFields{QStringLiteral("mno"),    QStringLiteral("MName"),  QStringLiteral("Add1"),
                                QStringLiteral("Add2"),   QStringLiteral("Add3"),   QStringLiteral("Phone1"),
                                QStringLiteral("Phone2"), QStringLiteral("Op_Dt"),  QStringLiteral("cl_Dt"),
                                QStringLiteral("Nominy"), QStringLiteral("OP_SH_AMT")};
const QStringList kCertificateFields{QStringLiteral("mno"),      QStringLiteral("Date"),     QStringLiteral("Cert_No"),
                                     QStringLiteral("St_Sh_No"), QStringLiteral("En_Sh_No"), QStringLiteral("No_Of_Sh"),
                                     QStringLiteral("Amt"),      QStringLiteral("TCRDate")};
const QStringList kMovementFields{QStringLiteral("SMNo"), QStringLiteral("T_Date"), QStringLiteral("T_amt"),
                                  QStringLiteral("OtherAc"), QStringLiteral("T_Detail")};

const MemberImportSet& previousVersionSet()
{
    static const MemberImportSet set = [] {
        MemberImportSet s;
        s.kind = {QStringLiteral("MEMB"), QStringLiteral("member"), QStringLiteral("process over for MEMBER Transfer")};
        s.cutOver = QDate(2007, 4, 1);
        s.markerSkipped = false;
        s.memberFields = {QStringLiteral("Comp_Depo"), QStringLiteral("WFund")};
        s.admission = {{1, AccountKind::MEMB, QStringLiteral("OP_SH_AMT"), QStringLiteral("SHARE CAPITAL A/C"),
                        EmptyAmount::Listed},
                       {4, AccountKind::CSAV, QStringLiteral("Comp_Depo"), QStringLiteral("FARAJIYAT BACHAT"),
                        EmptyAmount::Zero},
                       {3, QStringLiteral(""), QStringLiteral("WFund"), QStringLiteral("RESERVE FUND A/C"),
                        EmptyAmount::Zero}};
        s.cashHead = QStringLiteral("CASH A/C");
        s.receiptNo = ReceiptNo::MemberNumber;
        s.certificateWithoutMemberTaken = false;
        s.certificateLoan = false;
        s.dividend = {QStringLiteral("DDate"), QStringLiteral("DRate"), QStringLiteral("DivAmt"),
                      QStringLiteral("DIVIAC"), QString(), QString(), false};
        s.movementSideByWay = false;
        return s;
    }();
    return set;
}

const DividendColumns kPaidDividends{QStringLiteral("Dec_Date"), QStringLiteral("DiviPer"), QStringLiteral("DiviAmt"),
                                     QStringLiteral("MainAc"),   QStringLiteral("DDate"),   QStringLiteral("OtherAc"),
                                     true};

const MemberImportSet& otherSoftwareSet()
{
    static const MemberImportSet set = [] {
        MemberImportSet s;
        s.kind = {QStringLiteral("OMEMB"), QStringLiteral("other software's member"),
                  QStringLiteral("process over for MEMBER Transfer")};
        s.cutOver = QDate(2010, 4, 1);
        s.earlierMembersTaken = false;
        s.memberFields = {QStringLiteral("E_FEE"), QStringLiteral("C_EXP"), QStringLiteral("WFund")};
        s.birthDateField = QStringLiteral("B_Date");
        s.admission = {{1, AccountKind::MEMB, QStringLiteral("OP_SH_AMT"), QStringLiteral("SHARE CAPITAL A/C"),
                        EmptyAmount::Refused},
                       {3, QStringLiteral(""), QStringLiteral("E_FEE"), QStringLiteral("ADMINISTRATION CHARGE A/C"),
                        EmptyAmount::Refused},
                       {4, QStringLiteral(""), QStringLiteral("WFund"), QStringLiteral("ENTRY FEE A/C"),
                        EmptyAmount::Refused},
                       {5, QStringLiteral(""), QStringLiteral("C_EXP"), QStringLiteral("VAHIVATI CHARGE A/C"),
                        EmptyAmount::Refused}};
        s.cashHeadField = QStringLiteral("CashbkAc");
        s.certificatesFromCutOver = true;
        s.dividend = kPaidDividends;
        s.dividendPaymentRow = true;
        s.movementHead = QStringLiteral("SHARE A/C");
        return s;
    }();
    return set;
}

const MemberImportSet& thirdSet()
{
    static const MemberImportSet set = [] {
        MemberImportSet s;
        s.kind = {QStringLiteral("TMEMB"), QStringLiteral("third set's member"),
                  QStringLiteral("process over for MEMBER Transfer")};
        s.cutOver = QDate(2009, 4, 1);
        s.admission = {{0, AccountKind::MEMB, QStringLiteral("OP_SH_AMT"), QString(), EmptyAmount::Refused}};
        s.cashHeadField = QStringLiteral("CashbkAc");
        s.receiptNo = ReceiptNo::LastFourDigits;
        s.narration = QStringLiteral("New Member");
        s.admissionWriter = AccountKind::MEMB;
        s.admissionMno = false;
        s.dividend = kPaidDividends;
        return s;
    }();
    return set;
}

const MemberImportSet& sarvelSet()
{
    static const MemberImportSet set = [] {
        MemberImportSet s;
        // A damaged record is skipped and listed, as the former system
        // skipped each record it could not take.
        s.kind = {QStringLiteral("SMEMB"), QStringLiteral("Sarvel member"),
                  QStringLiteral("process over for MEMBER Transfer"), false, true};
        s.cutOver = QDate(2010, 4, 1);
        s.memberFields = {QStringLiteral("WFund")};
        s.admission = {{1, AccountKind::MEMB, QStringLiteral("OP_SH_AMT"), QStringLiteral("SHARE CAPITAL"),
                        EmptyAmount::Listed},
                       {3, QStringLiteral(""), QStringLiteral("WFund"), QStringLiteral("ADMISSION FEE"),
                        EmptyAmount::Listed}};
        s.cashHeadField = QStringLiteral("CashbkAc");
        s.shareRate = false;
        s.dividend = kPaidDividends;
        s.dividendPaymentRow = true;
        s.movementHead = QStringLiteral("SHARE A/C");
        s.groupedNumbers = true;
        s.memberInCaption = true;
        return s;
    }();
    return set;
}

// ---------------------------------------------------------------------------

// The value as the former table holds it, a text decoded.
QVariant asRead(const SourceTable& table, int row, const QString& field)
{
    const QVariant v = table.value(row, field);
    if (v.isNull())
        return QVariant();
    if (v.typeId() == QMetaType::QByteArray)
        return table.text(row, field);
    return v;
}

class MemberImport {
public:
    MemberImport(const MemberImportSet& set, ImportPlan& plan) : m_set(set), m_plan(plan) {}

    void run(ImportSource& source)
    {
        // Every table is opened before anything is planned: a folder that
        // lacks one, or a table that lacks a column, imports nothing.
        const SourceTable members = source.open(QStringLiteral("MMMember"), memberFields());
        QStringList certificateFields = kCertificateFields;
        if (m_set.certificateLoan)
            certificateFields << QStringLiteral("Loan");
        const SourceTable certificates = source.open(QStringLiteral("MMSH_Mas"), certificateFields);
        const SourceTable dividends = source.open(QStringLiteral("MMDivide"), dividendFields());
        QStringList movementFields = kMovementFields;
        if (m_set.movementSideByWay)
            movementFields << QStringLiteral("Way");
        const SourceTable movements = source.open(QStringLiteral("MMSH_R_P"), movementFields);

        planMembers(members);
        planCertificates(certificates);
        planDividends(dividends);
        planMovements(movements);
        if (m_notNumbers > 0)
            m_plan.note(QStringLiteral("%1 amounts of the former data are not numbers; they are listed above and "
                                       "were not written.")
                            .arg(m_notNumbers));
    }

private:
    QStringList memberFields() const
    {
        QStringList fields = kMemberFields + m_set.memberFields;
        if (!m_set.birthDateField.isEmpty())
            fields << m_set.birthDateField;
        if (!m_set.cashHeadField.isEmpty())
            fields << m_set.cashHeadField;
        fields.removeDuplicates();
        return fields;
    }

    QStringList dividendFields() const
    {
        const DividendColumns& d = m_set.dividend;
        QStringList fields{QStringLiteral("mno"), d.date, d.rate, d.amount, QStringLiteral("Years"), d.head};
        if (!d.paidOn.isEmpty())
            fields << d.paidOn << d.paidFrom;
        return fields;
    }

    QString shareHead() { return m_plan.head(kShareSection, kShareKey); }

    // An amount of the former data, rounded to paise: the number at the start
    // of the value, or, where the set groups digits, the whole value;
    // nullopt (listed and counted) for a text that is not a number.
    std::optional<double> amount(const SourceTable& table, int r, const QString& field)
    {
        if (!m_set.groupedNumbers)
            return roundPaise(table.number(r, field));
        const std::optional<double> n = sourceGroupedNumber(table.value(r, field));
        if (!n) {
            ++m_notNumbers;
            m_plan.note(QStringLiteral("%1: %2 \"%3\" is not a number.")
                            .arg(table.at(r).where(), field, table.text(r, field)));
            return std::nullopt;
        }
        return table.signChecked(r, field, roundPaise(*n));
    }

    // A ledger row, with what it moves.
    void post(const TranRow& row, const SourceTable& table, int r)
    {
        m_plan.addLedgerRow(row, table.at(r));
        m_plan.amountRead(QStringLiteral("TranMast"), row.Cr_Amt);
        m_plan.amountRead(QStringLiteral("TranMast"), row.Dr_Amt);
        m_plan.headMoved(row.Cr_Ac, row.Cr_Amt - row.Dr_Amt);
        m_plan.headMoved(row.Dr_Ac, row.Dr_Amt - row.Cr_Amt);
    }

    void noteNoHead(const SourceTable& table, int r, const QString& field)
    {
        m_plan.note(QStringLiteral("%1: %2 is empty; the row names no head on its other side.")
                        .arg(table.at(r).where(), field));
    }

    // -----------------------------------------------------------------------
    // Members

    void planMembers(const SourceTable& members)
    {
        MasterTarget& target = m_plan.target(
            QStringLiteral("MMMember"), QStringLiteral("Mno"),
            {QStringLiteral("Mno"), QStringLiteral("Name"), QStringLiteral("BType"), QStringLiteral("MIncome"),
             QStringLiteral("RAddress"), QStringLiteral("RPhone1"), QStringLiteral("RPhone2"),
             QStringLiteral("OAddress"), QStringLiteral("OPhone1"), QStringLiteral("OPhone2"),
             QStringLiteral("Op_Dt"), QStringLiteral("cl_Dt"), QStringLiteral("BirthDate"),
             QStringLiteral("Nominee"), QStringLiteral("OID1"), QStringLiteral("OID2"), QStringLiteral("EmpNo"),
             QStringLiteral("Op_Baldue")});
        const QString lineBreak = QStringLiteral("\r\n");
        for (int r = 0; r < members.rowCount(); ++r) {
            if (m_set.memberInCaption)
                m_plan.inHand(
                    padAccountNoQuietly(members.text(r, QStringLiteral("mno")), 6, m_plan.session().isEnglish()).text);
            if (m_set.markerSkipped && members.text(r, QStringLiteral("mno")) == importmarker::record) {
                m_plan.skipped(members, QStringLiteral("marker row"));
                continue;
            }
            QDate admitted = members.date(r, QStringLiteral("Op_Dt"));
            if (!m_set.earlierMembersTaken) {
                if (!admitted.isValid()) {
                    m_plan.skipped(members, QStringLiteral("no admission date"));
                    continue;
                }
                if (admitted < m_set.cutOver) {
                    m_plan.skipped(members, QStringLiteral("admitted before ") +
                                                m_set.cutOver.toString(QStringLiteral("dd/MM/yyyy")));
                    continue;
                }
            }
            if (!admitted.isValid())
                admitted = kNoAdmissionDate;

            const QString mno = m_plan.padded(members, r, QStringLiteral("mno"));
            const QString name = members.text(r, QStringLiteral("MName"));
            QVariant opening;
            if (admitted >= m_set.cutOver) {
                planAdmission(members, r, mno, name, admitted);
            } else {
                if (const std::optional<double> share = amount(members, r, QStringLiteral("OP_SH_AMT"))) {
                    opening = *share;
                    m_plan.amountRead(QStringLiteral("MMMember.Op_Baldue"), *share);
                }
            }
            const QDate born =
                m_set.birthDateField.isEmpty() ? QDate() : members.date(r, m_set.birthDateField);
            m_plan.add(target,
                       {mno, name, QStringLiteral(""), 0.0,
                        members.text(r, QStringLiteral("Add1")) + lineBreak + members.text(r, QStringLiteral("Add2")) +
                            lineBreak + members.text(r, QStringLiteral("Add3")),
                        members.text(r, QStringLiteral("Phone1")), members.text(r, QStringLiteral("Phone2")),
                        QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), dateParam(admitted),
                        dateParam(members.date(r, QStringLiteral("cl_Dt"))), dateParam(born),
                        members.text(r, QStringLiteral("Nominy")), QStringLiteral(""), QStringLiteral(""), 0.0,
                        opening},
                       members.at(r));
            m_plan.taken(members);
        }
    }

    double receiptNo(const SourceTable& members, int r, const QString& mno)
    {
        QString digits;
        switch (m_set.receiptNo) {
        case ReceiptNo::Zero:
            return 0;
        case ReceiptNo::MemberNumber:
            digits = mno;
            break;
        case ReceiptNo::LastFourDigits:
            digits = mno.right(4);
            break;
        }
        bool ok = false;
        const qlonglong n = digits.toLongLong(&ok);
        if (!ok || n < 0)
            throw ImportRowRefused(members.at(r),
                                   QStringLiteral("the member number \"%1\" is not a number, and the admission "
                                                  "receipt takes its number from it")
                                       .arg(mno));
        return double(n);
    }

    // The receipt of a member's admission: one row per leg.
    void planAdmission(const SourceTable& members, int r, const QString& mno, const QString& name, const QDate& admitted)
    {
        if (m_set.admission.isEmpty())
            return;
        if (mno.isEmpty())
            throw ImportRowRefused(members.at(r), QStringLiteral("mno is empty, and the admission receipt needs it"));
        QString cash = m_set.cashHead;
        if (!m_set.cashHeadField.isEmpty()) {
            cash = members.text(r, m_set.cashHeadField);
            if (cash.isEmpty())
                noteNoHead(members, r, m_set.cashHeadField);
        }
        const double recNo = receiptNo(members, r, mno);
        for (const AdmissionLeg& leg : m_set.admission) {
            double paid = 0;
            if (members.isNull(r, leg.amountField)) {
                if (leg.empty == EmptyAmount::Refused)
                    throw ImportRowRefused(members.at(r), QStringLiteral("%1 is empty").arg(leg.amountField));
                if (leg.empty == EmptyAmount::Listed) {
                    m_plan.note(QStringLiteral("%1: member %2 admitted on %3 has no %4; no row was written for it.")
                                    .arg(members.at(r).where(), mno, admitted.toString(QStringLiteral("dd/MM/yyyy")),
                                         leg.amountField));
                    continue;
                }
            } else if (const std::optional<double> n = amount(members, r, leg.amountField)) {
                paid = *n;
            } else {
                continue;
            }
            TranRow row;
            row.Rec_No = recNo;
            row.Sid = leg.sid;
            row.M_Type = leg.kind;
            row.AcNo = leg.kind.isEmpty() ? QStringLiteral("") : mno;
            row.Mno = m_set.admissionMno ? mno : QStringLiteral("");
            row.TranDate = admitted;
            row.TranType = QStringLiteral("");
            row.Cr_Amt = paid;
            row.Dr_Amt = 0;
            row.Cr_Ac = leg.head.isEmpty() ? shareHead() : leg.head;
            row.Dr_Ac = cash;
            row.Chq_No = QStringLiteral("");
            row.Narration = m_set.narration.isEmpty() ? name : m_set.narration;
            row.RptMod = m_set.admissionWriter;
            post(row, members, r);
        }
    }

    // -----------------------------------------------------------------------
    // Share certificates

    void planCertificates(const SourceTable& certificates)
    {
        QStringList columns{QStringLiteral("Mno"),     QStringLiteral("Sh_Date"), QStringLiteral("Sh_Cert_No"),
                            QStringLiteral("Sh_F_No"), QStringLiteral("Sh_T_No"), QStringLiteral("Sh_Qty"),
                            QStringLiteral("Sh_Rate"), QStringLiteral("Sh_Amt"),  QStringLiteral("Retu_Date")};
        if (m_set.certificateLoan)
            columns << QStringLiteral("Lno");
        // The register numbers its own rows; a certificate's number stands
        // once in a series, and the former certificates come without one.
        MasterTarget& target = m_plan.target(QStringLiteral("ShareReg"), QStringLiteral("Sh_Cert_No"), columns);
        // A certificate of no member is left out and listed with its sums
        // where the former system keeps none such.
        if (!m_set.certificateWithoutMemberTaken)
            m_plan.requireOwner(certificates.name());
        target.storedKeysWhere = QStringLiteral("Series IS NULL");
        // The books stand without one certificate's movement: a value of it
        // that cannot be read, or dates out of order (returned before it was
        // issued), leave out that certificate alone, listed.
        for (int r = 0; r < certificates.rowCount(); ++r)
            planRecord(certificates, r, [&] { planCertificate(certificates, r, target); });
    }

    void planCertificate(const SourceTable& certificates, int r, MasterTarget& target)
    {
        const QDate issued = certificates.date(r, QStringLiteral("Date"));
        if (m_set.certificatesFromCutOver && (!issued.isValid() || issued < m_set.cutOver)) {
            m_plan.skipped(certificates, QStringLiteral("issued before ") +
                                             m_set.cutOver.toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        const QVariant shares = asRead(certificates, r, QStringLiteral("No_Of_Sh"));
        const QVariant amount = asRead(certificates, r, QStringLiteral("Amt"));
        if (!amount.isNull())
            certificates.signChecked(r, QStringLiteral("Amt"), sourceNumber(amount));
        QVariant rate;
        if (m_set.shareRate && !shares.isNull() && !amount.isNull()) {
            const double count = sourceNumber(shares);
            if (count == 0)
                throw ImportRowRefused(certificates.at(r),
                                       QStringLiteral("a certificate of no shares (No_Of_Sh is 0) for %1")
                                           .arg(sourceText(amount)));
            rate = sourceNumber(amount) / count;
        }
        QVariantList values{m_plan.padded(certificates, r, QStringLiteral("mno")),
                            dateParam(issued),
                            asRead(certificates, r, QStringLiteral("Cert_No")),
                            asRead(certificates, r, QStringLiteral("St_Sh_No")),
                            asRead(certificates, r, QStringLiteral("En_Sh_No")),
                            shares,
                            rate,
                            amount,
                            dateParam(certificates.date(r, QStringLiteral("TCRDate")))};
        if (m_set.certificateLoan)
            values << certificates.text(r, QStringLiteral("Loan"));
        m_plan.add(target, values, certificates.at(r));
        m_plan.taken(certificates);
        m_plan.amountRead(QStringLiteral("ShareReg.Sh_Amt"), sourceNumber(amount));
    }

    // -----------------------------------------------------------------------
    // Dividends

    void planDividends(const SourceTable& dividends)
    {
        const DividendColumns& d = m_set.dividend;
        QStringList columns{QStringLiteral("Mno"),     QStringLiteral("Div_Date"), QStringLiteral("Div_Rate"),
                            QStringLiteral("Sh_Amt"),  QStringLiteral("Sh_Prod"),  QStringLiteral("Div_Amt"),
                            QStringLiteral("Div_Year"), QStringLiteral("Div_Ac")};
        if (!d.paidOn.isEmpty())
            columns << QStringLiteral("PDate") << QStringLiteral("CashbkAc");
        // A member's dividend of a year stands once (the table's key refuses
        // a second one, naming its row).
        MasterTarget& target = m_plan.target(QStringLiteral("Dividand"), QString(), columns);
        // The books stand without one member's dividend: a value of it that
        // cannot be read leaves it out alone, with its payment.
        for (int r = 0; r < dividends.rowCount(); ++r)
            planRecord(dividends, r, [&] { planDividend(dividends, r, target); });
    }

    // A record the books stand without, planned by planRecord; what it
    // counted of amounts that are no numbers goes with it when it is left
    // out.
    void planRecord(const SourceTable& table, int r, const std::function<void()>& build)
    {
        const int notNumbers = m_notNumbers;
        if (!m_plan.planRecord(table, r, build))
            m_notNumbers = notNumbers;
    }

    void planDividend(const SourceTable& dividends, int r, MasterTarget& target)
    {
        const DividendColumns& d = m_set.dividend;
        const QString mno = m_plan.padded(dividends, r, QStringLiteral("mno"));
        QVariant dividend = asRead(dividends, r, d.amount);
        if (m_set.groupedNumbers && !dividend.isNull()) {
            const std::optional<double> n = amount(dividends, r, d.amount);
            dividend = n ? QVariant(*n) : QVariant();
        }
        if (!dividend.isNull())
            dividends.signChecked(r, d.amount, sourceNumber(dividend));
        QVariantList values{mno,
                            dateParam(dividends.date(r, d.date)),
                            d.rateAsRead ? asRead(dividends, r, d.rate) : QVariant(dividends.number(r, d.rate)),
                            0.0,
                            0.0,
                            dividend,
                            dividends.text(r, QStringLiteral("Years")),
                            dividends.text(r, d.head)};
        if (!d.paidOn.isEmpty()) {
            const QDate paid = dividends.date(r, d.paidOn);
            values << dateParam(paid) << asRead(dividends, r, d.paidFrom);
            if (paid.isValid() && m_set.dividendPaymentRow)
                planDividendPayment(dividends, r, mno, paid, dividend);
        }
        m_plan.add(target, values, dividends.at(r));
        m_plan.taken(dividends);
        m_plan.amountRead(QStringLiteral("Dividand.Div_Amt"), sourceNumber(dividend));
    }

    void planDividendPayment(const SourceTable& dividends, int r, const QString& mno, const QDate& paid,
                             const QVariant& dividend)
    {
        const DividendColumns& d = m_set.dividend;
        TranRow row;
        row.Rec_No = 0;
        row.M_Type = row.RptMod = AccountKind::DIVD;
        row.AcNo = row.Mno = mno;
        row.TranDate = paid;
        row.TranType = QStringLiteral("");
        if (dividends.isNull(r, d.amount))
            throw ImportRowRefused(dividends.at(r), QStringLiteral("%1 is empty, and the dividend was paid").arg(d.amount));
        if (dividend.isNull())
            return;  // not a number: listed
        row.Cr_Amt = roundPaise(sourceNumber(dividend));
        row.Dr_Amt = 0;
        row.Cr_Ac = dividends.text(r, d.paidFrom);
        row.Dr_Ac = dividends.text(r, d.head);
        if (row.Cr_Ac.isEmpty())
            noteNoHead(dividends, r, d.paidFrom);
        post(row, dividends, r);
    }

    // -----------------------------------------------------------------------
    // Share movements

    void planMovements(const SourceTable& movements)
    {
        // The books stand without one share receipt or payment: a value of
        // it that cannot be read leaves it out alone.
        for (int r = 0; r < movements.rowCount(); ++r)
            planRecord(movements, r, [&] { planMovement(movements, r); });
    }

    void planMovement(const SourceTable& movements, int r)
    {
        const QDate day = movements.date(r, QStringLiteral("T_Date"));
        if (!day.isValid())
            throw ImportRowRefused(movements.at(r), QStringLiteral("T_Date is empty"));
        bool debit = true;
        if (m_set.movementSideByWay) {
            // The kind is compared as it stands: "r" is not "R".
            const QString way = movements.text(r, QStringLiteral("Way"));
            debit = way == QLatin1String("R") || way == QLatin1String("C");
        }
        const std::optional<double> moved = amount(movements, r, QStringLiteral("T_amt"));
        if (!moved) {
            m_plan.skipped(movements, QStringLiteral("T_amt is not a number"));
            return;
        }
        TranRow row;
        row.Rec_No = 0;
        row.Sid = 0;
        row.M_Type = row.RptMod = AccountKind::MEMB;
        row.AcNo = m_plan.padded(movements, r, QStringLiteral("SMNo"));
        row.TranDate = day;
        row.Cr_Amt = debit ? 0 : *moved;
        row.Dr_Amt = debit ? *moved : 0;
        row.Cr_Ac = m_set.movementHead.isEmpty() ? shareHead() : m_set.movementHead;
        row.Dr_Ac = movements.text(r, QStringLiteral("OtherAc"));
        row.Narration = movements.text(r, QStringLiteral("T_Detail"));
        if (row.Dr_Ac.isEmpty())
            noteNoHead(movements, r, QStringLiteral("OtherAc"));
        post(row, movements, r);
        m_plan.taken(movements);
    }

    const MemberImportSet& m_set;
    ImportPlan& m_plan;
    int m_notNumbers = 0;
};

ImportReport importMembers(Session& session, const QString& folder, const MemberImportSet& set)
{
    return runImport(session, set.kind, folder,
                     [&set](ImportPlan& plan, ImportSource& source) { MemberImport(set, plan).run(source); });
}

} // namespace

ImportReport ImportMembers(Session& session, const QString& folder)
{
    return importMembers(session, folder, previousVersionSet());
}

ImportReport ImportOtherMembers(Session& session, const QString& folder)
{
    return importMembers(session, folder, otherSoftwareSet());
}

ImportReport TransferMembers(Session& session, const QString& folder)
{
    return importMembers(session, folder, thirdSet());
}

ImportReport ConvertSarvelMembers(Session& session, const QString& folder)
{
    return importMembers(session, folder, sarvelSet());
}

} // namespace kovira
