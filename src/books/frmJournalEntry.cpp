#include "books/frmJournalEntry.h"

#include "books/QtEntryGrid.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtMasterForm.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtVoucherList.h"
#include "ledger/Validations.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmJournalEntry");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
constexpr int kHead = 0, kNarration = 1, kCredit = 2, kDebit = 3;
// Room for the lines of a voucher shown without any.
constexpr int kBlankLines = 99;

int px(int twips)
{
    return twips / 15;
}

const char* const kButtons[][2] = {
    {"cmdFirst", "&First"}, {"cmdPrevious", "&Previous"}, {"cmdNext", "&Next"},
    {"cmdLast", "&Last"},   {"cmdAdd", "&Add"},           {"cmdUpdate", "&Update"},
    {"cmdRemove", "&Remove"}, {"cmdCancel", "&Cancel"},   {"cmdExit", "&Exit"},
};

} // namespace

frmJournalEntry::frmJournalEntry(Session& session, QWidget* parent, double rcptNo)
    : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Journal Entry"));
    setAttribute(Qt::WA_DeleteOnClose);

    QList<ControlSpec> controls{
        {.name = "txtRecNo", .kind = FieldKind::Number, .caption = "Jrnl No", .width = 10, .tag = "1",
         .label = "lblJNo"},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .tag = "1", .label = "lblDate",
         .sameRow = true},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 4},
        {.name = "lblTotCr", .kind = FieldKind::Label},
        {.name = "lblTotDr", .kind = FieldKind::Label, .sameRow = true},
    };
    appendCommandButtons(controls, kButtons);
    m_form = std::make_unique<QtForm>(session, this, controls);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_form->widget());
    connectCommandButtons(*m_form, kButtons, this, [this](const QString& name) { pressButton(name); });
    m_commands = std::make_unique<VoucherListCommands>(
        *m_form, m_pos, m_adding,
        VoucherListCommands::Steps{
            .count = [this] { return m_list.size(); },
            .showRecord = [this] { showRecord(); },
            .clearFields = [this] { clearFields(); },
            .setLocked = [this](bool locked) { setLocked(locked); },
            .startVoucher =
                [this] {
                    m_proposed = NumberSeries::propose(m_session.db(), journalSeries(m_session));
                    m_form->setText(QStringLiteral("txtRecNo"), QString::number(m_proposed));
                    m_form->widget(QStringLiteral("txtRecNo"))->setFocus();
                },
            .save = [this] { fillRecord(); },
            .remove = [this] { removeVoucher(); },
        });
    m_commands->closeOnEscAsking(m_session, this);

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("A/c Head"), QStringLiteral("Narration"), QStringLiteral("Cr. Amt"), QStringLiteral("Dr. Amt")});
    const int widths[] = {3210, 3210, 1455, 1455};
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnWidth(c, px(widths[c]));
    m_grid->setMinimumSize(px(9600), px(4500));
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int, int, int previousRow, int previousColumn) { leaveCell(previousRow, previousColumn); });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling)
            lineEdited(item->row());
    });

    VoucherListCommands::watchDateField(m_session, kScreen, m_form->widget(QStringLiteral("dtpTranDate")),
                                        [this] { changeStatus(); });

    // Opening: the vouchers, the heads, today's date, the captions, the first voucher.
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        m_list = JournalVouchers(m_session, rcptNo);
        m_heads = JournalHeads(m_session.db());
    });
    // The head of a line is chosen from the list of heads.
    m_grid->setItemDelegate(new QtListCellDelegate(kHead, m_heads, m_grid));
    m_keys = new QtEntryGrid(m_grid);
    m_keys->cleared = [this](int, int) { showTotals(); };
    m_keys->firstCellOnEntry = true;
    // A line leaves the voucher by Delete: it no longer counts and is not written.
    m_keys->mayRemoveLine = [this] { return !m_locked; };
    m_keys->lineRemoved = [this](int) {
        changeStatus();
        showTotals();
    };
    // While the voucher does not balance the focus stays in the grid; Cancel
    // and Exit leave it as it is, and Update says why it does not save.
    m_keys->unbalanced = [this] { return m_form->text(QStringLiteral("lblTotCr")) != m_form->text(QStringLiteral("lblTotDr")); };
    m_keys->mayLeaveTo = {button(QStringLiteral("cmdCancel")), button(QStringLiteral("cmdExit")),
                          button(QStringLiteral("cmdUpdate"))};
    m_pos = m_list.isEmpty() ? -1 : 0;
    m_form->setText(QStringLiteral("dtpTranDate"), m_session.workingDay().toString(kDateFormat));
    ApplyLanguage(m_session, *this);
    doCommand(QStringLiteral("Load"));
    setLocked(false);

    m_grid->setFont(m_session.Font1);
    QFont heading(QStringLiteral("Arial"));
    heading.setBold(true);
    m_grid->horizontalHeader()->setFont(heading);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
}

frmJournalEntry::~frmJournalEntry()
{
    // The grid's signals may not reach the screen while it is taken down.
    screens::disconnectChildren(this);
}

QPushButton* frmJournalEntry::button(const QString& name) const
{
    return m_form->get<QPushButton>(name);
}

void frmJournalEntry::setLocked(bool locked)
{
    m_locked = locked;
    // The number of a stored voucher is its key: typed only while adding.
    m_form->get<QLineEdit>(QStringLiteral("txtRecNo"))->setReadOnly(!m_adding);
}

void frmJournalEntry::lockRecord()
{
    setLocked(true);
}

void frmJournalEntry::unlockRecord()
{
    setLocked(false);
}

void frmJournalEntry::pressButton(const QString& name)
{
    m_commands->pressChecked(m_session, kScreen, this, name, m_form->text(QStringLiteral("dtpTranDate")),
                             onVoucher() ? m_list.at(m_pos).date : QDate(),
                             [this](const QString& word) { doCommand(word); });
}

void frmJournalEntry::doCommand(const QString& word)
{
    guarded(m_session, kScreen, QStringLiteral("Command"), [&] { m_commands->run(word); });
}

void frmJournalEntry::removeVoucher()
{
    m_commands->removeShown(
        m_session,
        [this] {
            RemoveJournalVoucher(m_session, m_list.at(m_pos).recNo);
            m_list.removeAt(m_pos);
        },
        VoucherListCommands::AfterRemoval::FirstVoucher);
}

void frmJournalEntry::prepareRows(int count)
{
    m_filling = true;
    m_grid->clearContents();
    m_grid->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        m_grid->setRowHidden(r, false);
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem();
            if (c >= kCredit)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    m_filling = false;
}

void frmJournalEntry::showRecord()
{
    if (!onVoucher()) {
        clearFields();
        return;
    }
    const JournalVoucherKey key = m_list.at(m_pos);
    m_form->setText(QStringLiteral("txtRecNo"), QString::number(key.recNo));
    const QList<JournalLine> lines = JournalLines(m_session, key.recNo);
    // A voucher's lines and one blank line; a voucher without lines gets
    // room to type them.
    prepareRows(lines.isEmpty() ? kBlankLines : int(lines.size()) + 1);
    m_filling = true;
    for (int r = 0; r < lines.size(); ++r) {
        const JournalLine& l = lines.at(r);
        QtEntryGrid::setCellText(m_grid, r, kHead, l.head);
        QtEntryGrid::setCellText(m_grid, r, kNarration, l.narration);
        QtEntryGrid::setCellText(m_grid, r, kCredit, numberText(l.credit));
        QtEntryGrid::setCellText(m_grid, r, kDebit, numberText(l.debit));
    }
    m_filling = false;
    showTotals();
    m_form->setText(QStringLiteral("dtpTranDate"), key.date.toString(kDateFormat));
}

void frmJournalEntry::clearFields()
{
    m_form->setText(QStringLiteral("txtRecNo"), QString());
    m_form->setText(QStringLiteral("lblTotCr"), QString());
    m_form->setText(QStringLiteral("lblTotDr"), QString());
    m_form->setText(QStringLiteral("dtpTranDate"), m_session.workingDay().toString(kDateFormat));
    prepareRows(1);
}

void frmJournalEntry::showTotals()
{
    m_form->setText(QStringLiteral("lblTotCr"), numberText(linesTotal(m_grid, kCredit)));
    m_form->setText(QStringLiteral("lblTotDr"), numberText(linesTotal(m_grid, kDebit)));
}

void frmJournalEntry::changeStatus()
{
    if (m_locked)
        return;
    m_commands->setButton(QStringLiteral("cmdUpdate"), true);
    m_commands->setButton(QStringLiteral("cmdCancel"), true);
}

void frmJournalEntry::leaveCell(int row, int column)
{
    if (row < 0 || row >= m_grid->rowCount() || m_filling)
        return;
    // A line carries its amount on one side: the side just typed empties the other.
    if ((column == kCredit || column == kDebit) && cellAmount(QtEntryGrid::cellText(m_grid, row, column)) > 0) {
        m_filling = true;
        QtEntryGrid::setCellText(m_grid, row, column == kCredit ? kDebit : kCredit, QString());
        m_filling = false;
    }
    showTotals();
}

void frmJournalEntry::lineEdited(int row)
{
    const int last = m_grid->rowCount() - 1;
    if (row == last && !QtEntryGrid::cellText(m_grid, last, kHead).isEmpty()) {
        m_filling = true;
        m_grid->setRowCount(last + 2);
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem();
            if (c >= kCredit)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(last + 1, c, item);
        }
        m_filling = false;
    }
}

QList<JournalLine> frmJournalEntry::typedLines()
{
    QList<JournalLine> lines;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->isRowHidden(r))
            continue;
        JournalLine line;
        line.head = QtEntryGrid::cellText(m_grid, r, kHead);
        line.narration = QtEntryGrid::cellText(m_grid, r, kNarration);
        line.credit = typedLineAmount(m_session, m_grid, r, kCredit, QStringLiteral("Cr. Amt"), windowTitle());
        line.debit = typedLineAmount(m_session, m_grid, r, kDebit, QStringLiteral("Dr. Amt"), windowTitle());
        lines.append(line);
    }
    return lines;
}

void frmJournalEntry::fillRecord()
{
    JournalVoucher v;
    const QString dateText = m_form->text(QStringLiteral("dtpTranDate"));
    const auto date = parseTypedDate(dateText);
    if (!date) {
        MessageRequest m;
        m.title = windowTitle();
        m.text = QStringLiteral("Date: \"%1\" is not a date. Type it as dd/mm/yyyy.").arg(dateText);
        m.icon = MessageIcon::Warning;
        m_session.dlg().message(m);
        throw Refused(m.text);
    }
    v.date = *date;
    bool proposed = false;
    if (m_adding) {
        const QString typed = m_form->text(QStringLiteral("txtRecNo"));
        const auto number = parseTypedInteger(typed);
        if (!number || typed.trimmed().isEmpty()) {
            MessageRequest m;
            m.title = windowTitle();
            m.text = QStringLiteral("Jrnl No: \"%1\" is not a whole number.").arg(typed);
            m.icon = MessageIcon::Warning;
            m_session.dlg().message(m);
            m_form->widget(QStringLiteral("txtRecNo"))->setFocus();
            throw Refused(m.text);
        }
        v.recNo = *number;
        proposed = *number == m_proposed;
    } else {
        v.recNo = m_list.at(m_pos).recNo;
    }
    v.lines = typedLines();
    CheckJournalVoucher(m_session, v, m_adding, proposed);
    const qint64 recNo = SaveJournalVoucher(m_session, v, m_adding, proposed);
    if (m_adding) {
        // A new voucher joins the end of the list and is the one shown.
        m_list.append({recNo, v.date});
        m_pos = int(m_list.size()) - 1;
        m_form->setText(QStringLiteral("txtRecNo"), QString::number(recNo));
    } else {
        m_list[m_pos].date = v.date;
    }
}

void frmJournalEntry::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    showLockUnlockMenu(this, m_locked, [this] { lockRecord(); }, [this] { unlockRecord(); },
                       event->globalPosition().toPoint());
    event->accept();
}

QWidget* openfrmJournalEntry(Session& session, QWidget* parent)
{
    return new frmJournalEntry(session, parent);
}

} // namespace kovira
