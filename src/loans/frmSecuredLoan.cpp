#include "loans/frmSecuredLoan.h"
#include "core/StringHelpers.h"
#include "core/Language.h"

#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "forms/QtStatementGrid.h"
#include "forms/QtFormControls.h"
#include "loans/LoanStatements.h"
#include "loans/frmLoanMast.h"

#include <QComboBox>
#include <QTableWidget>

namespace kovira {

using namespace statementgrid;

namespace {

const QString kScreen = QStringLiteral("frmSecuredLoan");
const QString kCaption = QStringLiteral("Secured Loan");
const QString kDate = QStringLiteral("dd/MM/yyyy");
constexpr int kHeadingRows = 2;

const QList<GridPrintColumn> kColumns = {
    {QStringLiteral("Sr.No"), 645},   {QStringLiteral("Lno"), 1125},     {QStringLiteral("AcNo"), 1125},
    {QStringLiteral("Name"), 3270},   {QStringLiteral("Op.Date"), 1275}, {QStringLiteral("Loan Amt"), 960},
    {QStringLiteral("Due Amt"), 960},
};

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

frmSecuredLoan::frmSecuredLoan(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .tag = "1",
             .label = "lblLoanType"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kColumns.size())},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    setUpGrid(m_grid, kColumns);
    if (m_session.Language == QLatin1String("Gujarati"))
        m_grid->setFont(QFont(QStringLiteral("Own"), 12));
    writeTitledHeadings(m_grid, kColumns);

    auto* types = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
    SayWhereListIsFilled(types, MasterList::LoanTypes);
    guarded(m_session, kScreen, QStringLiteral("Form Load"), [&] {
        for (const SecuredLoanType& t : SecuredLoanTypes(m_session.db()))
            types->addItem(t.name, t.linkWith);
    });
    types->setCurrentIndex(-1);
    ApplyLanguage(session, *this);
    connect(types, &QComboBox::activated, this, [this] { cboLoanType_Click(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openLoan(row); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmSecuredLoan::~frmSecuredLoan()
{
    screens::disconnectChildren(this);
}

void frmSecuredLoan::cboLoanType_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cboLoanType_Click"), [&] {
        auto* types = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        clearFrom(m_grid, kHeadingRows);
        if (types->currentIndex() < 0)
            return;
        const SecuredLoanType type{types->currentText(), types->currentData().toString()};
        const bool daily = SameName(type.linkWith, u"Daily Deposit");
        setRowText(m_grid, 0,
                   daily ? QStringLiteral("Daily Deposit A/c Freezed with Loan A/c")
                         : QStringLiteral("Fix Deposit Receipt Freezed with Loan A/c"));
        setHeadingRows(m_grid, 0, 0);
        const QList<SecuredLoanLine> lines = SecuredLoans(m_session.db(), type);
        if (lines.isEmpty())
            return;
        double loans = 0, due = 0;
        int r = kHeadingRows;
        for (const SecuredLoanLine& l : lines) {
            setCell(m_grid, r, 0, QString::number(r - 1), kRight);
            setCell(m_grid, r, 1, l.lno);
            setCell(m_grid, r, 2, l.frmAcNo);
            setCell(m_grid, r, 3, l.name);
            setCell(m_grid, r, 4, l.secDate.toString(kDate));
            setCell(m_grid, r, 5, l.loanAmt.isNull() ? QString() : numberText(l.loanAmt.toDouble()), kRight);
            setCell(m_grid, r, 6, numberText(l.due), kRight);
            loans = roundPaise(loans + l.loanAmt.toDouble());
            due = roundPaise(due + l.due);
            ++r;
        }
        const int total = r + 1;
        SetHeading(m_session, *m_grid, total, 3, LanguageCaption(m_session, QStringLiteral("lblTotal")));
        setCell(m_grid, total, 5, numberText(loans), kRight);
        setCell(m_grid, total, 6, numberText(due), kRight);
        m_grid->setRowCount(total + 2);
    });
}

void frmSecuredLoan::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint_Click"), [&] {
        if (screens::tell(m_session, QStringLiteral("Are you sure to Print it on Paper ? "),
                          QStringLiteral("Confirmation"), MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        m_session.dlg().printReport(titledGridDocument(m_grid, kColumns, kHeadingRows, 720, false));
    });
}

QWidget* frmSecuredLoan::openLoan(int row)
{
    const QString lno = row >= kHeadingRows ? cell(m_grid, row, 1).trimmed() : QString();
    if (lno.isEmpty())
        return nullptr;
    return openScreen(this, QStringLiteral("frmLoanMast"), [&] { return new frmLoanMast(m_session, nullptr, lno); });
}

QWidget* openfrmSecuredLoan(Session& session, QWidget* parent)
{
    return new frmSecuredLoan(session, parent);
}

} // namespace kovira
