#include "recovery/QtRecoveryKeys.h"

#include "core/Session.h"
#include "forms/QtEntryGrid.h"
#include "forms/Lookup.h"
#include "forms/QtScreenCalls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace kovira {

namespace {

class LookupKey : public QObject {
public:
    LookupKey(Session& session, QLineEdit* field, QString table, QString searchField, QString returnField,
              bool searchTyped)
        : QObject(field), m_session(session), m_field(field), m_table(std::move(table)),
          m_searchField(std::move(searchField)), m_returnField(std::move(returnField)), m_searchTyped(searchTyped)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlSpace = key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier;
        if (!ctrlSpace && key->key() != Qt::Key_PageDown)
            return QObject::eventFilter(watched, event);
        const QString search = m_searchTyped ? m_field->text() : QString();
        screens::runCommand(m_session, QStringLiteral("Lookup"), QStringLiteral("Form Up"), [&] {
            const QString chosen = ShowLookup(m_session, m_table, m_searchField, search, m_returnField);
            if (!chosen.isEmpty() && chosen != search) {
                m_field->setText(chosen);
                m_field->deselect();
                m_field->setCursorPosition(int(chosen.size()));
            }
        });
        return true;
    }

private:
    Session& m_session;
    QLineEdit* m_field;
    QString m_table;
    QString m_searchField;
    QString m_returnField;
    bool m_searchTyped;
};

class ListEnter : public QObject {
public:
    explicit ListEnter(QTableWidget* grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                const int row = m_grid->currentRow();
                const int col = m_grid->currentColumn();
                if (!takeOpenEditor(m_grid))
                    return true;
                if (row >= 0 && col + 1 < m_grid->columnCount())
                    m_grid->setCurrentCell(row, col + 1);
                else if (row >= 0 && row + 1 < m_grid->rowCount())
                    m_grid->setCurrentCell(row + 1, 1);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget* m_grid;
};

} // namespace

void fillMemberList(QTableWidget* grid, const QList<MemberListLine>& lines)
{
    grid->clearContents();
    grid->setRowCount(int(lines.size()) + 1);
    for (int r = 0; r <= lines.size(); ++r) {
        const MemberListLine line = r < lines.size() ? lines[r] : MemberListLine{};
        const QString texts[] = {line.mno, line.name, line.value};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c < 2 || r == lines.size())
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
    }
    if (!lines.isEmpty())
        grid->setCurrentCell(0, 2);
}

QList<MemberListLine> readMemberList(const QTableWidget* grid)
{
    QList<MemberListLine> lines;
    for (int r = 0; r < grid->rowCount(); ++r) {
        auto text = [&](int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); };
        if (text(0).isEmpty())
            break;
        lines.append({text(0), text(1), text(2)});
    }
    return lines;
}

void addMemberListKeys(QTableWidget* grid)
{
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    grid->installEventFilter(new ListEnter(grid));
}

void addRecoveryLookup(Session& session, QLineEdit* field, const QString& table, const QString& searchField,
                       const QString& returnField, bool searchTyped)
{
    if (field)
        field->installEventFilter(new LookupKey(session, field, table, searchField, returnField, searchTyped));
}

void setUpMemberList(QTableWidget* grid, const QStringList& headings, const QList<int>& widths)
{
    grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c] / 15);
    addMemberListKeys(grid);
}

QList<ControlSpec> officeChoiceControls()
{
    return {
        {.name = "freIDwise", .kind = FieldKind::Frame, .width = 3},
        {.name = "optID1", .kind = FieldKind::Option, .caption = "ID 1", .column = "IdCol", .in = "freIDwise",
         .code = "1"},
        {.name = "optID2", .kind = FieldKind::Option, .caption = "ID 2", .column = "IdCol", .in = "freIDwise",
         .code = "2"},
        {.name = "txtIDNo", .kind = FieldKind::Text, .caption = "ID No", .width = 3, .label = "lblIDNo",
         .in = "freIDwise"},
    };
}

void addOfficeLookup(Session& session, const QtForm& form, const QString& searchField)
{
    addRecoveryLookup(session, form.get<QLineEdit>(QStringLiteral("txtIDNo")), QStringLiteral("MMFirmms"), searchField,
                      QStringLiteral("OfficeID"), false);
}

} // namespace kovira
