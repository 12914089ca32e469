#include "closing/frmDailyMonthlyClose.h"
#include "core/StringHelpers.h"
#include "ledger/PostingChecks.h"
#include "interest/frmProductCalculator.h"

#include "books/ScrollRegister.h"
#include "deposits/DailyAccountMonth.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormControls.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "printing/VoucherPrinters.h"
#include "printing/VoucherRecord.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDailyMonthlyClose");
const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kPipg = QStringLiteral("PIPG");

// The summary grid's rows.
enum GridRow {
    OpeningProduct = 1,
    RecentProduct = 2,
    TotalProductRow = 3,
    OpeningDeposit = 5,
    RecentDeposit = 6,
    RecentWithdrawal = 7,
    TotalDeposit = 8,
    InterestRow = 9,
    CommissionRow = 10,
    StationeryRow = 11,
    DepositPayable = 12,
    LoanRow = 13,
    LoanInterestRow = 14,
    TotalPayable = 15,
};

const char* const kCaptions[16] = {"",
                                   "Opening Product",
                                   "Recent Product",
                                   "Total Product",
                                   "",
                                   "Opening Deposit",
                                   "Recent Deposit",
                                   "Recent Withdrawal",
                                   "Total Deposit",
                                   "Interest (+)",
                                   "Commission (-)",
                                   "Stationery Charges (-)",
                                   "Deposit Payable",
                                   "Loan On Deposit (-)",
                                   "Interest On Loan (-)",
                                   "Total Amount Payable"};

// The fields validated when the focus leaves them.
const char* const kValidated[] = {"dtpCl_Dt", "txtROI", "txtClBalTrAcNo", "txtChq_No", "txtDr_Ac"};
// The fields with a lookup on Ctrl+Space or Page Down.
const char* const kLookups[] = {"txtDr_Ac", "txtCr_Ac", "txtIntAc", "txtStAc", "txtCommAc", "txtNarration"};

QList<ControlSpec> controls()
{
    return {
        // The account being closed and its holder, at the head of the screen.
        {.name = "txtClAcNo", .kind = FieldKind::Display, .caption = "A/c No", .width = 6, .tag = "1",
         .label = "lblClAcNo"},
        {.name = "txtClAcName", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
        {.name = "dtpCl_Dt", .kind = FieldKind::Date, .caption = "Closing Date", .tag = "1", .label = "lblCl_Dt"},
        {.name = "txtRec_No", .kind = FieldKind::Text, .caption = "Voucher No", .width = 10, .tag = "1",
         .label = "lblRec_No", .sameRow = true, .alignRight = true},
        {.name = "dtpMatu_Date", .kind = FieldKind::Date, .caption = "Matu. Date", .tag = "1", .label = "lblMatu_Date"},
        {.name = "txtScrollNo", .kind = FieldKind::Text, .caption = "Scroll No", .width = 10, .tag = "1",
         .label = "lblScrollNo", .sameRow = true, .alignRight = true},
        {.name = "txtROI", .kind = FieldKind::Text, .caption = "ROI %", .width = 10, .tag = "1", .label = "lblROI",
         .alignRight = true},
        {.name = "txtCommission", .kind = FieldKind::Text, .caption = "Commission %", .width = 10, .tag = "1",
         .label = "lblCommission", .sameRow = true, .alignRight = true},
        {.name = "txtStationeryCharges", .kind = FieldKind::Text, .caption = "Stationery Charges", .width = 10,
         .tag = "1", .label = "lblStationeryCharges", .alignRight = true},
        {.name = "Combo3", .kind = FieldKind::Combo, .caption = "Bal.Transfer to", .label = "lblCombo3"},
        {.name = "txtClBalTrAcNo", .kind = FieldKind::Text, .caption = "Trans. A/c No.", .width = 10, .tag = "1",
         .label = "Label13", .sameRow = true},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 10, .tag = "1",
         .label = "lblChq_No"},
        {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "CR A/c", .width = 50, .tag = "2",
         .label = "lblCashBkAc"},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 150, .tag = "2",
         .label = "lblNarration"},
        {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .width = 50, .tag = "2", .label = "lblDr_Ac"},
        {.name = "txtIntAc", .kind = FieldKind::Text, .caption = "Interest A/c", .width = 50, .tag = "2",
         .label = "lblIntAc"},
        {.name = "txtCommAc", .kind = FieldKind::Text, .caption = "Commission A/c", .width = 50, .tag = "2",
         .label = "lblCommAc"},
        {.name = "txtStAc", .kind = FieldKind::Text, .caption = "Stationery A/c", .width = 50, .tag = "2",
         .label = "lblStAc"},
        {.name = "txtBookBalance", .kind = FieldKind::Display, .caption = "Book Balance", .tag = "1",
         .label = "lblBookBalance"},
        {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3},
        {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
        {.name = "Label2", .kind = FieldKind::Label, .caption = "Old Method", .in = "Frame1"},
        {.name = "Label3", .kind = FieldKind::Label, .in = "Frame1"},
        {.name = "Label4", .kind = FieldKind::Label, .caption = "New Method", .in = "Frame1"},
        {.name = "Label5", .kind = FieldKind::Label, .in = "Frame1"},
        {.name = "Label7", .kind = FieldKind::Label, .caption = "Differance", .in = "Frame1"},
        {.name = "Label6", .kind = FieldKind::Label, .in = "Frame1"},
        {.name = "dtpMatu_Date1", .kind = FieldKind::Date, .tag = "1"},
        {.name = "dtpLastIntDate", .kind = FieldKind::Date, .tag = "1"},
        {.name = "txtLoanNo", .kind = FieldKind::Display, .tag = "1"},
        {.name = "txtLoanCode", .kind = FieldKind::Display, .tag = "1"},
        {.name = "cmdUpdate", .kind = FieldKind::Button, .caption = "&Update"},
        {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "&Cancel"},
        {.name = "cmdRecentPosting", .kind = FieldKind::Button, .caption = "&P Recent Posting"},
        {.name = "cmdCheckBookBalance", .kind = FieldKind::Button, .caption = "Check Book Balance"},
    };
}

PassbookCheckScreen& passbookRef()
{
    static PassbookCheckScreen screen;
    return screen;
}

} // namespace

void setPassbookCheckScreen(PassbookCheckScreen screen)
{
    passbookRef() = std::move(screen);
}

frmDailyMonthlyClose::frmDailyMonthlyClose(Session& session, const DepositClosingOpen& open, QWidget* parent)
    : QWidget(parent), m_session(session), m_open(open)
{
    m_open.ClType = UpperKeyLetters(m_open.ClType.trimmed());
    m_open.AccountNo = m_open.AccountNo.trimmed();
    m_open.AgentNo = m_open.AgentNo.trimmed();
    setObjectName(kScreen);
    setProperty("ClType", m_open.ClType);
    setProperty("AccountNo", m_open.AccountNo);
    setProperty("AgentNo", m_open.AgentNo);
    const ClosingKindDef* kind = closingKind(m_open.ClType);
    setWindowTitle(kind ? kind->caption : QStringLiteral("Deposit Closing"));

    auto* layout = new QVBoxLayout(this);
    m_form = std::make_unique<QtForm>(session, this, controls());
    layout->addWidget(m_form->widget());
    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    placeSummaryBesideTheHeads();

    for (const char* name : {"Frame1", "dtpMatu_Date1", "dtpLastIntDate", "txtLoanNo", "txtLoanCode", "txtBookBalance",
                             "lblBookBalance", "cmdRecentPosting"})
        if (QWidget* w = m_form->widget(QString::fromLatin1(name)); w)
            w->setVisible(false);
        else if (auto* l = findChild<QWidget*>(QString::fromLatin1(name)))
            l->setVisible(false);
    for (const char* name : {"txtRec_No", "txtROI", "txtCommission", "txtStationeryCharges", "txtChq_No"})
        m_form->get<QLineEdit>(QString::fromLatin1(name))->setMaxLength(10);
    // The account shown is not a field to pass through.
    for (const char* name : {"txtClAcNo", "txtClAcName"})
        m_form->widget(QString::fromLatin1(name))->setFocusPolicy(Qt::NoFocus);
    m_form->get<QComboBox>(QStringLiteral("Combo3"))->addItems(ClosingTransferTexts());

    const auto onClick = [this](const char* name, void (frmDailyMonthlyClose::*handler)()) {
        connect(m_form->get<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    onClick("cmdUpdate", &frmDailyMonthlyClose::cmdUpdate);
    onClick("cmdCancel", &frmDailyMonthlyClose::cmdCancel);
    onClick("cmdRecentPosting", &frmDailyMonthlyClose::cmdRecentPosting);
    onClick("cmdCheckBookBalance", &frmDailyMonthlyClose::cmdCheckBookBalance);
    m_form->widget(QStringLiteral("cmdCancel"))->setFocusPolicy(Qt::NoFocus);
    connect(m_form->get<QComboBox>(QStringLiteral("Combo3")), &QComboBox::currentIndexChanged, this,
            [this] { transferChosen(); });
    connect(m_form->get<QLineEdit>(QStringLiteral("txtCommission")), &QLineEdit::textChanged, this, [this] {
        guarded(m_session, kScreen, QStringLiteral("Commission"), [&] { commissionChanged(); });
    });
    connect(m_form->get<QLineEdit>(QStringLiteral("txtStationeryCharges")), &QLineEdit::textChanged, this, [this] {
        guarded(m_session, kScreen, QStringLiteral("Stationery"), [&] { stationeryChanged(); });
    });
    for (const QString& name : m_form->entryFields())
        if (QWidget* w = m_form->widget(name))
            w->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    for (const char* name : {"Label3", "Label5"})
        findChild<QLabel*>(QString::fromLatin1(name))->installEventFilter(this);
    onEscape(this, [this] { cmdCancel(); });

    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] {
        if (!kind)
            refuseWithNotice(session, QStringLiteral("Deposit Closing"),
                             QStringLiteral("\"%1\" is not a kind of account that closes here.").arg(m_open.ClType));
        const QString& t = m_open.ClType;
        m_form->setText(QStringLiteral("txtDr_Ac"), policy(kind->headKey));
        m_form->setText(QStringLiteral("txtIntAc"), policy(QStringLiteral("Inte_Posting")));
        m_form->setText(QStringLiteral("txtCommAc"), policy(QStringLiteral("Comm_Posting")));
        m_form->setText(QStringLiteral("txtStAc"), policy(QStringLiteral("Stat_Posting")));
        // A last collection belongs to a daily deposit's collection ledger
        // only: another kind's number would land on a daily account's rows.
        if (t == kPipg && policy(QStringLiteral("AutoPost"), QStringLiteral("N")) == QLatin1String("N"))
            m_form->widget(QStringLiteral("cmdRecentPosting"))->setVisible(true);
        const QString hawala = policy(QStringLiteral("AutoAgentHawala"));
        if (hawala.isEmpty())
            session.PolicyIni.WriteValue(t, QStringLiteral("AutoAgentHawala"), QStringLiteral("N"));
        if (hawala == QLatin1String("Y"))
            for (const char* name : {"txtBookBalance", "lblBookBalance"})
                if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
                    w->setVisible(true);
        // Only a daily deposit's amount payable can go into another account.
        m_form->widget(QStringLiteral("Combo3"))->setEnabled(t == kPipg);
        const bool fixed = policy(QStringLiteral("FixPolicy"), QStringLiteral("Y")) == QLatin1String("Y");
        for (const char* name : {"txtROI", "txtCommission", "txtStationeryCharges"})
            m_form->widget(QString::fromLatin1(name))->setEnabled(!fixed);
    });
    ApplyLanguage(session, *this);
    if (auto* combo = m_form->get<QComboBox>(QStringLiteral("Combo3")))
        combo->setFont(QFont(QStringLiteral("Verdana"), 10));
    m_form->get<QComboBox>(QStringLiteral("Combo3"))->setCurrentIndex(0);
    transferChosen();
    m_form->proposeWorkingDate({QStringLiteral("dtpCl_Dt")});
    if (m_open.matuDate.isValid())
        m_form->setText(QStringLiteral("dtpMatu_Date"), m_open.matuDate.toString(kDate));
    if (m_open.matuDate1.isValid())
        m_form->setText(QStringLiteral("dtpMatu_Date1"), m_open.matuDate1.toString(kDate));
    BuildSummaryGrid();
    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] {
        if (!kind)
            return;
        m_form->setText(QStringLiteral("txtCr_Ac"), FirstHeadOfType(session, QStringLiteral("CASH")));
        LoadAccount();
        m_proposedVoucherNo = NumberSeries::propose(session.db(), voucherSeries(session, kind->rptMod));
        m_form->setText(QStringLiteral("txtRec_No"), QString::number(m_proposedVoucherNo));
    });
    m_form->widget(QStringLiteral("dtpCl_Dt"))->setFocus();
}

frmDailyMonthlyClose::~frmDailyMonthlyClose()
{
    for (const QString& name : m_form->entryFields())
        if (QWidget* w = m_form->widget(name))
            w->removeEventFilter(this);
    m_grid->removeEventFilter(this);
    m_grid->viewport()->removeEventFilter(this);
}

QString frmDailyMonthlyClose::policy(const QString& key, const QString& def) const
{
    return m_session.PolicyIni.GetValue(m_open.ClType, key, def);
}

QDate frmDailyMonthlyClose::closingDate() const
{
    return parseTypedDate(m_form->text(QStringLiteral("dtpCl_Dt"))).value_or(QDate());
}

double frmDailyMonthlyClose::row(int r, int column) const
{
    return leadingNumber(rowText(r, column));
}

QString frmDailyMonthlyClose::rowText(int r, int column) const
{
    const QTableWidgetItem* item = m_grid->item(r, column);
    return item ? item->text() : QString();
}

void frmDailyMonthlyClose::setRow(int r, double value, int column)
{
    m_grid->item(r, column)->setText(numberText(value));
}

// The summary stands on the right of the heads' rows, from the cheque number
// down, where the two columns of the rows above end: under the fields it
// made the screen taller than a 1024x768 display. Tab still reaches it after
// the last head, as the clerk reads the screen (down the fields, then the
// column on their right).
void frmDailyMonthlyClose::placeSummaryBesideTheHeads()
{
    QGridLayout* body = m_form->body();
    const auto rowOf = [body](QWidget* w) {
        int row = -1, column = 0, rows = 0, columns = 0;
        if (const int at = body->indexOf(w); at >= 0)
            body->getItemPosition(at, &row, &column, &rows, &columns);
        return row;
    };
    int gridRow = -1;
    for (int i = 0; i < body->count() && gridRow < 0; ++i)
        if (QLayout* strip = body->itemAt(i)->layout(); strip && strip->indexOf(m_grid) >= 0) {
            int column = 0, rows = 0, columns = 0;
            body->getItemPosition(i, &gridRow, &column, &rows, &columns);
            strip->removeWidget(m_grid);
        }
    const int from = rowOf(m_form->widget(QStringLiteral("txtChq_No")));
    if (gridRow < 0 || from < 0 || from >= gridRow)
        return;
    // The grid's own row, left empty, takes the height the summary needs
    // beyond the heads' rows and any the window grows by.
    body->addWidget(m_grid, from, 2, gridRow - from + 1, 2, Qt::AlignLeft | Qt::AlignTop);
    m_form->setTabOrder({QStringLiteral("txtStAc"), QStringLiteral("MSFlexGrid1")});
}

void frmDailyMonthlyClose::BuildSummaryGrid()
{
    m_grid->setRowCount(16);
    m_grid->setColumnCount(3);
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    const int twip = 15;  // 1/15 of a pixel at the usual 96 dots an inch
    m_grid->setColumnWidth(0, 2050 / twip);
    m_grid->setColumnWidth(1, 1150 / twip);
    m_grid->setColumnHidden(2, true);
    for (int r = 0; r < 16; ++r) {
        m_grid->setRowHeight(r, 325 / twip);
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? QString::fromLatin1(kCaptions[r]) : QString());
            if (c == 0)
                item->setFont(QFont(QStringLiteral("Verdana"), 8));
            else
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const bool blue = r == TotalProductRow || r == TotalDeposit;
            const bool red = r == DepositPayable || r == TotalPayable;
            if (blue || red) {
                item->setForeground(blue ? Qt::blue : Qt::red);
                item->setBackground(palette().button());
            }
            if (r == TotalPayable) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            m_grid->setItem(r, c, item);
        }
    }
    // The heading row stays empty: it is not shown. The grid shows every
    // row without scrolling.
    m_grid->setRowHidden(0, true);
    // The captions are never cut (the bold total needs more than the
    // design's width).
    int widest = 0;
    for (int r = 1; r < 16; ++r) {
        const QTableWidgetItem* item = m_grid->item(r, 0);
        widest = qMax(widest, QFontMetrics(item->font()).horizontalAdvance(item->text()));
    }
    m_grid->setColumnWidth(0, qMax(m_grid->columnWidth(0), widest + 12));
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * m_grid->frameWidth();
    m_grid->setFixedHeight(15 * (325 / twip) + frame);
    m_grid->setFixedWidth(m_grid->columnWidth(0) + m_grid->columnWidth(1) + frame);
    m_grid->setCurrentCell(OpeningProduct, 1);
}

void frmDailyMonthlyClose::LoadAccount()
{
    const ClosingAccount a = LoadClosingAccount(m_session, m_open.ClType, m_open.AccountNo);
    m_form->setText(QStringLiteral("txtClAcNo"), m_open.AccountNo);
    m_form->setText(QStringLiteral("txtClAcName"), a.found ? a.name : QString());
    if (!a.found) {
        for (int r : {OpeningProduct, OpeningDeposit, RecentDeposit, RecentWithdrawal, TotalDeposit})
            setRow(r, 0);
        m_form->setText(QStringLiteral("txtROI"), QStringLiteral("0"));
        m_lastIntDate = m_session.workingDay();
        Notice(m_session, windowTitle(),
               QStringLiteral("There is no account %1 to close.").arg(m_open.AccountNo), MessageIcon::Warning);
    } else {
        // The caption names the account being closed and its holder.
        if (const ClosingKindDef* kind = closingKind(m_open.ClType))
            setWindowTitle(QStringLiteral("%1  [ %2 - %3 ]").arg(kind->caption, m_open.AccountNo, a.name));
        setRow(OpeningProduct, a.openingProduct);
        setRow(OpeningDeposit, a.openingDeposit);
        m_grid->item(RecentDeposit, 1)->setText(a.credits ? numberText(*a.credits) : QString());
        m_grid->item(RecentWithdrawal, 1)->setText(a.debits ? numberText(*a.debits) : QString());
        setRow(TotalDeposit, a.totalDeposit);
        m_withdrawals = a.debits.value_or(0);
        m_accountRate = numberText(a.roi);
        m_form->setText(QStringLiteral("txtROI"), m_accountRate);
        m_lastIntDate = a.interestFrom.isValid() ? a.interestFrom.addDays(-1) : m_session.workingDay();
    }
    m_form->setText(QStringLiteral("dtpLastIntDate"), m_lastIntDate.toString(kDate));
    RecalcPayable();
}

void frmDailyMonthlyClose::RecalcPayable()
{
    const double payable = roundPaise(row(TotalDeposit) + row(InterestRow) - (row(StationeryRow) + row(CommissionRow)));
    setRow(DepositPayable, payable);
    setRow(TotalPayable, roundPaise(payable - (row(LoanInterestRow) + row(LoanRow))));
}

void frmDailyMonthlyClose::commissionChanged()
{
    const double rate = leadingNumber(m_form->text(QStringLiteral("txtCommission")));
    const QString onWith = m_session.PolicyIni.GetValue(kPipg, QStringLiteral("ComOnWith"));
    if (onWith.isEmpty())
        m_session.PolicyIni.WriteValue(kPipg, QStringLiteral("ComOnWith"), QStringLiteral("N"));
    setRow(CommissionRow,
           ClosingCommission(rate, row(TotalDeposit), row(RecentWithdrawal), onWith == QLatin1String("Y")));
    RecalcPayable();
}

void frmDailyMonthlyClose::stationeryChanged()
{
    m_grid->item(StationeryRow, 1)->setText(m_form->text(QStringLiteral("txtStationeryCharges")));
    RecalcPayable();
}

void frmDailyMonthlyClose::transferChosen()
{
    const QString choice = m_form->text(QStringLiteral("Combo3"));
    if (!ClosingTransferTexts().contains(choice))
        return;
    const bool cash = choice == QLatin1String("Cash/Bank");
    for (const char* name : {"lblCashBkAc", "txtCr_Ac", "lblChq_No", "txtChq_No"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(cash);
    for (const char* name : {"Label13", "txtClBalTrAcNo"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(!cash);
}

bool frmDailyMonthlyClose::transferAccountLeft()
{
    const QString choice = m_form->text(QStringLiteral("Combo3"));
    static const QHash<QString, QPair<QString, QString>> masters{
        {QStringLiteral("Saving"), {QStringLiteral("SaveMast"), QStringLiteral("Sno")}},
        {QStringLiteral("Loan"), {QStringLiteral("LoanMast"), QStringLiteral("Lno")}},
        {QStringLiteral("Compulsory Saving"), {QStringLiteral("CsavMast"), QStringLiteral("CsNo")}},
        {QStringLiteral("Monthly Recoring"), {QStringLiteral("PimaMast"), QStringLiteral("Num")}},
    };
    if (!masters.contains(choice))
        return true;
    const QString typed = m_form->text(QStringLiteral("txtClBalTrAcNo"));
    if (typed.trimmed().isEmpty())
        return true;
    const QString acNo = PadAccountNo(m_session, typed, 6);
    m_form->setText(QStringLiteral("txtClBalTrAcNo"), acNo);
    const auto m = masters.value(choice);
    if (m_session.db().query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m.first, m.second), {acNo}).next())
        return true;
    Notice(m_session, windowTitle(), QStringLiteral("There is no %1 account %2.").arg(choice, acNo));
    return false;
}

void frmDailyMonthlyClose::chequeLeft()
{
    const bool cheque = !m_form->text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
    m_form->setText(QStringLiteral("txtCr_Ac"),
                    FirstHeadOfType(m_session, cheque ? QStringLiteral("BANK") : QStringLiteral("CASH")));
}

bool frmDailyMonthlyClose::depositHeadLeft()
{
    return CheckHeadField(m_session, m_form->text(QStringLiteral("txtDr_Ac")),
                          m_form->spec(QStringLiteral("txtDr_Ac"))->caption);
}

void frmDailyMonthlyClose::proposeScrollNo(const QDate& date)
{
    if (!date.isValid())
        return;
    m_proposedScrollNo = NextScrollNo(m_session.db(), QStringLiteral("Payment"), date);
    m_form->setText(QStringLiteral("txtScrollNo"), QString::number(m_proposedScrollNo));
}

void frmDailyMonthlyClose::closingDateCheck(const QDate& date)
{
    const QDate maturity = parseTypedDate(m_form->text(QStringLiteral("dtpMatu_Date"))).value_or(QDate());
    const QDate half = parseTypedDate(m_form->text(QStringLiteral("dtpMatu_Date1"))).value_or(QDate());
    if (maturity.isValid() && date < maturity)
        Notice(m_session, QStringLiteral("Information"), QStringLiteral("You are Trying to Close A/c Before Maturity Date"),
               MessageIcon::Critical);
    const ClosingTerms terms = DepositClosingTerms(m_session, m_open.ClType, date, maturity, half, m_accountRate);
    m_form->setText(QStringLiteral("txtROI"), terms.roi);
    m_form->setText(QStringLiteral("txtCommission"), terms.commission);
    m_form->setText(QStringLiteral("txtStationeryCharges"), terms.stationery);
}

bool frmDailyMonthlyClose::closingDateLeft()
{
    const std::optional<QDate> date = parseTypedDate(m_form->text(QStringLiteral("dtpCl_Dt")));
    if (!date || !date->isValid()) {
        Notice(m_session, windowTitle(), QStringLiteral("Type the closing date as dd/mm/yyyy."));
        return false;
    }
    if (!CheckDayOpen(m_session, *date))
        return false;
    closingDateCheck(*date);
    runCalculation(false);
    proposeScrollNo(*date);
    return true;
}

void frmDailyMonthlyClose::rateLeft()
{
    runCalculation(true);
}

ClosingInterestInput frmDailyMonthlyClose::interestInput() const
{
    ClosingInterestInput in;
    in.kind = m_open.ClType;
    in.acNo = m_open.AccountNo;
    in.closingDate = closingDate();
    in.maturity = parseTypedDate(m_form->text(QStringLiteral("dtpMatu_Date"))).value_or(QDate());
    in.roi = leadingNumber(m_form->text(QStringLiteral("txtROI")));
    in.openingProduct = row(OpeningProduct);
    in.totalProduct = TotalProduct;
    in.totalProductDaily = TotalProductDaily;
    return in;
}

void frmDailyMonthlyClose::LoadDepositLoan()
{
    m_loanCounted.reset();
    const std::optional<ClosingLoan> loan =
        kovira::LoadDepositLoan(m_session, m_open.ClType, m_open.AccountNo, closingDate());
    m_loanCounted = loan;
    if (!loan) {
        // No loan on the deposit now: nothing is taken off.
        m_form->setText(QStringLiteral("txtLoanNo"), QString());
        m_form->setText(QStringLiteral("txtLoanCode"), QString());
        m_grid->item(LoanRow, 1)->setText(QString());
        m_grid->item(LoanInterestRow, 1)->setText(QString());
        RecalcPayable();
        return;
    }
    m_form->setText(QStringLiteral("txtLoanNo"), loan->lno);
    m_form->setText(QStringLiteral("txtLoanCode"), loan->section);
    setRow(LoanRow, loan->balance);
    setRow(LoanInterestRow, loan->interest);
    RecalcPayable();
}

void frmDailyMonthlyClose::runCalculation(bool fromRate)
{
    const QDate date = closingDate();
    if (!date.isValid())
        return;
    if (m_session.WorkingDate.isValid() && date > m_session.WorkingDate) {
        ShowMessage(m_session, 43, MsgOk, QString(), MsgCrit);
        KeepRefusedField(m_form->widget(QStringLiteral("dtpCl_Dt")), QApplication::focusWidget());
    }
    const ClosingMethod method = ClosingMethodOf(m_session, m_open.ClType);
    const bool deposit = m_open.ClType == kPipg || m_open.ClType == AccountKind::PIMA;
    ClosingInterestInput in = interestInput();
    if (method == ClosingMethod::Weekly) {
        if (fromRate && in.roi <= 0)
            return;
        LoadDepositLoan();
        const WeeklyInterest w = ClosingInterestByMethod(m_session, in, method).weekly;
        findChild<QLabel*>(QStringLiteral("Label3"))->setText(numberText(w.oldMethod));
        findChild<QLabel*>(QStringLiteral("Label5"))->setText(numberText(w.newMethod));
        findChild<QLabel*>(QStringLiteral("Label6"))->setText(numberText(w.difference));
        m_form->widget(QStringLiteral("Frame1"))->setVisible(true);
        m_figuresDate = date;
        m_figuresRoi = in.roi;
        m_interestFrom = QDate();
        m_interestTo = QDate();
        m_storedInterest = ClosingStoredInterest(m_session, m_open.ClType, m_open.AccountNo, date, QDate());
        return;
    }
    if (deposit) {
        LoadDepositLoan();
    } else if (method == ClosingMethod::Standard) {
        // A saving kind closes on the policy's rate and charges, from the
        // first of the closing month.
        m_form->setText(QStringLiteral("dtpMatu_Date"), QDate(date.year(), date.month(), 1).toString(kDate));
        m_form->setText(QStringLiteral("txtROI"), policy(QStringLiteral("ROI")));
        m_form->setText(QStringLiteral("txtCommission"), policy(QStringLiteral("commission")));
        m_form->setText(QStringLiteral("txtStationeryCharges"), policy(QStringLiteral("StationeryCharges")));
        in = interestInput();
    } else {
        LoadDepositLoan();
    }
    const ClosingInterestResult r = ClosingInterestByMethod(m_session, in, method).result;
    setRow(RecentProduct, r.recentProduct);
    setRow(TotalProductRow, r.totalProduct);
    // The interest runs stored and not posted are paid with the days'
    // interest, in row 9.
    m_storedInterest = ClosingStoredInterest(m_session, m_open.ClType, m_open.AccountNo, date, r.endDate);
    if (method != ClosingMethod::Monthly) {
        setRow(RecentProduct, r.recentDaily, 2);
        setRow(TotalProductRow, r.totalDaily, 2);
        setRow(InterestRow, roundPaise(r.dailyInterest + m_storedInterest), 2);
    }
    setRow(InterestRow, roundPaise(r.interest + m_storedInterest));
    m_figuresDate = date;
    m_figuresRoi = in.roi;
    m_interestFrom = r.startDate;
    m_interestTo = r.endDate;
    RecalcPayable();
}

void frmDailyMonthlyClose::pickMethodFigure(const QString& label)
{
    auto* l = findChild<QLabel*>(label);
    if (!l)
        return;
    m_grid->item(InterestRow, 1)->setText(numberText(roundPaise(leadingNumber(l->text()) + m_storedInterest)));
    m_form->widget(QStringLiteral("Frame1"))->setVisible(false);
    RecalcPayable();
}

bool frmDailyMonthlyClose::gridKey(int key, const QString& text)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return true;
    const int r = m_grid->currentRow();
    if ((r == InterestRow || r == CommissionRow || r == LoanInterestRow) && m_grid->currentColumn() == 1) {
        QTableWidgetItem* item = m_grid->item(r, 1);
        QString cell = item->text();
        if (key == Qt::Key_Backspace) {
            if (!cell.isEmpty())
                cell.chop(1);
        } else if (text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.'))) {
            // A figure of 0 worked out is typed over, not added to.
            if (cell == QLatin1String("0") && text[0].isDigit())
                cell.clear();
            cell += text;
        }
        item->setText(cell);
    }
    RecalcPayable();
    // Arrows still move between the cells.
    return !(key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right
             || key == Qt::Key_Tab || key == Qt::Key_Backtab);
}

bool frmDailyMonthlyClose::lookupKey(const QString& field)
{
    const QString table = field == QLatin1String("txtNarration") ? QStringLiteral("Co_NrMas") : QStringLiteral("Acc_Mast");
    const QString chosen = ShowLookup(m_session, table, QStringLiteral("Name"), m_form->text(field), QStringLiteral("Name"));
    if (!chosen.isEmpty()) {
        m_form->setText(field, chosen.trimmed());
        if (auto* e = m_form->get<QLineEdit>(field))
            e->setCursorPosition(e->text().size());
    }
    return true;
}

bool frmDailyMonthlyClose::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool eaten = false;
        guarded(m_session, kScreen, QStringLiteral("Grid"), [&] { eaten = gridKey(key->key(), key->text()); });
        if (eaten)
            return true;
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        guarded(m_session, kScreen, QStringLiteral("Product Calculator"), [&] { openProductCalculator(); });
        return true;
    }
    if ((name == QLatin1String("Label3") || name == QLatin1String("Label5"))
        && event->type() == QEvent::MouseButtonDblClick) {
        pickMethodFigure(name);
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Alt with a letter types the Gujarati display font's letter.
        if ((key->modifiers() & Qt::ControlModifier) && (key->modifiers() & Qt::AltModifier))
            if (auto* e = qobject_cast<QLineEdit*>(watched)) {
                guarded(m_session, kScreen, QStringLiteral("Form Up"),
                        [&] { ApplyGujaratiKey(m_session, *e, key->key()); });
                return true;
            }
        const bool lookup = (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier)
                            || key->key() == Qt::Key_PageDown;
        if (lookup && std::find(std::begin(kLookups), std::end(kLookups), name) != std::end(kLookups)) {
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] { lookupKey(name); });
            return true;
        }
    }
    // The fields take the focus colours while they are being typed in (the
    // closing date excepted).
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && qobject_cast<QLineEdit*>(watched) && name != QLatin1String("dtpCl_Dt"))
        SetFocusColours(m_session, event->type() == QEvent::FocusIn ? 0 : 1, static_cast<QWidget*>(watched));
    if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            if (name == QLatin1String("txtROI") || name == QLatin1String("txtCommission")
                || name == QLatin1String("txtStationeryCharges") || name == QLatin1String("txtClBalTrAcNo")
                || name == QLatin1String("txtChq_No") || name == QLatin1String("txtDr_Ac"))
                QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    if (event->type() == QEvent::FocusOut
        && std::find(std::begin(kValidated), std::end(kValidated), name) != std::end(kValidated))
        screens::checkFieldLeft(m_session, kScreen, watched, m_checking, [&] {
            if (name == QLatin1String("dtpCl_Dt"))
                return closingDateLeft();
            if (name == QLatin1String("txtROI"))
                rateLeft();
            else if (name == QLatin1String("txtClBalTrAcNo"))
                return transferAccountLeft();
            else if (name == QLatin1String("txtChq_No"))
                chequeLeft();
            else if (name == QLatin1String("txtDr_Ac"))
                return depositHeadLeft();
            return true;
        });
    return QWidget::eventFilter(watched, event);
}

DepositClosingEntry frmDailyMonthlyClose::entry() const
{
    DepositClosingEntry e;
    e.kind = m_open.ClType;
    e.acNo = m_open.AccountNo;
    e.agentNo = m_open.AgentNo;
    e.closingDate = closingDate();
    e.figuresDate = m_figuresDate;
    e.figuresRoi = m_figuresRoi;
    e.interestFrom = m_interestFrom;
    e.interestTo = m_interestTo;
    e.roi = leadingNumber(m_form->text(QStringLiteral("txtROI")));
    const QString voucher = m_form->text(QStringLiteral("txtRec_No")).trimmed();
    const std::optional<qint64> v = voucher.isEmpty() ? std::optional<qint64>(0) : parseTypedInteger(voucher);
    if (!v)
        refuseWithNotice(m_session, windowTitle(), QStringLiteral("The voucher number \"%1\" is not a whole number.").arg(voucher));
    e.voucherNo = *v;
    e.proposedVoucherNo = m_proposedVoucherNo;
    const QString scroll = m_form->text(QStringLiteral("txtScrollNo")).trimmed();
    const std::optional<qint64> s = scroll.isEmpty() ? std::optional<qint64>(0) : parseTypedInteger(scroll);
    if (!s || *s < 0)
        refuseWithNotice(m_session, windowTitle(), QStringLiteral("The scroll number \"%1\" is not a whole number.").arg(scroll));
    e.scrollNo = *s;
    e.proposedScrollNo = m_proposedScrollNo;
    e.chqNo = m_form->text(QStringLiteral("txtChq_No"));
    e.narration = m_form->text(QStringLiteral("txtNarration"));
    e.depositHead = m_form->text(QStringLiteral("txtDr_Ac"));
    e.cashHead = m_form->text(QStringLiteral("txtCr_Ac"));
    e.interestHead = m_form->text(QStringLiteral("txtIntAc"));
    e.commissionHead = m_form->text(QStringLiteral("txtCommAc"));
    e.stationeryHead = m_form->text(QStringLiteral("txtStAc"));
    e.transferTo = m_form->text(QStringLiteral("Combo3"));
    e.transferAcNo = m_form->text(QStringLiteral("txtClBalTrAcNo"));
    e.totalDeposit = row(TotalDeposit);
    e.storedInterest = m_storedInterest;
    e.interest = roundPaise(row(InterestRow) - m_storedInterest);
    e.commission = row(CommissionRow);
    e.stationery = row(StationeryRow);
    e.loanNo = m_form->text(QStringLiteral("txtLoanNo"));
    e.loan = row(LoanRow);
    e.loanInterest = row(LoanInterestRow);
    e.loanCounted = m_loanCounted;
    e.pledgeConsent = m_open.pledgeConsent;
    return e;
}

void frmDailyMonthlyClose::cmdUpdate()
{
    DepositClosingEntry e;
    const bool done = guarded(m_session, kScreen, QStringLiteral("Update"), [&] {
        e = entry();
        if (!CheckDayOpen(m_session, e.closingDate))
            throw Refused(QStringLiteral("day not open"));
        // The standard method's interest needs the deposits' product method.
        if (ClosingMethodOf(m_session, m_open.ClType) == ClosingMethod::Standard)
            ClosingInterestMethod(m_session, m_open.ClType);
        if (row(TotalDeposit) < roundPaise(row(LoanRow) + row(LoanInterestRow))) {
            Notice(m_session, QStringLiteral("Information"),
                   QStringLiteral("You have to Clear your loan against Daily Deposit First"), MessageIcon::Information);
            throw Refused(QStringLiteral("loan not covered"));
        }
        PostDepositClosing(m_session, e);
    });
    if (!done)
        return;
    m_posted = true;
    const bool deposit = e.kind == kPipg || e.kind == AccountKind::PIMA;
    if (deposit)
        Notice(m_session, QStringLiteral("Information"), QStringLiteral("A/c closed"), MessageIcon::Information);
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        if (deposit)
            PrintDepositClosingVoucher(m_session, e.acNo, e.kind);
        else if (e.kind == AccountKind::SAVE)
            PrintSavingClosingVoucher(m_session, e.acNo);
        else
            PrintSavingKindClosingVoucher(m_session, e);
    });
    close();
}

void frmDailyMonthlyClose::cmdCancel()
{
    close();
}

void frmDailyMonthlyClose::cmdRecentPosting()
{
    if (m_open.ClType != kPipg)
        return;
    guarded(m_session, kScreen, QStringLiteral("Recent Posting"), [&] {
        InputRequest request;
        request.title = windowTitle();
        request.prompt = QStringLiteral("Please Enter Recent Posting.........");
        const QString answer = m_session.dlg().input(request).trimmed();
        if (answer.isEmpty())
            return;
        const std::optional<double> amount = parseTypedAmount(answer);
        if (!amount) {
            Notice(m_session, windowTitle(),
                   QStringLiteral("\"%1\" is not an amount: nothing was added.").arg(answer));
            return;
        }
        if (roundPaise(*amount) <= 0)
            return;
        const QDate date = closingDate();
        if (!date.isValid())
            refuseWithNotice(m_session, windowTitle(), QStringLiteral("Type the closing date first: nothing was added."));
        if (!CheckDayOpen(m_session, date))
            return;
        AddRecentCollection(m_session, m_open.AccountNo, m_open.AgentNo, date, *amount);
        LoadAccount();
        // The figures stand for the old total: leaving the date works them out again.
        m_figuresDate = QDate();
        m_form->widget(QStringLiteral("dtpCl_Dt"))->setFocus();
    });
}

void frmDailyMonthlyClose::cmdCheckBookBalance()
{
    guarded(m_session, kScreen, QStringLiteral("Check Book Balance"), [&] {
        const PassbookCheckScreen& screen = passbookRef();
        if (screen)
            screen(m_session, this,
                   {m_open.AccountNo, GetAccountName(m_session, m_open.AccountNo, kPipg), closingDate()});
    });
}

void frmDailyMonthlyClose::openProductCalculator()
{
    // The daily product of the account from the day after its last interest
    // date to a month before the closing, for the clerk to check.
    std::unique_ptr<frmProductCalculator> calculator(new frmProductCalculator(m_session));
    calculator->setAttribute(Qt::WA_DeleteOnClose, false);
    calculator->preset(m_open.AccountNo, m_lastIntDate.addDays(1), closingDate().addMonths(-1));
    m_session.dlg().showModal(calculator.get());
}

void ShowDepositClosing(Session& session, QWidget* opener, const DepositClosingOpen& open)
{
    Q_UNUSED(opener);
    std::unique_ptr<frmDailyMonthlyClose> screen(new frmDailyMonthlyClose(session, open));
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    session.dlg().showModal(screen.get());
}

} // namespace kovira
