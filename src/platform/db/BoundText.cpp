#include "platform/db/BoundText.h"

#include "platform/Errors.h"

#include <QAtomicInt>
#include <QMutex>
#include <QRegularExpression>
#include <QVariant>

namespace kovira {

namespace {

// One ? of a statement: where it stands, the column it stands for, and
// whether the statement writes it into that column.
struct Placeholder {
    qsizetype at = 0;
    QString column;
    bool written = false;
};

bool identChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.');
}

// The positions of the statement's ? outside quotes and comments.
QList<qsizetype> placeholderPositions(const QString& sql)
{
    QList<qsizetype> at;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            for (++i; i < n; ++i)
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c)
                        ++i;
                    else
                        break;
                }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('?')) {
            at << i;
        }
    }
    return at;
}

// The column in front of "= ?", "<> ?", "LIKE ?"...; assignment: only "=".
QString columnBefore(const QString& sql, qsizetype at, bool* assignment)
{
    qsizetype i = at - 1;
    while (i >= 0 && sql.at(i).isSpace())
        --i;
    qsizetype opEnd = i + 1;
    while (i >= 0 && QStringLiteral("=<>!").contains(sql.at(i)))
        --i;
    QString op = sql.mid(i + 1, opEnd - i - 1);
    if (op.isEmpty()) {
        qsizetype w = i;
        while (w >= 0 && sql.at(w).isLetter())
            --w;
        op = sql.mid(w + 1, i - w).toUpper();
        if (op != QLatin1String("LIKE"))
            return QString();
        i = w;
    }
    while (i >= 0 && sql.at(i).isSpace())
        --i;
    const qsizetype end = i + 1;
    while (i >= 0 && identChar(sql.at(i)))
        --i;
    QString name = sql.mid(i + 1, end - i - 1);
    name = name.section(QLatin1Char('.'), -1);
    if (name.isEmpty() || name.at(0).isDigit())
        return QString();
    *assignment = op == QLatin1String("=");
    return name;
}

// The items of a parenthesised list that starts after `from` (just past its
// opening bracket): each item's start and end.
QList<QPair<qsizetype, qsizetype>> listItems(const QString& sql, qsizetype from)
{
    QList<QPair<qsizetype, qsizetype>> items;
    int depth = 0;
    qsizetype start = from;
    for (qsizetype i = from; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            for (++i; i < sql.size() && sql.at(i) != QLatin1Char('\''); ++i) {
            }
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth == 0) {
                items.append({start, i});
                break;
            }
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            items.append({start, i});
            start = i + 1;
        }
    }
    return items;
}

QList<Placeholder> placeholders(const QString& sql)
{
    QList<Placeholder> list;
    for (qsizetype at : placeholderPositions(sql))
        list.append({at, QString(), false});

    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+[A-Za-z_][A-Za-z0-9_]*\\s*\\(([^()]*)\\)\\s*VALUES\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (m.hasMatch()) {
        QStringList columns = m.captured(1).split(QLatin1Char(','));
        for (QString& c : columns)
            c = c.trimmed();
        // Each list of values, the first and those after it ("VALUES (?, ?),
        // (?, ?)"), writes the columns in their order. The placeholders and
        // the items both stand in the order of the text: one pass over both.
        qsizetype next = 0;
        qsizetype from = m.capturedEnd(0);
        while (true) {
            const auto items = listItems(sql, from);
            for (qsizetype k = 0; k < items.size() && k < columns.size(); ++k) {
                while (next < list.size() && list[next].at < items[k].first)
                    ++next;
                const bool bare =
                    QStringView(sql).mid(items[k].first, items[k].second - items[k].first).trimmed() == u"?";
                for (; next < list.size() && list[next].at < items[k].second; ++next)
                    if (bare) {
                        list[next].column = columns[k];
                        list[next].written = true;
                    }
            }
            if (items.isEmpty())
                break;
            // After the list's closing bracket: a comma and another list, or the end.
            qsizetype i = items.last().second + 1;
            while (i < sql.size() && sql.at(i).isSpace())
                ++i;
            if (i >= sql.size() || sql.at(i) != QLatin1Char(','))
                break;
            ++i;
            while (i < sql.size() && sql.at(i).isSpace())
                ++i;
            if (i >= sql.size() || sql.at(i) != QLatin1Char('('))
                break;
            from = i + 1;
        }
    }
    const WrittenTable written = writtenTable(sql);
    for (Placeholder& p : list) {
        if (!p.column.isEmpty())
            continue;
        bool assignment = false;
        p.column = columnBefore(sql, p.at, &assignment);
        p.written = assignment && written.setEnd >= 0 && p.at < written.setEnd;
    }
    return list;
}

qsizetype characters(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate())
            ++n;
    return n;
}

QMutex g_widthsLock;
QHash<QString, QHash<QString, int>>& widths()
{
    static QHash<QString, QHash<QString, int>> w;
    return w;
}
QHash<QString, QHash<QString, QString>>& spellings()
{
    static QHash<QString, QHash<QString, QString>> s;
    return s;
}
// Counts the widths noted, so that what a statement was read into before a
// table's widths were noted is read again.
QAtomicInt g_widthsNoted;

// What checkBoundTexts reads of a statement once: its placeholders, the
// table it writes and each placeholder's column width there.
struct StatementMarks {
    QList<Placeholder> marks;
    QString table;
    QList<int> widths;
    QStringList names;  // each placeholder's column as the schema spells it
    int noted = -1;
};

} // namespace

QString textFault(const QString& text, bool stored)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == 0)
            return QStringLiteral("a NUL character");
        if (!stored && (u < 0x20 || u == 0x7f))
            continue;
        if (u == u'\t')
            return QStringLiteral("a tab");
        if (u == 0x1b)
            return QStringLiteral("an escape character");
        if (u == 0x08)
            return QStringLiteral("a backspace");
        if ((u < 0x20 && u != u'\n' && u != u'\r') || u == 0x7f)
            return QStringLiteral("a control character (code %1)").arg(int(u));
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            return QStringLiteral("half of a character (a lone surrogate)");
        }
        if (c.isLowSurrogate())
            return QStringLiteral("half of a character (a lone surrogate)");
    }
    return QString();
}

QStringList boundColumns(const QString& sql)
{
    QStringList columns;
    for (const Placeholder& p : placeholders(sql))
        columns << p.column;
    return columns;
}

WrittenTable writtenTable(const QString& sql)
{
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+SET\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    WrittenTable w;
    if (const auto m = insert.match(sql); m.hasMatch()) {
        w.table = m.captured(1);
        return w;
    }
    if (const auto m = update.match(sql); m.hasMatch()) {
        w.table = m.captured(1);
        const auto end = where.match(sql, m.capturedEnd(0));
        w.setEnd = end.hasMatch() ? end.capturedStart(0) : sql.size();
    }
    return w;
}

void noteColumnWidths(const QString& table, const QHash<QString, int>& columnWidths)
{
    QMutexLocker lock(&g_widthsLock);
    QHash<QString, int>& kept = widths()[table.toLower()];
    for (auto it = columnWidths.cbegin(); it != columnWidths.cend(); ++it)
        kept.insert(it.key().toLower(), it.value());
    g_widthsNoted.fetchAndAddRelaxed(1);
}

void noteColumnNames(const QString& table, const QStringList& columns)
{
    QMutexLocker lock(&g_widthsLock);
    QHash<QString, QString>& kept = spellings()[table.toLower()];
    for (const QString& c : columns)
        kept.insert(c.toLower(), c);
    g_widthsNoted.fetchAndAddRelaxed(1);
}

QString spelledColumn(const QString& table, const QString& column)
{
    const QString bare = column.mid(column.lastIndexOf(QLatin1Char('.')) + 1);
    const QString key = bare.toLower();
    QMutexLocker lock(&g_widthsLock);
    const auto t = spellings().constFind(table.toLower());
    if (t != spellings().constEnd() && t->contains(key))
        return t->value(key);
    // A name the caller spelt itself (not folded by an engine) stands: other
    // tables may spell a column of that name otherwise.
    if (bare != key)
        return bare;
    for (const QHash<QString, QString>& columns : std::as_const(spellings()))
        if (columns.contains(key))
            return columns.value(key);
    return bare;
}

int columnWidth(const QString& table, const QString& column)
{
    QMutexLocker lock(&g_widthsLock);
    const auto t = widths().constFind(table.toLower());
    return t == widths().constEnd() ? 0 : t->value(column.toLower(), 0);
}

QString storedTextFault(const QString& text, int width)
{
    const QString fault = textFault(text, width != kKeptWholeText);
    if (!fault.isEmpty())
        return QStringLiteral("holds %1, which cannot be stored").arg(fault);
    const qsizetype length = characters(text);
    if (width > 0 && length > width)
        return QStringLiteral("has %1 characters, more than the %2 of its column").arg(length).arg(width);
    return QString();
}

void checkBoundTexts(const QString& sql, const QVariantList& params)
{
    bool anyText = false;
    for (const QVariant& v : params)
        if (v.typeId() == QMetaType::QString) {
            anyText = true;
            break;
        }
    if (!anyText)
        return;
    // The program's statements are few and run again and again: each is
    // read once (and its widths again after more widths are noted).
    static QMutex cacheLock;
    static QHash<QString, StatementMarks> cache;
    StatementMarks s;
    {
        const int noted = g_widthsNoted.loadRelaxed();
        QMutexLocker guard(&cacheLock);
        auto it = cache.find(sql);
        if (it == cache.end()) {
            if (cache.size() > 2000)
                cache.clear();
            StatementMarks fresh;
            fresh.marks = placeholders(sql);
            fresh.table = writtenTable(sql).table;
            it = cache.insert(sql, fresh);
        }
        if (it->noted != noted) {
            it->widths.clear();
            it->names.clear();
            for (const Placeholder& p : std::as_const(it->marks)) {
                it->widths << (it->table.isEmpty() || p.column.isEmpty() ? 0 : columnWidth(it->table, p.column));
                it->names << (p.column.isEmpty() ? QString() : spelledColumn(it->table, p.column));
            }
            it->noted = noted;
        }
        s = *it;
    }
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString text = v.toString();
        const Placeholder mark = i < s.marks.size() ? s.marks.at(i) : Placeholder{};
        const int width = i < s.widths.size() ? s.widths.at(i) : 0;
        const QString column = i < s.names.size() ? s.names.at(i) : QString();
        const auto field = [&column] {
            return column.isEmpty() ? QStringLiteral("A text") : QStringLiteral("\"%1\"").arg(column);
        };
        const bool keptWhole = !s.table.isEmpty() && width == kKeptWholeText;
        const QString fault = textFault(text, !s.table.isEmpty() && !keptWhole);
        if (!fault.isEmpty())
            throw ValueRefused(QStringLiteral("%1 holds %2, which cannot be stored. Type it again without it; nothing "
                                              "was saved.")
                                   .arg(field(), fault),
                               column);
        if (!mark.written || s.table.isEmpty())
            continue;
        const qsizetype length = characters(text);
        if (width > 0 && length > width)
            throw ValueRefused(QStringLiteral("%1 holds at most %2 characters, and the text given has %3. Shorten it; "
                                              "nothing was saved.")
                                   .arg(field())
                                   .arg(width)
                                   .arg(length),
                               column);
    }
}

} // namespace kovira
