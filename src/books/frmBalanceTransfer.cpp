#include "books/frmBalanceTransfer.h"

#include "core/StringHelpers.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Balances.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmBalanceTransfer");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// Room for the lines of a voucher shown without any.
constexpr int kBlankLines = 99;

int px(int twips)
{
    return twips / 15;
}

QStringList kindNames()
{
    QStringList names;
    for (const TransferKind& k : balanceTransferKinds())
        names << k.name;
    return names;
}

// The kinds whose posting head depends on the account: their head is known
// once the account is.
bool headNeedsAccount(const QString& code)
{
    return code.isEmpty() || code == AccountKind::LOAN || code == AccountKind::FIXD;
}

// What the line's kind was when its derived columns were last set.
constexpr int kKindShown = Qt::UserRole;

} // namespace

frmBalanceTransfer::frmBalanceTransfer(Session& session, QWidget* parent, double rcptNo)
    : QtVoucherEntry(session, balancedSetup(kScreen, Columns, {Balance, Credit, Debit}), parent), RcptNo(rcptNo)
{
    setWindowTitle(QStringLiteral("Balance Transfer"));

    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int, int, int previousRow, int previousColumn) { leaveCell(previousRow, previousColumn); });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling)
            cellEdited(item->row(), item->column());
    });

    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        m_list = BalanceTransferVouchers(m_session, RcptNo);
        m_heads = TransferHeads(m_session.db());
    });
    // The kind is picked from its list, a head line's head from the heads;
    // which cells are typed into follows the line's kind.
    auto* cells = new QtListCellDelegate(Kind, kindNames(), m_grid);
    cells->pickOnly = true;
    cells->editable = [this](const QModelIndex& index) {
        const QString kind = cell(index.row(), Kind);
        switch (index.column()) {
        case Kind: return true;
        case AcNo: return !kind.isEmpty() && kind != kHeadLineKind;
        case Name: return kind == kHeadLineKind;
        case Credit:
        case Debit:
        case Narration: return !kind.isEmpty();
        default: return false;
        }
    };
    cells->listOf = [this](const QModelIndex& index) {
        if (index.column() == Kind)
            return kindNames();
        if (index.column() == Name && cell(index.row(), Kind) == kHeadLineKind)
            return m_heads;
        return QStringList();
    };
    m_grid->setItemDelegate(cells);
    balancedLines(Credit, Debit);
    m_keys->setEnterColumns(Kind, Narration);
    // The narration lookup of the narration cell.
    m_grid->installEventFilter(this);
    m_pos = m_list.isEmpty() ? -1 : 0;
    m_form->setText(QStringLiteral("dtpTranDate"), m_session.workingDay().toString(kDateFormat));
    ApplyLanguage(m_session, *this);
    SetupGrid();
    doCommand(QStringLiteral("Load"));
    setLocked(false);
}

void frmBalanceTransfer::SetupGrid()
{
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Transaction Type"), QStringLiteral("A/c No."),
                                       QStringLiteral("Balance"), QStringLiteral("Name"), QStringLiteral("Cr. Amt"),
                                       QStringLiteral("Dr. Amt"), QStringLiteral("Narration"), QString(), QString(),
                                       QString()});
    const int widths[] = {1980, 990, 1155, 2925, 1155, 1155, 3315};
    for (int c = Kind; c <= Narration; ++c)
        m_grid->setColumnWidth(c, px(widths[c]));
    // The line's code, its posting head and a spare column are kept, not shown.
    for (int c : {Code, Head, Spare})
        m_grid->setColumnHidden(c, true);
    m_grid->setMinimumSize(px(12900), px(4500));
    m_grid->setFont(m_session.Font1);
    QFont heading(QStringLiteral("Arial"), 10);
    heading.setBold(true);
    m_grid->horizontalHeader()->setFont(heading);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setMinimumHeight(px(475));
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
}

void frmBalanceTransfer::startVoucher()
{
    m_proposed = NumberSeries::propose(m_session.db(), voucherSeries(m_session, WriterCode::BENT));
    m_form->setText(QStringLiteral("txtRecNo"), QString::number(m_proposed));
    m_form->widget(QStringLiteral("txtRecNo"))->setFocus();
}

void frmBalanceTransfer::removeVoucher()
{
    const qint64 recNo = m_list.at(m_pos).recNo;
    m_commands->removeShown(
        m_session,
        [&] {
            RemoveBalanceTransfer(m_session, recNo);
            m_list.removeAt(m_pos);
        },
        VoucherListCommands::AfterRemoval::FirstVoucher);
}

void frmBalanceTransfer::showRecord()
{
    if (!onVoucher()) {
        clearFields();
        return;
    }
    const BalanceTransferKey key = m_list.at(m_pos);
    m_form->setText(QStringLiteral("txtRecNo"), QString::number(key.recNo));
    m_stored = BalanceTransferLines(m_session, key.recNo);
    // The voucher's lines and one blank line; a voucher without lines gets
    // room to type them.
    setLines(m_stored.isEmpty() ? kBlankLines : int(m_stored.size()) + 1);
    for (int r = 0; r < m_stored.size(); ++r) {
        const BalanceTransferLine& l = m_stored.at(r);
        const QString kind = transferKindName(l.code);
        setCell(r, Kind, kind);
        m_filling = true;
        m_grid->item(r, Kind)->setData(kKindShown, kind);
        m_filling = false;
        setCell(r, AcNo, l.acNo);
        setCell(r, Name, l.code.isEmpty() ? QString() : GetAccountName(m_session, l.acNo, l.code));
        setCell(r, Credit, numberText(l.credit));
        setCell(r, Debit, numberText(l.debit));
        setCell(r, Narration, l.narration);
        setCell(r, Code, l.code);
        setCell(r, Head, l.head);
    }
    ShowTotals();
    m_form->setText(QStringLiteral("dtpTranDate"), key.date.toString(kDateFormat));
}

void frmBalanceTransfer::clearFields()
{
    m_form->setText(QStringLiteral("txtRecNo"), QString());
    m_form->setText(QStringLiteral("dtpTranDate"), m_session.workingDay().toString(kDateFormat));
    m_stored.clear();
    setLines(1);
    clearTotals();
}

QDate frmBalanceTransfer::balanceDate() const
{
    const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
    return date && date->isValid() ? *date : m_session.workingDay();
}

void frmBalanceTransfer::kindChosen(int row)
{
    QTableWidgetItem* item = m_grid->item(row, Kind);
    const QString kind = item->text();
    if (kind == item->data(kKindShown).toString())
        return;
    // A line of another kind: its account and what followed from it go, and
    // the code and the head are the new kind's.
    const bool filling = m_filling;
    m_filling = true;
    item->setData(kKindShown, kind);
    m_filling = filling;
    const TransferKind* k = transferKindByName(kind);
    const QString code = k ? k->code : QString();
    for (int c : {AcNo, Balance, Name})
        setCell(row, c, QString());
    setCell(row, Code, code);
    setCell(row, Head, headNeedsAccount(code) ? QString() : TransferPostingHead(m_session, code, QString()));
}

void frmBalanceTransfer::cellEdited(int row, int column)
{
    guarded(m_session, kScreen, QStringLiteral("Grid"), [&] {
        if (column == Kind)
            kindChosen(row);
        const int last = m_grid->rowCount() - 1;
        if (!cell(last, Kind).isEmpty())
            appendLine();
        oneSideOnly(row, column);
        FillLine(row, column);
    });
}

void frmBalanceTransfer::FillLine(int row, int column)
{
    if (row < 0 || row >= m_grid->rowCount() - 1)
        return;
    const QString kind = cell(row, Kind);
    const TransferKind* k = transferKindByName(kind);
    if (column == AcNo) {
        QString acNo = cell(row, AcNo);
        guarded(m_session, kScreen, QStringLiteral("Grid"), [&] { acNo = PadAccountNo(m_session, acNo, 6); });
        setCell(row, AcNo, acNo);
        if (!k || k->code.isEmpty())
            return;
        const bool any = !acNo.isEmpty();
        setCell(row, Balance, any ? numberText(TransferAccountBalance(m_session, k->code, acNo, balanceDate())) : QString());
        setCell(row, Name, any ? GetAccountName(m_session, acNo, k->code) : QString());
        setCell(row, Code, k->code);
        if (any || !headNeedsAccount(k->code))
            setCell(row, Head, TransferPostingHead(m_session, k->code, acNo));
        return;
    }
    const QString head = cell(row, Name);
    if (column == Name && kind == kHeadLineKind && !head.isEmpty()) {
        setCell(row, Balance, numberText(GetHeadBalance(m_session, head, balanceDate())));
        setCell(row, Code, QString());
        setCell(row, Head, head);
    }
}

void frmBalanceTransfer::leaveCell(int row, int column)
{
    if (row < 0 || row >= m_grid->rowCount() || m_filling)
        return;
    guarded(m_session, kScreen, QStringLiteral("Grid"), [&] {
        // A line shown from the books has no balance: moving through it
        // leaves its name out too.
        if (column == Balance && cell(row, Balance).isEmpty())
            setCell(row, Name, QString());
        ShowTotals();
        FillLine(row, column);
    });
}

void frmBalanceTransfer::narrationLookup()
{
    const int row = m_grid->currentRow();
    guarded(m_session, kScreen, QStringLiteral("Narration"), [&] {
        const QString typed = cell(row, Narration);
        const QString chosen =
            ShowLookup(m_session, QStringLiteral("Co_NrMas"), QStringLiteral("Name"), typed, QStringLiteral("Name"));
        if (!chosen.isEmpty() && chosen != typed)
            setCell(row, Narration, chosen);
    });
    if (row + 1 < m_grid->rowCount()) {
        m_grid->setCurrentCell(row + 1, Kind);
        m_grid->scrollToItem(m_grid->item(row + 1, Kind));
    }
}

QList<BalanceTransferLine> frmBalanceTransfer::typedLines()
{
    QList<BalanceTransferLine> lines;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->isRowHidden(r))
            continue;
        BalanceTransferLine line;
        line.sid = r + 1;
        line.code = cell(r, Code);
        line.acNo = line.code.isEmpty() ? QString() : cell(r, AcNo);
        line.head = cell(r, Head);
        line.narration = cell(r, Narration);
        const LineAmounts amounts = typedAmounts(r);
        line.credit = amounts.credit;
        line.debit = amounts.debit;
        // A line of the agents' commission transfer keeps its counter head
        // and cheque while it names what it was stored with.
        if (r < m_stored.size()) {
            const BalanceTransferLine& stored = m_stored.at(r);
            if (stored.code == line.code && stored.acNo == line.acNo.trimmed()
                && SameName(stored.head, line.head.trimmed())) {
                line.drAc = stored.drAc;
                line.chqNo = stored.chqNo;
            }
        }
        lines.append(line);
    }
    return lines;
}

void frmBalanceTransfer::fillRecord()
{
    BalanceTransferVoucher v;
    v.date = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), windowTitle());
    VoucherNumber number;
    if (m_adding) {
        v.recNo = typedNumber(false);
        number.typed = v.recNo;
        number.proposed = m_proposed;
    } else {
        v.recNo = m_list.at(m_pos).recNo;
    }
    v.lines = typedLines();
    CheckBalanceTransfer(m_session, v, m_adding, number);
    const qint64 recNo = SaveBalanceTransfer(m_session, v, m_adding, number);
    if (m_adding) {
        // A new voucher joins the end of the list and is the one shown, so
        // that a change saves it under its own number.
        m_list.append({recNo, v.date});
        m_pos = int(m_list.size()) - 1;
    } else {
        m_list[m_pos].date = v.date;
    }
    // The voucher as it now stands in the books.
    showRecord();
}

bool frmBalanceTransfer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (m_grid->currentColumn() == Narration && m_grid->currentRow() >= 0
            && (k->key() == Qt::Key_PageDown || (k->key() == Qt::Key_Space && mods == Qt::ControlModifier))) {
            narrationLookup();
            return true;
        }
        // Ctrl and Alt with a letter add the Gujarati letter to the cell.
        const int row = m_grid->currentRow(), column = m_grid->currentColumn();
        if (mods == (Qt::ControlModifier | Qt::AltModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z
            && row >= 0 && column >= 0) {
            const QString text = AddGujaratiKey(m_session, cell(row, column), k->key());
            if (!text.isEmpty() && text != cell(row, column))
                QtEntryGrid::setCellText(m_grid, row, column, text);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmBalanceTransfer(Session& session, QWidget* parent)
{
    return new frmBalanceTransfer(session, parent);
}

} // namespace kovira
