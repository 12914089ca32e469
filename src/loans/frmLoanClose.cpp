#include "loans/frmLoanClose.h"
#include "core/Language.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormControls.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenHost.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "printing/VoucherPrinters.h"
#include "printing/VoucherRecord.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLoanClose");
const QString kTitle = QStringLiteral("Loan Closing");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

frmLoanClose::frmLoanClose(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "txtLno", .kind = FieldKind::Text, .caption = "Loan No", .width = 6, .tag = "1", .label = "lblLno"},
            {.name = "txtMName", .kind = FieldKind::Display, .caption = "Name", .width = 50, .tag = "2",
             .label = "lblName"},
            {.name = "dtpCl_Dt", .kind = FieldKind::Date, .caption = "Closing Date", .label = "lblCl_Dt"},
            {.name = "txtBalance", .kind = FieldKind::Display, .caption = "Balance", .label = "lblBalance"},
            {.name = "cmdShowLedger", .kind = FieldKind::Button, .caption = "Show Ledger"},
            {.name = "txtInterest", .kind = FieldKind::Text, .caption = "Recent Interest", .width = 10, .tag = "1",
             .label = "lblRecentInterest"},
            {.name = "txtFinalAmt", .kind = FieldKind::Display, .caption = "Receivable Amt", .label = "lblTotAmt"},
            {.name = "Combo3", .kind = FieldKind::Combo, .caption = "Bal.Transfer From", .label = "Label14"},
            {.name = "txtClBalTrAcNo", .kind = FieldKind::Text, .caption = "Trans. A/c No.", .width = 10, .tag = "1",
             .label = "Label13"},
            {.name = "txtSavBalance", .kind = FieldKind::Display, .caption = "Balance", .tag = "1",
             .label = "lblSavBalance"},
            {.name = "txtRec_No", .kind = FieldKind::Text, .caption = "Rec.No", .width = 10, .tag = "1",
             .label = "lblRec_No"},
            {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 10, .tag = "1",
             .label = "lblChq_No"},
            {.name = "txtCashbkAc", .kind = FieldKind::Text, .caption = "Cash/Bank", .width = 50, .tag = "2",
             .label = "lblCashbkAc"},
            {.name = "txtNarration", .kind = FieldKind::Memo, .caption = "Narration", .width = 150, .tag = "2",
             .label = "lblNarration"},
            {.name = "cmdClose", .kind = FieldKind::Button, .caption = "Close"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    move(0, 0);
    auto* sources = m_form->get<QComboBox>(QStringLiteral("Combo3"));
    sources->addItems({ClosingSource::CashBank, ClosingSource::Saving, ClosingSource::CompulsorySaving,
                       ClosingSource::Monthly, ClosingSource::Daily});
    sources->setCurrentIndex(0);
    sources->setFont(QFont(QStringLiteral("Verdana"), 10));
    m_form->setText(QStringLiteral("dtpCl_Dt"), session.WorkingDate.toString(kDateFormat));
    for (const char* f : {"txtLno", "dtpCl_Dt", "txtClBalTrAcNo", "txtRec_No", "txtChq_No", "txtCashbkAc",
                          "txtNarration"})
        if (QWidget* w = m_form->widget(QString::fromLatin1(f)))
            w->installEventFilter(this);
    connect(sources, &QComboBox::currentIndexChanged, this, [this] { showSource(); });
    connect(m_form->get<QLineEdit>(QStringLiteral("txtInterest")), &QLineEdit::textChanged, this,
            [this] { showFinalAmount(); });
    m_form->onClick(QStringLiteral("cmdClose"), [this] { cmdClose_Click(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    m_form->onClick(QStringLiteral("cmdShowLedger"), [this] {
        AccountLedgerRequest r;
        r.Gtp = AccountKind::LOAN;
        r.Tab_Name = QStringLiteral("LoanIndex");
        r.Ser_fild = QStringLiteral("NAME");
        r.Ret_fild = QStringLiteral("LNO");
        r.accountLabel = LanguageCaption(m_session, QStringLiteral("lblLno")).text;
        r.acNo = m_form->text(QStringLiteral("txtLno"));
        guarded(m_session, kScreen, QStringLiteral("Show Ledger"), [&] { openAccountLedger(m_session, this, r); });
    });
    showSource();
}

frmLoanClose::~frmLoanClose()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->removeEventFilter(this);
}

frmLoanClose* frmLoanClose::showForLoan(Session& session, QWidget* opener, const QString& lno)
{
    auto* screen = qobject_cast<frmLoanClose*>(
        showSingleScreen(opener, kScreen, [&session] { return new frmLoanClose(session); }));
    if (screen) {
        screen->form().setText(QStringLiteral("txtLno"), lno);
        if (QWidget* w = screen->form().widget(QStringLiteral("txtLno")))
            w->setFocus();
    }
    return screen;
}

QDate frmLoanClose::closingDate() const
{
    return parseTypedDate(m_form->text(QStringLiteral("dtpCl_Dt"))).value_or(QDate());
}

void frmLoanClose::showSource()
{
    const bool transfer = m_form->text(QStringLiteral("Combo3")) != ClosingSource::CashBank;
    for (const char* n : {"Label13", "txtClBalTrAcNo", "lblSavBalance", "txtSavBalance"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(n)))
            w->setVisible(transfer);
}

void frmLoanClose::showFinalAmount()
{
    const double balance = parseTypedAmount(m_form->text(QStringLiteral("txtBalance"))).value_or(0);
    const double interest = parseTypedAmount(m_form->text(QStringLiteral("txtInterest"))).value_or(0);
    // Interest received ahead of the days is the member's: it comes off.
    const double ahead = m_figures ? m_figures->paidAhead : 0;
    m_form->setText(QStringLiteral("txtFinalAmt"), moneyText(roundPaise(balance + interest - ahead)));
}

bool frmLoanClose::checkLoan()
{
    const QString typed = m_form->text(QStringLiteral("txtLno"));
    if (typed.trimmed().isEmpty())
        return false;
    bool fine = false;
    guarded(m_session, kScreen, QStringLiteral("AcNo Validate"), [&] {
        const QString lno = PadAccountNo(m_session, typed, 6);
        m_form->setText(QStringLiteral("txtLno"), lno);
        m_form->setText(QStringLiteral("txtMName"), GetAccountName(m_session, lno, AccountKind::LOAN));
        QSqlQuery q = m_session.db().query(QStringLiteral("SELECT cl_Dt FROM LoanMast WHERE Lno = ?"), {lno});
        if (!q.next())
            return;
        if (!q.value(0).isNull()) {
            ShowMessage(m_session, 8, MsgOk);
            return;
        }
        fine = true;
    });
    return fine;
}

bool frmLoanClose::computeClosing()
{
    const QDate date = closingDate();
    if (!date.isValid() || !CheckDayOpen(m_session, date))
        return false;
    const QString lno = m_form->text(QStringLiteral("txtLno")).trimmed();
    if (lno.isEmpty())
        return true;
    bool fine = false;
    guarded(m_session, kScreen, QStringLiteral("ComputeClosingInterest"), [&] {
        m_figures.reset();
        const LoanClosingFigures f = ComputeClosingInterest(m_session, lno, date);
        m_figures = f;
        m_form->setText(QStringLiteral("txtBalance"), moneyText(f.balance));
        m_form->setText(QStringLiteral("txtInterest"), moneyText(f.interest));
        showFinalAmount();
        fine = true;
    });
    return fine;
}

void frmLoanClose::showTransferBalance()
{
    const QString typed = m_form->text(QStringLiteral("txtClBalTrAcNo"));
    if (typed.trimmed().isEmpty())
        return;
    guarded(m_session, kScreen, QStringLiteral("Transfer Account"), [&] {
        const QString acNo = PadAccountNo(m_session, typed, 6);
        m_form->setText(QStringLiteral("txtClBalTrAcNo"), acNo);
        const QString source = m_form->text(QStringLiteral("Combo3"));
        QString kind;
        if (source == ClosingSource::Saving)
            kind = AccountKind::SAVE;
        else if (source == ClosingSource::CompulsorySaving)
            kind = AccountKind::CSAV;
        else if (source == ClosingSource::Monthly)
            kind = AccountKind::PIMA;
        m_form->setText(QStringLiteral("txtSavBalance"),
                        kind.isEmpty() ? QString() : moneyText(accountBalance(m_session.db(), kind, acNo, closingDate())));
    });
}

void frmLoanClose::proposeCashBankHead()
{
    guarded(m_session, kScreen, QStringLiteral("Cheque No"), [&] {
        const bool cheque = !m_form->text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
        m_form->setText(QStringLiteral("txtCashbkAc"),
                        FirstHeadOfType(m_session, cheque ? QStringLiteral("BANK") : QStringLiteral("CASH")));
    });
}

void frmLoanClose::cmdClose_Click()
{
    guarded(m_session, kScreen, QStringLiteral("PostLoanClosing"), [&] {
        const QString lno = m_form->text(QStringLiteral("txtLno")).trimmed();
        const QDate date = closingDate();
        if (lno.isEmpty() || !date.isValid())
            refuseWithNotice(m_session, kTitle, QStringLiteral("Type the loan number and the closing date."));
        if (!CheckDayOpen(m_session, date))
            return;
        // The figures shown must be those of the loan and date shown.
        if (!m_figures || m_figures->lno != lno || m_figures->closingDate != date) {
            if (!computeClosing())
                return;
            Notice(m_session, kTitle,
                   QStringLiteral("The balance and interest were worked out again for loan %1 on %2: look at them "
                                  "and press Close again.")
                       .arg(lno, date.toString(kDateFormat)),
                   MessageIcon::Information);
            return;
        }
        if (Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Are you sure to Close it ? "),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        LoanClosing c;
        c.figures = *m_figures;
        c.interest = m_form->text(QStringLiteral("txtInterest"));
        c.source = m_form->text(QStringLiteral("Combo3"));
        c.transferAcNo = m_form->text(QStringLiteral("txtClBalTrAcNo"));
        c.recNo = m_form->text(QStringLiteral("txtRec_No"));
        c.proposedRecNo = m_proposedRecNo;
        c.chqNo = m_form->text(QStringLiteral("txtChq_No"));
        c.cashBankHead = m_form->text(QStringLiteral("txtCashbkAc"));
        c.narration = m_form->text(QStringLiteral("txtNarration"));
        try {
            PostLoanClosing(m_session, c);
        } catch (const Refused&) {
            // Figures another desk made stale are worked out again and shown.
            computeClosing();
            throw;
        }
        PrintLoanClosingReceipt(m_session, lno);
        close();
    });
}

bool frmLoanClose::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtRec_No")) {
        guarded(m_session, kScreen, QStringLiteral("Rec_No"), [&] {
            // A number the clerk typed stays; the one proposed before is
            // brought up to date.
            const auto next = NumberSeries::propose(m_session.db(), closingReceiptSeries());
            if (ProposeInto(m_form->get<QLineEdit>(name), QString::number(m_proposedRecNo), QString::number(next)))
                m_proposedRecNo = next;
        });
        // Typing replaces the number proposed.
        SelectOnEntry(qobject_cast<QLineEdit*>(watched));
    }
    if (event->type() == QEvent::FocusOut) {
        if (name == QLatin1String("txtLno"))
            checkLoan();
        else if (name == QLatin1String("dtpCl_Dt"))
            computeClosing();
        else if (name == QLatin1String("txtClBalTrAcNo"))
            showTransferBalance();
        else if (name == QLatin1String("txtChq_No"))
            proposeCashBankHead();
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool lookupKey = key->key() == Qt::Key_PageDown
                               || (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier);
        if (lookupKey) {
            QString table, column, ret;
            if (name == QLatin1String("txtLno"))
                table = QStringLiteral("LoanIndex"), column = QStringLiteral("Name"), ret = QStringLiteral("Lno");
            else if (name == QLatin1String("txtCashbkAc"))
                table = QStringLiteral("Acc_Mast"), column = QStringLiteral("Name"), ret = QStringLiteral("Name");
            else if (name == QLatin1String("txtNarration"))
                table = QStringLiteral("Co_NrMas"), column = QStringLiteral("Name"), ret = QStringLiteral("Name");
            if (!table.isEmpty()) {
                guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
                    const QString chosen = ShowLookup(m_session, table, column, m_form->text(name), ret);
                    if (!chosen.isEmpty())
                        m_form->setText(name, chosen);
                });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kovira
