#include "loans/frmTarvinLoanTran.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/TranTypes.h"
#include "ledger/Validations.h"
#include "loans/LoanReceipts.h"
#include "loans/QtReceiptLookupKeys.h"
#include "loans/ReceiptVouchers.h"
#include "platform/Errors.h"
#include "platform/db/EngineNames.h"
#include "printing/CounterReceipt.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmTarvinLoanTran");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

const char* const kButtons[][2] = {
    {"cmdLoanClose", "Loan Clear"}, {"cmdFirst", "&First"},   {"cmdPrevious", "&Previous"}, {"cmdNext", "&Next"},
    {"cmdLast", "&Last"},           {"cmdAdd", "&Add"},       {"cmdUpdate", "&Update"},     {"cmdCancel", "&Cancel"},
    {"cmdRemove", "&Remove"},       {"cmdExit", "&Exit"},     {"cmdPrint", "Print"},
};

const char* const kAmounts[3] = {"txtLoanIns", "txtIntAmt", "txtPenAmt"};
const char* const kHeads[3] = {"txtLoanAc", "txtIntAc", "txtPenAc"};
const char* const kTypes[3] = {"cboTranType1", "cboTranType2", "cboTranType3"};

} // namespace

frmTarvinLoanTran::frmTarvinLoanTran(Session& session, QWidget* parent, double rno)
    : QWidget(parent), rec_SrNo(rno), m_session(session)
{
    QList<ControlSpec> controls{
        {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "Loan No", .width = 6, .tag = "1", .label = "lblAcNo"},
        {.name = "lblName", .kind = FieldKind::Label, .sameRow = true},
        {.name = "txtBalance", .kind = FieldKind::Display, .caption = "Balance", .label = "lblBalance"},
        {.name = "txtDue_Int", .kind = FieldKind::Display, .caption = "Due Interest", .label = "lblDue_Int",
         .sameRow = true},
        {.name = "txtRec_No", .kind = FieldKind::Number, .caption = "Rec.No", .width = 10, .label = "lblRec_No"},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate",
         .sameRow = true},
        {.name = "dtpIntFrom", .kind = FieldKind::Date, .caption = "Interest From", .label = "Label5"},
        {.name = "dtpIntUpto", .kind = FieldKind::Date, .caption = "Interest Upto", .label = "Label6", .sameRow = true},
        {.name = "lblLegs", .kind = FieldKind::Label},
        {.name = "lblTranType", .kind = FieldKind::Label, .caption = "Tran.Type", .sameRow = true},
        {.name = "lblCrAmount", .kind = FieldKind::Label, .caption = "CR Amount", .sameRow = true},
        {.name = "lblOtherAc", .kind = FieldKind::Label, .caption = "Other A/c", .sameRow = true},
        {.name = "cboTranType1", .kind = FieldKind::Combo, .caption = "Installment", .label = "lblIns"},
        {.name = "txtLoanIns", .kind = FieldKind::Amount, .sameRow = true, .noSign = true},
        {.name = "txtLoanAc", .kind = FieldKind::Text, .width = 50, .sameRow = true},
        {.name = "cboTranType2", .kind = FieldKind::Combo, .caption = "Interest", .label = "lblInt"},
        {.name = "txtIntAmt", .kind = FieldKind::Amount, .sameRow = true, .noSign = true},
        {.name = "txtIntAc", .kind = FieldKind::Text, .width = 50, .sameRow = true},
        {.name = "cboTranType3", .kind = FieldKind::Combo, .caption = "Penulty", .label = "lblPen"},
        {.name = "txtPenAmt", .kind = FieldKind::Amount, .sameRow = true, .noSign = true},
        {.name = "txtPenAc", .kind = FieldKind::Text, .width = 50, .sameRow = true},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 20, .label = "lblChq_No"},
        {.name = "txtCashBkAc", .kind = FieldKind::Text, .caption = "Cash/Bank A/c", .width = 50,
         .label = "lblCashBkAc", .sameRow = true},
        {.name = "txtNarration", .kind = FieldKind::Memo, .caption = "Narration", .label = "lblNarration"},
        {.name = "txtBankName", .kind = FieldKind::Text, .caption = "On Bank", .width = 50, .label = "lblBankName"},
        {.name = "txtBranchNm", .kind = FieldKind::Text, .caption = "On Branch", .width = 50, .label = "lblBranchNm",
         .sameRow = true},
        {.name = "txtRec_SrNo", .kind = FieldKind::Display},
    };
    for (const auto& b : kButtons)
        controls.append({.name = QString::fromLatin1(b[0]), .kind = FieldKind::Button,
                         .caption = QString::fromLatin1(b[1])});
    m_form = screenForm(session, this, kScreen, QStringLiteral("Loan Transaction"), controls);
    for (const auto& b : kButtons) {
        const QString name = QString::fromLatin1(b[0]);
        auto* button = m_form->get<QPushButton>(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, name] { pressButton(name); });
    }
    // Each leg's type is one of the loan module's receipt types (or typed):
    // every leg is received.
    QStringList types;
    guarded(session, kScreen, QStringLiteral("Load"),
            [&] { types = TranTypeNames(session.db(), QStringLiteral("LOAN"), TranTypeSide::Credit); });
    for (const char* t : kTypes) {
        auto* box = m_form->get<QComboBox>(QString::fromLatin1(t));
        box->setEditable(true);
        box->addItems(types);
        box->setCurrentIndex(-1);
        SayWhereListIsFilled(box, MasterList::TranTypes);
    }
    // What the clerk types into the voucher (not what the screen fills in).
    for (QLineEdit* e : m_form->widget()->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(m_form->get<QPlainTextEdit>(QStringLiteral("txtNarration")), &QPlainTextEdit::textChanged, this,
            [this] {
                if (m_form->widget(QStringLiteral("txtNarration"))->hasFocus())
                    m_typed = true;
            });
    m_form->widget(QStringLiteral("txtRec_SrNo"))->hide();
    for (const char* name : {"txtAcNo", "txtRec_No", "dtpTranDate", "dtpIntUpto", "txtChq_No", "txtLoanAc",
                             "txtIntAc", "txtPenAc", "txtCashBkAc", "txtNarration", "txtBankName", "txtBranchNm"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);

    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        if (m_session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("LoanTrForm")) ==
                QLatin1String("108")) {
            const int rows = LoanRowsToRegroup(m_session);
            if (rows > 0
                && Notice(m_session, QStringLiteral("Confirmation"),
                          QStringLiteral("%1 loan, interest and penalty rows of the other loan screens are not split "
                                         "receipts yet. Group them into split receipts by their receipt numbers now?")
                              .arg(rows),
                          MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes)
                RegroupLoanRows(m_session);
        }
        m_list = LoanReceiptList(m_session, qint64(rec_SrNo));
        if (rec_SrNo != 0 && !m_list.isEmpty())
            rec_SrNo = m_list.first();
    });
    m_pos = m_list.isEmpty() ? -1 : 0;
    ApplyLanguage(m_session, *this);
    showInterestPeriod(false);
    doCommand(QStringLiteral("Load"));
}

frmTarvinLoanTran::~frmTarvinLoanTran()
{
    screens::disconnectChildren(this);
}

QPushButton* frmTarvinLoanTran::button(const QString& name) const
{
    return m_form->get<QPushButton>(name);
}

void frmTarvinLoanTran::setButton(const QString& name, bool enabled)
{
    if (QPushButton* b = button(name))
        b->setEnabled(enabled);
}

void frmTarvinLoanTran::showInterestPeriod(bool shown)
{
    for (const char* n : {"dtpIntFrom", "dtpIntUpto", "Label5", "Label6"})
        if (QWidget* w = m_form->widget(QString::fromLatin1(n)))
            w->setVisible(shown);
}

void frmTarvinLoanTran::pressButton(const QString& name)
{
    QPushButton* b = button(name);
    if (!b || !b->isEnabled())
        return;
    if (name == QLatin1String("cmdExit")) {
        if (m_adding) {
            pressButton(QStringLiteral("cmdCancel"));
            return;
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    if (name == QLatin1String("cmdAdd")) {
        m_adding = true;
        doCommand(QStringLiteral("Add"));
        return;
    }
    if (name == QLatin1String("cmdCancel")) {
        m_adding = false;
        clearFields();
        setButton(QStringLiteral("cmdUpdate"), false);
        setButton(QStringLiteral("cmdCancel"), false);
        setButton(QStringLiteral("cmdAdd"), true);
        buttonRule();
        return;
    }
    if (name == QLatin1String("cmdUpdate")) {
        if (!m_adding)
            return;
        guarded(m_session, kScreen, QStringLiteral("Update"), [&] { save(); });
        return;
    }
    if (name == QLatin1String("cmdRemove")) {
        if (!onVoucher() || m_adding)
            return;
        doCommand(QStringLiteral("Remove"));
        return;
    }
    if (name == QLatin1String("cmdPrint")) {
        printAsked();
        return;
    }
    if (name == QLatin1String("cmdLoanClose")) {
        guarded(m_session, kScreen, QStringLiteral("Loan Clear"), [&] {
            const auto d = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
            if (d && d->isValid() && !CheckDayOpen(m_session, *d))
                return;
            // A voucher being typed is not emptied without asking.
            if (m_adding && m_typed
                && !MayDiscardTyped(m_session, windowTitle(),
                                    QStringLiteral("What was typed has not been saved. Clear it to settle a whole "
                                                   "loan instead?")))
                return;
            if (!m_adding) {
                m_adding = true;
                doCommand(QStringLiteral("Add"));
            }
            clearFields();
            showInterestPeriod(true);
            m_form->widget(QStringLiteral("txtAcNo"))->setFocus();
        });
        return;
    }
    doCommand(name.mid(3));
}

void frmTarvinLoanTran::doCommand(const QString& word)
{
    guarded(m_session, kScreen, QStringLiteral("Command"), [&] { runCommand(word); });
}

void frmTarvinLoanTran::runCommand(const QString& word)
{
    if (word == QLatin1String("Load") || word == QLatin1String("First")) {
        m_pos = m_list.isEmpty() ? -1 : 0;
        showRecord();
    } else if (word == QLatin1String("Previous")) {
        if (m_pos >= 0 && --m_pos >= 0)
            showRecord();
    } else if (word == QLatin1String("Next")) {
        if (m_pos < m_list.size() && ++m_pos < m_list.size())
            showRecord();
    } else if (word == QLatin1String("Last")) {
        m_pos = int(m_list.size()) - 1;
        showRecord();
    } else if (word == QLatin1String("Add")) {
        setButton(QStringLiteral("cmdUpdate"), true);
        setButton(QStringLiteral("cmdCancel"), true);
        for (const char* n : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdAdd", "cmdRemove"})
            setButton(QString::fromLatin1(n), false);
        m_adding = true;
        clearFields();
        m_form->widget(QStringLiteral("txtAcNo"))->setFocus();
        return;
    } else if (word == QLatin1String("Remove")) {
        const auto d = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        if (d && d->isValid() && !CheckDayOpen(m_session, *d))
            return;
        if (ShowMessage(m_session, 13, MsgYesNo, QStringLiteral("Confirmation"), MsgQue) != 1)
            return;
        RemoveLoanReceipt(m_session, m_list.at(m_pos));
        m_list.removeAt(m_pos);
        m_pos = m_list.isEmpty() ? -1 : std::min(m_pos, int(m_list.size()) - 1);
        showRecord();
    } else {
        return;
    }
    if (!m_adding) {
        setButton(QStringLiteral("cmdUpdate"), false);
        setButton(QStringLiteral("cmdCancel"), false);
    }
    buttonRule();
}

void frmTarvinLoanTran::buttonRule()
{
    if (m_list.isEmpty()) {
        for (const char* n : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdRemove"})
            setButton(QString::fromLatin1(n), false);
        setButton(QStringLiteral("cmdAdd"), true);
        return;
    }
    const bool before = m_pos < 0;
    setButton(QStringLiteral("cmdFirst"), !before);
    setButton(QStringLiteral("cmdPrevious"), !before);
    if (before)
        m_pos = 0;
    const bool after = m_pos >= m_list.size();
    setButton(QStringLiteral("cmdLast"), !after);
    setButton(QStringLiteral("cmdNext"), !after);
    if (after)
        m_pos = int(m_list.size()) - 1;
    setButton(QStringLiteral("cmdRemove"), true);
    setButton(QStringLiteral("cmdAdd"), true);
}

void frmTarvinLoanTran::showRecord()
{
    m_typed = false;
    if (!onVoucher()) {
        clearFields();
        return;
    }
    const auto r = ReadLoanReceipt(m_session, m_list.at(m_pos));
    if (!r)
        return;
    m_form->setText(QStringLiteral("txtRec_No"), QString::number(r->recNo));
    m_form->setText(QStringLiteral("txtAcNo"), r->lno);
    m_form->setText(QStringLiteral("dtpTranDate"), r->date.toString(kDateFormat));
    m_form->setText(QStringLiteral("txtNarration"), r->narration);
    m_form->setText(QStringLiteral("txtChq_No"), r->chqNo);
    m_form->setText(QStringLiteral("txtBankName"), r->bankName);
    m_form->setText(QStringLiteral("txtBranchNm"), r->branchNm);
    m_form->setText(QStringLiteral("txtCashBkAc"), r->cashHead);
    m_form->setText(QStringLiteral("txtRec_SrNo"), numberText(r->serial));
    for (int i = 0; i < 3; ++i) {
        const bool has = r->legs[i].amount > 0;
        m_form->setText(QString::fromLatin1(kAmounts[i]), has ? moneyText(r->legs[i].amount) : QString());
        m_form->setText(QString::fromLatin1(kHeads[i]), has ? r->legs[i].head : QString());
        m_form->setText(QString::fromLatin1(kTypes[i]), has ? r->legs[i].tranType : QString());
    }
}

void frmTarvinLoanTran::clearFields()
{
    for (const char* n : {"txtAcNo", "lblName", "txtRec_No", "txtChq_No", "txtCashBkAc", "txtNarration", "txtBankName",
                          "txtBranchNm", "txtBalance"})
        m_form->setText(QString::fromLatin1(n), QString());
    for (int i = 0; i < 3; ++i) {
        m_form->setText(QString::fromLatin1(kAmounts[i]), QString());
        m_form->setText(QString::fromLatin1(kHeads[i]), QString());
        m_form->setText(QString::fromLatin1(kTypes[i]), QString());
    }
    m_form->setText(QStringLiteral("dtpTranDate"), m_session.WorkingDate.toString(kDateFormat));
    m_form->setText(QStringLiteral("dtpIntUpto"), m_session.WorkingDate.toString(kDateFormat));
    showInterestPeriod(false);
    m_typed = false;
    m_stored.reset();
    m_owed.reset();
}

void frmTarvinLoanTran::loanLookup()
{
    if (!m_adding)
        return;
    guarded(m_session, kScreen, QStringLiteral("AcNo Validate"), [&] {
        QString lno = m_form->text(QStringLiteral("txtAcNo")).trimmed();
        if (lno.isEmpty())
            return;
        lno = PadAccountNo(m_session, lno, 6);
        m_form->setText(QStringLiteral("txtAcNo"), lno);
        // The balance as on the working date.
        const LoanDues d = ReadLoanDues(m_session, lno, m_session.WorkingDate);
        m_balance = d.balance;
        m_form->setText(QStringLiteral("txtBalance"), moneyText(d.balance));
        m_form->setText(QStringLiteral("lblName"), d.name);
        if (!d.found) {
            Notice(m_session, windowTitle(), QStringLiteral("The loan %1 does not exist.").arg(lno));
            QWidget* w = m_form->widget(QStringLiteral("txtAcNo"));
            KeepRefusedField(w, QApplication::focusWidget());
            return;
        }
        m_dueInterest = d.dueInterest;
        m_storedLno = lno;
        m_stored = d.stored;
        m_owed.reset();
        m_form->setText(QStringLiteral("txtDue_Int"), moneyText(d.dueInterest));
        if (d.interestFrom.isValid())
            m_form->setText(QStringLiteral("dtpIntFrom"), d.interestFrom.toString(kDateFormat));
        if (!d.principalHead.isEmpty() || !d.interestHead.isEmpty() || !d.penaltyHead.isEmpty()) {
            m_form->setText(QStringLiteral("txtLoanAc"), d.principalHead);
            m_form->setText(QStringLiteral("txtIntAc"), d.interestHead);
            m_form->setText(QStringLiteral("txtPenAc"), d.penaltyHead);
        }
    });
}

void frmTarvinLoanTran::settlementProposal()
{
    guarded(m_session, kScreen, QStringLiteral("Interest Upto"), [&] {
        const QString lno = m_form->text(QStringLiteral("txtAcNo")).trimmed();
        const auto tran = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        const auto from = parseTypedDate(m_form->text(QStringLiteral("dtpIntFrom")));
        const auto upto = parseTypedDate(m_form->text(QStringLiteral("dtpIntUpto")));
        if (lno.isEmpty() || !tran || !from || !upto || !tran->isValid() || !from->isValid() || !upto->isValid())
            return;
        const LoanDues d = ReadLoanDues(m_session, lno, m_session.WorkingDate);
        if (!d.found)
            return;
        const LoanSettlement s = ProposeLoanSettlement(m_session, lno, *tran, *from, *upto, d);
        m_storedLno = lno;
        m_stored = d.stored;
        m_owed = std::pair{*upto, s.owed};
        if (s.penalty)
            m_form->setText(QStringLiteral("txtPenAmt"), moneyText(*s.penalty));
        m_form->setText(QStringLiteral("txtIntAmt"), moneyText(s.interest));
        m_form->setText(QStringLiteral("txtLoanIns"), moneyText(s.principal));
    });
}

void frmTarvinLoanTran::save()
{
    LoanReceipt r;
    const QString dateText = m_form->text(QStringLiteral("dtpTranDate"));
    const auto date = parseTypedDate(dateText);
    if (!date || !date->isValid())
        refuseWithNotice(m_session, windowTitle(),
                         QStringLiteral("Tran. Date: \"%1\" is not a date. Type it as dd/mm/yyyy.").arg(dateText));
    r.date = *date;
    const QString typed = m_form->text(QStringLiteral("txtRec_No")).trimmed();
    const auto number = typed.isEmpty() ? std::optional<qint64>(0) : parseTypedInteger(typed);
    if (!number || *number < 0)
        refuseWithNotice(m_session, windowTitle(), QStringLiteral("Rec.No: \"%1\" is not a whole number.").arg(typed));
    r.recNo = *number;
    const bool proposed = *number == m_proposedRecNo;
    r.lno = m_form->text(QStringLiteral("txtAcNo")).trimmed();
    for (int i = 0; i < 3; ++i) {
        const double amount = m_form->typedAmount(QString::fromLatin1(kAmounts[i]));
        r.legs[i] = {m_form->text(QString::fromLatin1(kTypes[i])).trimmed(), amount,
                     m_form->text(QString::fromLatin1(kHeads[i])).trimmed()};
    }
    r.cashHead = m_form->text(QStringLiteral("txtCashBkAc")).trimmed();
    r.narration = m_form->text(QStringLiteral("txtNarration"));
    r.chqNo = m_form->text(QStringLiteral("txtChq_No")).trimmed();
    r.bankName = m_form->text(QStringLiteral("txtBankName")).trimmed();
    r.branchNm = m_form->text(QStringLiteral("txtBranchNm")).trimmed();
    const auto upto = parseTypedDate(m_form->text(QStringLiteral("dtpIntUpto")));
    r.interestUpto = upto && upto->isValid() ? *upto : r.date;
    if (m_stored && sameEngineName(m_storedLno, r.lno))
        r.storedShown = m_stored;
    if (m_owed && sameEngineName(m_storedLno, r.lno) && m_owed->first == r.interestUpto)
        r.interestShown = m_owed->second;
    CheckLoanReceipt(m_session, r, proposed);
    const qint64 recNo = SaveLoanReceipt(m_session, r, proposed);
    m_form->setText(QStringLiteral("txtRec_SrNo"), numberText(r.serial));
    m_form->setText(QStringLiteral("txtRec_No"), QString::number(recNo));
    printAsked();
    m_adding = false;
    clearFields();
}

void frmTarvinLoanTran::printAsked()
{
    InputRequest q;
    q.title = windowTitle();
    q.prompt = QStringLiteral("Please Enter Receipt No ");
    const QString answer = m_session.dlg().input(q);
    if (answer.isNull())
        return;
    const auto number = parseTypedInteger(answer.trimmed());
    if (!number) {
        Notice(m_session, windowTitle(), QStringLiteral("\"%1\" is not a receipt number.").arg(answer));
        return;
    }
    if (*number > 0)
        PrintReceipt(double(*number));
}

void frmTarvinLoanTran::PrintReceipt(double recNo)
{
    guarded(m_session, kScreen, QStringLiteral("Print"),
            [&] {
                const double serial = LeadingNumber(m_form->text(QStringLiteral("txtRec_SrNo")));
                kovira::PrintReceipt(m_session, BuildLoanReceipt(m_session, qint64(recNo), serial));
            });
}

bool frmTarvinLoanTran::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        static const QHash<QString, FieldLookup> lookups{
            {QStringLiteral("txtLoanAc"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
            {QStringLiteral("txtIntAc"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
            {QStringLiteral("txtPenAc"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
            {QStringLiteral("txtCashBkAc"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
            {QStringLiteral("txtAcNo"), {QStringLiteral("LoanIndex"), QStringLiteral("Name"), QStringLiteral("Lno")}},
            {QStringLiteral("txtNarration"), {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")}}};
        if (receiptFieldKeys(m_session, *m_form, qobject_cast<QWidget*>(watched), event, lookups))
            return true;
    }
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtRec_No") && m_adding) {
        // Proposed into an empty field, or over the number proposed before;
        // a number typed stays.
        guarded(m_session, kScreen, QStringLiteral("Receipt No"), [&] {
            auto* e = m_form->get<QLineEdit>(QStringLiteral("txtRec_No"));
            const qint64 next = NextReceiptNo(m_session);
            if (ProposeInto(e, QString::number(m_proposedRecNo), QString::number(next))) {
                m_proposedRecNo = next;
                e->selectAll();
            }
        });
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        if (name == QLatin1String("txtAcNo")) {
            loanLookup();
        } else if (name == QLatin1String("dtpTranDate")) {
            m_form->setText(QStringLiteral("dtpIntUpto"), m_form->text(QStringLiteral("dtpTranDate")));
            const auto d = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
            bool open = true;
            guarded(m_session, kScreen, QStringLiteral("Date"),
                    [&] { open = !d || !d->isValid() || CheckDayOpen(m_session, *d); });
            if (!open) {
                QWidget* w = m_form->widget(QStringLiteral("dtpTranDate"));
                KeepRefusedField(w, QApplication::focusWidget());
            }
        } else if (name == QLatin1String("dtpIntUpto")) {
            settlementProposal();
        } else if (name == QLatin1String("txtChq_No")) {
            guarded(m_session, kScreen, QStringLiteral("Cheque"), [&] {
                const bool cheque = !m_form->text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
                m_form->setText(QStringLiteral("txtCashBkAc"),
                                FirstHeadOfType(m_session, cheque ? QStringLiteral("BANK") : QStringLiteral("CASH")));
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmTarvinLoanTran(Session& session, QWidget* parent)
{
    return new frmTarvinLoanTran(session, parent);
}

} // namespace kovira
