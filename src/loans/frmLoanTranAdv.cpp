#include "loans/frmLoanTranAdv.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtEntryGrid.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenHost.h"
#include "ledger/Validations.h"
#include "loans/LoanTransactions.h"
#include "printing/VoucherRecord.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLoanTranAdv");
const QString kTitle = QStringLiteral("Loan Transaction Advance");
const QString kById = QStringLiteral("as per ID");
const QString kByRef = QStringLiteral("on Referance");
enum Column { Id = 0, LoanNo = 1, Name = 2, Installment = 3, Balance = 4, Columns = 10 };

QTableWidgetItem* readOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

frmLoanTranAdv::frmLoanTranAdv(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Ent.Type", .label = "Label1"},
            {.name = "Combo2", .kind = FieldKind::Combo, .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = Columns},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
            {.name = "txtRec_No", .kind = FieldKind::Text, .caption = "Rec.No", .width = 10, .tag = "1",
             .label = "lblRec_No"},
            {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .width = 50, .tag = "2",
             .label = "lblDr_Ac"},
            {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 20, .tag = "1",
             .label = "lblChq_No"},
            {.name = "txtBankName", .kind = FieldKind::Text, .caption = "On Bank", .width = 50, .tag = "2",
             .label = "lblBankName"},
            {.name = "txtBranchNm", .kind = FieldKind::Text, .caption = "On Branch", .width = 50, .tag = "2",
             .label = "lblBranchNm"},
            {.name = "cmdUpdate", .kind = FieldKind::Button, .caption = "&Update"},
            {.name = "cmdTotal", .kind = FieldKind::Button, .caption = "Total"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    typeAmountsInPlace(session, m_grid, {Installment}, this, TypedSign::NoSign);
    SetUpLoanGrid();

    auto* kinds = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    kinds->addItems({kById, kByRef});
    kinds->setCurrentIndex(-1);
    kinds->setFont(QFont(QStringLiteral("Arial"), 10));
    auto* refs = m_form->get<QComboBox>(QStringLiteral("Combo2"));
    refs->setVisible(false);
    m_form->setText(QStringLiteral("dtpTranDate"), session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy")));

    guarded(session, kScreen, QStringLiteral("Form_Load"), [&] {
        QSqlQuery q = session.db().query(QStringLiteral("SELECT DISTINCT Ref_Name FROM LoanMast"));
        while (q.next())
            refs->addItem(q.value(0).isNull() ? QString() : q.value(0).toString());
        refs->setCurrentIndex(-1);
    });
    connect(kinds, &QComboBox::activated, this, [this, kinds, refs] {
        const bool byRef = kinds->currentText() == kByRef;
        refs->setVisible(byRef);
        if (!byRef)
            ListLoansById();
    });
    connect(refs, &QComboBox::activated, this, [this, refs] { ListLoansByReference(refs->currentText()); });
    m_form->onClick(QStringLiteral("cmdUpdate"), [this] { update(); });
    m_form->onClick(QStringLiteral("cmdTotal"), [this] { showTotal(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmLoanTranAdv::~frmLoanTranAdv() = default;

frmLoanTranAdv* frmLoanTranAdv::showShared(Session& session, QWidget* opener)
{
    return qobject_cast<frmLoanTranAdv*>(
        showSingleScreen(opener, kScreen, [&session] { return new frmLoanTranAdv(session); }));
}

// The grid's headings and column widths.
void frmLoanTranAdv::SetUpLoanGrid()
{
    m_grid->horizontalHeader()->setVisible(true);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Loan No"), QStringLiteral("Name"),
                                       QStringLiteral("Installment"), QStringLiteral("Balance"), QString(), QString(),
                                       QString(), QString(), QString()});
    // 1245, 1245, 4005, 1245 and 1245 twips; the columns after the balance
    // hold nothing and are not shown.
    for (int c = 0; c < Columns; ++c) {
        m_grid->setColumnWidth(c, c == Name ? 267 : 83);
        m_grid->setColumnHidden(c, c > Balance);
    }
    m_grid->setMinimumWidth(700);
}

void frmLoanTranAdv::fill(const QList<LoanListRow>& rows)
{
    m_grid->clearContents();
    // The loans and one empty row under them.
    m_grid->setRowCount(int(rows.size()) + 1);
    for (int i = 0; i <= rows.size(); ++i) {
        const bool loan = i < rows.size();
        m_grid->setItem(i, Id, readOnly(loan ? rows[i].empNo : QString()));
        m_grid->setItem(i, LoanNo, readOnly(loan ? rows[i].lno : QString()));
        m_grid->setItem(i, Name, readOnly(loan ? rows[i].name : QString()));
        auto* amount = new QTableWidgetItem(QString());
        if (!loan)
            amount->setFlags(amount->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(i, Installment, amount);
        m_grid->setItem(i, Balance, readOnly(loan ? numberText(rows[i].balance) : QString()));
        for (int c = Balance + 1; c < Columns; ++c)
            m_grid->setItem(i, c, readOnly(QString()));
        m_grid->item(i, Name)->setFont(m_session.Font2);
    }
}

void frmLoanTranAdv::ListLoansById()
{
    guarded(m_session, kScreen, QStringLiteral("ListLoansById"), [&] { fill(kovira::ListLoansById(m_session.db())); });
}

void frmLoanTranAdv::ListLoansByReference(const QString& refName)
{
    guarded(m_session, kScreen, QStringLiteral("ListLoansByReference"),
            [&] { fill(kovira::ListLoansByReference(m_session.db(), refName)); });
}

void frmLoanTranAdv::showTotal()
{
    double total = 0;
    for (int i = 0; i < m_grid->rowCount(); ++i)
        if (const QTableWidgetItem* item = m_grid->item(i, Installment))
            total += cellAmount(item->text());
    Notice(m_session, kTitle, QStringLiteral("Total Amount is :  ") + numberText(roundPaise(total)),
           MessageIcon::Information);
}

void frmLoanTranAdv::update()
{
    guarded(m_session, kScreen, QStringLiteral("Update"), [&] {
        LoanBatch b;
        const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        b.tranDate = date.value_or(QDate());
        if (b.tranDate.isValid() && !CheckDayOpen(m_session, b.tranDate))
            return;
        b.recNo = m_form->text(QStringLiteral("txtRec_No"));
        b.drAc = m_form->text(QStringLiteral("txtDr_Ac"));
        b.chqNo = m_form->text(QStringLiteral("txtChq_No"));
        b.bankName = m_form->text(QStringLiteral("txtBankName"));
        b.branchNm = m_form->text(QStringLiteral("txtBranchNm"));
        for (int i = 0; i < m_grid->rowCount(); ++i) {
            const QString amount = m_grid->item(i, Installment) ? m_grid->item(i, Installment)->text() : QString();
            if (amount.trimmed().isEmpty())
                continue;
            b.lines.append({m_grid->item(i, LoanNo) ? m_grid->item(i, LoanNo)->text() : QString(), amount});
        }
        if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Are you sure to save it ?"),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        PostLoanBatch(m_session, b);
        // Posted: the amounts are cleared, so a second Update writes nothing again.
        for (int i = 0; i < m_grid->rowCount(); ++i)
            if (QTableWidgetItem* item = m_grid->item(i, Installment))
                item->setText(QString());
    });
}

} // namespace kovira
