// Every field of every converter's former tables (Sorveta, QTV, Halvik, the
// bank employees' periods), by what it means: fed, one at a time in record
// 2, a value its meaning refuses (an amount below 0 where none stands, a
// rate above 100, a count, a voucher's, a cheque's or a member's number
// below 0, a code of a fraction, a text with a NUL inside, a day after the
// working date where the field records something done), each is refused
// naming the table, the record and the field with nothing written (or, in a
// converter that skips damaged records, or in a ledger's record the books
// stand without, that record listed and left out);
// then every field at once at the edge of its meaning (an amount, a count
// and a voucher's number of 0, a rate of 100, a day to come after the
// working date) is taken.

#include "ImportFixture.h"

#include "import/BankEmployeeFdTypes.h"
#include "import/ConvertHalvik.h"
#include "import/ConvertQtv.h"
#include "import/ConvertSorveta.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/StoredDate.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace kovira;
using namespace kovira::test;

namespace {

// What a field means, as the test holds it.
enum class Meaning {
    Text,       // a name, a note: a NUL inside is refused
    Amount,     // no account holds it below 0
    Signed,     // its sign is read: only a value that is no number is refused
    Listed,     // taken as it stands, a value of no meaning listed
    Rate,       // 0 to 100
    Count,      // a whole number, 0 or more
    Voucher,    // a voucher's or a cheque's number: a whole number, 0 or more
    Number,     // a member's, an account's or a receipt's number: a whole number, 0 or more
    Code,       // a whole number
    Date,       // a day something was done: on or before the working date
    DateAhead,  // a day to come: after the working date too
    Unread,     // opened with its table, read by none of this converter's paths
};

struct Field {
    const char* name;
    char type;
    int width;
    int decimals;
    Meaning meaning;
};

struct Table {
    const char* name;
    QList<Field> fields;
    QList<QVariantMap> records;  // record 2 is the one damaged
};

const QDate kWorkingDate(2011, 3, 31);

// The value record 2 is fed: one its meaning refuses, or one at its edge
// that is taken; null for none.
QVariant refused(const Field& f)
{
    switch (f.meaning) {
    case Meaning::Text: return QByteArray("A\0B", 3);
    case Meaning::Amount: case Meaning::Count: case Meaning::Voucher: case Meaning::Number:
        return QByteArray("-1");
    case Meaning::Signed: case Meaning::Listed: return QByteArray("1x");
    case Meaning::Rate: return QByteArray("101");
    case Meaning::Code: return QByteArray("1.5");
    case Meaning::Date: return QDate(2011, 4, 1);
    case Meaning::DateAhead: return QByteArray("20100231");
    case Meaning::Unread: break;
    }
    return QVariant();
}

QVariant edge(const Field& f)
{
    switch (f.meaning) {
    case Meaning::Amount: case Meaning::Count: case Meaning::Voucher: return 0.0;
    case Meaning::Signed: return -5.0;
    case Meaning::Listed: return -3.0;
    case Meaning::Rate: return 100.0;
    case Meaning::Date: return kWorkingDate;
    case Meaning::DateAhead: return QDate(2030, 1, 31);
    default: break;
    }
    return QVariant();
}

QList<DbaseField> dbaseFields(const Table& t)
{
    QList<DbaseField> fields;
    for (const Field& f : t.fields)
        fields << DbaseField{f.name, f.type, f.width, f.decimals};
    return fields;
}

// The value as the table's field holds it: a number of a C field as its
// text.
QVariant held(const Field& f, const QVariant& v)
{
    if (f.type == 'C' && (v.typeId() == QMetaType::Double))
        return QByteArray::number(v.toDouble(), 'g', 15);
    if (f.type == 'N' && v.typeId() == QMetaType::Double && v.toDouble() < 0 && f.decimals == 0)
        return QByteArray::number(v.toDouble(), 'f', 0);
    return v;
}

struct Converter {
    const char* caption;
    std::function<QList<Table>()> tables;
    std::function<ImportReport(Session&, const QString&)> run;
    bool replaces = false;
};

constexpr auto T = Meaning::Text;
constexpr auto A = Meaning::Amount;
constexpr auto S = Meaning::Signed;

QList<Table> sorveta()
{
    const QDate day(2009, 4, 2);
    const QList<Field> party{
        {"SSNO", 'C', 8, 0, Meaning::Number}, {"HCode", 'N', 4, 0, Meaning::Code}, {"Alias", 'C', 30, 0, T},
        {"Ad1", 'C', 30, 0, T},      {"Ad2", 'C', 30, 0, T},     {"Ad3", 'C', 30, 0, T},
        {"City", 'C', 20, 0, T},     {"PIN", 'C', 6, 0, T},      {"PHONE_R", 'C', 20, 0, T},
        {"CAd1", 'C', 30, 0, T},     {"CAd2", 'C', 30, 0, T},    {"CAd3", 'C', 30, 0, T},
        {"CCity", 'C', 20, 0, T},    {"CPIN", 'C', 6, 0, T},     {"PHONE_O", 'C', 20, 0, T},
        {"BD", 'D', 8, 0, Meaning::Date}, {"EmpNo", 'N', 6, 0, Meaning::Code}, {"BRANCH", 'C', 30, 0, T},
        {"JOINDT", 'D', 8, 0, Meaning::Date}, {"OPENING", 'N', 12, 2, S}, {"THARAVNO", 'C', 10, 0, T},
        {"PCODE", 'N', 6, 0, Meaning::Code}};
    QVariantMap member{{"HCode", 101.0}, {"Alias", "Ramesh"}, {"Ad1", "1 Lane"}, {"Ad2", "Road"},
                       {"Ad3", "Ward"}, {"City", "Anand"}, {"PIN", "388001"}, {"PHONE_R", "240001"},
                       {"CAd1", "Office"}, {"CAd2", "Road"}, {"CAd3", "Ward"}, {"CCity", "Anand"},
                       {"CPIN", "388001"}, {"PHONE_O", "240002"}, {"BD", QDate(1970, 1, 2)}, {"EmpNo", 77.0},
                       {"BRANCH", "Main"}, {"JOINDT", QDate(2005, 6, 1)}, {"OPENING", -1000.0},
                       {"THARAVNO", "T-9"}};
    QVariantMap first = member, second = member;
    first.insert({{"SSNO", "45"}, {"PCODE", 1.0}});
    second.insert({{"SSNO", "46"}, {"PCODE", 2.0}});
    const QList<Field> ledger{{"LEDSR", 'N', 6, 0, Meaning::Code},   {"PCODE", 'C', 6, 0, Meaning::Code},
                              {"extVno", 'N', 6, 0, Meaning::Voucher}, {"Date", 'D', 8, 0, Meaning::Date},
                              {"TRTYPE", 'C', 4, 0, T},              {"Amt", 'N', 12, 2, S},
                              {"HCode", 'N', 4, 0, Meaning::Code},   {"NOTE", 'C', 30, 0, T},
                              {"ChqNo", 'C', 10, 0, T}};
    return {{"BRANCH", {{"BRANCH", 'C', 30, 0, T}}, {{{"BRANCH", "Main"}}, {{"BRANCH", "Market"}}}},
            {"AHEAD",
             {{"HCODE", 'N', 4, 0, Meaning::Code}, {"HNAME", 'C', 30, 0, T}},
             {{{"HCODE", 101.0}, {"HNAME", "SHARE CAPITAL"}}, {{"HCODE", 102.0}, {"HNAME", "COMPULSORY SAVING"}}}},
            {"PARTY", party, {first, second}},
            {"LEDGER",
             ledger,
             {{{"LEDSR", 1.0}, {"PCODE", "1"}, {"extVno", 17.0}, {"Date", day}, {"TRTYPE", "C"}, {"Amt", 500.0},
               {"HCode", 101.0}, {"NOTE", "Deposit"}, {"ChqNo", "12"}},
              {{"LEDSR", 2.0}, {"PCODE", "2"}, {"extVno", 18.0}, {"Date", day}, {"TRTYPE", "D"}, {"Amt", 500.0},
               {"HCode", 102.0}, {"NOTE", "Cash"}, {"ChqNo", "13"}}}}};
}

QList<Table> qtv()
{
    QList<Field> member{{"EmCode", 'C', 8, 0, Meaning::Number}, {"MAEBRC", 'C', 3, 0, T},
                        {"MAENAM", 'C', 30, 0, T},             {"NONAME", 'C', 30, 0, T},
                        {"NORELT", 'C', 10, 0, T},             {"NO_AGE", 'N', 3, 0, Meaning::Listed},
                        {"MAJNDT", 'D', 8, 0, Meaning::Date},  {"MAERDT", 'D', 8, 0, Meaning::DateAhead},
                        {"MAEBDT", 'D', 8, 0, Meaning::Date},  {"MAESHR", 'N', 12, 2, S},
                        {"MAESSF", 'N', 12, 2, S},             {"MAEDIS", 'N', 10, 2, S},
                        {"MAECDP", 'N', 12, 2, S},             {"MAESSV", 'N', 12, 2, S}};
    QVariantMap one{{"MAEBRC", "1"}, {"MAENAM", "RAMESH"}, {"NONAME", "SITA"}, {"NORELT", "WIFE"},
                    {"NO_AGE", 30.0}, {"MAJNDT", QDate(2001, 1, 1)}, {"MAERDT", QDate(2010, 1, 31)},
                    {"MAEBDT", QDate(1960, 1, 1)}, {"MAESHR", 100.0}, {"MAESSF", 10.0}, {"MAEDIS", 50.0},
                    {"MAECDP", 500.0}, {"MAESSV", 200.0}};
    for (const char* letter : {"O", "S", "C", "H"}) {
        const QString suffix = QString::fromLatin1(letter) == QLatin1String("H") ? QStringLiteral("1") : QString();
        static QList<QByteArray> names;  // the fields' names live as long as the test
        for (const char* part : {"DT", "MT", "IS", "FA", "IA"}) {
            names << (QByteArray("MAE") + letter + part + suffix.toLatin1());
            const bool date = QByteArray(part) == "DT";
            const Meaning m = date ? Meaning::Date : QByteArray(part) == "IA" ? Meaning::Count : S;
            member << Field{names.last().constData(), date ? 'D' : 'N', date ? 8 : 12, date ? 0 : 2, m};
            one.insert(QString::fromLatin1(names.last()), date ? QVariant(QDate(2009, 5, 1)) : QVariant(12.0));
        }
    }
    QVariantMap first = one, second = one;
    first.insert(QStringLiteral("EmCode"), "11");
    second.insert(QStringLiteral("EmCode"), "12");
    const QDate day(2010, 4, 5);
    return {{"MABRCH",
             {{"BrCode", 'C', 3, 0, T}, {"brName", 'C', 30, 0, T}},
             {{{"BrCode", "7"}, {"brName", "Head Office"}}, {{"BrCode", "8"}, {"brName", "Station Road"}}}},
            {"MASOCT", member, {first, second}},
            {"MAPRTY",
             {{"PRTCOD", 'N', 5, 0, Meaning::Code}, {"PRTNAM", 'C', 30, 0, T}, {"OPNBAL", 'N', 12, 2, S}},
             {{{"PRTCOD", 1007.0}, {"PRTNAM", "COMPULSORY SAVING"}, {"OPNBAL", 300.0}},
              {{"PRTCOD", 1001.0}, {"PRTNAM", "SAVING"}, {"OPNBAL", -20.0}}}},
            {"JTRN99",
             {{"TRSRNO", 'N', 6, 0, Meaning::Voucher}, {"TRDATE", 'D', 8, 0, Meaning::Date},
              {"TRCODE", 'C', 6, 0, Meaning::Code}, {"TRECOD", 'N', 8, 0, Meaning::Number},
              {"TRDAMT", 'N', 12, 2, A}, {"TRCAMT", 'N', 12, 2, A}, {"TRPRT1", 'C', 30, 0, T},
              {"TRPRT2", 'C', 30, 0, T}},
             {{{"TRSRNO", 1.0}, {"TRDATE", day}, {"TRCODE", "1007"}, {"TRECOD", 11.0}, {"TRDAMT", 0.0},
               {"TRCAMT", 50.0}, {"TRPRT1", "Saved"}, {"TRPRT2", "April"}},
              {{"TRSRNO", 2.0}, {"TRDATE", day}, {"TRCODE", "1001"}, {"TRECOD", 12.0}, {"TRDAMT", 50.0},
               {"TRCAMT", 0.0}, {"TRPRT1", "Paid"}, {"TRPRT2", "April"}}}}};
}

QList<Table> halvik()
{
    QList<Field> party{{"Code", 'N', 6, 0, Meaning::Code}, {"NCod", 'N', 6, 0, Meaning::Number},
                       {"Cod", 'C', 8, 0, Meaning::Number}, {"Name", 'C', 30, 0, T},
                       {"Add1", 'C', 30, 0, T},             {"Add2", 'C', 30, 0, T},
                       {"City", 'C', 20, 0, T},             {"BDT", 'D', 8, 0, Meaning::Date},
                       {"RDT", 'D', 8, 0, Meaning::DateAhead}, {"SrNo", 'N', 6, 0, Meaning::Code},
                       {"BRANCH", 'C', 20, 0, T}};
    QVariantMap one{{"NCod", 5.0}, {"Add1", "Lane"}, {"Add2", "Road"}, {"City", "Anand"},
                    {"BDT", QDate(1960, 1, 1)}, {"RDT", QDate(2010, 1, 31)}, {"SrNo", 3.0}, {"BRANCH", "Main"}};
    for (const char* n : {"Nom1", "Nom2", "Nom3", "Nom4"}) {
        party << Field{n, 'C', 20, 0, T};
        one.insert(QString::fromLatin1(n), "NOMINEE");
    }
    for (const char* n : {"Age1", "Age2", "Age3", "Age4"}) {
        party << Field{n, 'N', 3, 0, Meaning::Count};
        one.insert(QString::fromLatin1(n), 30.0);
    }
    for (const char* n : {"Rel1", "Rel2", "Rel3", "Rel4"}) {
        party << Field{n, 'C', 10, 0, T};
        one.insert(QString::fromLatin1(n), "SON");
    }
    for (const char* n : {"NM", "Share", "SM", "Dhiran", "LoanAmt", "DHInst", "FB", "SAVINGS", "MF"}) {
        party << Field{n, 'N', 12, 2, A};
        one.insert(QString::fromLatin1(n), 100.0);
    }
    for (const char* n : {"Jamin1", "Jamin2", "Purpose"}) {
        party << Field{n, 'C', 30, 0, T};
        one.insert(QString::fromLatin1(n), "X");
    }
    QVariantMap first = one, second = one;
    first.insert({{"Code", 1.0}, {"Cod", "42"}, {"Name", "RAMESH PATEL"}});
    second.insert({{"Code", 2.0}, {"NCod", 6.0}, {"Cod", "43"}, {"Name", "SITA SHAH"}});

    QList<Table> tables{{"Branch",
                         {{"Code", 'N', 3, 0, Meaning::Code}, {"BRANCH", 'C', 20, 0, T}, {"City", 'C', 20, 0, T}},
                         {{{"Code", 1.0}, {"BRANCH", "Main"}, {"City", "Anand"}},
                          {{"Code", 2.0}, {"BRANCH", "Market"}, {"City", "Anand"}}}},
                        {"PARTY", party, {first, second}}};
    const QDate day(2010, 6, 1);
    for (const char* name : {"Death", "Dhiran", "FB", "GENERAL", "MF", "SAVINGS", "SHR", "SM"}) {
        const bool cash = QByteArray(name) == "GENERAL";
        const QList<Field> fields{{"Voucher", 'N', 6, 0, Meaning::Voucher},
                                  {"DBPAR", 'C', 30, 0, T},
                                  {"CRPAR", 'C', 30, 0, cash ? T : Meaning::Unread},
                                  {"Date", 'D', 8, 0, Meaning::Date},
                                  {"TRTYPE", 'C', 4, 0, T},
                                  {"Amount", 'N', 12, 2, S},
                                  {"NARR", 'C', 30, 0, T},
                                  {"ChNo", 'N', 8, 0, Meaning::Voucher}};
        // The cash book's payments alone are read.
        const QVariantMap row{{"DBPAR", cash ? "CASH ACCOUNT" : "SITA SHAH"}, {"CRPAR", "RENT"}, {"Date", day},
                              {"TRTYPE", "CR"}, {"Amount", cash ? -40.0 : 40.0}, {"NARR", "former"}};
        QVariantMap a = row, b = row;
        a.insert({{"Voucher", 1.0}, {"ChNo", 10.0}});
        b.insert({{"Voucher", 2.0}, {"ChNo", 11.0}});
        tables << Table{name, fields, {a, b}};
    }
    tables << Table{"RECUPART",
                    {{"Name", 'C', 30, 0, T}, {"IssueDate", 'D', 8, 0, Meaning::Date},
                     {"Hapta", 'N', 10, 2, A}, {"RECUCODE", 'N', 6, 0, Meaning::Code},
                     {"Cod", 'N', 6, 0, Meaning::Number}, {"Month", 'N', 3, 0, Meaning::Count},
                     {"Rate", 'N', 6, 2, Meaning::Rate}},
                    {{{"Name", "RAMESH PATEL"}, {"IssueDate", QDate(2009, 1, 1)}, {"Hapta", 100.0},
                      {"RECUCODE", 1.0}, {"Cod", 42.0}, {"Month", 12.0}, {"Rate", 8.0}},
                     {{"Name", "SITA SHAH"}, {"IssueDate", QDate(2009, 2, 1)}, {"Hapta", 100.0},
                      {"RECUCODE", 2.0}, {"Cod", 43.0}, {"Month", 12.0}, {"Rate", 8.0}}}};
    tables << Table{"Recuring",
                    {{"DBPar", 'C', 30, 0, T}, {"RecuCode", 'N', 6, 0, Meaning::Code}, {"CRPAR", 'C', 30, 0, T},
                     {"Date", 'D', 8, 0, Meaning::Date}, {"Voucher", 'N', 6, 0, Meaning::Voucher},
                     {"TRTYPE", 'C', 4, 0, T}, {"Amount", 'N', 12, 2, S}, {"NARR", 'C', 30, 0, T},
                     {"ChNo", 'N', 8, 0, Meaning::Voucher}},
                    {{{"DBPar", "RAMESH PATEL"}, {"RecuCode", 1.0}, {"CRPAR", "CASH ACCOUNT"}, {"Date", day},
                      {"Voucher", 5.0}, {"TRTYPE", "CR"}, {"Amount", 100.0}, {"NARR", "April"}, {"ChNo", 1.0}},
                     {{"DBPar", "SITA SHAH"}, {"RecuCode", 2.0}, {"CRPAR", "CASH ACCOUNT"}, {"Date", day},
                      {"Voucher", 6.0}, {"TRTYPE", "CR"}, {"Amount", 100.0}, {"NARR", "April"}, {"ChNo", 2.0}}}};
    tables << Table{"FDPARTY",
                    {{"FDCode", 'N', 6, 0, Meaning::Number}, {"SMCode", 'N', 6, 0, Meaning::Number},
                     {"Name", 'C', 30, 0, T}, {"Nom1", 'C', 30, 0, T}, {"IssueDate", 'D', 8, 0, Meaning::Date},
                     {"MatureDate", 'D', 8, 0, Meaning::DateAhead}, {"FdAmt", 'N', 12, 2, A},
                     {"intAmt", 'N', 12, 2, A}, {"Month", 'N', 3, 0, Meaning::Count},
                     {"Rate", 'N', 6, 2, Meaning::Rate}},
                    {{{"FDCode", 4340.0}, {"SMCode", 42.0}, {"Name", "RAMESH PATEL"}, {"Nom1", "SITA"},
                      {"IssueDate", QDate(2010, 4, 1)}, {"MatureDate", QDate(2011, 1, 1)}, {"FdAmt", 1000.0},
                      {"intAmt", 90.0}, {"Month", 9.0}, {"Rate", 9.0}},
                     {{"FDCode", 4341.0}, {"SMCode", 43.0}, {"Name", "SITA SHAH"}, {"Nom1", "RAM"},
                      {"IssueDate", QDate(2010, 4, 1)}, {"MatureDate", QDate(2011, 1, 1)}, {"FdAmt", 1000.0},
                      {"intAmt", 90.0}, {"Month", 9.0}, {"Rate", 9.0}}}};
    return tables;
}

QList<Table> bankEmployee()
{
    return {{"tl_fisop",
             {{"TL_RCPNO", 'N', 8, 0, Meaning::Number}, {"TL_NOMN", 'C', 6, 0, Meaning::Count}},
             {{{"TL_RCPNO", 12.0}, {"TL_NOMN", "6"}}, {{"TL_RCPNO", 13.0}, {"TL_NOMN", "12"}}}},
            {"tl_fiSr",
             {{"TL_RCPNO", 'C', 8, 0, Meaning::Number}, {"TL_FIXMN", 'N', 4, 0, Meaning::Count}},
             {{{"TL_RCPNO", "12"}, {"TL_FIXMN", 24.0}}, {{"TL_RCPNO", "13"}, {"TL_FIXMN", 36.0}}}}};
}

class EveryConverterField : public ImportTest {
protected:
    void write(const Table& t, int damagedField = -1, bool atTheEdge = false)
    {
        QList<DbaseRecord> records;
        for (int r = 0; r < t.records.size(); ++r) {
            DbaseRecord rec;
            for (int f = 0; f < t.fields.size(); ++f) {
                QVariant v = t.records[r].value(QString::fromLatin1(t.fields[f].name));
                if (r == 1 && (f == damagedField || atTheEdge)) {
                    const QVariant fed = atTheEdge ? edge(t.fields[f]) : refused(t.fields[f]);
                    if (!fed.isNull())
                        v = fed;
                }
                rec.values << held(t.fields[f], v);
            }
            records << rec;
        }
        table(t.name, dbaseFields(t), records);
    }
};

TEST_P(EveryConverterField, EachFieldRefusesAValueOfNoMeaningByItsRecordAndTakesOneAtItsEdge)
{
    session().WorkingDate = kWorkingDate;
    // The receipts whose periods the bank employees' set-up reads.
    db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Fd_Amt, PMonth) VALUES ('000012', '000001', 1000, 1)");
    db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Fd_Amt, PMonth) VALUES ('000013', '000001', 1000, 1)");
    const QList<Converter> converters{
        {"Sorveta", sorveta, ConvertSorveta},
        {"QTV", qtv, ConvertQtv},
        {"Halvik", halvik, ConvertHalvik, true},
        {"Bank Employee", bankEmployee, SetBankEmployeeFdTypes},
    };
    for (const Converter& c : converters) {
        SCOPED_TRACE(c.caption);
        const QList<Table> tables = c.tables();
        // Each converter's folder holds its own tables alone.
        for (const QString& f : QDir(folder()).entryList(QDir::Files))
            QFile::remove(QDir(folder()).filePath(f));
        for (const Table& t : tables)
            write(t);
        // A converter that runs once and took a refused value has run: the
        // rest of its fields cannot be tried.
        bool ran = false;
        for (const Table& t : tables) {
            for (int f = 0; f < t.fields.size() && !ran; ++f) {
                const Field& field = t.fields[f];
                if (field.meaning == Meaning::Unread)
                    continue;
                SCOPED_TRACE(QStringLiteral("%1.%2").arg(QLatin1String(t.name), QLatin1String(field.name)).toStdString());
                write(t, f);
                const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
                const qint64 runs = count("SELECT COUNT(*) FROM ImportRun");
                const QRegularExpression where(QStringLiteral("\\b%1, record 2\\b").arg(QLatin1String(t.name)),
                                               QRegularExpression::CaseInsensitiveOption);
                if (c.replaces)
                    dialogs().answers.enqueue(Answer::Yes);
                // A ledger's record the books stand without is left out, and
                // the run goes on: it is undone, for the next field.
                const bool leftOut = QStringList{"LEDGER", "JTRN99", "Death", "Dhiran", "FB", "GENERAL", "MF",
                                                 "SAVINGS", "SHR", "SM", "Recuring"}
                                         .contains(QLatin1String(t.name));
                std::optional<Transaction> undone;
                if (leftOut)
                    undone.emplace(db());
                try {
                    const ImportReport report = c.run(session(), folder());
                    // A converter that skips damaged records lists the one
                    // it left out, naming its field; so does one that leaves
                    // out a ledger's record.
                    bool listed = false;
                    for (const QString& line : report.notes)
                        listed = listed || (line.contains(where) && line.contains(QLatin1String(field.name))
                                            && (line.contains(QLatin1String("skipped"))
                                                || (leftOut && line.contains(QLatin1String("The record was left out")))));
                    EXPECT_TRUE(listed) << "taken: " << report.text().toStdString();
                    EXPECT_TRUE(c.replaces || leftOut) << "a converter that does not skip damaged records took it";
                    ran = !c.replaces && !leftOut;
                } catch (const KoviraError& e) {
                    const QString said = e.description();
                    EXPECT_TRUE(said.contains(where)) << said.toStdString();
                    EXPECT_TRUE(said.contains(QLatin1String(field.name), Qt::CaseInsensitive)) << said.toStdString();
                    EXPECT_TRUE(said.endsWith(QLatin1String("Nothing was imported."))) << said.toStdString();
                    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows);
                    EXPECT_EQ(count("SELECT COUNT(*) FROM ImportRun"), runs);
                }
                undone.reset();
                dialogs().answers.clear();
                write(t);
            }
        }
        if (ran)
            continue;
        // Every field at once at the edge of its meaning is taken.
        for (const Table& t : tables)
            write(t, -1, true);
        if (c.replaces)
            dialogs().answers.enqueue(Answer::Yes);
        try {
            const ImportReport report = c.run(session(), folder());
            for (const ImportReport::Source& s : report.sources)
                EXPECT_EQ(s.skipped.value(QStringLiteral("a value that cannot be read")), 0)
                    << s.table.toStdString() << "\n" << report.text().toStdString();
        } catch (const KoviraError& e) {
            ADD_FAILURE() << "the values at their edge were refused: " << e.description().toStdString();
        }
        dialogs().answers.clear();
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
    // What the edges gave: the vouchers and cheques numbered 0, the
    // retirements after the working date.
    EXPECT_GE(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 0 AND Chq_No = '0'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No < 0"), 0);
    const QList<QSqlRecord> retired = db().records("SELECT Mno, PDate FROM MMMember WHERE Mno IN ('000043', 'N00006')");
    ASSERT_EQ(retired.size(), 2);
    for (const QSqlRecord& m : retired)
        EXPECT_EQ(storedDate(m.value("PDate")), QDate(2030, 1, 31)) << m.value("Mno").toString().toStdString();
    EXPECT_DOUBLE_EQ(db().scalar("SELECT PMonth FROM FDMaster WHERE FdrNo = '000013'").toDouble(), 0);
}

KOVIRA_INSTANTIATE_ENGINES(EveryConverterField);

} // namespace
