#include "books/frmBankSlipEntry.h"

#include "forms/QtEntryGrid.h"
#include "forms/QtFormControls.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "platform/db/StoredDate.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmBankSlipEntry");
constexpr int kColumns = 6;
constexpr int kBankName = 0, kAmount = 3;
// Room for the lines of a slip shown without any.
constexpr int kBlankLines = 99;

int px(int twips)
{
    return twips / 15;
}

QtMasterForm::Setup slipSetup()
{
    QtMasterForm::Setup s;
    s.screenName = kScreen;
    s.caption = QStringLiteral("Bank Slip Entry");
    s.table = QStringLiteral("BankSlipMast");
    s.keyColumns = {QStringLiteral("SlipNo")};
    s.query = QStringLiteral("SELECT * FROM BankSlipMast ORDER BY SlipNo");
    s.keyField = QStringLiteral("txtSlipNo");
    // Only a new slip is saved: typing into a shown one makes nothing savable.
    s.changeStatus = false;
    s.afterUpdate = QtMasterForm::AfterUpdate::ShowLastRow;
    s.controls = {
        {.name = "txtSlipNo", .kind = FieldKind::Number, .caption = "Slip No", .column = "SlipNo", .width = 10,
         .tag = "1", .label = "lblSlipNo"},
        {.name = "dtpSlipDate", .kind = FieldKind::Date, .caption = "Date", .column = "SlipDate", .tag = "1",
         .label = "lblDate", .sameRow = true},
        {.name = "Label1", .kind = FieldKind::Label, .caption = "Total Amount", .tag = "1", .sameRow = true},
        {.name = "Label2", .kind = FieldKind::Label, .caption = "Total Amount", .sameRow = true},
        {.name = "cboBankName", .kind = FieldKind::Combo, .caption = "Bank Name", .column = "BankName", .tag = "2",
         .label = "lblFrmBank"},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = kColumns},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
    };
    return s;
}

} // namespace

frmBankSlipEntry::frmBankSlipEntry(Session& session, QWidget* parent) : QtMasterForm(session, slipSetup(), parent)
{
    m_grid = form().get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_grid->setFont(QFont(QStringLiteral("Verdana"), 9));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Bank Name"), QStringLiteral("Branch Name"),
                                       QStringLiteral("Chque No"), QStringLiteral("Amount"),
                                       QStringLiteral("Party Name"), QStringLiteral("Description")});
    const int widths[kColumns] = {2430, 1890, 1305, 1230, 3495, 1650};
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnWidth(c, px(widths[c]));
    m_grid->setMinimumSize(px(12375), px(6030));
    m_keys = new QtEntryGrid(m_grid);
    // A cheque's amount takes no sign.
    typeAmountsInPlace(session, m_grid, {kAmount}, this, TypedSign::NoSign);
    m_keys->cleared = [this](int, int) { showTotal(); };
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling)
            lineEdited(item->row());
    });

    auto* label2 = form().get<QLabel>(QStringLiteral("Label2"));
    QFont red(QStringLiteral("Verdana"), 11);
    red.setBold(true);
    label2->setFont(red);
    label2->setStyleSheet(QStringLiteral("color: red;"));

    auto* banks = form().get<QComboBox>(QStringLiteral("cboBankName"));
    SayWhereListIsFilled(banks, MasterList::BankHeads);
    // A slip shows its bank even when the head is no longer a bank.
    banks->setEditable(true);
    guarded(session, kScreen, QStringLiteral("Load"), [&] { banks->addItems(BankSlipBanks(session.db())); });
    connect(form().get<QPushButton>(QStringLiteral("cmdPrint")), &QPushButton::clicked, this,
            &frmBankSlipEntry::printStatement);

    load();
}

void frmBankSlipEntry::prepareRows(int count)
{
    m_filling = true;
    m_grid->clearContents();
    m_grid->setRowCount(count);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem();
            if (c == kAmount)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    m_filling = false;
}

void frmBankSlipEntry::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    const qint64 slipNo = qint64(row.value(QStringLiteral("SlipNo")).toDouble());
    const QList<BankSlipLine> lines = BankSlipLines(session().db(), slipNo);
    prepareRows(lines.isEmpty() ? kBlankLines : int(lines.size()) + 1);
    m_filling = true;
    for (int r = 0; r < lines.size(); ++r) {
        const BankSlipLine& l = lines.at(r);
        const QString cells[kColumns] = {l.bankName, l.branchName, l.chqNo, numberText(l.chqAmt), l.partyName,
                                         l.detail};
        for (int c = 0; c < kColumns; ++c)
            QtEntryGrid::setCellText(m_grid, r, c, cells[c]);
    }
    m_filling = false;
    // What a stored slip holds is shown, not typed over.
    m_keys->setEditable(false);
    showTotal();
}

void frmBankSlipEntry::clearFields()
{
    QtMasterForm::clearFields();
    form().setText(QStringLiteral("dtpSlipDate"), session().workingDay().toString(QStringLiteral("dd/MM/yyyy")));
    auto* banks = form().get<QComboBox>(QStringLiteral("cboBankName"));
    banks->setCurrentIndex(banks->count() > 0 ? 0 : -1);
    prepareRows(1);
    m_keys->setEditable(addMode());
    showTotal();
}

void frmBankSlipEntry::afterAdd()
{
    m_keys->setEditable(true);
}

void frmBankSlipEntry::afterSaved(bool)
{
    m_keys->setEditable(false);
}

void frmBankSlipEntry::showTotal()
{
    // Every line's amount, kept or not; a text that is no amount counts nothing.
    double total = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const auto amount = parseTypedAmount(QtEntryGrid::cellText(m_grid, r, kAmount));
        if (amount)
            total = roundPaise(total + *amount);
    }
    form().setText(QStringLiteral("Label2"), numberText(total));
}

void frmBankSlipEntry::lineEdited(int row)
{
    const int last = m_grid->rowCount() - 1;
    if (row == last && !QtEntryGrid::cellText(m_grid, last, kBankName).isEmpty()) {
        m_filling = true;
        m_grid->setRowCount(last + 2);
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem();
            if (c == kAmount)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(last + 1, c, item);
        }
        m_filling = false;
    }
    showTotal();
}

BankSlip frmBankSlipEntry::typedSlip(const QSqlRecord& row)
{
    BankSlip slip;
    slip.slipNo = qint64(row.value(QStringLiteral("SlipNo")).toDouble());
    slip.slipDate = storedDate(row.value(QStringLiteral("SlipDate")));
    slip.bankName = row.value(QStringLiteral("BankName")).toString();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        BankSlipLine line;
        line.srNo = r + 1;
        line.bankName = QtEntryGrid::cellText(m_grid, r, 0);
        line.branchName = QtEntryGrid::cellText(m_grid, r, 1);
        line.chqNo = QtEntryGrid::cellText(m_grid, r, 2);
        line.partyName = QtEntryGrid::cellText(m_grid, r, 4);
        line.detail = QtEntryGrid::cellText(m_grid, r, 5);
        if (!bankSlipLineKept(line))
            continue;
        line.chqAmt = typedLineAmount(session(), m_grid, r, kAmount, QStringLiteral("Amount"), windowTitle());
        slip.lines.append(line);
    }
    return slip;
}

void frmBankSlipEntry::checkRow(const QSqlRecord&, const QSqlRecord& row, bool)
{
    CheckBankSlip(session(), typedSlip(row));
}

QSqlRecord frmBankSlipEntry::writeNew(const QSqlRecord& row)
{
    const BankSlip slip = typedSlip(row);
    SaveBankSlip(session(), slip);
    const QList<QSqlRecord> saved = session().db().records(
        QStringLiteral("SELECT * FROM BankSlipMast WHERE SlipNo = ?"), {double(slip.slipNo)});
    if (saved.isEmpty())
        throw KoviraError(QStringLiteral("The slip just written cannot be read back; nothing was saved."));
    return saved.front();
}

void frmBankSlipEntry::removeRow(const QSqlRecord& stored)
{
    RemoveBankSlip(session(), qint64(stored.value(QStringLiteral("SlipNo")).toDouble()));
}

bool frmBankSlipEntry::beforeButton(const QString& word)
{
    // A stored slip is not changed on this screen.
    return word != QLatin1String("Update") || addMode();
}

void frmBankSlipEntry::printStatement()
{
    guarded(session(), screenName(), QStringLiteral("Print"), [&] {
        const QString typed = form().text(QStringLiteral("txtSlipNo"));
        const auto slipNo = parseTypedInteger(typed);
        std::optional<ReportDocument> statement;
        if (slipNo && *slipNo > 0)
            statement = BankSlipStatement(session(), *slipNo);
        if (!statement) {
            Notice(session(), windowTitle(),
                   QStringLiteral("There is no saved slip numbered \"%1\". Save the slip before printing its "
                                  "statement.")
                       .arg(typed.trimmed()));
            return;
        }
        session().dlg().previewReport(*statement);
    });
}

QWidget* openfrmBankSlipEntry(Session& session, QWidget* parent)
{
    return new frmBankSlipEntry(session, parent);
}

} // namespace kovira
