#include "loans/frmLoanChqReturn.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "ledger/AccountLookups.h"
#include "ledger/TranMast.h"
#include "loans/LoanChequeReturn.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLoanChqReturn");
const QString kTitle = QStringLiteral("Loan Cheque Return Entry");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
enum Column { Mark = 0, Lno = 1, Date = 2, ChqNo = 3, Amount = 4, RowId = 5, Columns = 6 };

QTableWidgetItem* readOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

frmLoanChqReturn::frmLoanChqReturn(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "Option1", .kind = FieldKind::Option, .caption = "Date Wise Entry", .column = "Mode", .code = "D"},
            {.name = "Option2", .kind = FieldKind::Option, .caption = "Loan Wise Entry", .column = "Mode", .code = "L",
             .sameRow = true},
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFrom"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To Date", .label = "lblTo", .sameRow = true},
            {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "Loan No", .width = 6, .tag = "1", .label = "lblLno"},
            {.name = "lblMName", .kind = FieldKind::Label, .tag = "2", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = Columns},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "Label5"},
            {.name = "txtBankCharege", .kind = FieldKind::Text, .caption = "Bank Charge", .width = 10, .tag = "1",
             .label = "Label1"},
            {.name = "Check1", .kind = FieldKind::Check, .caption = "Charge to the loan", .sameRow = true},
            {.name = "txtChqRetCharge", .kind = FieldKind::Text, .caption = "Cheque Return Charge", .width = 10,
             .tag = "1", .label = "Label4"},
            {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "Bank A/c", .width = 50, .tag = "2",
             .label = "Label2"},
            {.name = "txtChqRetAc", .kind = FieldKind::Text, .caption = "Cheque Return Charge A/c", .width = 50,
             .tag = "2", .label = "Label3"},
            {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load"},
            {.name = "cmdGenerate", .kind = FieldKind::Button, .caption = "Generate"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->horizontalHeader()->setVisible(true);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Y/N"), QStringLiteral("Lno"), QStringLiteral("Date"),
                                       QStringLiteral("Chq. No"), QStringLiteral("Amount"), QString()});
    m_grid->setColumnHidden(RowId, true);
    m_grid->setMinimumWidth(460);
    m_grid->installEventFilter(this);
    const QString today = session.WorkingDate.toString(kDateFormat);
    for (const char* d : {"dtpFrom", "dtpTo", "dtpTranDate"})
        m_form->setText(QString::fromLatin1(d), today);
    m_form->get<QRadioButton>(QStringLiteral("Option1"))->setChecked(true);
    m_form->get<QCheckBox>(QStringLiteral("Check1"))->setChecked(true);
    for (const char* f : {"txtAcNo", "txtDr_Ac", "txtChqRetAc"})
        m_form->widget(QString::fromLatin1(f))->installEventFilter(this);
    for (const char* o : {"Option1", "Option2"})
        connect(m_form->get<QRadioButton>(QString::fromLatin1(o)), &QRadioButton::clicked, this, [this] {
            m_grid->setRowCount(0);
            showMode();
        });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggleMark(row); });
    m_form->onClick(QStringLiteral("cmdLoad"), [this] { cmdLoad_Click(); });
    m_form->onClick(QStringLiteral("cmdGenerate"), [this] { cmdGenerate_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    showMode();
}

frmLoanChqReturn::~frmLoanChqReturn()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->removeEventFilter(this);
}

void frmLoanChqReturn::showMode()
{
    const bool byDate = m_form->get<QRadioButton>(QStringLiteral("Option1"))->isChecked();
    for (const char* n : {"dtpFrom", "lblFrom", "dtpTo", "lblTo"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(n)))
            w->setVisible(byDate);
    for (const char* n : {"txtAcNo", "lblLno", "lblMName"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(n)))
            w->setVisible(!byDate);
}

void frmLoanChqReturn::fill(const QList<LoanChequeReceipt>& rows)
{
    m_grid->clearContents();
    m_grid->setRowCount(int(rows.size()) + 1);
    for (int i = 0; i <= rows.size(); ++i) {
        const bool r = i < rows.size();
        m_grid->setItem(i, Mark, readOnly(QString()));
        m_grid->item(i, Mark)->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(i, Lno, readOnly(r ? rows[i].lno : QString()));
        m_grid->setItem(i, Date, readOnly(r ? rows[i].tranDate.toString(kDateFormat) : QString()));
        m_grid->setItem(i, ChqNo, readOnly(r ? rows[i].chqNo : QString()));
        m_grid->setItem(i, Amount, readOnly(r ? numberText(rows[i].amount) : QString()));
        m_grid->setItem(i, RowId, readOnly(r ? QString::number(rows[i].rno) : QString()));
    }
}

void frmLoanChqReturn::cmdLoad_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        if (m_form->get<QRadioButton>(QStringLiteral("Option1"))->isChecked()) {
            const QDate from = parseTypedDate(m_form->text(QStringLiteral("dtpFrom"))).value_or(QDate());
            const QDate to = parseTypedDate(m_form->text(QStringLiteral("dtpTo"))).value_or(QDate());
            if (!from.isValid() || !to.isValid())
                refuseWithNotice(m_session, kTitle, QStringLiteral("Type the From and To dates."));
            fill(LoanChequeReceiptsBetween(m_session.db(), from, to));
        } else {
            listLoan();
        }
    });
}

void frmLoanChqReturn::listLoan()
{
    guarded(m_session, kScreen, QStringLiteral("AcNo"), [&] {
        const QString lno = m_form->text(QStringLiteral("txtAcNo")).trimmed();
        m_form->setText(QStringLiteral("lblMName"), GetAccountName(m_session, lno, AccountKind::LOAN));
        fill(LoanChequeReceiptsOfLoan(m_session.db(), lno));
    });
}

void frmLoanChqReturn::toggleMark(int row)
{
    QTableWidgetItem* id = m_grid->item(row, RowId);
    QTableWidgetItem* mark = m_grid->item(row, Mark);
    if (!id || !mark || id->text().isEmpty())
        return;
    mark->setText(mark->text() == QLatin1String("Y") ? QString() : QStringLiteral("Y"));
}

void frmLoanChqReturn::cmdGenerate_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Generate"), [&] {
        LoanChequeReturn r;
        r.tranDate = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate"))).value_or(QDate());
        r.bankCharge = m_form->text(QStringLiteral("txtBankCharege"));
        r.returnCharge = m_form->text(QStringLiteral("txtChqRetCharge"));
        r.bankChargeToLoan = m_form->get<QCheckBox>(QStringLiteral("Check1"))->isChecked();
        r.bankHead = m_form->text(QStringLiteral("txtDr_Ac"));
        r.returnHead = m_form->text(QStringLiteral("txtChqRetAc"));
        QList<int> marked;
        for (int i = 0; i < m_grid->rowCount(); ++i)
            if (m_grid->item(i, Mark) && m_grid->item(i, Mark)->text() == QLatin1String("Y")) {
                r.receipts << m_grid->item(i, RowId)->text().toLongLong();
                marked << i;
            }
        PostLoanChequeReturn(m_session, r);
        // Returned: out of the list, so they cannot be returned twice.
        for (auto it = marked.crbegin(); it != marked.crend(); ++it)
            m_grid->removeRow(*it);
        Notice(m_session, QStringLiteral("Information"), QStringLiteral("Process Over"), MessageIcon::Information);
    });
}

bool frmLoanChqReturn::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            toggleMark(m_grid->currentRow());
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && name == QLatin1String("txtAcNo"))
        listLoan();
    if (event->type() == QEvent::KeyRelease && watched != m_grid) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool lookupKey = key->key() == Qt::Key_PageDown
                               || (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier);
        if (lookupKey) {
            const bool loan = name == QLatin1String("txtAcNo");
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
                const QString chosen =
                    loan ? ShowLookup(m_session, QStringLiteral("vwLoanIndex"), QStringLiteral("Name"), m_form->text(name),
                                      QStringLiteral("Lno"))
                         : ShowLookup(m_session, QStringLiteral("Acc_Mast"), QStringLiteral("Name"), m_form->text(name),
                                      QStringLiteral("Name"));
                if (!chosen.isEmpty())
                    m_form->setText(name, chosen);
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmLoanChqReturn(Session& session, QWidget* parent)
{
    return new frmLoanChqReturn(session, parent);
}

} // namespace kovira
