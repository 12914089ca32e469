#include "loans/frmLoanInstTransferableFromDaily.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "loans/LoanChequeReturn.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLoanInstTransferableFromDaily");
const QString kTitle = QStringLiteral("Loan Inst.Transferable From Daily Deposit");

} // namespace

frmLoanInstTransferableFromDaily::frmLoanInstTransferableFromDaily(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "dtpDate", .kind = FieldKind::Date, .caption = "Date", .label = "lblDate"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 8},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCreateTransferHawala", .kind = FieldKind::Button, .caption = "Create Transfer Hawala"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->horizontalHeader()->setVisible(true);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Loan No"), QStringLiteral("Daily AcNo"), QStringLiteral("Name"),
                                       QStringLiteral("Loan Bal."), QStringLiteral("Inst.Amt."),
                                       QStringLiteral("Daily Bal."), QStringLiteral("Differance"),
                                       QStringLiteral("Trans.Amt")});
    m_grid->horizontalHeader()->setFont(QFont(QStringLiteral("Arial"), 10));
    for (int c = 0; c < 8; ++c)
        m_grid->setColumnWidth(c, c == 2 ? 187 : 70);
    m_grid->setMinimumWidth(700);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_form->setText(QStringLiteral("dtpDate"), session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy")));
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdCreateTransferHawala"), [this] {
        // The transfer voucher is not made here: the question is all there is.
        Notice(m_session, QStringLiteral("Confirmation"),
               QStringLiteral("Are you sure to Create Transfer Hawala for Loan Installement ?"), MessageIcon::Question,
               MessageButtons::YesNo);
    });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmLoanInstTransferableFromDaily::~frmLoanInstTransferableFromDaily() = default;

void frmLoanInstTransferableFromDaily::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("OK"), [&] {
        const QDate on = parseTypedDate(m_form->text(QStringLiteral("dtpDate"))).value_or(QDate());
        if (!on.isValid())
            refuseWithNotice(m_session, kTitle, QStringLiteral("Type the date."));
        const QList<DailyTransferableLoan> loans = LoansTransferableFromDaily(m_session, on);
        m_grid->clearContents();
        m_grid->setRowCount(int(loans.size()));
        for (int i = 0; i < loans.size(); ++i) {
            const DailyTransferableLoan& l = loans[i];
            const double inst = l.instAmt.isNull() ? 0 : l.instAmt.toDouble();
            const QString cells[] = {l.lno,
                                     l.dailyAcNo,
                                     l.name,
                                     numberText(l.loanBalance),
                                     l.instAmt.isNull() ? QString() : numberText(inst),
                                     numberText(l.dailyBalance),
                                     numberText(roundPaise(inst - l.dailyBalance)),
                                     l.dailyBalance >= inst ? (l.instAmt.isNull() ? QString() : numberText(inst))
                                                            : numberText(l.dailyBalance)};
            for (int c = 0; c < 8; ++c)
                m_grid->setItem(i, c, new QTableWidgetItem(cells[c]));
        }
    });
}

QWidget* openfrmLoanInstTransferableFromDaily(Session& session, QWidget* parent)
{
    return new frmLoanInstTransferableFromDaily(session, parent);
}

} // namespace kovira
