#include "loans/frmLoanRecoveryStatus.h"
#include "core/Language.h"

#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtStatementGrid.h"
#include "forms/QtFormControls.h"
#include "ledger/LoanProducts.h"
#include "loans/LoanStatements.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace kovira {

using namespace statementgrid;

namespace {

const QString kScreen = QStringLiteral("frmLoanRecoveryStatus");
const QString kCaption = QStringLiteral("Loan Recovery Status");
const QString kDate = QStringLiteral("dd/MM/yyyy");
constexpr int kHeadingRows = 2;
constexpr int kFirstMonth = 6;

const QList<GridPrintColumn> kColumns = {
    {QStringLiteral("Lno"), 795},      {QStringLiteral("Mno"), 795},     {QStringLiteral("Name"), 2445},
    {QStringLiteral("Op. Date"), 1050}, {QStringLiteral("Loan Amt"), 945}, {QStringLiteral("Ins.Amt"), 750},
    {QStringLiteral("Apr"), 750},      {QStringLiteral("May"), 750},     {QStringLiteral("Jun"), 750},
    {QStringLiteral("Jul"), 750},      {QStringLiteral("Aug"), 750},     {QStringLiteral("Sep"), 750},
    {QStringLiteral("Oct"), 750},      {QStringLiteral("Nov"), 750},     {QStringLiteral("Dec"), 750},
    {QStringLiteral("Jan"), 750},      {QStringLiteral("Feb"), 750},     {QStringLiteral("Mar"), 750},
};

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

QString valueText(const QVariant& v)
{
    return v.isNull() ? QString() : numberText(v.toDouble());
}

} // namespace

frmLoanRecoveryStatus::frmLoanRecoveryStatus(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .tag = "1",
             .label = "lblLoanType"},
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .tag = "1", .label = "lblFrm_Dt",
             .sameRow = true},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .tag = "1", .label = "lblUpToDt",
             .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Go", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kColumns.size())},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    setUpGrid(m_grid, kColumns);
    m_grid->setFont(m_session.Font1);
    writeTitledHeadings(m_grid, kColumns);
    m_grid->installEventFilter(this);

    // The working year so far: from its first day to the working date.
    const QDate today = m_session.workingDay();
    const QDate yearStart = m_session.FinYearStart.isValid() && m_session.FinYearStart <= today
                                ? m_session.FinYearStart
                                : QDate(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
    m_form->setText(QStringLiteral("dtpFrom"), yearStart.toString(kDate));
    m_form->setText(QStringLiteral("dtpTo"), today.toString(kDate));
    guarded(m_session, kScreen, QStringLiteral("Form Load"), [&] {
        auto* types = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        SayWhereListIsFilled(types, MasterList::LoanTypes);
        QList<LoanProduct> products = LoanProductList(m_session.db());
        std::sort(products.begin(), products.end(),
                  [](const LoanProduct& a, const LoanProduct& b) { return a.name < b.name; });
        for (const LoanProduct& p : products)
            types->addItem(p.name);
        types->setCurrentIndex(-1);
    });
    ApplyLanguage(session, *this);
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpFrom")), &QLineEdit::editingFinished, this,
            [this] { dtpFrom_Validate(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openLedger(row); });
    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmLoanRecoveryStatus::~frmLoanRecoveryStatus()
{
    screens::disconnectChildren(this);
}

void frmLoanRecoveryStatus::dtpFrom_Validate()
{
    const QDate from = QDate::fromString(m_form->text(QStringLiteral("dtpFrom")).trimmed(), kDate);
    if (!from.isValid())
        return;
    const QDate end(from.month() <= 3 ? from.year() : from.year() + 1, 3, 31);
    m_form->setText(QStringLiteral("dtpTo"), end.toString(kDate));
}

void frmLoanRecoveryStatus::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow_Click"), [&] {
        const auto [from, to] =
            screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"), QStringLiteral("dtpTo"), kCaption);
        const QList<RecoveryStatusLine> lines =
            RecoveryStatus(m_session, m_form->text(QStringLiteral("cboLoanType")), from, to, kCaption);
        clearFrom(m_grid, kHeadingRows);
        setRowText(m_grid, 0,
                   QStringLiteral("Installment Receive Status for the period of : ") + from.toString(kDate) +
                       QStringLiteral(" - ") + to.toString(kDate));
        setHeadingRows(m_grid, 0, 0);
        if (lines.isEmpty())
            return;
        std::array<double, 12> sums{};
        int r = kHeadingRows;
        for (const RecoveryStatusLine& l : lines) {
            setCell(m_grid, r, 0, l.lno);
            setCell(m_grid, r, 1, l.mno);
            setCell(m_grid, r, 2, l.name);
            setCell(m_grid, r, 3, l.secDate.toString(kDate));
            setCell(m_grid, r, 4, valueText(l.loanAmt), kRight);
            setCell(m_grid, r, 5, valueText(l.instAmt), kRight);
            for (int m = 0; m < 12; ++m) {
                if (!l.months[m])
                    continue;
                setCell(m_grid, r, kFirstMonth + m, numberText(*l.months[m]), kRight);
                sums[m] = roundPaise(sums[m] + *l.months[m]);
            }
            ++r;
        }
        const int total = r + 1;
        SetHeading(m_session, *m_grid, total, 2, LanguageCaption(m_session, QStringLiteral("lblTotal")));
        for (int m = 0; m < 12; ++m)
            setCell(m_grid, total, kFirstMonth + m, numberText(sums[m]), kRight);
    });
}

void frmLoanRecoveryStatus::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint_Click"), [&] {
        m_session.dlg().printReport(titledGridDocument(m_grid, kColumns, kHeadingRows, 220, true));
    });
}

QWidget* frmLoanRecoveryStatus::openLedger(int row)
{
    const QString lno = row >= kHeadingRows ? cell(m_grid, row, 0).trimmed() : QString();
    if (lno.isEmpty())
        return nullptr;
    QWidget* ledger = nullptr;
    guarded(m_session, kScreen, QStringLiteral("Ledger"), [&] { ledger = openLoanLedger(m_session, this, lno); });
    return ledger;
}

bool frmLoanRecoveryStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openLedger(m_grid->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmLoanRecoveryStatus(Session& session, QWidget* parent)
{
    return new frmLoanRecoveryStatus(session, parent);
}

} // namespace kovira
