// The values of the former tables, as every import reads them
// (ImportFrame.h): SourceTable and ImportSource, and where a value comes
// from (SourceRow, ImportRowRefused).

#include "import/ImportFrame.h"
#include "import/ImportFrameParts.h"

#include "core/AmountValue.h"
#include "core/Cp1252.h"
#include "core/NumberFormat.h"
#include "core/StringHelpers.h"
#include "import/AmountSigns.h"
#include "platform/db/BoundText.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"
#include "platform/dbase/DbaseCodePages.h"

#include <QRegularExpression>

#include <cmath>

namespace kovira {

using namespace importframe;

QString SourceRow::where() const
{
    return QStringLiteral("%1, record %2").arg(table).arg(record);
}

ImportRowRefused::ImportRowRefused(const SourceRow& row, const QString& why, bool ofTheField)
    : KoviraError(QStringLiteral("%1: %2%3%4")
                      .arg(row.where(), why, why.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."), kNothing)),
      m_row(row), m_why(why), m_ofTheField(ofTheField)
{
}

QString importKey(const QString& text)
{
    return engineFoldedName(TrimBoth(text));
}

QString sourceText(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("");
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return fromCp1252(value.toByteArray());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

namespace {

// The number at the start of a former value, as sourceNumber reads it;
// nullopt for a text that holds none ("ONE YEAR", "."). A letter that
// stands for a digit right after the digits, as a word of its own ("6O
// MONTHS": O for 0, I or l for 1), is no end of the number but a digit
// mistyped: `standIn` gets it (else it stays null).
std::optional<double> leadingNumber(const QVariant& value, QChar* standIn = nullptr)
{
    if (value.isNull())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toDouble();
    default:
        break;
    }
    // Blanks, tabs and line feeds anywhere are passed over; then a sign,
    // digits and at most one point, up to the first other character.
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    };
    const QString text = sourceText(value);
    QString digits;
    bool point = false;
    bool any = false;
    bool blankSince = false;  // a blank after the last digit or point
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (blank(c)) {
            blankSince = true;
            continue;
        }
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digits.isEmpty()) {
            digits += c;
            continue;
        }
        if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
            blankSince = false;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            const bool wordOfItsOwn = i + 1 == text.size() || !text[i + 1].isLetter();
            if (standIn && any && !blankSince && wordOfItsOwn && QStringLiteral("OoIl").contains(c))
                *standIn = c;
            break;
        }
        digits += c;
        any = true;
        blankSince = false;
    }
    if (!any)
        return std::nullopt;
    return digits.toDouble();
}

} // namespace

double sourceNumber(const QVariant& value)
{
    return leadingNumber(value).value_or(0);
}

std::optional<double> sourceGroupedNumber(const QVariant& value)
{
    // An empty value, or one stored as a number, reads as anywhere else.
    if (value.typeId() != QMetaType::QByteArray && value.typeId() != QMetaType::QString)
        return sourceNumber(value);
    QString text = sourceText(value);
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    text.remove(blanks);
    if (text.isEmpty())
        return 0.0;
    // Commas group the rupees' digits: in threes, or in twos before the last
    // three (1,00,000.50). A comma anywhere else ("1,2,3") is no grouping,
    // and the text no number.
    static const QRegularExpression grouping(QStringLiteral("^[+-]?\\d{1,3}(,\\d{2,3})*,\\d{3}(\\.\\d*)?$"));
    if (text.contains(QLatin1Char(',')) && !grouping.match(text).hasMatch())
        return std::nullopt;
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double n = text.toDouble(&ok);
    if (!ok || !amountValue(n))
        return std::nullopt;
    return n;
}

namespace {

QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool isNumberValue(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
}

// The rule of a number field by its meaning, when it is no amount (an
// amount's sign is held where it is read as one: signChecked).
std::optional<NumberRule> meaningOf(const QString& table, const QString& field)
{
    const std::optional<NumberRule> rule = numberRuleOf(table, field);
    if (!rule || rule->listed || rule->sign == AmountSign::NotBelowZero || rule->sign == AmountSign::Signed)
        return std::nullopt;
    return rule;
}

// Bytes of a text for a message: those of ASCII's letters, digits and signs
// as they stand, any other by its code ("\\xd2").
QString shownBytes(const QByteArray& bytes)
{
    QString out;
    for (const char c : bytes) {
        const auto u = uchar(c);
        if (u < 0x20 || u >= 0x7F)
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QLatin1Char(c);
    }
    return out;
}

} // namespace

SourceTable::SourceTable(QString name, std::shared_ptr<const DbaseTable> table, std::optional<QList<int>> records)
    : m_name(std::move(name)), m_table(std::move(table)), m_records(std::move(records))
{
    // The rules of the table's fields, found once.
    auto rules = std::make_shared<QList<FieldRules>>();
    if (m_table)
        for (const QString& f : m_table->fieldNames())
            rules->append({numberRuleOf(m_name, f), meaningOf(m_name, f), dateMayFollowWorkingDate(m_name, f)});
    m_rules = std::move(rules);
}

const SourceTable::FieldRules* SourceTable::rulesOf(const QString& field) const
{
    const int f = m_table && m_rules ? m_table->fieldIndex(field) : -1;
    return f >= 0 && f < m_rules->size() ? &m_rules->at(f) : nullptr;
}

QString SourceTable::numberFault(const QString& field, const QVariant& v) const
{
    const FieldRules* rules = rulesOf(field);
    // An amount is kept to the paisa whichever type of field holds it (a
    // number as text, a binary double or currency of four decimals); its
    // sign is held where it is read as one (signChecked).
    if (rules && rules->number && !rules->number->listed && isAmountRule(*rules->number)) {
        if (isNumberValue(v))
            return amountPaiseFault(v.toDouble());
        const std::optional<double> n = v.typeId() == QMetaType::QByteArray ? sourceGroupedNumber(v) : std::nullopt;
        return n ? amountPaiseFault(*n) : QString();
    }
    if (!rules || !rules->meaning)
        return QString();
    if (isNumberValue(v))
        return numberRuleFault(*rules->meaning, v.toDouble());
    // A text field of such a meaning (a receipt's or a member's number kept
    // as text) is held to it where its text is a number.
    bool number = false;
    const double n = v.typeId() == QMetaType::QByteArray ? v.toByteArray().trimmed().toDouble(&number) : 0;
    return number ? numberRuleFault(*rules->meaning, n) : QString();
}

QString SourceTable::damage(int row, const QString& field) const
{
    if (!m_table)
        return QString();
    const int r = record(row);
    const int f = m_table->fieldIndex(field);
    QString why;
    const QVariant v = m_table->value(r, f, &why);
    if (why.isEmpty() && v.typeId() == QMetaType::Double && !amountValue(v.toDouble()))
        why = beyondLargest();
    if (why.isEmpty())
        why = numberFault(field, v);
    if (why.isEmpty())
        return QString();
    return QStringLiteral("the field %1 of \"%2\" holds \"%3\", which %4")
        .arg(m_table->fieldNames().value(f), m_table->path(), m_table->storedText(r, f), why);
}

QStringList SourceTable::figuresOf(int row) const
{
    QStringList figures;
    if (!m_table)
        return figures;
    for (const QString& field : m_fields) {
        const int f = m_table->fieldIndex(field);
        const FieldRules* rules = rulesOf(field);
        const bool amount = rules && rules->number && isAmountRule(*rules->number);
        if ((!amount && m_table->fieldType(f) != 'D') || !damage(row, field).isEmpty() || isNull(row, field))
            continue;
        RecordFaults faults;
        if (amount) {
            // A text that is a whole amount with its digits grouped
            // ("1,039.00") is shown as that amount, not as its first digits.
            const char type = m_table->fieldType(f);
            const std::optional<double> whole =
                type == 'C' || type == 'V' ? sourceGroupedNumber(m_table->value(record(row), f)) : std::nullopt;
            const double n = whole ? roundPaise(*whole) : faults.read(QString(), [&] { return number(row, field); });
            if (!faults.any() && n != 0)
                figures << QStringLiteral("%1 %2").arg(m_table->fieldNames().value(f), money(n));
        } else {
            const QDate d = faults.read(QString(), [&] { return date(row, field); });
            if (!faults.any() && d.isValid())
                figures << QStringLiteral("%1 %2").arg(m_table->fieldNames().value(f), dayText(d));
        }
    }
    return figures;
}

QVariant SourceTable::value(int row, const QString& field) const
{
    if (!m_table)
        return QVariant();
    const int r = record(row);
    const int f = m_table->fieldIndex(field);
    QString why;
    const QVariant v = m_table->value(r, f, &why);
    if (!why.isEmpty() || (v.typeId() == QMetaType::Double && !amountValue(v.toDouble()))
        || !numberFault(field, v).isEmpty())
        throw ImportRowRefused(at(row), damage(row, field));
    return v;
}

QString SourceTable::decoded(int row, const QString& field, const QVariant& v) const
{
    if (v.typeId() != QMetaType::QByteArray || !m_table || m_table->codePage().isEmpty())
        return sourceText(v);
    // A table that declares its code page is read by it, byte by byte; a
    // byte that is no character of it is a fault of its record.
    const QByteArray bytes = v.toByteArray();
    int noCharacter = -1;
    const QString text = decodeCodePage(m_table->codePage(), bytes, &noCharacter);
    if (noCharacter >= 0)
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", whose byte %4 is no "
                                                       "character of its table's code page (%5)")
                                            .arg(field, m_table->path(), shownBytes(bytes),
                                                 QStringLiteral("0x%1").arg(noCharacter, 2, 16, QLatin1Char('0')),
                                                 QString::fromLatin1(m_table->codePage())));
    return text;
}

QString SourceTable::text(int row, const QString& field) const
{
    return withoutNul(row, field, decoded(row, field, value(row, field)));
}

QString SourceTable::strictText(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    if (v.isNull())
        throw ImportRowRefused(at(row), QStringLiteral("%1 is empty").arg(field));
    return withoutNul(row, field, decoded(row, field, v));
}

QString SourceTable::withoutNul(int row, const QString& field, const QString& text) const
{
    // The padding of a field's end is gone: a NUL left inside a text is
    // damage, which no text of the books can hold nor be looked up by.
    if (text.contains(QChar(0)))
        throw ImportRowRefused(at(row), QStringLiteral("%1 holds a NUL character, which cannot be stored").arg(field));
    return text;
}

double SourceTable::number(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    QChar standIn;
    const std::optional<double> read = leadingNumber(v, &standIn);
    // "6O MONTHS" is no term of 6 months.
    if (!standIn.isNull())
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", which is not a number: "
                                                       "the letter %4 follows its digits where a digit belongs")
                                            .arg(field, m_table->path(), text(row, field).trimmed(), standIn));
    // A count's text of no number is none: "ONE YEAR" of a term is no term
    // of 0 months.
    const FieldRules* rules = rulesOf(field);
    if (!read && rules && rules->number && rules->number->sign == AmountSign::Count)
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", which is not a number")
                                            .arg(field, m_table->path(), text(row, field).trimmed()));
    const double n = read.value_or(0);
    // A text of many digits.
    if (!amountValue(n))
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", which %4")
                                            .arg(field, m_table->path(), text(row, field), beyondLargest()));
    return signChecked(row, field, n);
}

double SourceTable::signChecked(int row, const QString& field, double amount) const
{
    const FieldRules* rules = rulesOf(field);
    const std::optional<NumberRule> rule = rules ? rules->number : numberRuleOf(m_name, field);
    if (!rule)
        throw KoviraError(QStringLiteral("The program reads the field %1 of %2 as a number but knows no rule for it: "
                                         "this is a fault of the program.%3")
                              .arg(field, m_name, kNothing));
    if (const QString why = rule->listed ? QString() : numberRuleFault(*rule, amount); !why.isEmpty())
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds \"%3\", which %4")
                                            .arg(field, m_table ? m_table->path() : m_name,
                                                 text(row, field).trimmed(), why));
    return amount;
}

QString SourceTable::listedFault(int row, const QString& field, double v) const
{
    const FieldRules* rules = rulesOf(field);
    const QString why = rules && rules->number && rules->number->listed ? numberRuleFault(*rules->number, v) : QString();
    return why.isEmpty() ? QString()
                         : QStringLiteral("%1: the field %2 holds %3, which %4; it is taken as it stands.")
                               .arg(at(row).where(), field, QString::number(v, 'g', 15), why);
}

double SourceTable::strictNumber(int row, const QString& field) const
{
    if (isNull(row, field))
        throw ImportRowRefused(at(row), QStringLiteral("%1 is empty").arg(field));
    return number(row, field);
}

QDate SourceTable::storedDate(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (!v.isNull() && m_table)
        // A field of another type is no date, whatever it holds: read as
        // none, its every record would lose its day.
        throw ImportRowRefused(at(row),
                               QStringLiteral("the field %1 of \"%2\" is a %3 field, not a date field (it holds "
                                              "\"%4\")")
                                   .arg(field, m_table->path(),
                                        DbaseTable::typeName(m_table->fieldType(m_table->fieldIndex(field))),
                                        m_table->storedText(record(row), m_table->fieldIndex(field))),
                               true);
    return isEmptyDateMarker(d) ? QDate() : d;
}

QDate SourceTable::withinTheBooks(int row, const QString& field, const QDate& d) const
{
    const QString path = m_table ? m_table->path() : m_name;
    if (d.isValid() && !isBookDay(d))
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds %3, a day outside those the "
                                                       "books hold (%4)")
                                            .arg(field, path, dayText(d), bookDaysText()));
    // The former books end where this society's working day stands: a day
    // something was done on lies on or before it.
    if (d.isValid() && m_workingDate.isValid() && d > m_workingDate && !(rulesOf(field) && rulesOf(field)->dateAhead))
        throw ImportRowRefused(at(row), QStringLiteral("the field %1 of \"%2\" holds %3, after the working date %4")
                                            .arg(field, path, dayText(d), dayText(m_workingDate)));
    return d;
}

QDate SourceTable::date(int row, const QString& field) const
{
    return withinTheBooks(row, field, storedDate(row, field));
}

QDate SourceTable::dateAfter1900(int row, const QString& field) const
{
    const QDate d = storedDate(row, field);
    return withinTheBooks(row, field, d.isValid() && d > QDate(1900, 1, 1) ? d : QDate());
}

SourceTable ImportSource::open(const QString& name, const QStringList& fields)
{
    return take(name, [&] { return DbaseTable::open(m_folder, name, DbaseText::TrimRight); }, fields);
}

QStringList ImportSource::codePageNotes() const
{
    QStringList notes = m_unknownDrivers;
    QStringList pages;
    QHash<QString, QStringList> tables;
    for (int i = 0; i < m_opened.size(); ++i) {
        if (!tables.contains(m_codePages[i]))
            pages << m_codePages[i];
        tables[m_codePages[i]] << m_opened[i];
    }
    if (pages.size() > 1) {
        QStringList each;
        for (const QString& page : std::as_const(pages))
            each << QStringLiteral("%1 (%2)").arg(page, tables.value(page).join(QStringLiteral(", ")));
        notes << QStringLiteral("The tables declare different code pages: %1; a name written in more than one of "
                                "them may read as two names.")
                     .arg(each.join(QStringLiteral("; ")));
    }
    return notes;
}

bool ImportSource::holds(const QString& name) const
{
    try {
        return DbaseTable::exists(m_folder, name);
    } catch (const DbaseError& e) {
        throw KoviraError(e.text() + kNothing);
    }
}

SourceTable ImportSource::openFile(const QString& fileName, const QStringList& fields)
{
    return take(fileName, [&] { return DbaseTable::openNamedFile(m_folder, fileName, DbaseText::TrimRight); },
                fields);
}

SourceTable ImportSource::take(const QString& name, const std::function<DbaseTable()>& read,
                               const QStringList& fields)
{
    if (m_folder.trimmed().isEmpty())
        throw KoviraError(QStringLiteral("Type the folder of the former data in Path.") + kNothing);
    if (m_teller)
        m_teller->begin(ImportProgress::Step::Reading, name, 0);
    std::shared_ptr<const DbaseTable> table;
    try {
        table = std::make_shared<const DbaseTable>(read());
    } catch (const DbaseError& e) {
        throw KoviraError(e.text() + kNothing);
    }
    QStringList missing;
    for (const QString& f : fields)
        if (table->fieldIndex(f) < 0)
            missing << f;
    if (!missing.isEmpty())
        throw KoviraError(QStringLiteral("The table %1 (\"%2\") has no field %3.%4")
                              .arg(name, table->path(), missing.join(QStringLiteral(", ")), kNothing));
    // A memo file that is missing, or is another table's, is a fault of the
    // file, not of each record that points into it.
    if (const QString fault = table->memoFileFault(fields); !fault.isEmpty())
        throw KoviraError(fault + kNothing);
    m_opened << name;
    m_rows << table->recordCount();
    if (!table->knowsLanguageDriver())
        m_unknownDrivers << QStringLiteral("%1: its header marks its code page by the byte 0x%2, which the program "
                                           "does not know; its texts are read as Windows-1252.")
                                .arg(name)
                                .arg(int(table->languageDriver()), 2, 16, QLatin1Char('0'));
    m_codePages << (table->codePage().isEmpty() ? QStringLiteral("Windows-1252") : QString::fromLatin1(table->codePage()));
    const auto held = [this, &fields](SourceTable t) {
        t.m_workingDate = m_workingDate;
        t.m_fields = fields;
        return t;
    };
    m_damaged.append(QList<Damaged>());
    if (!m_skipsDamaged)
        return held(SourceTable(name, table));
    // The records whose value of a field the run reads is damaged are left
    // out, each listed with the first such value.
    const SourceTable whole(name, table);
    QList<int> kept;
    kept.reserve(table->recordCount());
    for (int r = 0; r < table->recordCount(); ++r) {
        QString why;
        for (const QString& f : fields)
            if (why = whole.damage(r, f); !why.isEmpty())
                break;
        if (why.isEmpty())
            kept << r;
        else
            m_damaged.last().append({whole.at(r), why, held(whole).figuresOf(r), r});
    }
    return held(SourceTable(name, table, kept));
}

SourceTable ImportSource::skippedOf(const SourceTable& table) const
{
    QList<int> records;
    for (int i = 0; i < m_opened.size(); ++i)
        if (m_opened[i] == table.name())
            for (const Damaged& d : m_damaged.value(i))
                records << d.index;
    SourceTable skipped(table.m_name, table.m_table, records);
    skipped.m_workingDate = table.m_workingDate;
    skipped.m_fields = table.m_fields;
    return skipped;
}

} // namespace kovira
