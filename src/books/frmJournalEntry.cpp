#include "books/frmJournalEntry.h"

#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtLanguage.h"
#include "ledger/Validations.h"

#include <QHeaderView>
#include <QTableWidget>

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

} // namespace

frmJournalEntry::frmJournalEntry(Session& session, QWidget* parent, double rcptNo)
    : QtVoucherEntry(session, balancedSetup(kScreen, 4, {kCredit, kDebit}), parent)
{
    setWindowTitle(QStringLiteral("Journal Entry"));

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

    // Opening: the vouchers, the heads, today's date, the captions, the first voucher.
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        m_list = JournalVouchers(m_session, rcptNo);
        m_heads = JournalHeads(m_session.db());
    });
    // The head of a line is chosen from the list of heads.
    m_grid->setItemDelegate(new QtListCellDelegate(kHead, m_heads, m_grid));
    balancedLines(kCredit, kDebit);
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

void frmJournalEntry::startVoucher()
{
    m_proposed = NumberSeries::propose(m_session.db(), journalSeries(m_session));
    m_form->setText(QStringLiteral("txtRecNo"), QString::number(m_proposed));
    m_form->widget(QStringLiteral("txtRecNo"))->setFocus();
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
    const QSignalBlocker quiet(m_grid);
    m_grid->clearContents();
    m_grid->setRowCount(count);
    for (int r = 0; r < count; ++r)
        blankLine(r);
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
    for (int r = 0; r < lines.size(); ++r) {
        const JournalLine& l = lines.at(r);
        setCell(r, kHead, l.head);
        setCell(r, kNarration, l.narration);
        setCell(r, kCredit, numberText(l.credit));
        setCell(r, kDebit, numberText(l.debit));
    }
    showTotals();
    m_form->setText(QStringLiteral("dtpTranDate"), key.date.toString(kDateFormat));
}

void frmJournalEntry::clearFields()
{
    m_form->setText(QStringLiteral("txtRecNo"), QString());
    clearTotals();
    m_form->setText(QStringLiteral("dtpTranDate"), m_session.workingDay().toString(kDateFormat));
    prepareRows(1);
}

void frmJournalEntry::leaveCell(int row, int column)
{
    if (row < 0 || row >= m_grid->rowCount() || m_filling)
        return;
    oneSideOnly(row, column);
    showTotals();
}

void frmJournalEntry::lineEdited(int row)
{
    const int last = m_grid->rowCount() - 1;
    if (row == last && !cell(last, kHead).isEmpty())
        appendLine();
}

QList<JournalLine> frmJournalEntry::typedLines()
{
    QList<JournalLine> lines;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->isRowHidden(r))
            continue;
        JournalLine line;
        line.head = cell(r, kHead);
        line.narration = cell(r, kNarration);
        const LineAmounts amounts = typedAmounts(r);
        line.credit = amounts.credit;
        line.debit = amounts.debit;
        lines.append(line);
    }
    return lines;
}

void frmJournalEntry::fillRecord()
{
    JournalVoucher v;
    v.date = typedDate(false);
    bool proposed = false;
    if (m_adding) {
        v.recNo = typedNumber(true);
        proposed = v.recNo == m_proposed;
    } else {
        v.recNo = m_list.at(m_pos).recNo;
    }
    v.lines = typedLines();
    CheckJournalVoucher(m_session, v, m_adding, proposed);
    takeSaved(SaveJournalVoucher(m_session, v, m_adding, proposed), v.date);
}

void frmJournalEntry::takeSaved(qint64 recNo, const QDate& date)
{
    if (m_adding) {
        // A new voucher joins the end of the list and is the one shown.
        m_list.append({recNo, date});
        m_pos = int(m_list.size()) - 1;
        m_form->setText(QStringLiteral("txtRecNo"), QString::number(recNo));
    } else {
        m_list[m_pos].date = date;
    }
}

void frmJournalEntry::savedLater(qint64 number)
{
    const qint64 recNo = m_adding ? number : m_list.at(m_pos).recNo;
    takeSaved(recNo > 0 ? recNo : typedNumber(false), typedDate(false));
}

QWidget* openfrmJournalEntry(Session& session, QWidget* parent)
{
    return new frmJournalEntry(session, parent);
}

} // namespace kovira
