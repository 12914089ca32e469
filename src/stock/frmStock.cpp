#include "stock/frmStock.h"

#include "core/StringHelpers.h"
#include "forms/QtEntryGrid.h"
#include "core/AmountInWords.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormControls.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountLookups.h"
#include "platform/Errors.h"
#include "platform/db/StoredDate.h"
#include "stock/Invoice.h"
#include "stock/StockItems.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Sales/ Purchase");
const QString kType = QStringLiteral("cboCashDebit");
const QString kKinds = QStringLiteral("cboM_Type");
const QString kAccount = QStringLiteral("txtTrAcNo");
const QString kRefNo = QStringLiteral("txtRefNo");
const QString kDate = QStringLiteral("dtpRefDate");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// The grid's columns: the row number, then a line's figures as the bill
// lines keep them.
enum Column { kNos, kItem, kRate, kQty, kAmt, kDiscPer, kDisc, kTaxPer, kTax, kLine, kMrp, kColumns };
const char* const kHeadings[kColumns] = {"Nos", "Item Name", "Rate", "Qty", "Amt", "%",
                                         "Disc", "%", "Tax", "Amount", "MRP"};
const int kWidths[kColumns] = {400, 3200, 1250, 950, 1350, 0, 0, 0, 0, 0, 960};

int px(int twips)
{
    return twips / 15;
}

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s;
    s.screenName = QStringLiteral("frmStock");
    s.caption = kTitle;
    s.table = QStringLiteral("S_P_Mast");
    s.keyColumns = {QStringLiteral("SPType"), QStringLiteral("RefNo")};
    s.query = QStringLiteral("SELECT * FROM S_P_Mast WHERE 1 = 0");
    s.keyField = kType;
    // A bill's new number takes its lines and ledger rows with it.
    s.keyChangeAllowed = true;
    s.afterUpdate = QtMasterForm::AfterUpdate::ShowLastRow;
    s.lookups.insert(QStringLiteral("txtMainAc"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.lookups.insert(QStringLiteral("txtOtherAc"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.lookups.insert(QStringLiteral("txtPartyName"), {QStringLiteral("vwParty"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.controls = {
        {.name = "cboCashDebit", .kind = FieldKind::Combo, .caption = "Type", .tag = "2", .label = "lblCashDebit"},
        {.name = "txtTrAcNo", .kind = FieldKind::Text, .caption = "Account No", .column = "TrAcNo", .width = 6,
         .tag = "1", .label = "Label3", .sameRow = true},
        {.name = "txtRefNo", .kind = FieldKind::Number, .caption = "Ref. No", .column = "RefNo", .width = 10,
         .tag = "1", .label = "lblRefNo"},
        {.name = "dtpRefDate", .kind = FieldKind::Date, .caption = "Ref. Date", .column = "RefDate", .tag = "1",
         .label = "lblRefDate", .sameRow = true},
        {.name = "txtPartyName", .kind = FieldKind::Text, .caption = "Party Name", .column = "PartyName",
         .width = 50, .tag = "2", .label = "lblPartyName"},
        {.name = "txtPur_Bill_No", .kind = FieldKind::Text, .caption = "Pur.B.No", .column = "Pur_Bill_No",
         .width = 50, .tag = "1", .label = "lblPur_Bill_No", .sameRow = true},
        {.name = "txtAddress", .kind = FieldKind::Display, .caption = "Address", .column = "Address",
         .tag = "2", .label = "lblAddress"},
        {.name = "dtpPur_Bill_Dt", .kind = FieldKind::Date, .caption = "Pur.B.Dt", .column = "Pur_Bill_Dt",
         .tag = "1", .label = "lblPur_Bill_Dt", .sameRow = true},
        {.name = "txtMainAc", .kind = FieldKind::Text, .caption = "Sales A/c", .column = "MainAc", .width = 50,
         .tag = "2", .label = "lblMainAc"},
        {.name = "txtOtherAc", .kind = FieldKind::Text, .caption = "Cash/ Party", .column = "OtherAc", .width = 50,
         .tag = "2", .label = "lblOtherAc", .sameRow = true},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = kColumns},
        {.name = "txtBillAmt", .kind = FieldKind::Display, .caption = "Bill Amount", .column = "billAmt",
         .tag = "1", .label = "lblBillAmt"},
        {.name = "txtRoundUp", .kind = FieldKind::Amount, .caption = "Round Up", .column = "RoundUp", .width = 15,
         .tag = "1", .label = "lblRoundUp", .sameRow = true},
        {.name = "txtFinalAmt", .kind = FieldKind::Display, .caption = "Final Amount", .column = "FinalAmt",
         .tag = "1", .label = "lblFinalAmt", .sameRow = true},
        {.name = "cboM_Type", .kind = FieldKind::Combo},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "&Print"},
    };
    return s;
}

// A new line: its number, read-only, then its item and its figures to the right.
void newCell(QTableWidgetItem* item, int row, int column)
{
    if (column == kNos) {
        item->setText(QString::number(row + 1));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    } else if (column != kItem) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

QString amountText(const QVariant& v)
{
    return v.isNull() ? QString() : numberText(v.toDouble());
}

} // namespace

frmStock::frmStock(Session& session, QWidget* parent, const QString& kind) : QtMasterForm(session, setup(), parent)
{
    // The kinds beside the types, never seen; the supplier's bill is kept
    // as stored but not shown.
    for (const char* name : {"cboM_Type", "txtPur_Bill_No", "lblPur_Bill_No", "dtpPur_Bill_Dt", "lblPur_Bill_Dt"})
        if (QWidget* w = form().widget(QString::fromLatin1(name)))
            w->setVisible(false);
    if (QWidget* address = form().widget(QStringLiteral("txtAddress")))
        address->setFocusPolicy(Qt::NoFocus);

    m_grid = form().get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    ArrangeItemGrid();

    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling)
            cellEdited(item->row(), item->column());
    });
    m_grid->installEventFilter(this);

    auto* types = form().get<QComboBox>(kType);
    connect(types, &QComboBox::currentIndexChanged, this, [this](int index) { typeChosen(index); });
    connect(form().get<QLineEdit>(QStringLiteral("txtRoundUp")), &QLineEdit::textEdited, this,
            [this] { showTotals(false); });
    connect(form().get<QPushButton>(QStringLiteral("cmdPrint")), &QPushButton::clicked, this,
            [this] { guarded(this->session(), screenName(), QStringLiteral("Print"), [this] { printInvoice(); }); });

    if (!kind.isEmpty())
        setTransactionType(kind);
}

frmStock::~frmStock()
{
    screens::disconnectChildren(this);
}

void frmStock::ArrangeItemGrid()
{
    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_grid->setColumnCount(kColumns);
    QStringList headings;
    for (const char* h : kHeadings)
        headings << QString::fromLatin1(h);
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->verticalHeader()->setVisible(false);
    for (int c = 0; c < kColumns; ++c) {
        m_grid->setColumnWidth(c, px(kWidths[c]));
        // Discount, tax and line amount are kept and computed, not shown.
        m_grid->setColumnHidden(c, kWidths[c] == 0);
    }
    m_grid->setMinimumSize(px(9600), px(3600));
    if (session().isGujarati())
        m_grid->setFont(QFont(QStringLiteral("Own"), 12));
    QFont heading(QStringLiteral("Verdana"), 8);
    m_grid->horizontalHeader()->setFont(heading);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    m_grid->horizontalHeader()->setFixedHeight(px(425));
}

void frmStock::setTransactionType(const QString& kind)
{
    if (!m_kind.isEmpty())
        return;  // fixed for the life of the screen
    const QString k = UpperKeyLetters(kind.trimmed());
    if (!isStockBillKind(k))
        throw KoviraError(QStringLiteral("\"%1\" is not a kind of bill.").arg(kind));
    m_kind = k;
    guarded(session(), screenName(), QStringLiteral("Load"), [this] {
        m_grid->setItemDelegate(new QtListCellDelegate(kItem, ItemNames(session().db()), m_grid));
        m_types = LoadSalesTypes(session().db());
        auto* types = form().get<QComboBox>(kType);
        auto* kinds = form().get<QComboBox>(kKinds);
        const QSignalBlocker quiet(types);
        for (const SalesType& t : m_types) {
            types->addItem(t.name);
            kinds->addItem(t.kind);
        }
    });
    // The keys go with the item list's editor, so they follow it.
    m_keys = new QtEntryGrid(m_grid);
    typeAmountsInPlace(session(), m_grid, {kAmt}, this);
    m_keys->setEnterColumns(kItem, kAmt);
    // Enter on an empty item cell ends the lines: on to the round-up.
    m_keys->enterPressed = [this](bool editing) {
        if (editing || m_grid->currentColumn() != kItem
            || !QtEntryGrid::cellText(m_grid, m_grid->currentRow(), kItem).trimmed().isEmpty())
            return false;
        if (QWidget* next = form().widget(QStringLiteral("txtRoundUp")))
            next->setFocus();
        return true;
    };
    m_keys->cleared = [this](int row, int column) { cellEdited(row, column); };
    setQuery(QStringLiteral("SELECT * FROM S_P_Mast WHERE SPType = ? ORDER BY RefNo"), {m_kind});
    load();
}

QString frmStock::accountKind() const
{
    const int i = form().get<QComboBox>(kType)->currentIndex();
    return i >= 0 && i < m_types.size() ? m_types.at(i).kind : QString();
}

void frmStock::typeChosen(int index)
{
    auto* kinds = form().get<QComboBox>(kKinds);
    kinds->setCurrentIndex(index < kinds->count() ? index : -1);
    // The member's account is asked for only for a type that charges one.
    const bool charged = !accountKind().isEmpty();
    for (const char* name : {"txtTrAcNo", "Label3"})
        if (QWidget* w = form().widget(QString::fromLatin1(name)))
            w->setVisible(charged);
}

void frmStock::cellEdited(int row, int column)
{
    if (m_filling || row < 0 || row >= m_grid->rowCount())
        return;
    m_filling = true;
    auto value = [&](int c) { return parseTypedDecimal(QtEntryGrid::cellText(m_grid, row, c)).value_or(0); };
    auto set = [&](int c, double v) { QtEntryGrid::setCellText(m_grid, row, c, numberText(v)); };
    guarded(session(), screenName(), QStringLiteral("Line"), [&] {
        if (column == kItem)
            if (const auto rate = ItemSalesRate(session().db(), QtEntryGrid::cellText(m_grid, row, kItem)))
                set(kRate, *rate);
        // Each figure follows the ones it is computed from.
        if (column >= kItem && column <= kQty)
            set(kAmt, lineAmount(value(kRate), value(kQty)));
        if (column >= kItem && column <= kDiscPer)
            set(kDisc, lineDiscount(value(kAmt), value(kDiscPer)));
        if (column >= kItem && column <= kTaxPer)
            set(kTax, lineTax(value(kAmt), value(kDisc), value(kTaxPer)));
        if (column >= kItem && column <= kTax)
            set(kLine, lineTotal(value(kAmt), value(kDisc), value(kTax)));
    });
    m_filling = false;
    // An empty line always waits below the last item.
    const int last = m_grid->rowCount() - 1;
    if (!QtEntryGrid::cellText(m_grid, last, kItem).trimmed().isEmpty())
        QtEntryGrid::appendLine(m_grid, newCell);
    if (column != kMrp)
        showTotals(true);
    changeStatus();
}

void frmStock::showTotals(bool resetRoundUp)
{
    double bill = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (!QtEntryGrid::cellText(m_grid, r, kItem).trimmed().isEmpty())
            bill = roundPaise(bill + parseTypedAmount(QtEntryGrid::cellText(m_grid, r, kLine)).value_or(0));
    form().setText(QStringLiteral("txtBillAmt"), numberText(bill));
    if (resetRoundUp)
        form().setText(QStringLiteral("txtRoundUp"), numberText(defaultRoundUp(bill)));
    const auto roundUp = parseTypedAmount(form().text(QStringLiteral("txtRoundUp")));
    form().setText(QStringLiteral("txtFinalAmt"), roundUp ? numberText(roundPaise(bill - *roundUp)) : QString());
}

void frmStock::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    auto* types = form().get<QComboBox>(kType);
    types->setCurrentIndex(FindListName(types, row.value(QStringLiteral("CashDebit")).toString()));
    typeChosen(types->currentIndex());
    for (const char* column : {"billAmt", "RoundUp", "FinalAmt"}) {
        const QString c = QString::fromLatin1(column);
        const QString field = c == QLatin1String("billAmt") ? QStringLiteral("txtBillAmt") : QStringLiteral("txt") + c;
        form().setText(field, amountText(row.value(c)));
    }
    const qint64 refNo = row.value(QStringLiteral("RefNo")).toLongLong();
    const QList<StockLine> lines = StockBillLines(session().db(), m_kind, refNo);
    QtEntryGrid::setLines(m_grid, int(lines.size()) + 1, newCell);
    m_filling = true;
    for (int r = 0; r < lines.size(); ++r) {
        const StockLine& l = lines.at(r);
        QtEntryGrid::setCellText(m_grid, r, kItem, l.item);
        const double figures[] = {l.rate, l.qty, l.amount, l.discPer, l.discount, l.taxPer, l.tax, l.itemAmount, l.mrp};
        for (int c = kRate; c <= kMrp; ++c)
            QtEntryGrid::setCellText(m_grid, r, c, numberText(figures[c - kRate]));
    }
    m_filling = false;
}

void frmStock::clearFields()
{
    QtMasterForm::clearFields();
    auto* types = form().get<QComboBox>(kType);
    types->setCurrentIndex(types->count() > 0 ? 0 : -1);
    typeChosen(types->currentIndex());
    form().setText(kDate, session().workingDay().toString(kDateFormat));
    form().setText(QStringLiteral("txtMainAc"), session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("MainAc")));
    form().setText(QStringLiteral("txtOtherAc"), session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("cash")));
    QtEntryGrid::setLines(m_grid, 1, newCell);
}

void frmStock::afterAdd()
{
    proposeNumber(true);
}

void frmStock::proposeNumber(bool always)
{
    if (!addMode())
        return;
    const QString shown = form().text(kRefNo).trimmed();
    if (!always && !shown.isEmpty() && shown != QString::number(m_proposed))
        return;  // a number the clerk typed stays
    guarded(session(), screenName(), QStringLiteral("Ref. No"), [this] {
        m_proposed = NumberSeries::propose(session().db(), stockBillSeries(m_kind));
        form().setText(kRefNo, QString::number(m_proposed));
    });
}

QList<StockLine> frmStock::typedLines()
{
    auto refuse = [this](int row, int column, const QString& text) {
        m_grid->setCurrentCell(row, column);
        refuseWithNotice(session(), kTitle, text);
    };
    QList<StockLine> lines;
    int emptyRow = -1;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        bool typed = false;
        for (int c = kItem; c <= kMrp; ++c)
            typed = typed || !QtEntryGrid::cellText(m_grid, r, c).trimmed().isEmpty();
        if (!typed) {
            if (emptyRow < 0)
                emptyRow = r;
            continue;
        }
        const QString item = QtEntryGrid::cellText(m_grid, r, kItem).trimmed();
        if (item.isEmpty())
            refuse(r, kItem, QStringLiteral("Line %1 has figures but no item: choose its item, or empty the line.")
                                 .arg(r + 1));
        if (emptyRow >= 0)
            refuse(r, kItem, QStringLiteral("Line %1 stands below the empty line %2, and the bill ends at an empty "
                                            "line: fill line %2 or move the lines below it up.")
                                 .arg(r + 1)
                                 .arg(emptyRow + 1));
        if (!ItemExists(session().db(), item))
            refuse(r, kItem, QStringLiteral("Line %1: \"%2\" is not an item of the item master.").arg(r + 1).arg(item));
        double figures[kColumns] = {};
        for (int c = kRate; c <= kMrp; ++c) {
            const QString text = QtEntryGrid::cellText(m_grid, r, c);
            const auto v = parseTypedDecimal(text);
            if (!v)
                refuse(r, c, QStringLiteral("Line %1, %2: \"%3\" is not a number. Type digits with at most one "
                                            "decimal point, without commas or letters.")
                                 .arg(r + 1)
                                 .arg(QString::fromLatin1(kHeadings[c]), text));
            figures[c] = *v;
        }
        StockLine l;
        l.item = item;
        l.rate = figures[kRate];
        l.qty = figures[kQty];
        l.amount = roundPaise(figures[kAmt]);
        l.discPer = figures[kDiscPer];
        l.discount = roundPaise(figures[kDisc]);
        l.taxPer = figures[kTaxPer];
        l.tax = roundPaise(figures[kTax]);
        l.itemAmount = roundPaise(figures[kLine]);
        l.mrp = figures[kMrp];
        lines.append(l);
    }
    return lines;
}

void frmStock::fillRecord(QSqlRecord& row)
{
    QtMasterForm::fillRecord(row);
    m_lines = typedLines();
    double bill = 0;
    for (const StockLine& l : m_lines)
        bill = roundPaise(bill + l.itemAmount);
    const double roundUp = roundPaise(row.value(QStringLiteral("RoundUp")).toDouble());
    const double finalAmt = roundPaise(bill - roundUp);
    form().setText(QStringLiteral("txtBillAmt"), numberText(bill));
    form().setText(QStringLiteral("txtFinalAmt"), numberText(finalAmt));

    const QString kind = accountKind();
    row.setValue(QStringLiteral("SPType"), m_kind);
    row.setValue(QStringLiteral("CashDebit"), form().text(kType));
    row.setValue(QStringLiteral("TrAcNo"), kind.isEmpty() ? QStringLiteral("") : form().text(kAccount).trimmed());
    row.setValue(QStringLiteral("billAmt"), bill);
    row.setValue(QStringLiteral("RoundUp"), roundUp);
    row.setValue(QStringLiteral("FinalAmt"), finalAmt);
    for (const char* column : {"PartyName", "MainAc", "OtherAc", "Pur_Bill_No"})
        if (row.value(QString::fromLatin1(column)).isNull())
            row.setValue(QString::fromLatin1(column), QStringLiteral(""));

    m_posting = StockPosting{};
    m_posting.kind = m_kind;
    m_posting.refNo = row.value(QStringLiteral("RefNo")).toLongLong();
    m_posting.date = storedDate(row.value(QStringLiteral("RefDate")));
    m_posting.typeName = form().text(kType);
    m_posting.accountKind = kind;
    m_posting.trAcNo = row.value(QStringLiteral("TrAcNo")).toString();
    m_posting.mainAc = row.value(QStringLiteral("MainAc")).toString();
    m_posting.otherAc = row.value(QStringLiteral("OtherAc")).toString();
    m_posting.finalAmt = finalAmt;
}

void frmStock::checkRow(const QSqlRecord& stored, const QSqlRecord&, bool adding)
{
    CheckStockPosting(session(), m_posting);
    const qint64 refNo = m_posting.refNo;
    const bool typedAnother = adding ? refNo != m_proposed : refNo != stored.value(QStringLiteral("RefNo")).toLongLong();
    if (typedAnother && stockBillExists(session().db(), m_kind, refNo)) {
        ShowMessage(session(), 7, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("bill number in use"));
    }
}

QSqlRecord frmStock::writeNew(const QSqlRecord& row)
{
    Database& db = session().db();
    const NumberSeriesDef series = stockBillSeries(m_kind);
    qint64 refNo = m_posting.refNo;
    // The number proposed is taken now: another desk may have taken it since.
    if (refNo == m_proposed) {
        refNo = takeProposedNumber(session(), series, refNo);
    } else if (!NumberSeries::claim(db, series, refNo)) {
        ShowMessage(session(), 7, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("bill number in use"));
    }
    m_posting.refNo = refNo;
    QSqlRecord r = row;
    r.setValue(QStringLiteral("RefNo"), refNo);
    return rows().insertRow(r);
}

void frmStock::writeChanged(const QSqlRecord& stored, const QSqlRecord& row)
{
    if (m_posting.refNo != stored.value(QStringLiteral("RefNo")).toLongLong()
        && !NumberSeries::claim(session().db(), stockBillSeries(m_kind), m_posting.refNo)) {
        ShowMessage(session(), 7, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("bill number in use"));
    }
    QtMasterForm::writeChanged(stored, row);
}

void frmStock::afterWrite(const QSqlRecord& stored, const QSqlRecord&, bool added)
{
    WriteStockBillDetail(session(), m_posting, m_lines, added ? 0 : stored.value(QStringLiteral("RefNo")).toLongLong());
}

void frmStock::removeRow(const QSqlRecord& stored)
{
    RemoveStockBillDetail(session().db(), m_kind, stored.value(QStringLiteral("RefNo")).toLongLong());
    QtMasterForm::removeRow(stored);
}

bool frmStock::beforeButton(const QString& word)
{
    if (word == QLatin1String("Update"))
        return recordDayOpen(parseTypedDate(form().text(kDate)).value_or(QDate()), word);
    if (word == QLatin1String("Remove"))
        return recordDayOpen(storedDate(rows().current().value(QStringLiteral("RefDate"))), word);
    return true;
}

bool frmStock::validateField(const QString& name)
{
    if (name == kAccount) {
        return paddedNumberCheck(kAccount, 6, QStringLiteral("Account No"), true, [this](const QString& number) {
            const QString holder = GetAccountName(session(), number, accountKind());
            if (!holder.isEmpty())
                form().setText(QStringLiteral("txtPartyName"), holder);
            return true;
        });
    }
    if (name != kRefNo || form().isLocked(kRefNo))
        return true;
    const QString typed = form().text(kRefNo).trimmed();
    if (typed.isEmpty())
        return !addMode();
    const auto number = parseTypedInteger(typed);
    if (!number || *number <= 0)
        return false;
    if (!addMode() && rows().onRow() && rows().current().value(QStringLiteral("RefNo")).toLongLong() == *number)
        return true;
    bool fine = true;
    guarded(session(), screenName(), QStringLiteral("Sno Validate"), [&] {
        if (!stockBillExists(session().db(), m_kind, *number))
            return;
        // A stored bill's number: that bill is shown for changes.
        ShowMessage(session(), 7, MsgOk, QString(), MsgEx2);
        if (!findAndShow(QStringLiteral("RefNo"), *number)) {
            fine = false;
            return;
        }
        setAddMode(false);
        lockControls(false);
    });
    return fine;
}

bool frmStock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == form().widget(kRefNo))
        proposeNumber(false);
    if (watched == m_grid && event->type() == QEvent::FocusIn && m_grid->currentRow() < 0 && m_grid->rowCount() > 0)
        m_grid->setCurrentCell(0, kItem);
    return QtMasterForm::eventFilter(watched, event);
}

void frmStock::printInvoice()
{
    Invoice invoice;
    invoice.refNo = form().text(kRefNo);
    invoice.refDate = parseTypedDate(form().text(kDate)).value_or(QDate());
    invoice.party = form().text(QStringLiteral("txtPartyName"));
    invoice.total = form().text(QStringLiteral("txtFinalAmt"));
    invoice.gujarati = session().isGujarati();
    const double total = parseTypedAmount(invoice.total).value_or(0);
    invoice.words = AmountInWords(total, QStringLiteral("#a."), session().Language);
    // The lines down to the first row without an item.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QString item = QtEntryGrid::cellText(m_grid, r, kItem);
        if (item.trimmed().isEmpty())
            break;
        auto value = [&](int c) { return parseTypedDecimal(QtEntryGrid::cellText(m_grid, r, c)).value_or(0); };
        invoice.lines.append({item, value(kRate), value(kQty), value(kLine)});
    }
    session().dlg().previewReport(buildInvoice(invoice));
}

QWidget* openfrmStock(Session& session, QWidget* parent)
{
    return new frmStock(session, parent);
}

} // namespace kovira
