#include "members/MemberNameList.h"

#include "platform/db/Database.h"

namespace kovira {

NameWordLists NameWordListsOf(const QStringList& texts)
{
    NameWordLists lists;
    for (const QString& text : texts) {
        if (text.isNull())
            continue;
        const int firstBlank = text.indexOf(QLatin1Char(' '));
        const int secondBlank = firstBlank < 0 ? -1 : text.indexOf(QLatin1Char(' '), firstBlank + 1);
        if (firstBlank >= 0)
            lists.first << text.left(firstBlank);
        if (secondBlank >= 0) {
            lists.second << text.mid(firstBlank + 1, secondBlank - firstBlank - 1);
            lists.rest << text.mid(secondBlank + 1);
        } else {
            lists.rest << text;
        }
    }
    return lists;
}

NameWordLists StoredNameWordLists(Database& db)
{
    QStringList texts;
    QSqlQuery q = db.query(QStringLiteral("SELECT Nominee4 FROM MMMember WHERE Nominee4 IS NOT NULL ORDER BY Nominee4"));
    while (q.next())
        texts << (q.value(0).toString().isNull() ? QStringLiteral("") : q.value(0).toString());
    return NameWordListsOf(texts);
}

std::optional<NameEdit> TypeNameCharacter(const NameWordLists& lists, const NameEdit& box, QChar typed)
{
    if (typed == QChar(8))
        return std::nullopt;
    const bool insideText = box.caret < box.text.size() && box.selection == 0;
    if (insideText)
        return std::nullopt;
    if (typed == QLatin1Char(' ')) {
        const QString text = box.text + QLatin1Char(' ');
        return NameEdit{text, int(text.size()), 0};
    }
    const QString text = box.text.left(box.caret) + typed;
    const int blanks = int(text.count(QLatin1Char(' ')));
    const QStringList* list = blanks == 0 ? &lists.first : blanks == 1 ? &lists.second : blanks == 2 ? &lists.rest : nullptr;
    if (list) {
        const int wordStart = int(text.lastIndexOf(QLatin1Char(' '))) + 1;
        const QString word = text.mid(wordStart);
        for (const QString& entry : *list) {
            if (entry.startsWith(word, Qt::CaseSensitive)) {
                const QString completed = text.left(wordStart) + entry;
                return NameEdit{completed, int(text.size()), int(completed.size() - text.size())};
            }
        }
    }
    return NameEdit{text, int(text.size()), 0};
}

QList<MemberNameText> MembersForNameList(Database& db)
{
    QList<MemberNameText> out;
    QSqlQuery q = db.query(QStringLiteral("SELECT Mno, Name, Nominee4 FROM MMMember ORDER BY Mno"));
    while (q.next()) {
        const QString name = q.value(1).toString();
        if (name.trimmed().isEmpty())
            continue;
        out.append({q.value(0).toString(), name, q.value(2).isNull() ? QString() : q.value(2).toString()});
    }
    return out;
}

bool SaveMemberNameText(Database& db, const QString& mno, const QString& text)
{
    return db.exec(QStringLiteral("UPDATE MMMember SET Nominee4 = ? WHERE Mno = ?"),
                   {text.isNull() ? QStringLiteral("") : text, mno.trimmed()})
           > 0;
}

} // namespace kovira
