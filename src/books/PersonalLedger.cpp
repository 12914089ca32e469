#include "books/PersonalLedger.h"
#include "core/StringHelpers.h"
#include "core/Language.h"

#include "books/LedgerView.h"
#include "core/AmountInWords.h"
#include "platform/Errors.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountLookups.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/ReportLayout.h"
#include "printing/runtime/ReportRenderer.h"
#include "printing/SocietyHeading.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

namespace kovira {

namespace {

const QString kShownDate = QStringLiteral("dd/MM/yyyy");
const QString kShortDate = QStringLiteral("dd/MM/yy");

QString cellText(const std::optional<double>& v)
{
    return v ? numberText(*v) : QString();
}

QString firstText(Database& db, const QString& sql, const QVariantList& params, int column = 0)
{
    const QList<QSqlRecord> rows = db.records(sql, params);
    if (rows.isEmpty())
        return {};
    return rows.first().value(column).toString().trimmed();
}

// An employee number as the books print it: the number, or nothing.
QString empNoText(const QVariant& v)
{
    if (v.isNull())
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? (d == 0 ? QString() : numberText(d)) : v.toString().trimmed();
}

} // namespace

// ---- Kinds ----

const QList<PersonalLedgerKind>& personalLedgerKinds()
{
    // The tables and columns are this program's own; only the account
    // numbers are bound.
    static const QList<PersonalLedgerKind> kinds{
        {QStringLiteral("Loan"), QStringLiteral("LON"), {"LOAN", "LONI", "PENU"},
         QStringLiteral("SELECT l.Lno AS AcNo, m.EmpNo FROM LoanMast l LEFT JOIN MMMember m ON m.Mno = l.Mno "
                        "WHERE l.Lno >= ? AND l.Lno <= COALESCE(NULLIF(?, ''), l.Lno) ORDER BY l.Lno"),
         QStringLiteral("SELECT l.Mno, m.Name FROM LoanMast l LEFT JOIN MMMember m ON m.Mno = l.Mno WHERE l.Lno = ?"),
         QStringLiteral("SELECT Mno FROM LoanMast WHERE Lno = ?"), QStringLiteral("LoanIndex"),
         QStringLiteral("Name"), QStringLiteral("Lno"), QStringLiteral("*  LON kaTaVHI  *")},
        {QStringLiteral("Member"), QString::fromUtf8("ME\u00beBR"), {"MEMB"},
         QStringLiteral("SELECT Mno AS AcNo, EmpNo FROM MMMember WHERE Mno >= ? "
                        "AND Mno <= COALESCE(NULLIF(?, ''), Mno) ORDER BY Mno"),
         QStringLiteral("SELECT Mno, Name FROM MMMember WHERE Mno = ?"), QString(), QStringLiteral("MMMember"),
         QStringLiteral("Name"), QStringLiteral("Mno"), QString()},
        {QStringLiteral("Compulsory Saving"), QStringLiteral("FR|YaT BCT"), {"CSAV", "CSVI"},
         QStringLiteral("SELECT c.CsNo AS AcNo, m.EmpNo FROM CsavMast c LEFT JOIN MMMember m ON m.Mno = c.MemNo "
                        "WHERE c.CsNo >= ? AND c.CsNo <= COALESCE(NULLIF(?, ''), c.CsNo) ORDER BY c.CsNo"),
         QStringLiteral("SELECT c.MemNo, m.Name FROM CsavMast c LEFT JOIN MMMember m ON m.Mno = c.MemNo "
                        "WHERE c.CsNo = ?"),
         QStringLiteral("SELECT MemNo FROM CsavMast WHERE CsNo = ?"), QStringLiteral("CsavMast"),
         QStringLiteral("CsNo"), QStringLiteral("CsNo"), QStringLiteral("*  FR|YaT BCT kaTaVHI  *")},
        {QStringLiteral("Saving"), QStringLiteral("SEVImG"), {"SAVE", "SAVI"},
         QStringLiteral("SELECT Sno AS AcNo, '' AS EmpNo FROM SaveMast WHERE Sno >= ? "
                        "AND Sno <= COALESCE(NULLIF(?, ''), Sno) ORDER BY Sno"),
         QStringLiteral("SELECT MemNo, Name FROM SaveMast WHERE Sno = ?"),
         QStringLiteral("SELECT MemNo FROM SaveMast WHERE Sno = ?"), QStringLiteral("SaveMast"),
         QStringLiteral("Name"), QStringLiteral("Sno"), QString()},
        {QStringLiteral("Fix Deposit"), QStringLiteral("FIKS DIPO|t"), {"FIXD", "FIXI"},
         QStringLiteral("SELECT FdrNo AS AcNo, '' AS EmpNo FROM FDMaster WHERE FdrNo >= ? "
                        "AND FdrNo <= COALESCE(NULLIF(?, ''), FdrNo) "
                        "ORDER BY FdrNo"),
         QStringLiteral("SELECT h.MemNo, h.Name FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo "
                        "WHERE f.FdrNo = ?"),
         QStringLiteral("SELECT h.MemNo FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo WHERE f.FdrNo = ?"),
         QStringLiteral("vwFDBalance"), QStringLiteral("Name"), QStringLiteral("FdrNo"), QString()},
        {QStringLiteral("Daily Deposit"), QStringLiteral("deNIK BCT"), {"PIPG", "PIGI"},
         QStringLiteral("SELECT Num AS AcNo, '' AS EmpNo FROM PipdaMas WHERE Num >= ? "
                        "AND Num <= COALESCE(NULLIF(?, ''), Num) ORDER BY Num"),
         QStringLiteral("SELECT MemNo, Name FROM PipdaMas WHERE Num = ?"),
         QStringLiteral("SELECT MemNo FROM PipdaMas WHERE Num = ?"), QString(), QString(), QString(), QString()},
        {QStringLiteral("Monthly Deposit"), QStringLiteral("MmXLI BCT"), {"PIMA", "PIMI"},
         QStringLiteral("SELECT Num AS AcNo, '' AS EmpNo FROM PimaMast WHERE Num >= ? "
                        "AND Num <= COALESCE(NULLIF(?, ''), Num) ORDER BY Num"),
         QStringLiteral("SELECT MemNo, Name FROM PimaMast WHERE Num = ?"),
         QStringLiteral("SELECT MemNo FROM PimaMast WHERE Num = ?"), QString(), QString(), QString(), QString()},
        {QStringLiteral("Nidhi"), QStringLiteral("iNi`"), {"NIDH", "NIDI"},
         QStringLiteral("SELECT Mno AS AcNo, '' AS EmpNo FROM MMMember WHERE Mno >= ? "
                        "AND Mno <= COALESCE(NULLIF(?, ''), Mno) ORDER BY Mno"),
         QStringLiteral("SELECT Mno, Name FROM MMMember WHERE Mno = ?"), QString(), QStringLiteral("MMMember"),
         QStringLiteral("Name"), QStringLiteral("Mno"), QString()},
    };
    return kinds;
}

const PersonalLedgerKind* personalLedgerKind(const QString& listText)
{
    for (const PersonalLedgerKind& k : personalLedgerKinds())
        if (listText == k.english || listText == k.gujarati)
            return &k;
    return nullptr;
}

QList<LedgerAccount> personalLedgerRange(Database& db, const PersonalLedgerKind& kind, const QString& fromNo,
                                         const QString& toNo)
{
    // An empty end leaves the range open on that side: from the first
    // account, or up to the last.
    QList<LedgerAccount> accounts;
    QSqlQuery q = db.query(kind.rangeSql, {fromNo, toNo});
    while (q.next())
        accounts << LedgerAccount{q.value(0).toString().trimmed(), empNoText(q.value(1))};
    return accounts;
}

std::optional<LedgerHolder> personalLedgerHolder(Database& db, const PersonalLedgerKind& kind, const QString& acNo)
{
    const QList<QSqlRecord> rows = db.records(kind.holderSql, {acNo});
    if (rows.isEmpty())
        return std::nullopt;
    return LedgerHolder{rows.first().value(0).toString().trimmed(), rows.first().value(1).toString().trimmed()};
}

std::optional<QString> typedAccountMember(Database& db, const PersonalLedgerKind& kind, const QString& acNo)
{
    if (kind.memberSql.isEmpty())
        return acNo;
    const QList<QSqlRecord> rows = db.records(kind.memberSql, {acNo});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().value(0).toString().trimmed();
}

// ---- The grid ----

bool isLedgerInterest(const QString& mType)
{
    static const QStringList codes{"LONI", "CSVI", "SAVI", "FIXI", "NIDI"};
    return ContainsName(codes, mType.trimmed());
}

bool isLedgerPenalty(const QString& mType)
{
    return SameName(mType.trimmed(), u"PENU");
}

QStringList PersonalLedgerLine::cells() const
{
    return {date.isValid() ? date.toString(kShownDate) : QString(),
            particulars,
            cellText(mudal),
            cellText(interest),
            cellText(other),
            cellText(total),
            cellText(debit),
            balance,
            rno ? QString::number(rno) : QString()};
}

QList<PersonalLedgerLine> personalLedgerLines(const Session& session, const QDate& from, const QDate& to,
                                              double opening, const QList<LedgerEntry>& rows)
{
    QList<PersonalLedgerLine> lines;
    double running = roundPaise(opening);

    PersonalLedgerLine open;
    open.kind = PersonalLineKind::Opening;
    open.date = from;
    open.particulars = QStringLiteral("Opening Balance");
    if (running > 0)
        open.mudal = running;
    else
        open.debit = std::abs(running);
    open.balance = printedBalance(session, running);
    lines << open << PersonalLedgerLine{};

    const bool gujarati = session.isGujarati();
    PersonalLedgerLine line;
    bool started = false;
    for (const LedgerEntry& row : rows) {
        const bool interest = isLedgerInterest(row.mType);
        // An interest row of the line's day joins the line; any other row
        // starts a line of its own.
        if (!started || !(interest && row.date == line.date)) {
            if (started)
                lines << line;
            line = PersonalLedgerLine{};
            line.kind = PersonalLineKind::Posting;
            started = true;
        }
        line.date = row.date;
        // A daily deposit's collection names no head: its kind tells it.
        const QString particulars = row.particulars.isEmpty() && row.mType == QLatin1String("PIPG")
                                        ? dailyDepositParticulars(session, row, true)
                                        : row.particulars;
        line.particulars = particulars + QStringLiteral(" - ") + numberText(row.recNo);
        const bool principal = !interest && !isLedgerPenalty(row.mType);
        if (row.cr > 0) {
            if (interest)
                line.interest = row.cr;
            else if (principal)
                line.mudal = row.cr;
            else
                line.other = row.cr;
            line.total = roundPaise(line.mudal.value_or(0) + line.interest.value_or(0) + line.other.value_or(0));
        } else {
            line.debit = row.dr;
            if (!row.chqNo.isEmpty())
                line.particulars = (gujarati ? QStringLiteral("CEK NmBR - ") : QStringLiteral("Cheque No. - ")) +
                                   row.chqNo;
        }
        if (principal)
            running = roundPaise(running + row.cr - row.dr);
        if (!interest)
            line.balance = printedBalance(session, running);
        if (running == 0) {
            line.zero = true;
            line.balance = printedBalance(session, 0);
        }
        line.rno = row.rno;
    }
    if (started)
        lines << line;
    else
        lines << PersonalLedgerLine{};
    lines << PersonalLedgerLine{};

    PersonalLedgerLine close;
    close.kind = PersonalLineKind::Closing;
    close.date = to;
    close.particulars = QStringLiteral("Closing Balance");
    close.balance = printedBalance(session, running);
    lines << close;
    return lines;
}

namespace {

// The balance a personal ledger opens with: the sums before the period of
// the kinds whose rows move its running balance (a monthly deposit's
// interest is credited to the deposit), so that any From date closes alike.
double personalLedgerOpening(Database& db, const PersonalLedgerKind& kind, const QString& acNo, const QDate& from)
{
    double opening = ledgerOpeningBalance(db, kind.codes.first(), acNo, from);
    if (kind.codes.first() == QLatin1String("PIPG"))
        return opening;
    for (const QString& code : kind.codes.mid(1))
        if (!isLedgerInterest(code) && !isLedgerPenalty(code))
            opening = roundPaise(opening + ledgerOpeningBalance(db, code, acNo, from));
    return opening;
}

} // namespace

QList<PersonalLedgerLine> personalLedger(Session& session, const PersonalLedgerKind& kind, const QString& acNo,
                                         const QDate& from, const QDate& to)
{
    const double opening = personalLedgerOpening(session.db(), kind, acNo, from);
    return personalLedgerLines(
        session, from, to, opening,
        accountLedgerEntries(session.db(), kind.codes, acNo, from, to, AccountLedgerForm::Personal));
}

// ---- The books ----

QList<LedgerBook> ledgerBooks(Session& session, const PersonalLedgerKind& kind, const QList<LedgerAccount>& accounts,
                              const QDate& from, const QDate& to)
{
    QList<LedgerBook> books;
    const QString debitMark = QString::fromUtf8("\u2122YaJ");
    for (const LedgerAccount& account : accounts) {
        LedgerBook book;
        book.acNo = account.acNo;
        book.name = GetAccountName(session, account.acNo, kind.codes.first());
        book.idNo = account.empNo;
        double running = personalLedgerOpening(session.db(), kind, account.acNo, from);
        if (running != 0) {
            BookLine open;
            open.opening = true;
            open.date = from;
            open.balance = running;
            book.lines << open;
        }
        const QList<LedgerEntry> rows =
            accountLedgerEntries(session.db(), kind.codes, account.acNo, from, to, AccountLedgerForm::Personal);
        BookLine line;
        bool started = false;
        for (const LedgerEntry& row : rows) {
            const bool interest = isLedgerInterest(row.mType);
            // A penalty is received beside the principal, as interest is: it
            // is not part of the loan's balance, so it leaves the running
            // balance alone and the book closes on the account's balance.
            const bool principal = !interest && !isLedgerPenalty(row.mType);
            if (!started || !(interest && row.date == line.date)) {
                if (started)
                    book.lines << line;
                line = BookLine{};
                started = true;
            }
            line.date = row.date;
            if (row.cr > 0) {
                line.recNo = numberText(row.recNo);
                if (principal)
                    line.mudal = row.cr;
                else
                    line.interest = roundPaise(line.interest.value_or(0) + row.cr);
                line.total = roundPaise(line.mudal.value_or(0) + line.interest.value_or(0));
            } else {
                line.recNo = debitMark;
                line.interest = row.dr;
            }
            if (principal) {
                running = roundPaise(running + row.cr - row.dr);
                line.balance = running;
            }
            if (running == 0)
                line.balance = 0.0;
        }
        if (started)
            book.lines << line;
        book.closing = running;
        if (!book.lines.isEmpty())
            books << book;
    }
    return books;
}

namespace {

// Draws texts at fixed places of a page, in twips from the origin, which
// stands at the printer's edge at least.
class BookPainter {
public:
    BookPainter(ReportDocument& doc, int left, int top)
        : m_doc(doc), m_left(std::max(left, kPrinterEdge)), m_top(std::max(top, kPrinterEdge))
    {
    }

    // The Gujarati display font, or an ordinary one on a desk of another
    // language.
    void setFont(double size, bool ordinary = false, bool bold = false)
    {
        m_font.name = ordinary ? QStringLiteral("Arial") : QStringLiteral("Own");
        m_font.size = size;
        m_font.bold = bold;
    }
    void newPage() { m_doc.pages.append(ReportPage()); }
    void print(const char* name, int x, int y, const QString& text)
    {
        if (text.isEmpty())
            return;
        ReportItem item;
        item.kind = ItemKind::Text;
        item.name = QString::fromLatin1(name);
        item.section = QStringLiteral("Book");
        item.text = text;
        item.font = m_font;
        double measured = reportTextWidth(m_font, text);
        // A text that would run past the printer's edge (a large balance in
        // words) is printed smaller, to end within it.
        const int room = m_doc.paperWidth - kPrinterEdge - (m_left + x) - 60;
        if (measured > room && room > 0) {
            item.font.size = std::max(5.0, m_font.size * room / measured - 0.05);
            measured = reportTextWidth(item.font, text);
        }
        const int width = measured > 0 ? int(std::ceil(measured)) + 60 : int(text.size()) * 200;
        item.rect = QRect(m_left + x, m_top + y, width, int(std::ceil(m_font.size * 20 * 1.3)));
        m_doc.pages.last().items.append(item);
    }

private:
    ReportDocument& m_doc;
    int m_left;
    int m_top;
    ReportFont m_font;
};

int layoutOrigin(const Session& session, const char* key)
{
    const double v = layoutNumber(session.ReptIni.GetValue(QStringLiteral("Ledger"), QString::fromLatin1(key),
                                                           QStringLiteral("0")));
    return layoutNumberInRange(v) ? int(std::lround(v)) : 0;
}

} // namespace

ReportDocument ledgerBookDocument(Session& session, const PersonalLedgerKind& kind, const QList<LedgerBook>& books,
                                  const QDate& from, const QDate& to)
{
    ReportDocument doc;
    doc.title = QStringLiteral("Kovira - Ledger Book");
    BookPainter p(doc, layoutOrigin(session, "Left"), layoutOrigin(session, "Top"));
    const QString period = from.toString(kShownDate) + QStringLiteral(" - ") + to.toString(kShownDate);
    auto balanceText = [&](const std::optional<double>& b) { return b ? printedBalance(session, *b) : QString(); };

    // A Gujarati desk prints in the display font, as the society's ledger
    // paper is headed; any other desk in words of its own, in an ordinary
    // font small enough that a line of the widest amounts keeps to its
    // columns and to its line.
    const bool gujarati = session.isGujarati();
    // The society's name as the desk's language holds it, else the English
    // one standing in, in an ordinary font.
    const LanguageText society = societyNameCaption(session);
    const bool ownName = gujarati && !society.english;
    struct Words {
        QString title, date, recNo, mudal, interest, total, balance, opening, closing;
    };
    const Words words = gujarati ? Words{kind.bookTitle, QStringLiteral("TaRIk"), QStringLiteral("PHOC Nm."),
                                         QStringLiteral("JMa"), QStringLiteral("@`aR"), QStringLiteral("KUL"),
                                         QStringLiteral("BaKI"), QStringLiteral("kULTI BaKI"),
                                         QStringLiteral("AakRNI BaKI")}
                                 : Words{QStringLiteral("*  %1 LEDGER  *").arg(kind.english.toUpper()),
                                         QStringLiteral("Date"), QStringLiteral("Rec. No."),
                                         QStringLiteral("Principal"), QStringLiteral("Interest"),
                                         QStringLiteral("Total"), QStringLiteral("Balance"),
                                         QStringLiteral("Opening Bal."), QStringLiteral("Closing Bal.")};
    const auto lineFont = [&] { p.setFont(gujarati ? 14 : 10, !gujarati); };

    for (const LedgerBook& book : books) {
        auto heading = [&] {
            p.newPage();
            p.setFont(ownName ? 14 : 12, !ownName, true);
            p.print("Society", 100, 900, society.text);
            p.setFont(gujarati ? 16 : 13, !gujarati, !gujarati);
            p.print("Title", 2000, 1420, words.title);
            p.setFont(gujarati ? 14 : 11, !gujarati);
            p.print("Period", 900, 1760, period);
            p.print("AcNo", 5450, 1760, book.acNo);
            p.print("Name", 400, 2260, book.name);
            p.print("IdNo", 5450, 2260, book.idNo);
            lineFont();
            p.print("hDate", 100, 2800, words.date);
            p.print("hRecNo", 1400, 2800, words.recNo);
            p.print("hMudal", 2460, 2800, words.mudal);
            p.print("hInterest", 3530, 2800, words.interest);
            p.print("hTotal", 4520, 2800, words.total);
            p.print("hBalance", 5690, 2800, words.balance);
        };
        heading();
        int y = kBookFirstLine;
        int onPage = 0;
        for (const BookLine& l : book.lines) {
            if (onPage == kBookLinesPerPage) {
                heading();
                y = kBookFirstLine;
                onPage = 0;
            }
            if (l.opening) {
                p.print("Date", 100, y, words.opening);
                p.print("From", 2200, y, l.date.toString(kShownDate));
            } else {
                p.print("Date", 100, y, l.date.toString(kShortDate));
                p.print("RecNo", 1440, y, l.recNo);
                p.print("Mudal", 2260, y, cellText(l.mudal));
                p.print("Interest", 3430, y, cellText(l.interest));
                p.print("Total", 4420, y, cellText(l.total));
            }
            p.print("Balance", 5590, y, balanceText(l.balance));
            y += kBookLineStep;
            ++onPage;
        }
        // The closing line 450 below the last line; the words at their place,
        // or below the closing line when it reaches down to them.
        const int closingY = y - kBookLineStep + 450;
        p.print("Closing", 100, closingY, words.closing);
        p.print("To", 2200, closingY, to.toString(kShownDate));
        p.print("ClBalance", 5590, closingY, printedBalance(session, book.closing));
        const int wordsY = closingY + kBookLineStep > kBookWordsTop ? closingY + 450 : kBookWordsTop;
        p.print("Words", 1540, wordsY, AmountInWords(std::abs(book.closing), QString(), session.Language));
    }
    return doc;
}

// ---- The multiple ledger print ----

const QList<MultiLedgerKind>& multiLedgerKinds()
{
    static const QList<MultiLedgerKind> kinds{
        {QStringLiteral("Share (Member)"), QStringLiteral("MEMB"), QStringLiteral("MMMember"), QStringLiteral("Mno")},
        {QStringLiteral("Member Niddhi"), QStringLiteral("NIDH"), QStringLiteral("MMMember"), QStringLiteral("Mno")},
        {QStringLiteral("Compulsory Saving"), QStringLiteral("CSAV"), QStringLiteral("CsavMast"), QStringLiteral("CsNo")},
        {QStringLiteral("Loans"), QStringLiteral("LOAN"), QStringLiteral("LoanMast"), QStringLiteral("Lno")},
        {QStringLiteral("Savings"), QStringLiteral("SAVE"), QStringLiteral("SaveMast"), QStringLiteral("Sno")},
        {QStringLiteral("Monthly Recurring"), QStringLiteral("PIMA"), QStringLiteral("PimaMast"), QStringLiteral("Num")},
        {QStringLiteral("Special Saving"), QStringLiteral("OMSV"), QStringLiteral("OMSaveMast"), QStringLiteral("Sno")},
        {QStringLiteral("Dividand Saving"), QStringLiteral("DSAV"), QStringLiteral("DSaveMast"), QStringLiteral("Sno")},
        {QStringLiteral("Fix Deposit"), QStringLiteral("FIXD"), QStringLiteral("FDMaster"), QStringLiteral("FdrNo")},
    };
    return kinds;
}

const MultiLedgerKind* multiLedgerKind(const QString& code)
{
    for (const MultiLedgerKind& k : multiLedgerKinds())
        if (k.code == code)
            return &k;
    return nullptr;
}

double GetKindBalance(Database& db, const QString& code, const QDate& asOn, const QString& acNo)
{
    // Every kind of the list is the M_Type of its rows; Nidhi included.
    if (!multiLedgerKind(code))
        return 0;
    return accountBalance(db, code, acNo, asOn);
}

QList<MultiLedgerAccount> multiLedgerAccounts(Database& db, const MultiLedgerKind& kind, const QString& fromNo,
                                              const QString& toNo, bool openOnly, const QDate& asOn)
{
    // The table, key and code come from the fixed list of kinds; the range and
    // the date are bound.
    QString sql = QStringLiteral("SELECT m.%1, %2 FROM %3 m WHERE m.%1 >= ? AND m.%1 <= ?")
                      .arg(kind.key, accountNameSql(QLatin1Char('\'') + kind.code + QLatin1Char('\''),
                                                    QStringLiteral("m.") + kind.key),
                           kind.table);
    QVariantList params{fromNo, toNo};
    if (openOnly) {
        sql += QStringLiteral(" AND (m.cl_Dt IS NULL OR m.cl_Dt >= ?)");
        params << asOn;
    }
    sql += QStringLiteral(" ORDER BY m.%1").arg(kind.key);
    QList<MultiLedgerAccount> accounts;
    QSqlQuery q = db.query(sql, params);
    while (q.next())
        accounts << MultiLedgerAccount{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    return accounts;
}

MultiLedgerPage multiLedgerPage(int perPage)
{
    if (perPage < 1 || perPage > kMostLedgersPerPage)
        throw KoviraError(QStringLiteral("A page holds 1 to %1 ledgers, not %2.").arg(kMostLedgersPerPage).arg(perPage));
    // The page body of 17280 twips holds, besides the detail rows of 300, each
    // ledger's heading (1935) and footer (1100), the page footer's 600 and a
    // further 1100; the page footer takes up what is left.
    const int fixed = perPage * 1100 + 600 + 1100 + perPage * 1935;
    MultiLedgerPage page;
    page.perPage = perPage;
    page.rows = ((17280 - fixed) / 300) / perPage;
    const int slack = 17280 - (perPage * page.rows * 300 + fixed);
    page.footerHeight = slack + 600;
    return page;
}

int typedLedgersPerPage(Session& session, const QString& text, const QString& title)
{
    const std::optional<qint64> n = parseTypedInteger(text);
    if (!n || *n < 1 || *n > kMostLedgersPerPage)
        refuseWithNotice(session, title,
                         QStringLiteral("Ledgers per page must be a whole number from 1 to %1; \"%2\" is not.")
                             .arg(kMostLedgersPerPage)
                             .arg(text.trimmed()));
    return int(*n);
}

namespace {

const QStringList kMultiFields{"SrNo",  "Lno",   "Name",    "TranDate", "Detail",  "CrAmt",     "DrAmt",
                               "Balance", "CrTot", "DrTot", "CrClBal",  "DrClBal", "OfficeName"};

QString amountOrEmpty(double v)
{
    return v == 0 ? QString() : numberText(v);
}

struct Movement {
    QDate date;
    QString detail;
    double cr = 0;
    double dr = 0;
};

QString accountKey(const QString& acNo)
{
    return NameKey(acNo.trimmed());
}

} // namespace

ReportRows multiLedgerRows(Session& session, const MultiLedgerRequest& request,
                           const QList<MultiLedgerAccount>& accounts,
                           const std::function<void(int done, const QString& acNo)>& progress)
{
    ReportRows rows;
    for (const QString& f : kMultiFields)
        rows.addField(f, f == QLatin1String("SrNo") ? FieldType::Number : FieldType::Text);
    if (accounts.isEmpty())
        return rows;
    const MultiLedgerPage page = multiLedgerPage(request.perPage);
    Database& db = session.db();
    const QString first = accounts.first().acNo;
    const QString last = accounts.last().acNo;

    // Two reads for the whole list: the balances before the period, and the
    // rows of the period in order of account and date.
    QHash<QString, double> openings;
    const SqlFragment before = accountBalancesSql(request.code, request.from.addDays(-1), first, last);
    QSqlQuery b = db.query(before.sql, before.params);
    while (b.next())
        openings.insert(accountKey(b.value(0).toString()), roundPaise(b.value(1).toDouble()));
    QHash<QString, QList<Movement>> movements;
    QSqlQuery m = db.query(QStringLiteral("SELECT AcNo, TranDate, Narration, Dr_Ac, Cr_Ac, Cr_Amt, Dr_Amt FROM TranMast "
                                          "WHERE M_Type = ? AND AcNo >= ? AND AcNo <= ? AND TranDate >= ? "
                                          "AND TranDate <= ? ORDER BY AcNo, TranDate, Rno"),
                           {request.code, first, last, request.from, request.to});
    while (m.next()) {
        Movement mv;
        mv.date = storedDate(m.value(1));
        for (int c : {2, 3, 4}) {
            mv.detail = m.value(c).toString().trimmed();
            if (!mv.detail.isEmpty())
                break;
        }
        mv.cr = roundPaise(m.value(5).toDouble());
        mv.dr = roundPaise(m.value(6).toDouble());
        movements[accountKey(m.value(0).toString())].append(mv);
    }

    const bool english = session.isEnglish();
    const QString openingText = english ? QStringLiteral("Opening Balance") : QString::fromUtf8("AOPNImG BELE\u2039S");
    const TextWidth measure = ledgerTextWidth(session, QStringLiteral("FontName2"), QStringLiteral("FontSize2"));
    const QString fromText = request.from.toString(kShortDate);
    int srNo = 0;
    int done = 0;
    for (const MultiLedgerAccount& account : accounts) {
        if (progress)
            progress(done, account.acNo);
        ++done;
        const QString key = accountKey(account.acNo);
        const QList<Movement> moves = movements.value(key);
        const double opening = openings.value(key, 0.0);
        double credits = 0;
        double debits = 0;
        for (const Movement& mv : moves) {
            credits += mv.cr;
            debits += mv.dr;
        }
        credits = roundPaise(credits);
        debits = roundPaise(debits);
        const double closing = roundPaise(opening + credits - debits);
        const QString office = GetAccountOfficeName(session, account.acNo, request.code);

        // Every row of the account carries its number, name, office, totals
        // and closing balance.
        const QStringList accountValues{account.acNo,
                                        account.name,
                                        amountOrEmpty(credits),
                                        amountOrEmpty(debits),
                                        amountOrEmpty(closing > 0 ? closing : 0),
                                        amountOrEmpty(closing < 0 ? -closing : 0),
                                        office};
        auto addRow = [&](const QString& date, const QString& detail, const QString& cr, const QString& dr,
                          const QString& balance) {
            const int r = rows.addRow();
            rows.setValue(r, 0, ++srNo);
            rows.setValue(r, 1, accountValues[0]);
            rows.setValue(r, 2, accountValues[1]);
            rows.setValue(r, 3, date);
            rows.setValue(r, 4, detail);
            rows.setValue(r, 5, cr);
            rows.setValue(r, 6, dr);
            rows.setValue(r, 7, balance);
            for (int c = 0; c < 5; ++c)
                rows.setValue(r, 8 + c, accountValues[2 + c]);
        };
        addRow(fromText, openingText, amountOrEmpty(opening > 0 ? opening : 0),
               amountOrEmpty(opening < 0 ? -opening : 0), printedBalance(session, opening));
        addRow({}, {}, {}, {}, {});
        int count = 2;
        double running = opening;
        for (const Movement& mv : moves) {
            running = roundPaise(running + mv.cr - mv.dr);
            const QStringList pieces = cutParticulars(mv.detail, measure);
            addRow(mv.date.toString(kShortDate), pieces.first(), amountOrEmpty(mv.cr), amountOrEmpty(mv.dr),
                   printedBalance(session, running));
            ++count;
            for (qsizetype p = 1; p < pieces.size(); ++p, ++count)
                addRow({}, pieces[p], {}, {}, {});
        }
        if (page.perPage > 1) {
            for (; count < page.rows; ++count)
                addRow({}, {}, {}, {}, {});
        } else {
            addRow({}, {}, {}, {}, {});
        }
    }
    return rows;
}

ReportDesign multiLedgerDesign()
{
    ReportDesign d(QStringLiteral("rptMultiLedger"));
    // A4 with the page body of 16180 twips the page arithmetic fills.
    d.topMargin = (d.paperHeight - 16180) / 2;
    d.bottomMargin = d.paperHeight - 16180 - d.topMargin;
    d.leftMargin = (d.paperWidth - 11085) / 2;
    d.rightMargin = d.leftMargin;
    d.reportHeader.height = 0;
    d.pageHeader.height = 0;
    d.reportFooter.height = 0;
    d.detail.height = 300;
    d.pageFooter.height = 600;

    ReportFont arial;
    arial.name = QStringLiteral("Arial");
    arial.size = 8.25;
    auto label = [&](ReportSection& s, const char* name, int l, int t, int w, int h, const QString& text,
                     ReportAlign a = ReportAlign::Left) {
        s.add(reportLabel(QString::fromLatin1(name), l, t, w, h, text, arial, a));
    };
    auto field = [&](ReportSection& s, const char* name, int l, int t, int w, int h, const char* data,
                     ReportAlign a = ReportAlign::Left, const char* format = "") {
        ReportControl& c = s.add(reportTextBox(QString::fromLatin1(name), l, t, w, h, QString::fromLatin1(data), arial, a));
        c.format = QString::fromLatin1(format);
    };
    auto rule = [&](ReportSection& s, const char* name, int l, int t, int w) {
        s.add(reportLine(QString::fromLatin1(name), l, t, w, 0));
    };

    ReportGroup g;
    g.field = QStringLiteral("Lno");
    g.header = ReportSection(QStringLiteral("Section6"), SectionKind::GroupHeader);
    g.footer = ReportSection(QStringLiteral("Section7"), SectionKind::GroupFooter);
    ReportSection& h = g.header;
    h.height = 1935;
    label(h, "lblHead1", 504, 0, 10437, 420, QString(), ReportAlign::Center);
    label(h, "lblHead2", 504, 432, 10434, 291, QString(), ReportAlign::Center);
    label(h, "lblAcName", 504, 720, 1290, 285, QString(), ReportAlign::Center);
    field(h, "Text5", 1944, 720, 1218, 300, "Lno");
    field(h, "Text6", 3240, 720, 3882, 300, "Name");
    label(h, "lblPeriod", 7272, 720, 3678, 300, QString(), ReportAlign::Right);
    field(h, "Text7", 576, 1080, 10299, 300, "OfficeName", ReportAlign::Center);
    rule(h, "Line12", 504, 1440, 10440);
    label(h, "lblDate", 576, 1512, 1296, 276, QString(), ReportAlign::Center);
    label(h, "lblDetail", 1944, 1512, 4032, 291, QString(), ReportAlign::Center);
    label(h, "lblCrAmt", 6048, 1512, 1443, 276, QString(), ReportAlign::Center);
    label(h, "lblDrAmt", 7632, 1512, 1443, 276, QString(), ReportAlign::Center);
    label(h, "lblBalance", 9216, 1512, 1659, 276, QString(), ReportAlign::Center);
    rule(h, "Line6", 504, 1872, 10440);

    ReportSection& b = d.detail;
    field(b, "txtDate", 576, 0, 1296, 300, "TranDate");
    field(b, "txtDetail", 1944, 0, 4032, 285, "Detail");
    field(b, "txtCrAmt", 6048, 0, 1443, 285, "CrAmt", ReportAlign::Right);
    field(b, "txtDrAmt", 7632, 0, 1443, 285, "DrAmt", ReportAlign::Right);
    field(b, "txtBalance", 9216, 0, 1659, 285, "Balance", ReportAlign::Right);

    ReportSection& f = g.footer;
    f.height = 1100;
    rule(f, "Line1", 6048, 0, 1419);
    rule(f, "Line2", 7632, 0, 1419);
    label(f, "lblTotal", 1944, 72, 4038, 291, QStringLiteral("Total"));
    field(f, "Text1", 6048, 72, 1440, 300, "CrTot", ReportAlign::Right, "#,##0.00");
    field(f, "Text2", 7632, 72, 1440, 300, "DrTot", ReportAlign::Right, "#,##0.00");
    rule(f, "Line21", 6048, 432, 3024);
    label(f, "lblDetail1", 1944, 504, 4038, 291, QStringLiteral("Closing Balance"));
    field(f, "Text3", 6048, 504, 1440, 300, "CrClBal", ReportAlign::Right, "#,##0.00");
    field(f, "Text4", 7632, 504, 1440, 300, "DrClBal", ReportAlign::Right, "#,##0.00");
    rule(f, "Line5", 6048, 864, 3024);
    rule(f, "Line4", 504, 1008, 10440);
    d.groups << g;

    rule(d.pageFooter, "Line3", 648, 0, 10440);
    return d;
}

ReportDocument multiLedgerReport(Session& session, const MultiLedgerRequest& request, const ReportRows& rows)
{
    const MultiLedgerPage page = multiLedgerPage(request.perPage);
    ReportDesign d = multiLedgerDesign();
    const ReportFont a = ledgerPrintFont(session, "FontName1", "FontSize1");
    const ReportFont b = ledgerPrintFont(session, "FontName2", "FontSize2");
    auto caption = [&](const QString& key) { return LanguageCaption(session, key); };

    ReportControl& head1 = d.control(QStringLiteral("lblHead1"));
    head1.font.name = a.name;
    head1.font.size = 18;
    setSocietyHeading(session, head1);
    d.control(QStringLiteral("lblHead2")).caption =
        (session.isGujarati() ? QString::fromUtf8("\u2122YKTIGT kaTaVHI") : QStringLiteral("PERSONAL LEDGER")) +
        QStringLiteral(" (") + caption(request.code).text + QStringLiteral(")");
    d.control(QStringLiteral("lblPeriod")).caption =
        request.from.toString(kShownDate) + QStringLiteral(" - ") + request.to.toString(kShownDate);
    const std::pair<const char*, const char*> headings[] = {{"lblDate", "lblDate"},   {"lblDetail", "lblDescription"},
                                                            {"lblDrAmt", "lblDr_Amt"}, {"lblCrAmt", "lblCr_Amt"},
                                                            {"lblBalance", "lblBalance"}};
    for (const char* n : {"lblHead2", "lblAcName", "lblPeriod", "Text5", "Text6", "Text7", "lblDate", "lblDrAmt",
                          "lblCrAmt", "lblBalance", "txtDate", "txtDrAmt", "txtCrAmt", "txtBalance", "Text1", "Text2",
                          "Text3", "Text4"})
        d.control(QString::fromLatin1(n)).font = a;
    for (const char* n : {"lblDetail", "txtDetail"})
        d.control(QString::fromLatin1(n)).font = b;
    // The captions once the fonts are set: an English one standing in
    // takes an ordinary font in place of the display font.
    setPrintedCaption(session, d.control(QStringLiteral("lblAcName")), caption(QStringLiteral("lblAcNo")));
    for (const auto& [name, key] : headings)
        setPrintedCaption(session, d.control(QString::fromLatin1(name)), caption(QString::fromLatin1(key)));

    d.control(QStringLiteral("Line4")).visible = page.perPage != 1;
    d.groups.first().footer.newPageAfter = page.perPage == 1;
    d.pageFooter.height = page.footerHeight;
    ReportDocument doc = renderReport(d, rows);
    doc.title = QStringLiteral("Kovira - rptMultiLedger (DataReport)");
    return doc;
}

} // namespace kovira
