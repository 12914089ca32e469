#include "books/DayBook.h"
#include "core/Language.h"

#include "books/VoucherPosting.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/ProcessLog.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "core/TypedInput.h"
#include "ledger/AccountLookups.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherRecord.h"

#include <QHash>
#include <QSqlQuery>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmTType");
// The head of balance transfers: its legs are listed under their other head
// only.
const QString kBalanceTransferHead = QStringLiteral("BALANCE TRANSFER A/C");

// Text as the books compare it: without regard to case and trailing blanks.
QString key(const QString& text)
{
    return UpperKeyLetters(TrimTrailingBlanks(text));
}

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The text is one of the codes, as key() compares them; asked of every line,
// so plain ASCII text (nearly all) is compared where it stands.
bool isOneOf(const QString& text, const QStringList& codes)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    const QStringView trimmed = QStringView(text).first(end);
    if (isAscii(trimmed)) {
        for (const QString& c : codes)
            if (c.size() == trimmed.size() && trimmed.compare(c, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    const QString k = key(text);
    for (const QString& c : codes)
        if (k == UpperKeyLetters(c))
            return true;
    return false;
}

bool emptyText(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty();
}

// The statement narration of the language.
QString statementNarration(const QString& language)
{
    if (language == QLatin1String("English"))
        return QStringLiteral("AS PER STATEMENT");
    return QStringLiteral("\u0153tEtME\u2039t MUJB");
}

// Transaction types that the Summary form sums into statement lines: the
// routine types, and seven types keyed in the Gujarati display font.
const QStringList& summaryTypes()
{
    static const QStringList types = [] {
        QStringList t{"I", "P", "B", "CL", "CI", "O", "SD", "W", "D", "SW"};
        for (const char* code : {"\xD3\xC4", "\xD3\xD7", "\xC4", "\xD7", "\xC2", "\xCF", "\xD0"})
            t << QString::fromLatin1(code);
        return t;
    }();
    return types;
}

// A grouping of the work set: the lines `take` selects are summed per value
// of `groupKey` into one line made by `make`, which replaces them.
template <class Take, class GroupKey, class Make>
void sumLines(QList<DayBookLine>& lines, Take take, GroupKey groupKey, Make make)
{
    // The lines kept close up where they stand, in their order; the sums
    // follow them.
    QList<DayBookLine> sums;
    QHash<QString, int> at;
    DayBookLine* const line = lines.data();
    const qsizetype count = lines.size();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < count; ++i) {
        DayBookLine& l = line[i];
        if (!take(l)) {
            if (kept != i)
                line[kept] = std::move(l);
            ++kept;
            continue;
        }
        const QString k = groupKey(l);
        auto it = at.constFind(k);
        if (it == at.constEnd()) {
            at.insert(k, int(sums.size()));
            DayBookLine s = make(l);
            s.dr = l.dr;
            s.cr = l.cr;
            sums << s;
        } else {
            DayBookLine& s = sums[*it];
            s.dr += l.dr;
            s.cr += l.cr;
        }
    }
    if (sums.isEmpty())
        return;
    for (DayBookLine& s : sums) {
        s.dr = roundPaise(s.dr);
        s.cr = roundPaise(s.cr);
    }
    lines.resize(kept);
    lines.append(std::move(sums));
}

// A null text and an empty one stay apart in a group's key.
QString variantKey(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("\x01") : key(v.toString());
}

QString baseKey(const DayBookLine& l)
{
    return key(l.name) + QChar(0x1f) + l.ct + QChar(0x1f) + l.tranDate.toString(Qt::ISODate) + QChar(0x1f)
           + key(l.tranType);
}

// A summing line: the fields every grouped line carries.
DayBookLine summingLine(const DayBookLine& l, const QString& narration)
{
    DayBookLine s;
    s.ct = l.ct;
    s.tranDate = l.tranDate;
    s.tranType = l.tranType;
    s.name = l.name;
    s.srNo = l.srNo;
    s.narration = narration;
    return s;
}

// "<name> <cheque>" of an office or cheque line; an empty part is left out.
QString joinedNarration(const QString& name, const QVariant& chqNo)
{
    QStringList parts;
    if (!name.trimmed().isEmpty())
        parts << name.trimmed();
    if (!emptyText(chqNo))
        parts << chqNo.toString();
    return parts.join(QLatin1Char(' '));
}

// The text without its trailing blanks, as a view: the sort compares lines
// many times over.
QStringView withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return QStringView(text).first(end);
}

// A line's place on its side, read from the line once: the sort compares
// each line many times over.
struct SideKey {
    const DayBookLine* line = nullptr;
    bool srNoNull = true;
    double srNo = 0;
    QStringView name;
    QDate tranDate;
    bool recNoNull = true;
    double recNo = 0;
    QStringView acNo;
    QStringView narration;
    qint64 rno = 0;
};

SideKey sideKey(const DayBookLine& l)
{
    SideKey k;
    k.line = &l;
    k.srNoNull = l.srNo.isNull();
    k.srNo = k.srNoNull ? 0 : l.srNo.toDouble();
    k.name = withoutTrailingBlanks(l.name);
    k.tranDate = l.tranDate;
    k.recNoNull = l.recNo.isNull();
    k.recNo = k.recNoNull ? 0 : l.recNo.toDouble();
    k.acNo = withoutTrailingBlanks(l.acNo);
    k.narration = withoutTrailingBlanks(l.narration);
    k.rno = l.rno;
    return k;
}

// Nulls first, as the society's server sorted them.
int compareNumber(bool aNull, double x, bool bNull, double y)
{
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool sideOrder(const SideKey& a, const SideKey& b)
{
    if (int c = compareNumber(a.srNoNull, a.srNo, b.srNoNull, b.srNo))
        return c < 0;
    if (int c = CompareNames(a.name, b.name))
        return c < 0;
    if (a.tranDate != b.tranDate)
        return a.tranDate < b.tranDate;
    if (int c = compareNumber(a.recNoNull, a.recNo, b.recNoNull, b.recNo))
        return c < 0;
    if (int c = CompareNames(a.acNo, b.acNo))
        return c < 0;
    if (int c = CompareNames(a.narration, b.narration))
        return c < 0;
    return a.rno < b.rno;
}

// The lines of one side in their order, where they stand.
std::vector<const DayBookLine*> sortedSide(const QList<DayBookLine>& lines, bool credit)
{
    std::vector<SideKey> keys;
    keys.reserve(lines.size());
    for (const DayBookLine& l : lines)
        if ((credit ? l.cr : l.dr) > 0)
            keys.push_back(sideKey(l));
    std::stable_sort(keys.begin(), keys.end(), [](const SideKey& a, const SideKey& b) { return sideOrder(a, b); });
    std::vector<const DayBookLine*> side;
    side.reserve(keys.size());
    for (const SideKey& k : keys)
        side.push_back(k.line);
    return side;
}

// The kinds whose entries read as the account holder's name.
const QStringList& accountKinds()
{
    static const QStringList kinds{"DIVD", "LOAN", "SAVE", "OMSV", "DSAV", "FIXD", "MEMB", "CSAV", "PIMA",
                                   "LONI", "SAVI", "FIXI", "NIDH", "CSVI", "PIGI", "PIPG", "PIMI"};
    return kinds;
}

QString particulars(const DayBookLine& l)
{
    const bool account = isOneOf(l.mType, accountKinds())
                         || (!l.mno.isEmpty() && !l.sid.isNull() && l.sid.toDouble() > 0);
    if (account) {
        if (!l.acNo.isEmpty())
            return l.accountName + QStringLiteral(" - (") + l.acNo + QLatin1Char(')');
        if (!l.mno.isEmpty())
            return l.memberName;
        return l.narration;
    }
    if (!emptyText(l.chqNo))
        return l.narration + QStringLiteral("  - ") + l.chqNo.toString();
    return l.narration;
}

QString recNoText(const QVariant& recNo)
{
    if (recNo.isNull() || recNo.toDouble() == 0)
        return QStringLiteral("-");
    return numberText(recNo.toDouble());
}

// The desk's caption, the English one standing in where it has none.
QString caption(Session& session, const QString& name)
{
    return LanguageCaption(session, name).text;
}

} // namespace

const QStringList& dayBookHeadingKeys()
{
    static const QStringList keys{"lblJamaVigat", "lblPahochNo",   "lblCashJama",  "lblTransferJama",
                                  "lblTotalJama", "lblUdharVigat", "lblVoucherNo", "lblCashUdhar",
                                  "lblTransferUdhar", "lblTotalUdhar"};
    return keys;
}

QString dayBookCashHead(Session& session)
{
    return session.db()
        .scalar(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = ? ORDER BY SrNo, Name"), {AccountKind::CASH})
        .toString();
}

double GetCashBalance(Session& session, const QString& cashHead, const QDate& asOn)
{
    return roundPaise(-headBalance(session.db(), cashHead, asOn));
}

namespace {

// The cash that came into the head from `from` to `to`, both included, less
// what went out: the change of its cash in hand over the period, read from
// the period's rows alone.
double cashMovement(Session& session, const QString& cashHead, const QDate& from, const QDate& to)
{
    const QString side = QStringLiteral("(SELECT COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) FROM TranMast "
                                        "WHERE %1 = ? AND TranDate >= ? AND TranDate <= ? AND "
                                        "(TranType IS NULL OR TranType <> '**'))");
    const QVariant moved = session.db().scalar(
        QStringLiteral("SELECT %1 - %2").arg(side.arg(QStringLiteral("Dr_Ac")), side.arg(QStringLiteral("Cr_Ac"))),
        {cashHead, from, to, cashHead, from, to});
    return roundPaise(moved.toDouble());
}

QString moneyText(double amount)
{
    return FormatRupeesPaise(roundPaise(amount), QStringLiteral("."));
}

// The opening-cash row of the day `day`: the cash in hand at the end of the
// day before; returns the cash as written.
double WriteOpeningCashRow(Session& session, const QString& cashHead, const QDate& day,
                           std::array<QString, DayBookColumns>& r)
{
    r[CrParticulars] = caption(session, QStringLiteral("lblOpSilak"));
    r[CrCash] = moneyText(GetCashBalance(session, cashHead, day.addDays(-1)));
    r[CrTotal] = moneyText(dayBookCellValue(r[CrCash]));
    return dayBookCellValue(r[CrTotal]);
}

// The closing-cash row, for the end of the day before the one after the
// range: the opening and the period's cash; returns the cash as written.
double WriteClosingCashRow(Session& session, const DayBookRequest& request, double openingCash,
                           std::array<QString, DayBookColumns>& r)
{
    r[DrParticulars] = caption(session, QStringLiteral("lblClSilak"));
    r[DrCash] = moneyText(openingCash + cashMovement(session, request.cashHead, request.from, request.to));
    r[DrTotal] = moneyText(dayBookCellValue(r[DrCash]));
    return dayBookCellValue(r[DrTotal]);
}

// One element of a PostgreSQL array of text: quoted, a quote or backslash
// within escaped, elements apart by commas.
void arrayElement(QString& array, const QString& text)
{
    if (!array.isEmpty())
        array += QLatin1Char(',');
    array += QLatin1Char('"');
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            array += QLatin1Char('\\');
        array += c;
    }
    array += QLatin1Char('"');
}

// The heads of a period's rows: each spelling a row gives its credit or
// debit head is matched to its Acc_Mast head once, not once a row. The
// heads are few (a society keeps a hundred or two), so they are read whole;
// a spelling that is not a head's name exactly (another case, trailing
// blanks, no head at all) is put to the database as the row's own head, so
// that the engine's comparison of names decides as it does everywhere else.
class PeriodHeads {
public:
    struct Head {
        bool known = false;  // an Acc_Mast head
        bool listed = false; // known, and neither the cash head nor the balance transfers' head
        bool cash = false;   // the spelling names the cash head
        QString name;        // Acc_Mast.Name, as the head spells it
        QVariant srNo;
    };

    // `unlisted`: a head whose rows are left out as the cash head's are
    // (empty for none).
    PeriodHeads(Database& db, const QString& cash, const QString& unlisted)
        : m_db(db), m_cash(cash), m_unlisted(unlisted)
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT Name, SrNo, CASE WHEN Name = ? THEN 1 ELSE 0 END, "
                                              "CASE WHEN Name = ? THEN 1 ELSE 0 END FROM Acc_Mast"),
                               {cash, m_unlisted});
        while (q.next()) {
            Head h = head(q, 0);
            m_heads.insert(h.name, h);
        }
    }

    // The head of the row `rno` whose column (Cr_Ac or Dr_Ac) reads `spelt`.
    const Head& of(const QVariant& spelt, const QString& column, qint64 rno)
    {
        static const Head none;
        if (spelt.isNull())
            return none;
        const QString text = spelt.toString();
        if (auto it = m_heads.constFind(text); it != m_heads.constEnd())
            return *it;
        if (auto it = m_spelt.constFind(text); it != m_spelt.constEnd())
            return *it;
        // Both head columns compare alike, so what one row's spelling gives
        // holds for every row spelt so.
        QSqlQuery q = m_db.query(QStringLiteral("SELECT a.Name, a.SrNo, CASE WHEN a.Name = ? THEN 1 ELSE 0 END, "
                                                "CASE WHEN a.Name = ? THEN 1 ELSE 0 END, "
                                                "CASE WHEN tm.%1 = ? THEN 1 ELSE 0 END "
                                                "FROM TranMast tm LEFT JOIN Acc_Mast a ON a.Name = tm.%1 WHERE tm.Rno = ?")
                                     .arg(column),
                                 {m_cash, m_unlisted, m_cash, rno});
        Head h;
        if (q.next()) {
            if (!q.value(0).isNull())
                h = head(q, 0);
            h.cash = q.value(4).toInt() == 1;
        }
        return *m_spelt.insert(text, h);
    }

private:
    static Head head(const QSqlQuery& q, int at)
    {
        Head h;
        h.known = true;
        h.name = q.value(at).toString();
        h.srNo = q.value(at + 1).isNull() ? QVariant() : QVariant(q.value(at + 1).toDouble());
        h.cash = q.value(at + 2).toInt() == 1;
        h.listed = !h.cash && q.value(at + 3).toInt() != 1;
        return h;
    }

    Database& m_db;
    QString m_cash;
    QString m_unlisted;
    QHash<QString, Head> m_heads;  // by the heads' own spelling
    QHash<QString, Head> m_spelt;  // other spellings, as the database matched them
};

bool noHead(const QVariant& head)
{
    return head.isNull() || head.toString().trimmed().isEmpty();
}

// The voucher a one-headed row belongs to: its writer, number, serial and day.
QString voucherKey(const QSqlQuery& q)
{
    const QChar sep(0x1f);
    return UpperKeyLetters(q.value(18).toString().trimmed()) + sep + q.value(1).toString() + sep + q.value(19).toString()
           + sep + q.value(5).toString();
}

struct SingleHeadedVouchers {
    struct Leg {
        bool debitSide;   // in the debit heads' lines, else the credit heads'
        qsizetype index;
    };
    QHash<QString, double> cashOut;         // by voucher: cash paid out (less cash taken in)
    QHash<QString, std::vector<Leg>> legs;  // by voucher: its one-headed lines, in order

    // Each voucher's cash is set against its legs on the other side of the
    // cash: cash paid out against the heads it debits (payments), cash taken
    // in against the heads it credits (receipts), in the order of the legs.
    // A leg covered wholly is a cash leg; one covered in part is split into
    // its cash part and its transfer part.
    void setCashAgainstLegs(QList<DayBookLine>& credits, std::vector<int>& creditAccount,
                            QList<DayBookLine>& debits, std::vector<int>& debitAccount) const
    {
        // The cash part of a line, by side and place.
        QHash<qsizetype, double> cashOfCredit, cashOfDebit;
        for (auto it = cashOut.cbegin(); it != cashOut.cend(); ++it) {
            double left = roundPaise(std::abs(it.value()));
            const bool paidOut = it.value() > 0;
            const auto found = legs.constFind(it.key());
            if (left == 0 || found == legs.cend())
                continue;
            for (const Leg& leg : *found) {
                if (left <= 0)
                    break;
                const DayBookLine& l = leg.debitSide ? debits.at(leg.index) : credits.at(leg.index);
                // What the leg pays (debits its head) or takes in (credits it).
                const double amount = roundPaise(paidOut ? l.dr - l.cr : l.cr - l.dr);
                if (amount <= 0)
                    continue;
                const double part = std::min(amount, left);
                left = roundPaise(left - part);
                (leg.debitSide ? cashOfDebit : cashOfCredit).insert(leg.index, part);
            }
        }
        split(credits, creditAccount, cashOfCredit);
        split(debits, debitAccount, cashOfDebit);
    }

    static void split(QList<DayBookLine>& lines, std::vector<int>& account, const QHash<qsizetype, double>& cashOf)
    {
        if (cashOf.isEmpty())
            return;
        QList<DayBookLine> out;
        std::vector<int> outAccount;
        out.reserve(lines.size() + cashOf.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const auto part = cashOf.constFind(i);
            if (part == cashOf.cend()) {
                out << std::move(lines[i]);
                outAccount.push_back(account[size_t(i)]);
                continue;
            }
            DayBookLine& l = lines[i];
            const bool pays = l.dr > l.cr;
            const double whole = roundPaise(std::abs(l.dr - l.cr));
            const double rest = roundPaise(whole - *part);
            DayBookLine cashPart = l;
            cashPart.ct = QStringLiteral("C");
            cashPart.dr = pays ? *part : 0;
            cashPart.cr = pays ? 0 : *part;
            out << cashPart;
            outAccount.push_back(account[size_t(i)]);
            if (rest > 0) {
                l.dr = pays ? rest : 0;
                l.cr = pays ? 0 : rest;
                out << std::move(l);
                outAccount.push_back(account[size_t(i)]);
            }
        }
        lines = std::move(out);
        account = std::move(outAccount);
    }
};

} // namespace

QList<DayBookLine> readDayBookLines(Session& session, const QString& cashHead, const QDate& from, const QDate& to,
                                    bool withBalanceTransfers)
{
    QList<DayBookLine> lines;
    if (!from.isValid() || !to.isValid() || from > to)
        return lines;
    const QString cash = cashHead.trimmed();
    PeriodHeads heads(session.db(), cash, withBalanceTransfers ? QString() : kBalanceTransferHead);
    // Each row is read once, with the names of its holder (or, without an
    // account number, its member) and of its office, and listed once under
    // its credit head and once under its debit head (a row whose two heads
    // are one head so lists on both sides alike): the credit heads' lines
    // first, then the debit heads', each in the order of the days and of the
    // rows' posting. A row moves cash when either head is the cash head.
    //
    // On SQLite each row's holder is read with the row. On PostgreSQL, where
    // a search of a case-blind key costs more, the holders of the period's
    // accounts are read after the rows, once per account (see
    // accountNamesOfKeysSql).
    Database& db = session.db();
    const bool holdersApart = db.engine() == Engine::PostgreSQL;
    const QString period = QStringLiteral("tm.TranDate >= ? AND tm.TranDate <= ? AND "
                                          "(tm.TranType IS NULL OR CAST(tm.TranType AS TEXT) <> '**')");
    const QString sql =
        QStringLiteral(
            "SELECT tm.Rno, tm.Rec_No, tm.AcNo, tm.Cr_Ac, tm.Dr_Ac, tm.TranDate, tm.TranType, tm.Cr_Amt, tm.Dr_Amt, "
            "tm.BankName, COALESCE(tm.Chq_No, tm.P_Chq_No) AS ChqNo, tm.Narration, tm.M_Type, tm.Sid, tm.Mno, "
            "CASE WHEN tm.Oid IS NOT NULL THEN (SELECT MIN(f.Name) FROM MMFirmms f WHERE f.OfficeID = tm.Oid) "
            "END AS FirmName, %1 AS AccountName, "
            "CASE WHEN (tm.AcNo IS NULL OR CAST(tm.AcNo AS TEXT) = '') AND CAST(tm.Mno AS TEXT) <> '' "
            "THEN (SELECT Name FROM MMMember WHERE Mno = tm.Mno LIMIT 1) END AS MemberName, tm.RptMod, tm.Rec_SrNo "
            "FROM TranMast tm WHERE %2 ORDER BY tm.TranDate, tm.Rno")
            .arg(holdersApart ? QStringLiteral("NULL")
                              : accountNameSql(QStringLiteral("tm.M_Type"), QStringLiteral("tm.AcNo")),
                 period);
    QSqlQuery q = db.query(sql, {from, to});
    const QString crColumn = QStringLiteral("Cr_Ac"), drColumn = QStringLiteral("Dr_Ac");
    const QString cashLeg = QStringLiteral("C"), transferLeg = QStringLiteral("T");
    QList<DayBookLine> debitLines;
    // The period's accounts as spelt (kind, number), each once, for their
    // holders; each line's account by its place among them.
    QHash<std::pair<QString, QString>, int> accounts;
    std::vector<int> creditAccount, debitAccount;
    // A voucher of several rows may write each leg with one head (a new-loan
    // payout: the loan, the deductions and the cash each on a row of its
    // own). Its legs are read together: the cash its cash legs move is set
    // against its other one-headed legs, which are cash so far, and transfer
    // beyond it.
    SingleHeadedVouchers vouchers;
    while (q.next()) {
        const qint64 rno = q.value(0).toLongLong();
        const PeriodHeads::Head& creditHead = heads.of(q.value(3), crColumn, rno);
        const PeriodHeads::Head& debitHead = heads.of(q.value(4), drColumn, rno);
        const bool oneHead = noHead(q.value(3)) != noHead(q.value(4));
        const QString voucher = oneHead ? voucherKey(q) : QString();
        if (oneHead && !cash.isEmpty() && (creditHead.cash || debitHead.cash)) {
            // The cash the leg pays out (credits to the cash head).
            const double crAmt = roundPaise(q.value(7).toDouble());
            const double drAmt = roundPaise(q.value(8).toDouble());
            vouchers.cashOut[voucher] += creditHead.cash ? crAmt - drAmt : drAmt - crAmt;
            continue;
        }
        if (!creditHead.listed && !debitHead.listed)
            continue;
        DayBookLine l;
        l.ct = !cash.isEmpty() && (creditHead.cash || debitHead.cash) ? cashLeg : transferLeg;
        l.rno = rno;
        // Each value once: the driver converts it at every asking.
        const QVariant recNo = q.value(1);
        l.recNo = recNo.isNull() ? QVariant() : QVariant(recNo.toDouble());
        l.acNo = q.value(2).toString();
        l.tranDate = storedDate(q.value(5));
        l.tranType = q.value(6).toString();
        const double crAmt = roundPaise(q.value(7).toDouble());
        const double drAmt = roundPaise(q.value(8).toDouble());
        l.bankName = q.value(9).toString();
        const QVariant chqNo = q.value(10);
        l.chqNo = chqNo.isNull() ? QVariant() : QVariant(chqNo.toString());
        l.narration = q.value(11).toString();
        l.mType = q.value(12).toString();
        const QVariant sid = q.value(13);
        l.sid = sid.isNull() ? QVariant() : QVariant(sid.toDouble());
        l.mno = q.value(14).toString();
        l.firmName = q.value(15).toString();
        int account = -1;
        if (holdersApart) {
            if (!l.acNo.isEmpty()) {
                std::pair<QString, QString> key(l.mType, l.acNo);
                const auto it = accounts.constFind(key);
                account = it != accounts.cend() ? *it : int(accounts.size());
                if (it == accounts.cend())
                    accounts.insert(std::move(key), account);
            }
        } else {
            l.accountName = q.value(16).toString();
        }
        l.memberName = q.value(17).toString();
        l.splitReceipt = SameName(q.value(18).toString().trimmed(), WriterCode::LMUL);
        // A row's Cr_Amt credits its Cr_Ac head and debits its Dr_Ac head;
        // its Dr_Amt the reverse. The day book lists the amounts as the row
        // holds them, a row with both on both sides: its sides move a head as
        // the period's totals do, which count the difference alone.
        auto listUnder = [](DayBookLine& u, const PeriodHeads::Head& head, double cr, double dr) {
            u.name = head.name;
            u.srNo = head.srNo;
            u.cr = cr;
            u.dr = dr;
        };
        if (debitHead.listed) {
            DayBookLine d = creditHead.listed ? l : std::move(l);
            listUnder(d, debitHead, drAmt, crAmt);
            if (oneHead)
                vouchers.legs[voucher].push_back({true, debitLines.size()});
            debitLines << std::move(d);
            debitAccount.push_back(account);
        }
        if (creditHead.listed) {
            listUnder(l, creditHead, crAmt, drAmt);
            if (oneHead)
                vouchers.legs[voucher].push_back({false, lines.size()});
            lines << std::move(l);
            creditAccount.push_back(account);
        }
    }
    vouchers.setCashAgainstLegs(lines, creditAccount, debitLines, debitAccount);
    if (!accounts.isEmpty()) {
        // Every account of the period once, as its rows spell it, sent
        // with the query; a couple of thousand accounts or more (about where
        // reading the masters whole costs what searching them key by key
        // costs) are matched against the masters whole.
        QString kinds, numbers;
        kinds.reserve(accounts.size() * 8);
        numbers.reserve(accounts.size() * 10);
        std::vector<std::pair<QString, QString>> byPlace(accounts.size());
        for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
            byPlace[it.value()] = it.key();
        for (const auto& [kind, acNo] : byPlace) {
            arrayElement(kinds, kind);
            arrayElement(numbers, acNo);
        }
        const QString keys = QStringLiteral("SELECT k.K, k.A FROM unnest(CAST(? AS TEXT[]), CAST(? AS TEXT[])) "
                                            "AS k(K, A)");
        QSqlQuery names =
            db.query(accountNamesOfKeysSql(db.engine(), keys, accounts.size() >= 2000),
                     {QStringLiteral("{%1}").arg(kinds), QStringLiteral("{%1}").arg(numbers)});
        QStringList holders(accounts.size());
        while (names.next()) {
            auto it = accounts.constFind(std::pair(names.value(0).toString(), names.value(1).toString()));
            if (it != accounts.cend())
                holders[*it] = names.value(2).toString();
        }
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (creditAccount[i] >= 0)
                lines[i].accountName = holders.at(creditAccount[i]);
        for (qsizetype i = 0; i < debitLines.size(); ++i)
            if (debitAccount[i] >= 0)
                debitLines[i].accountName = holders.at(debitAccount[i]);
    }
    lines.append(std::move(debitLines));
    return lines;
}

void compactDayBookLines(QList<DayBookLine>& lines, DayBookStyle style, const QString& language)
{
    static const QStringList depositKinds{"FIXD", "MEMB"};
    static const QStringList statementTypes{"I", "V", "R"};
    const QString statement = statementNarration(language);
    auto statementLine = [&](const DayBookLine& l) {
        DayBookLine s = summingLine(l, statement);
        s.mType = l.mType;
        return s;
    };
    if (style == DayBookStyle::ShortSumm) {
        // Routine entries without a cheque, per head, type and kind.
        sumLines(
            lines,
            [](const DayBookLine& l) {
                return l.rno != 0 && emptyText(l.chqNo)
                       && (isOneOf(l.tranType, summaryTypes()) || isOneOf(l.mType, depositKinds));
            },
            [](const DayBookLine& l) { return baseKey(l) + QChar(0x1f) + key(l.mType) + variantKey(l.chqNo); },
            statementLine);
    } else {
        // Interest, insurance and recovery entries, per head, type and kind.
        // A split loan receipt is the member's own receipt whatever type its
        // legs were given: it is listed with its holder and number.
        sumLines(
            lines,
            [](const DayBookLine& l) {
                return l.rno != 0 && !l.splitReceipt && isOneOf(l.tranType, statementTypes);
            },
            [](const DayBookLine& l) { return baseKey(l) + QChar(0x1f) + key(l.mType); }, statementLine);
    }
    // The entries of an office, per office and cheque.
    sumLines(
        lines, [](const DayBookLine& l) { return l.rno != 0 && !l.firmName.isEmpty(); },
        [](const DayBookLine& l) { return baseKey(l) + QChar(0x1f) + key(l.firmName) + variantKey(l.chqNo); },
        [](const DayBookLine& l) { return summingLine(l, joinedNarration(l.firmName, l.chqNo)); });
    if (style == DayBookStyle::ShortSumm) {
        // The entries of one cheque of one bank.
        sumLines(
            lines, [](const DayBookLine& l) { return l.rno != 0 && !emptyText(l.chqNo); },
            [](const DayBookLine& l) {
                return baseKey(l) + QChar(0x1f) + key(l.firmName) + variantKey(l.chqNo) + QChar(0x1f)
                       + key(l.bankName);
            },
            [](const DayBookLine& l) { return summingLine(l, joinedNarration(l.bankName, l.chqNo)); });
    }
}

QList<DayBookLine> dayBookSide(const QList<DayBookLine>& lines, bool credit)
{
    QList<DayBookLine> side;
    for (const DayBookLine* l : sortedSide(lines, credit))
        side << *l;
    return side;
}

QList<DayBookLine> GetTTypeDayBook(const QList<DayBookLine>& lines)
{
    return dayBookSide(lines, true);
}

QList<DayBookLine> GetTTypeDayBook1(const QList<DayBookLine>& lines)
{
    return dayBookSide(lines, false);
}

double dayBookCellValue(const QString& text)
{
    return leadingNumber(text);
}

DayBookGrid buildDayBook(Session& session, const DayBookRequest& request)
{
    DayBookGrid g;
    g.rows.resize(1);
    for (int c = 0; c < dayBookHeadingKeys().size(); ++c)
        g.rows[0][c] = caption(session, dayBookHeadingKeys().at(c));

    QList<DayBookLine> lines =
        readDayBookLines(session, request.cashHead, request.from, request.to, request.balanceTransfers);
    compactDayBookLines(lines, request.style, session.Language);
    // The two sides (GetTTypeDayBook, GetTTypeDayBook1), kept where the
    // lines stand.
    const std::vector<const DayBookLine*> credits = sortedSide(lines, true);
    const std::vector<const DayBookLine*> debits = sortedSide(lines, false);
    const bool entries = request.style != DayBookStyle::Short;
    // A row for each entry line and about two for each head: room for the
    // longer side at once.
    g.rows.reserve(8 + 2 * qsizetype(std::max(credits.size(), debits.size())));

    auto at = [&g](int row) -> std::array<QString, DayBookColumns>& {
        if (row >= g.rows.size())
            g.rows.resize(row + 1);
        return g.rows[row];
    };
    auto money = [](double amount) { return FormatRupeesPaise(roundPaise(amount), QStringLiteral(".")); };

    // The opening cash: the cash in hand at the end of the day before.
    int row = g.openingRow;
    g.openingCash = WriteOpeningCashRow(session, request.cashHead, request.from, at(row));
    ++row;
    int longestRow = row;

    double crCash = 0, crTransfer = 0, drCash = 0, drTransfer = 0;
    // One side of the book: its heads, each a head line with the head's
    // total and, unless Short, its entry lines. The receipts leave an extra
    // blank row before every head but the first.
    auto fillSide = [&](const std::vector<const DayBookLine*>& side, bool credit, int& groupRow, double& groupTotal) {
        const int base = credit ? 0 : 5;
        QString groupHead;
        for (const DayBookLine* line : side) {
            const DayBookLine& l = *line;
            if (entries)
                ++row;
            if (l.name != groupHead) {
                ++row;
                if (credit && entries && groupTotal > 0)
                    ++row;
                if (groupRow > 0)
                    at(groupRow)[base + 4] = money(groupTotal);
                groupHead = l.name;
                at(row)[base] = l.name;
                groupRow = row;
                groupTotal = 0;
                ++row;
            }
            const double amount = credit ? l.cr : l.dr;
            if (entries) {
                auto& r = at(row);
                r[base] = particulars(l);
                r[base + 1] = recNoText(l.recNo);
                r[base + 2] = l.ct == QLatin1String("C") ? money(amount) : QStringLiteral(" ");
                r[base + 3] = l.ct == QLatin1String("T") ? money(amount) : QStringLiteral(" ");
                r[base + 4] = QStringLiteral(" ");
                r[credit ? CrRno : DrRno] = l.rno ? QString::number(l.rno) : QString();
            }
            double& sum = l.ct == QLatin1String("C") ? (credit ? crCash : drCash) : (credit ? crTransfer : drTransfer);
            sum += amount;
            groupTotal += amount;
        }
    };

    int groupRow = 0;
    double groupTotal = 0;
    if (!credits.empty()) {
        fillSide(credits, true, groupRow, groupTotal);
        if (groupRow > 0)
            at(groupRow)[CrTotal] = money(groupTotal);
        longestRow = row;
        groupTotal = 0;
    }
    groupRow = 0;
    if (!debits.empty()) {
        row = 1;
        fillSide(debits, false, groupRow, groupTotal);
        longestRow = std::max(longestRow, row);
    }

    // The closing cash, below the longer side.
    row = longestRow + 1;
    if (groupRow > 0)
        at(groupRow)[DrTotal] = money(groupTotal);
    g.closingRow = row;
    g.closingCash = WriteClosingCashRow(session, request, g.openingCash, at(row));

    // The totals: each side with its cash.
    row += 2;
    g.totalsRow = row;
    auto& t = at(row);
    t[CrReceiptNo] = caption(session, QStringLiteral("lblTotal"));
    t[CrCash] = money(crCash + g.openingCash);
    t[CrTransfer] = money(crTransfer);
    t[CrTotal] = money(crCash + crTransfer + g.openingCash);
    t[DrCash] = money(drCash + g.closingCash);
    t[DrTransfer] = money(drTransfer);
    t[DrTotal] = money(drCash + drTransfer + g.closingCash);
    at(row + 1);
    return g;
}

const QSet<QString>& dayBookVoucherCodes()
{
    static const QSet<QString> codes{"RCPT", "NEWL", "MEMB", "LOAN", "DLON", "LMUL", "CSAV", "SAVE",
                                     "OMSV", "FIXD", "PENT", "PIMA", "CASH", "BANK", "JRNL"};
    return codes;
}

QString dayBookAutoPostMessage()
{
    return QStringLiteral("You must Modify it thorugh A/c wise Entry");
}

QList<qint64> renumberDayBookEntry(Session& session, qint64 rno, const QString& typed)
{
    const QString title = QStringLiteral("Day Book");
    const std::optional<qint64> number = parseTypedInteger(typed.trimmed());
    if (!number || *number <= 0)
        refuseWithNotice(session, title,
                         QStringLiteral("\"%1\" is not a receipt number. Type a whole number above 0, without "
                                        "letters, commas or a fraction.")
                             .arg(typed));
    if (!MayChangeStoredVoucher(session, title))
        throw Refused(QStringLiteral("no right to change stored vouchers"));

    Database& db = session.db();
    Transaction t(db);
    const std::optional<TranRow> row = readTranRow(db, rno);
    if (!row)
        refuseWithNotice(session, title,
                         QStringLiteral("The entry is no longer in the books; show the day book again."));
    if (!CheckDayOpen(session, row->TranDate))
        throw Refused(QStringLiteral("day not open"));
    const double oldNo = row->Rec_No;
    if (double(*number) == oldNo)
        return {};
    const QString rptMod = TrimTrailingBlanks(row->RptMod);
    const NumberSeriesDef series = commonReceiptWriters().contains(UpperKeyLetters(rptMod))
                                       ? receiptSeries(session)
                                       : voucherSeries(session, rptMod);
    if (NumberSeries::inUse(db, series, *number))
        refuseWithNotice(session, title,
                         QStringLiteral("The number %1 is carried by another voucher already; nothing was changed.")
                             .arg(*number));
    // Every leg of the voucher: the rows of its writer, number and date. A
    // row without a number or writer is a voucher of its own.
    QList<qint64> legs;
    if (oldNo != 0 && !rptMod.isEmpty()) {
        QSqlQuery q = db.query(QStringLiteral("SELECT Rno FROM TranMast WHERE RptMod = ? AND Rec_No = ? AND "
                                              "TranDate = ? ORDER BY Rno"),
                               {rptMod, oldNo, row->TranDate});
        while (q.next())
            legs << q.value(0).toLongLong();
    } else {
        legs << rno;
    }
    for (qint64 leg : std::as_const(legs)) {
        db.exec(QStringLiteral("UPDATE TranMast SET Rec_No = ? WHERE Rno = ?"), {double(*number), leg});
        noteLedgerRows(db, QStringLiteral("Rno = ?"), {leg});
    }
    LogProcessStep(session, kScreen, QStringLiteral("MSFDayBook"),
                   QStringLiteral("%1 renumbered %2 voucher %3 to %4 (%5 rows, row %6)")
                       .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), rptMod, numberText(oldNo))
                       .arg(*number)
                       .arg(legs.size())
                       .arg(rno));
    t.commit();
    return legs;
}

OlderDayBook buildOlderDayBook(Session& session, const QString& cashHead, const QDate& day)
{
    OlderDayBook book;
    if (!day.isValid())
        return book;
    const QString cash = cashHead.trimmed();
    // Rows without a credit head first, then by the credit head.
    const QString sql =
        QStringLiteral(
            "SELECT tm.Rno, tm.Rec_No, tm.AcNo, tm.Cr_Ac, tm.Dr_Ac, tm.TranType, tm.Cr_Amt, tm.Dr_Amt, "
            "tm.BankName, tm.BranchNm, tm.Chq_No, tm.Narration, tm.M_Type, tm.Sid, tm.Mno, "
            "CASE WHEN tm.Oid IS NOT NULL AND CAST(tm.Oid AS TEXT) <> '' "
            "THEN (SELECT MIN(f.Name) FROM MMFirmms f WHERE f.OfficeID = tm.Oid) END, "
            "CASE WHEN tm.AcNo IS NOT NULL AND CAST(tm.AcNo AS TEXT) <> '' THEN %1 "
            "WHEN tm.Mno IS NOT NULL AND CAST(tm.Mno AS TEXT) <> '' "
            "THEN (SELECT Name FROM MMMember WHERE Mno = tm.Mno LIMIT 1) END, "
            "CASE WHEN tm.Cr_Ac = ? THEN 1 ELSE 0 END, CASE WHEN tm.Dr_Ac = ? THEN 1 ELSE 0 END "
            "FROM TranMast tm WHERE tm.TranDate >= ? AND tm.TranDate <= ? "
            "AND CAST(tm.TranType AS TEXT) <> '**' "
            "ORDER BY CASE WHEN tm.Cr_Ac IS NULL THEN 0 ELSE 1 END, tm.Cr_Ac, tm.Rno")
            .arg(accountNameSql(QStringLiteral("tm.M_Type"), QStringLiteral("tm.AcNo")));
    QSqlQuery q = session.db().query(sql, {cash, cash, day, day});
    auto amount = [](const QVariant& v) { return v.isNull() ? QVariant() : QVariant(roundPaise(v.toDouble())); };
    while (q.next()) {
        OlderDayBookLine l;
        l.rno = q.value(0).toLongLong();
        l.recNo = q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toDouble());
        l.acNo = q.value(2).toString();
        const QString credit = q.value(3).toString();
        const QString debit = q.value(4).toString();
        l.tranType = q.value(5).toString();
        const bool creditRow = q.value(6).toDouble() > 0;
        const QVariant rowAmount = amount(creditRow ? q.value(6) : q.value(7));
        l.bankName = q.value(8).toString();
        l.branchNm = q.value(9).toString();
        l.chqNo = q.value(10).isNull() ? QVariant() : QVariant(q.value(10).toString());
        l.narration = q.value(11).toString();
        l.mType = q.value(12).toString();
        l.sid = q.value(13).isNull() ? QVariant() : QVariant(q.value(13).toDouble());
        l.mno = q.value(14).toString();
        l.firmName = q.value(15).isNull() ? QVariant() : QVariant(q.value(15).toString());
        l.name = q.value(16).toString();
        // Without a cash head, a row missing a head is taken as a cash row.
        const bool creditCash = cash.isEmpty() ? credit.isEmpty() : q.value(17).toInt() == 1;
        const bool debitCash = cash.isEmpty() ? debit.isEmpty() : q.value(18).toInt() == 1;
        // The row's own head goes to the first list, the other to the second.
        const QString& own = creditRow ? credit : debit;
        const QString& other = creditRow ? debit : credit;
        auto add = [&](QList<OlderDayBookLine>& list, const QString& head, bool cashLine) {
            OlderDayBookLine line = l;
            line.crAc = head;
            line.csAmt = cashLine ? rowAmount : QVariant(0.0);
            line.trAmt = cashLine ? QVariant(0.0) : rowAmount;
            list << std::move(line);
        };
        if (creditCash || debitCash) {
            if (!creditCash && !credit.isEmpty())
                add(creditRow ? book.tmpDayBook1 : book.tmpDayBook2, credit, true);
            else if (!debit.isEmpty())
                add(creditRow ? book.tmpDayBook2 : book.tmpDayBook1, debit, true);
        } else {
            if (!own.isEmpty())
                add(book.tmpDayBook1, own, false);
            if (!other.isEmpty())
                add(book.tmpDayBook2, other, false);
        }
    }
    return book;
}

} // namespace kovira
