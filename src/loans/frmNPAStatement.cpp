#include "loans/frmNPAStatement.h"

#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtStatementGrid.h"
#include "loans/LoanStatements.h"

#include <QTableWidget>

namespace kovira {

using namespace statementgrid;

namespace {

const QString kScreen = QStringLiteral("frmNPAStatement");
const QString kCaption = QStringLiteral("N.P.A. Register");
const QString kDate = QStringLiteral("dd/MM/yyyy");
constexpr int kHeadingRows = 3;

// The captions (Gujarati text of the display font) and widths of the 25
// columns; row 2 numbers them as the register does.
const QList<GridPrintColumn> kColumns = {
    {QStringLiteral("KªM"), 690},
    {QStringLiteral("SbaSdNmU NaM"), 4500},
    {QStringLiteral("`IRanNI TaRIk"), 1245},
    {QStringLiteral("`IRanNI RKM"), 1245},
    {QStringLiteral("HpTaNI RKM"), 1050},
    {QStringLiteral("HpTaNO PªKaR"), 1050},
    {QStringLiteral("VSUL AaVEL KUL RKM"), 1155},
    {QStringLiteral("MUdTVITI TaRIk"), 1245},
    {QStringLiteral("`IRan BaKINI KUL RKM"), 1245},
    {QStringLiteral("MUdL"), 1245},
    {QStringLiteral("™YaJ"), 1155},
    {QStringLiteral("ÎÐÁ XYa TaRIk"), 1245},
    {QStringLiteral("œta‹DÀD `IRan"), 1245},
    {QStringLiteral("MUdT VITI"), 1245},
    {QStringLiteral("SB œta‹DÀD `IRan"), 1245},
    {QStringLiteral("sKMmd - 1"), 1245},
    {QStringLiteral("sKMmd - 2"), 1245},
    {QStringLiteral("sKMmd - 3"), 1245},
    {QStringLiteral("LOS `IRan"), 1245},
    {QStringLiteral("ÎÐÁNI KRVa Pa^ }EGVa{Na tKa"), 1245},
    {QStringLiteral("ÎÐÁNI KUL KRVa Pa^ }EGVa{NI RKM"), 1245},
    {QStringLiteral("KO-19NI KUL RKM (KRVaPa^ }EGVa{)"), 1245},
    {QStringLiteral("AGa@ KREL }EGVa{NI KUL RKM"), 1245},
    {QStringLiteral("CaLU VfÀ KUL KRVaPa^ ÎÐÁ NI }EGVa{"), 1245},
    {QStringLiteral("sERO"), 1455},
};
// The same on an English desk.
const QList<GridPrintColumn> kEnglishColumns = {
    {QStringLiteral("Sr."), 690},
    {QStringLiteral("Borrower's Name"), 4500},
    {QStringLiteral("Sanction Date"), 1245},
    {QStringLiteral("Sanctioned Amount"), 1245},
    {QStringLiteral("Instalment"), 1050},
    {QStringLiteral("Instalment Type"), 1050},
    {QStringLiteral("Total Repaid"), 1155},
    {QStringLiteral("Paid Up To"), 1245},
    {QStringLiteral("Loan Balance"), 1245},
    {QStringLiteral("Principal"), 1245},
    {QStringLiteral("Interest"), 1155},
    {QStringLiteral("NPA Date"), 1245},
    {QStringLiteral("Standard"), 1245},
    {QStringLiteral("Overdue"), 1245},
    {QStringLiteral("Sub-Standard"), 1245},
    {QStringLiteral("Doubtful - 1"), 1245},
    {QStringLiteral("Doubtful - 2"), 1245},
    {QStringLiteral("Doubtful - 3"), 1245},
    {QStringLiteral("Loss"), 1245},
    {QStringLiteral("Provision Rate"), 1245},
    {QStringLiteral("Provision Amount"), 1245},
    {QStringLiteral("Total of Col. 19 (Provision)"), 1245},
    {QStringLiteral("Provision Made Before"), 1245},
    {QStringLiteral("Provision This Year"), 1245},
    {QStringLiteral("Remarks"), 1455},
};
const QStringList kNumbers = {"1",    "2",    "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10 Á", "10 Â", "11", "12 Á",
                              "12 Â", "13",   "14", "15", "16", "17", "18", "19", "20", "21",   "22",   "23"};
const QStringList kEnglishNumbers = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10 a", "10 b", "11", "12 a",
                                     "12 b", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",   "23"};
// The captions over groups of columns in row 0.
const QList<GridHeadingSpan> kGroups = {{QStringLiteral("KO-9 PeKINI RKM"), 9, 2},
                                        {QStringLiteral("`IRan BaKI PeKI"), 12, 7}};
const QList<GridHeadingSpan> kEnglishGroups = {{QStringLiteral("Of Col. 9"), 9, 2},
                                               {QStringLiteral("Of the Loan Balance"), 12, 7}};
// The columns the totals row sums.
const QList<int> kSummed = {3, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 20};
constexpr int kFirstClassColumn = 12;
constexpr int kLandscapeWidth = 16838;   // A4 across, twips

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

frmNPAStatement::frmNPAStatement(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .tag = "1", .label = "lblFrm_Dt"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "Ok", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kColumns.size())},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    setUpGrid(m_grid, kColumns);
    if (m_session.Language == QLatin1String("Gujarati"))
        m_grid->setFont(QFont(QStringLiteral("Own"), 12));
    writeHeadings();
    m_form->proposeWorkingDate({QStringLiteral("dtpFrom")});
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmNPAStatement::~frmNPAStatement()
{
    screens::disconnectChildren(this);
}

void frmNPAStatement::writeHeadings()
{
    const bool english = m_session.isEnglish();
    const QList<GridPrintColumn>& columns = english ? kEnglishColumns : kColumns;
    const QStringList& numbers = english ? kEnglishNumbers : kNumbers;
    m_grid->setRowCount(kHeadingRows);
    for (int c = 0; c < columns.size(); ++c) {
        setCell(m_grid, 0, c, columns[c].heading);
        setCell(m_grid, 1, c, columns[c].heading);
        setCell(m_grid, 2, c, numbers[c]);
    }
    // A caption the two rows share fills both; a group caption spans its
    // columns over their own captions.
    QList<bool> grouped(kColumns.size(), false);
    for (const GridHeadingSpan& g : english ? kEnglishGroups : kGroups) {
        for (int c = g.first; c < g.first + g.span; ++c) {
            setCell(m_grid, 0, c, g.text);
            grouped[c] = true;
        }
        mergeCells(m_grid, 0, g.first, g.span);
    }
    for (int c = 0; c < kColumns.size(); ++c)
        if (!grouped[c])
            m_grid->setSpan(0, c, 2, 1);
    setHeadingRows(m_grid, 0, 2);
    const QFont own(QStringLiteral("Own"), 13);
    for (int r = 0; r < kHeadingRows; ++r)
        for (int c = 0; c < kColumns.size(); ++c) {
            m_grid->item(r, c)->setForeground(Qt::blue);
            if (!english)
                m_grid->item(r, c)->setFont(own);
        }
}

void frmNPAStatement::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        const QDate asOn = screens::typedDate(m_session, *m_form, QStringLiteral("dtpFrom"), kCaption);
        const QList<NpaLine> lines = NpaStatement(m_session, asOn);
        clearFrom(m_grid, kHeadingRows);
        if (lines.isEmpty())
            return;
        const QString monthly = m_session.Language == QLatin1String("Gujarati") ? QStringLiteral("MaSIK")
                                                                                : QStringLiteral("Monthly");
        QList<double> totals(kColumns.size(), 0.0);
        int r = kHeadingRows;
        for (const NpaLine& l : lines) {
            QStringList cells(kColumns.size());
            cells[0] = QString::number(r - 2);
            cells[1] = l.name;
            cells[2] = l.secDate.toString(kDate);
            cells[3] = l.loanAmt.isNull() ? QString() : numberText(l.loanAmt.toDouble());
            cells[4] = numberText(l.instAmt);
            cells[5] = monthly;
            cells[6] = numberText(l.repaid);
            cells[7] = l.paidUpTo.toString(kDate);
            cells[8] = numberText(l.balance);
            cells[9] = numberText(l.principal);
            cells[10] = l.aboveSanction ? numberText(*l.aboveSanction) : QString();
            cells[11] = l.npaDate.toString(kDate);
            cells[kFirstClassColumn + int(l.cls)] = numberText(l.balance);
            cells[19] = l.rate ? QString::number(*l.rate) : QString();
            cells[20] = numberText(l.provision);
            for (int c = 0; c < cells.size(); ++c)
                setCell(m_grid, r, c, cells[c], c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : kRight);
            for (const int c : kSummed)
                totals[c] = roundPaise(totals[c] + cells[c].toDouble());
            ++r;
        }
        const int total = r + 2;
        for (const int c : kSummed)
            setCell(m_grid, total, c, numberText(totals[c]), kRight);
        m_grid->setRowCount(total + 2);
    });
}

void frmNPAStatement::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint_Click"), [&] {
        if (screens::tell(m_session, QStringLiteral("Are you sure to Print it ?"), QStringLiteral("Confirmation"),
                          MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        GridPrintPage page;
        page.margin = 220;
        page.landscape = true;
        page.titles << kCaption + QStringLiteral(" ") + m_form->text(QStringLiteral("dtpFrom"));
        // The group captions over their columns, then every column's caption;
        // the column numbers stand as the headings.
        const bool english = m_session.isEnglish();
        const QList<GridPrintColumn>& columns = english ? kEnglishColumns : kColumns;
        QList<GridHeadingSpan> captions;
        for (int c = 0; c < columns.size(); ++c)
            captions << GridHeadingSpan{columns[c].heading, c, 1};
        page.headingRows = {english ? kEnglishGroups : kGroups, captions};
        // The register is wider than landscape paper: its columns are
        // narrowed in proportion so that none falls off the page.
        int width = 0;
        for (const GridPrintColumn& c : kColumns)
            width += c.width;
        const double fit = std::min(1.0, double(kLandscapeWidth - 2 * *page.margin) / width);
        QList<GridPrintColumn> numbered = kColumns;
        for (int c = 0; c < numbered.size(); ++c) {
            numbered[c].heading = (english ? kEnglishNumbers : kNumbers)[c];
            numbered[c].width = int(numbered[c].width * fit);
        }
        m_session.dlg().previewReport(gridDocument(numbered, gridTexts(m_grid, kHeadingRows), page));
    });
}

QWidget* openfrmNPAStatement(Session& session, QWidget* parent)
{
    return new frmNPAStatement(session, parent);
}

} // namespace kovira
