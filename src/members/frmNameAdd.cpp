#include "members/frmNameAdd.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmNameAdd");
constexpr int kMnoRole = Qt::UserRole;  // the member's number, on the name cell

} // namespace

frmNameAdd::frmNameAdd(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Member Name List"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Gujarati Name"), QString()});
    m_grid->setColumnWidth(0, 3850 / 15);
    m_grid->setColumnWidth(1, 3850 / 15);
    // The third column holds nothing.
    m_grid->setColumnHidden(2, true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMinimumSize(620, 380);
    QFont gujarati(QStringLiteral("Own"));
    gujarati.setPointSize(12);
    m_grid->setFont(gujarati);
    m_text = new QLineEdit(m_grid->viewport());
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setFont(gujarati);
    m_text->hide();
    m_text->installEventFilter(this);
    auto* load = dialogButton(this, "Command1", QStringLiteral("Load"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(load, 0, Qt::AlignLeft);

    guarded(m_session, kScreen, QStringLiteral("Load"), [this] { m_words = StoredNameWordLists(m_session.db()); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, &frmNameAdd::cellChanged);
    connect(load, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmNameAdd::Command1_Click()
{
    // An edit still open is kept before the list is read again.
    m_grid->setCurrentCell(-1, -1);
    guarded(m_session, kScreen, QStringLiteral("Command1"), [this] {
        const QList<MemberNameText> members = MembersForNameList(m_session.db());
        const QSignalBlocker quiet(m_grid);
        m_grid->clearContents();
        m_grid->setRowCount(int(members.size()) + 2);
        const QFont latin(QStringLiteral("Arial"), 10);
        for (int r = 0; r < members.size(); ++r) {
            auto* name = new QTableWidgetItem(members[r].Name);
            name->setFont(latin);
            name->setData(kMnoRole, members[r].Mno);
            m_grid->setItem(r, 0, name);
            m_grid->setItem(r, 1, new QTableWidgetItem(members[r].Nominee4));
        }
    });
    screens::tell(m_session, QStringLiteral("Load OVER"), windowTitle());
}

void frmNameAdd::cellChanged(int row, int column, int previousRow, int previousColumn)
{
    if (previousColumn == 1 && previousRow >= 0)
        saveCell(previousRow);
    if (column == 1 && row >= 0) {
        placeBox(row);
    } else {
        m_text->hide();
    }
}

void frmNameAdd::placeBox(int row)
{
    const QTableWidgetItem* item = m_grid->item(row, 1);
    m_text->setText(item ? item->text() : QString());
    const QRect cell(m_grid->columnViewportPosition(1), m_grid->rowViewportPosition(row), m_grid->columnWidth(1),
                     m_grid->rowHeight(row));
    m_text->setGeometry(cell);
    m_text->show();
    m_text->setFocus();
    m_text->selectAll();
}

void frmNameAdd::saveCell(int row)
{
    const QTableWidgetItem* name = m_grid->item(row, 0);
    // A row without a member (the empty rows under the list) keeps nothing.
    const QString mno = name ? name->data(kMnoRole).toString() : QString();
    if (mno.isEmpty())
        return;
    const QString text = m_text->text();
    if (QTableWidgetItem* cell = m_grid->item(row, 1))
        cell->setText(text);
    else
        m_grid->setItem(row, 1, new QTableWidgetItem(text));
    guarded(m_session, kScreen, QStringLiteral("LeaveCell"), [&] { SaveMemberNameText(m_session.db(), mno, text); });
}

bool frmNameAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            const int row = m_grid->currentRow() + (key->key() == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < m_grid->rowCount())
                m_grid->setCurrentCell(row, m_grid->currentColumn());
            return true;
        }
        const QString typed = key->text();
        if (typed.size() == 1 && typed[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            NameEdit box{m_text->text(), m_text->cursorPosition(), 0};
            if (m_text->hasSelectedText()) {
                box.caret = m_text->selectionStart();
                box.selection = int(m_text->selectedText().size());
            }
            if (const auto edit = TypeNameCharacter(m_words, box, typed[0])) {
                m_text->setText(edit->text);
                if (edit->selection > 0)
                    m_text->setSelection(edit->caret, edit->selection);
                else
                    m_text->setCursorPosition(edit->caret);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmNameAdd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        screens::closeScreen(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* openfrmNameAdd(Session& session, QWidget* parent)
{
    return new frmNameAdd(session, parent);
}

} // namespace kovira
