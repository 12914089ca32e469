#include "fixed_deposits/frmFDClose.h"

#include "books/ScrollRegister.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "fixed_deposits/FixedDeposits.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherPrinters.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmFDClose");
const QString kCaption = QStringLiteral("Fix Deposit Renew/ Close");
const QString kDate = QStringLiteral("dd/MM/yyyy");

// The figures the clerk may not type over.
const char* const kLocked[] = {"txtFdrNo",       "txtAcNo",           "txtMatu_Date",  "txtFd_Amt",
                               "txtOp_Baldue",   "txtPastIntProv",    "txtPastIntPaid", "txtRecentInterest",
                               "txtFDAmt",       "txtTotPayable",     "txtLoanBal",     "txtNetPayable"};

// The fields validated when the focus leaves them.
const char* const kValidated[] = {"dtpCl_Dt",  "txtMatuRoi", "txtChq_No", "txtClBalTrAcNo",
                                  "txtNFdrNo", "txtPDay",    "txtNROI"};

// The fields with a lookup on Ctrl+Space or Page Down.
const char* const kLookups[] = {"txtCr_Ac", "txtProvisionAc", "txtIntAc",       "txtFDAc",
                                "txtCashBank", "txtNarration", "txtClBalTrAcNo", "txtITrAcNo"};

QList<ControlSpec> controls()
{
    return {
        {.name = "txtFdrNo", .kind = FieldKind::Text, .caption = "F.D.No", .width = 6, .tag = "1", .label = "lblFdrNo"},
        {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "AcNo", .width = 6, .tag = "1", .label = "lblAcNo",
         .sameRow = true},
        {.name = "txtMatu_Date", .kind = FieldKind::Text, .caption = "Matu.Date", .width = 10, .tag = "1",
         .label = "lblMatu_Date"},
        {.name = "txtFd_Amt", .kind = FieldKind::Amount, .caption = "F.D. Amt", .width = 10, .tag = "1",
         .label = "lblFd_Amt", .sameRow = true},
        {.name = "dtpCl_Dt", .kind = FieldKind::Date, .caption = "Closing Date", .tag = "1", .label = "lblCl_Dt"},
        {.name = "txtMatuRoi", .kind = FieldKind::Rate, .caption = "Period/ ROI", .width = 10, .tag = "1",
         .label = "lblMatuRoi", .sameRow = true},
        {.name = "txtScrollNo", .kind = FieldKind::Number, .caption = "Scroll No", .width = 10, .tag = "1",
         .label = "lblScrollNo"},
        {.name = "txtOp_Baldue", .kind = FieldKind::Amount, .caption = "Present Balance", .width = 10, .tag = "1",
         .label = "lblOp_Baldue", .sameRow = true},
        {.name = "txtPastIntProv", .kind = FieldKind::Amount, .caption = "Past Provision", .width = 10, .tag = "1",
         .label = "lblPastIntProv"},
        {.name = "txtPastIntPaid", .kind = FieldKind::Amount, .caption = "Past Int.Paid", .width = 10, .tag = "1",
         .label = "lblPastIntPaid", .sameRow = true},
        {.name = "txtRecentInterest", .kind = FieldKind::Amount, .caption = "Recent Interest", .width = 10, .tag = "1",
         .label = "lblRecentInterest"},
        {.name = "txtFDAmt", .kind = FieldKind::Amount, .caption = "Fix Deposit", .width = 10, .tag = "1",
         .label = "lblFDAmt", .sameRow = true},
        {.name = "txtInterestAmt", .kind = FieldKind::Amount, .caption = "Interest Amount", .width = 10, .tag = "1",
         .label = "lblInterestAmt"},
        {.name = "txtInterestAftMatu", .kind = FieldKind::Amount, .caption = "Matu.Interest", .width = 10, .tag = "1",
         .label = "lblInterestAftMatu", .sameRow = true},
        {.name = "txtTotPayable", .kind = FieldKind::Amount, .caption = "Total Payable", .width = 10, .tag = "1",
         .label = "lblTotPayable"},
        {.name = "txtLoanInt", .kind = FieldKind::Amount, .caption = "Loan Interest", .width = 10, .tag = "1",
         .label = "lblLoanInt"},
        {.name = "txtLoanBal", .kind = FieldKind::Amount, .caption = "Loan Balance", .width = 10, .tag = "1",
         .label = "lblLoanBal", .sameRow = true},
        {.name = "txtNetPayable", .kind = FieldKind::Amount, .caption = "Net Payable", .width = 10, .tag = "1",
         .label = "lblNetPayable"},
        {.name = "txtRec_No", .kind = FieldKind::Number, .caption = "Rec.No", .width = 10, .tag = "1",
         .label = "lblRec_No", .sameRow = true},
        {.name = "Combo3", .kind = FieldKind::Combo, .caption = "Interest Paid by", .label = "lblCombo3"},
        {.name = "txtClBalTrAcNo", .kind = FieldKind::Text, .caption = "Trans. A/c No.", .width = 10, .tag = "1",
         .label = "lblClBalTrAcNo", .sameRow = true},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 10, .tag = "1",
         .label = "lblChq_No"},
        {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "CR A/c", .width = 50, .tag = "2", .label = "lblCr_Ac"},
        {.name = "txtProvisionAc", .kind = FieldKind::Text, .caption = "Provision A/c", .width = 50, .tag = "2",
         .label = "lblProvisionAc"},
        {.name = "txtIntAc", .kind = FieldKind::Text, .caption = "Interest A/c", .width = 50, .tag = "2",
         .label = "lblIntAc"},
        {.name = "txtFDAc", .kind = FieldKind::Text, .caption = "FD A/c", .width = 50, .tag = "2", .label = "lblFDAc"},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 150, .tag = "2",
         .label = "lblNarration"},
        {.name = "cboScheme1", .kind = FieldKind::Combo, .caption = "Scheme", .label = "lblScheme1"},
        {.name = "txtROI", .kind = FieldKind::Display, .tag = "1"},
        {.name = "txtLoanNo", .kind = FieldKind::Display, .tag = "1"},
        {.name = "txtLoanCode", .kind = FieldKind::Display, .tag = "1"},
        {.name = "cmdRenew", .kind = FieldKind::Button, .caption = "Re-New"},
        {.name = "cmdClose", .kind = FieldKind::Button, .caption = "&Close"},
        {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "&Cancel"},

        {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
        {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Renew", .label = "lblCombo1", .in = "Frame1"},
        {.name = "Combo2", .kind = FieldKind::Combo, .caption = "Interest Paid by", .label = "lblIntPaidBy",
         .in = "Frame1"},
        {.name = "txtCashBank", .kind = FieldKind::Text, .caption = "Cash/ Bank", .width = 50, .tag = "2",
         .label = "lblCashBank", .in = "Frame1"},
        {.name = "txtITrAcNo", .kind = FieldKind::Text, .caption = "Trans. A/c No.", .width = 10, .tag = "1",
         .label = "lblITrAcNo", .in = "Frame1"},
        {.name = "txtNFdrNo", .kind = FieldKind::Text, .caption = "New F.D.No", .width = 6, .tag = "1",
         .label = "lblNFdrNo", .in = "Frame1"},
        {.name = "cboScheme", .kind = FieldKind::Combo, .caption = "Scheme", .label = "lblScheme", .in = "Frame1"},
        {.name = "dtpNFd_Date", .kind = FieldKind::Date, .caption = "Opening Date", .tag = "1", .label = "lblNFd_Date",
         .in = "Frame1"},
        {.name = "dtpAsOfDate", .kind = FieldKind::Date, .caption = "As of Date", .tag = "1", .label = "lblAsOfDate",
         .in = "Frame1"},
        {.name = "txtNFD_Amt", .kind = FieldKind::Amount, .caption = "F.D. Amt", .width = 10, .tag = "1",
         .label = "lblNFD_Amt", .in = "Frame1"},
        {.name = "txtPMonth", .kind = FieldKind::Number, .caption = "Period (months)", .width = 4, .tag = "1",
         .label = "lblPMonth", .in = "Frame1"},
        {.name = "txtPDay", .kind = FieldKind::Number, .caption = "Period (days)", .width = 4, .tag = "1",
         .label = "lblPDay", .in = "Frame1"},
        {.name = "txtNROI", .kind = FieldKind::Rate, .caption = "Period/ ROI", .width = 6, .tag = "1",
         .label = "lblNROI", .in = "Frame1"},
        {.name = "dtpNMatu_Date", .kind = FieldKind::Date, .caption = "Matu.Date", .tag = "1",
         .label = "lblNMatu_Date", .in = "Frame1"},
        {.name = "txtNMatu_Amt", .kind = FieldKind::Amount, .caption = "Matu.Amt", .width = 10, .tag = "1",
         .label = "lblNMatu_Amt", .in = "Frame1"},
        {.name = "txtMont_Amt", .kind = FieldKind::Amount, .caption = "Periodic Amt", .width = 10, .tag = "1",
         .label = "lblMont_Amt", .in = "Frame1"},
        {.name = "cboTransferTo", .kind = FieldKind::Combo, .caption = "Transfer To", .label = "lblTransferTo",
         .in = "Frame1"},
        {.name = "txtTrAcNo", .kind = FieldKind::Text, .caption = "A/c No", .width = 10, .tag = "1",
         .label = "lblTrAcNo", .in = "Frame1"},
        // The renewal frame's buttons, shown with it.
        {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
        {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
    };
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

frmFDClose::frmFDClose(Session& session, const QString& fdrNo, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    m_form = std::make_unique<QtForm>(session, this, controls());
    layout->addWidget(m_form->widget());

    for (const char* name : kLocked)
        m_form->get<QLineEdit>(QString::fromLatin1(name))->setReadOnly(true);
    for (const char* name :
         {"cboScheme1", "lblScheme1", "txtROI", "txtLoanNo", "txtLoanCode", "Frame1", "cmdOK", "cmdExit"})
        if (QWidget* w = m_form->widget(QString::fromLatin1(name)))
            w->setVisible(false);
    for (const char* name : {"cboScheme1", "cboScheme"})
        m_form->get<QComboBox>(QString::fromLatin1(name))->addItems(FdSchemes());
    m_form->get<QComboBox>(QStringLiteral("Combo1"))
        ->addItems({QStringLiteral("With Interest"), QStringLiteral("Without Interest")});
    for (const char* name : {"Combo2", "Combo3"})
        m_form->get<QComboBox>(QString::fromLatin1(name))->addItems(FdPayoutTexts());
    m_form->get<QComboBox>(QStringLiteral("cboTransferTo"))->addItems(FdTransferTexts());

    const auto onClick = [this](const char* name, void (frmFDClose::*handler)()) {
        connect(m_form->get<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    onClick("cmdClose", &frmFDClose::cmdClose);
    onClick("cmdRenew", &frmFDClose::cmdRenew);
    onClick("cmdCancel", &frmFDClose::cmdCancel);
    onClick("cmdOK", &frmFDClose::cmdOK);
    onClick("cmdExit", &frmFDClose::cmdExit);
    // Cancel and Exit never wait for the check of the field being left.
    for (const char* name : {"cmdCancel", "cmdExit"})
        m_form->widget(QString::fromLatin1(name))->setFocusPolicy(Qt::NoFocus);

    connect(m_form->get<QComboBox>(QStringLiteral("Combo3")), &QComboBox::currentIndexChanged, this,
            [this] { payoutChosen(); });
    connect(m_form->get<QComboBox>(QStringLiteral("Combo1")), &QComboBox::currentIndexChanged, this,
            [this] { renewChoiceChosen(); });
    connect(m_form->get<QComboBox>(QStringLiteral("Combo2")), &QComboBox::currentIndexChanged, this,
            [this] { renewPayoutChosen(); });
    // The totals follow every figure the clerk may type over.
    for (const char* name : {"txtInterestAmt", "txtInterestAftMatu", "txtLoanInt"})
        connect(m_form->get<QLineEdit>(QString::fromLatin1(name)), &QLineEdit::textEdited, this,
                [this] {
                    m_quiet = true;
                    guarded(m_session, kScreen, QStringLiteral("Totals"), [&] { CalcClosingTotals(); });
                    m_quiet = false;
                });
    for (const QString& name : m_form->entryFields())
        if (QWidget* w = m_form->widget(name))
            w->installEventFilter(this);

    // Esc presses Cancel.
    onEscape(this, [this] { cmdCancel(); });

    ApplyLanguage(session, *this);
    guarded(session, kScreen, QStringLiteral("Load"), [&] {
        if (session.PolicyIni.GetValue(AccountKind::FIXD, QStringLiteral("ManualPost")).isEmpty())
            session.PolicyIni.WriteValue(AccountKind::FIXD, QStringLiteral("ManualPost"), QStringLiteral("N"));
        m_manualPost = session.PolicyIni.GetValue(AccountKind::FIXD, QStringLiteral("ManualPost"), QStringLiteral("N"));
    });
    m_form->get<QComboBox>(QStringLiteral("Combo3"))->setCurrentIndex(0);
    payoutChosen();
    renewPayoutChosen();
    m_form->setText(QStringLiteral("dtpCl_Dt"), session.WorkingDate.toString(kDate));
    m_form->widget(QStringLiteral("cmdRenew"))->setEnabled(false);
    m_form->setText(QStringLiteral("txtFdrNo"), fdrNo.trimmed());
    guarded(session, kScreen, QStringLiteral("Load"), [&] {
        LoadDeposit();
        // No cheque yet: the cash head pays.
        chequeLeft();
    });
}

frmFDClose::~frmFDClose()
{
    for (const QString& name : m_form->entryFields())
        if (QWidget* w = m_form->widget(name))
            w->removeEventFilter(this);
}

double frmFDClose::figure(const QString& name) const
{
    const QString text = m_form->text(name).trimmed();
    const std::optional<double> v = parseTypedDecimal(text);
    if (!v) {
        // A figure half typed ("-") waits for the rest without a word.
        if (m_quiet)
            throw Refused(QStringLiteral("not a number yet"));
        m_form->widget(name)->setFocus();
        refuseWithNotice(m_session, kCaption,
                         QStringLiteral("\"%1\" is not a number. Type digits with at most one decimal point, without "
                                        "commas or letters.")
                             .arg(text));
    }
    return *v;
}

void frmFDClose::setFigure(const QString& name, double value)
{
    m_form->setText(name, numberText(roundPaise(value)));
}

void frmFDClose::setFigure(const QString& name, const std::optional<double>& value)
{
    if (value)
        setFigure(name, *value);
    else
        m_form->setText(name, QString());
}

void frmFDClose::showPair(const QString& field, const QString& label, bool visible)
{
    for (const QString& name : {field, label})
        if (QWidget* w = m_form->widget(name))
            w->setVisible(visible);
        else if (auto* l = findChild<QWidget*>(name))
            l->setVisible(visible);
}

QDate frmFDClose::closingDate() const
{
    return parseTypedDate(m_form->text(QStringLiteral("dtpCl_Dt"))).value_or(QDate());
}

void frmFDClose::LoadDeposit()
{
    m_counted.reset();
    Database& db = m_session.db();
    const QString fdrNo = m_form->text(QStringLiteral("txtFdrNo"));
    setFigure(QStringLiteral("txtOp_Baldue"), accountBalance(db, AccountKind::FIXD, fdrNo, m_session.WorkingDate));
    QSqlQuery q = db.query(QStringLiteral("SELECT AcNo, Matu_Date, Fd_Amt, Fd_Date, Scheme, Roi FROM FDMaster WHERE "
                                          "FdrNo = ? AND Cl_Dt IS NULL"),
                           {fdrNo});
    bool found = false;
    if (q.next()) {
        m_form->setText(QStringLiteral("txtAcNo"), textOf(q.value(0)));
        m_maturity = storedDate(q.value(1));
        m_form->setText(QStringLiteral("txtMatu_Date"), m_maturity.toString(kDate));
        for (const char* name : {"txtFd_Amt", "txtFDAmt"})
            m_form->setText(QString::fromLatin1(name), q.value(2).isNull() ? QString() : numberText(q.value(2).toDouble()));
        m_opened = storedDate(q.value(3));
        const QString scheme = textOf(q.value(4));
        for (const char* name : {"cboScheme1", "cboScheme"})
            m_form->get<QComboBox>(QString::fromLatin1(name))->setCurrentIndex(FdSchemes().indexOf(scheme));
        m_form->setText(QStringLiteral("txtROI"), q.value(5).isNull() ? QString() : numberText(q.value(5).toDouble()));
        found = true;
    } else {
        Notice(m_session, kCaption,
               QStringLiteral("The receipt %1 is not an open deposit: it cannot be closed here.").arg(fdrNo));
    }
    auto& policy = m_session.PolicyIni;
    m_form->setText(QStringLiteral("txtProvisionAc"), policy.GetValue(AccountKind::FIXD, QStringLiteral("ProvisionAc")));
    const QString scheme = m_form->text(QStringLiteral("cboScheme1"));
    m_form->setText(QStringLiteral("txtFDAc"),
                    scheme.isEmpty() ? QString() : policy.GetValue(AccountKind::FIXD, scheme));
    m_form->setText(QStringLiteral("txtIntAc"), policy.GetValue(AccountKind::FIXD, QStringLiteral("Inte_Posting")));
    m_proposedVoucherNo = NumberSeries::propose(db, voucherSeries(m_session, WriterCode::FCLO));
    m_form->setText(QStringLiteral("txtRec_No"), QString::number(m_proposedVoucherNo));
    // The closing date proposed counts as given: the figures shown are those
    // of the date shown, whether or not the clerk enters its box.
    if (const QDate closing = closingDate(); found && closing.isValid()) {
        readClosingFigures(closing);
        calcInterest();
    }
}

bool frmFDClose::validateClosingDate()
{
    const std::optional<QDate> date = parseTypedDate(m_form->text(QStringLiteral("dtpCl_Dt")));
    if (!date || !date->isValid()) {
        Notice(m_session, kCaption, QStringLiteral("Type the closing date as dd/mm/yyyy."));
        return false;
    }
    if (!CheckDayOpen(m_session, *date))
        return false;
    if (m_maturity.isValid() && *date < m_maturity)
        Notice(m_session, QStringLiteral("Information"), QStringLiteral("You are Trying to Close A/c Before Maturity Date"),
               MessageIcon::Critical);
    readClosingFigures(*date);
    return true;
}

void frmFDClose::readClosingFigures(const QDate& date)
{
    const QString fdrNo = m_form->text(QStringLiteral("txtFdrNo"));
    const bool pension = IsFdPensionScheme(m_form->text(QStringLiteral("cboScheme1")));
    // What the figures count from the books, kept for the posting to compare.
    m_counted.reset();
    m_counted = FdCountClosingFigures(m_session, fdrNo, m_session.WorkingDate, date);
    setFigure(QStringLiteral("txtOp_Baldue"), m_counted->presentBalance);
    setFigure(QStringLiteral("txtPastIntProv"), m_counted->provision);
    if (pension)
        setFigure(QStringLiteral("txtPastIntPaid"), m_counted->paid);
    m_figuresDate = date;
    LoadDepositLoan();
    m_form->widget(QStringLiteral("cmdRenew"))
        ->setEnabled(m_maturity.isValid() && date >= m_maturity && m_form->text(QStringLiteral("txtLoanBal")).isEmpty());
    proposeScrollNo();
}

void frmFDClose::LoadDepositLoan()
{
    m_loanNo.clear();
    m_loanSection.clear();
    m_form->setText(QStringLiteral("txtLoanNo"), QString());
    m_form->setText(QStringLiteral("txtLoanCode"), QString());
    const std::optional<FdDepositLoan> loan =
        m_counted ? m_counted->loan
                  : kovira::LoadDepositLoan(m_session, m_form->text(QStringLiteral("txtFdrNo")), m_figuresDate);
    if (!loan) {
        // No loan now: nothing is deducted.
        m_form->setText(QStringLiteral("txtLoanBal"), QString());
        m_form->setText(QStringLiteral("txtLoanInt"), QString());
        CalcClosingTotals();
        return;
    }
    setFigure(QStringLiteral("txtLoanBal"), loan->balance);
    setFigure(QStringLiteral("txtLoanInt"), loan->interest);
    m_loanNo = loan->lno;
    m_loanSection = loan->section;
    m_form->setText(QStringLiteral("txtLoanNo"), loan->lno);
    m_form->setText(QStringLiteral("txtLoanCode"), loan->section);
    CalcClosingTotals();
}

void frmFDClose::calcInterest()
{
    const QDate closing = closingDate();
    if (!closing.isValid() || !m_opened.isValid() || !m_maturity.isValid())
        return;
    const FdClosingInterest i = FdInterestToClosing(
        m_session, m_form->text(QStringLiteral("cboScheme")), figure(QStringLiteral("txtFd_Amt")), m_opened, m_maturity,
        closing, figure(QStringLiteral("txtROI")), figure(QStringLiteral("txtMatuRoi")),
        m_form->text(QStringLiteral("txtFdrNo")));
    setFigure(QStringLiteral("txtInterestAmt"), i.interest);
    setFigure(QStringLiteral("txtInterestAftMatu"), i.afterMaturity);
    if (!i.periodic.isEmpty())
        m_form->setText(QStringLiteral("txtMont_Amt"), i.periodic);
    m_interestDate = closing;
    CalcClosingTotals();
}

void frmFDClose::CalcClosingTotals()
{
    const FdClosingTotals t = kovira::CalcClosingTotals(
        figure(QStringLiteral("txtFd_Amt")), figure(QStringLiteral("txtInterestAmt")),
        figure(QStringLiteral("txtInterestAftMatu")), figure(QStringLiteral("txtOp_Baldue")),
        figure(QStringLiteral("txtPastIntProv")), figure(QStringLiteral("txtPastIntPaid")),
        figure(QStringLiteral("txtLoanInt")), figure(QStringLiteral("txtLoanBal")),
        m_maturity.isValid() && m_interestDate.isValid() && m_interestDate < m_maturity);
    setFigure(QStringLiteral("txtTotPayable"), t.total);
    setFigure(QStringLiteral("txtRecentInterest"), t.recent);
    setFigure(QStringLiteral("txtNetPayable"), t.net);
}

void frmFDClose::payoutChosen()
{
    const QString code = FdPayoutCode(m_form->text(QStringLiteral("Combo3")));
    if (code.isEmpty())
        return;
    const bool cash = code == FdPayout::CashBank;
    showPair(QStringLiteral("txtCr_Ac"), QStringLiteral("lblCr_Ac"), cash);
    showPair(QStringLiteral("txtChq_No"), QStringLiteral("lblChq_No"), cash);
    showPair(QStringLiteral("txtClBalTrAcNo"), QStringLiteral("lblClBalTrAcNo"), !cash);
}

void frmFDClose::renewChoiceChosen()
{
    const bool withInterest = m_form->text(QStringLiteral("Combo1")) == QLatin1String("With Interest");
    m_form->setText(QStringLiteral("txtNFD_Amt"),
                    m_form->text(withInterest ? QStringLiteral("txtTotPayable") : QStringLiteral("txtFd_Amt")));
    showPair(QStringLiteral("Combo2"), QStringLiteral("lblIntPaidBy"), !withInterest);
    if (withInterest) {
        showPair(QStringLiteral("txtCashBank"), QStringLiteral("lblCashBank"), false);
        showPair(QStringLiteral("txtITrAcNo"), QStringLiteral("lblITrAcNo"), false);
    } else {
        renewPayoutChosen();
    }
}

void frmFDClose::renewPayoutChosen()
{
    const bool cash = FdPayoutCode(m_form->text(QStringLiteral("Combo2"))) == FdPayout::CashBank;
    showPair(QStringLiteral("txtCashBank"), QStringLiteral("lblCashBank"), cash);
    showPair(QStringLiteral("txtITrAcNo"), QStringLiteral("lblITrAcNo"), !cash);
}

void frmFDClose::proposeScrollNo()
{
    const QDate date = closingDate();
    if (!date.isValid())
        return;
    m_proposedScrollNo = NextScrollNo(m_session.db(), QStringLiteral("Payment"), date);
    m_form->setText(QStringLiteral("txtScrollNo"), QString::number(m_proposedScrollNo));
}

void frmFDClose::chequeLeft()
{
    const bool cheque = !m_form->text(QStringLiteral("txtChq_No")).isEmpty();
    m_form->setText(QStringLiteral("txtCr_Ac"),
                    FirstHeadOfType(m_session, cheque ? QStringLiteral("BANK") : QStringLiteral("CASH")));
}

bool frmFDClose::transferAccountLeft(const QString& field, const QString& choiceCombo)
{
    const QString code = FdPayoutCode(m_form->text(choiceCombo));
    if (code.isEmpty() || code == FdPayout::CashBank)
        return true;
    const QString acNo = PadAccountNo(m_session, m_form->text(field), 6);
    m_form->setText(field, acNo);
    static const QHash<QString, QPair<QString, QString>> masters{
        {AccountKind::SAVE, {QStringLiteral("SaveMast"), QStringLiteral("Sno")}},
        {AccountKind::LOAN, {QStringLiteral("LoanMast"), QStringLiteral("Lno")}},
        {AccountKind::CSAV, {QStringLiteral("CsavMast"), QStringLiteral("CsNo")}},
        {AccountKind::PIMA, {QStringLiteral("PimaMast"), QStringLiteral("Num")}},
    };
    const auto m = masters.value(code);
    return m_session.db().query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m.first, m.second), {acNo}).next();
}

void frmFDClose::proposeNewReceiptNo()
{
    // A number the clerk typed stays; the one proposed before is brought up to date.
    const QString next = NextFdReceiptNo(m_session.db());
    if (ProposeInto(m_form->get<QLineEdit>(QStringLiteral("txtNFdrNo")), m_proposedNewNo, next))
        m_proposedNewNo = next;
    m_form->get<QLineEdit>(QStringLiteral("txtNFdrNo"))->selectAll();
}

bool frmFDClose::newReceiptNoLeft()
{
    const QString no = PadAccountNo(m_session, m_form->text(QStringLiteral("txtNFdrNo")), 6);
    m_form->setText(QStringLiteral("txtNFdrNo"), no);
    if (m_session.PolicyIni.GetValue(AccountKind::FIXD, QStringLiteral("DuplicateNo")).isEmpty())
        m_session.PolicyIni.WriteValue(AccountKind::FIXD, QStringLiteral("DuplicateNo"), QStringLiteral("N"));
    // A number in use is refused whatever DuplicateNo says: two receipts
    // never share a number.
    if (!no.isEmpty() && no != m_proposedNewNo && FdReceiptNoInUse(m_session.db(), no)) {
        Notice(m_session, QStringLiteral("Error"), QStringLiteral("A/c with this no. already exist, Try some another"),
               MessageIcon::Critical);
        return false;
    }
    return true;
}

void frmFDClose::newMaturityDate()
{
    const QDate asOf = parseTypedDate(m_form->text(QStringLiteral("dtpAsOfDate"))).value_or(QDate());
    const QDate matures = FdMaturityDate(asOf, figure(QStringLiteral("txtPMonth")), figure(QStringLiteral("txtPDay")));
    m_form->setText(QStringLiteral("dtpNMatu_Date"), matures.isValid() ? matures.toString(kDate) : QString());
}

void frmFDClose::newMaturityAmount()
{
    const QDate asOf = parseTypedDate(m_form->text(QStringLiteral("dtpAsOfDate"))).value_or(QDate());
    const QDate matures = parseTypedDate(m_form->text(QStringLiteral("dtpNMatu_Date"))).value_or(QDate());
    if (!asOf.isValid() || !matures.isValid())
        return;
    const FdMaturity m = FdMaturityFor(m_session, m_form->text(QStringLiteral("cboScheme")),
                                       figure(QStringLiteral("txtNFD_Amt")), asOf, matures, figure(QStringLiteral("txtNROI")));
    setFigure(QStringLiteral("txtNMatu_Amt"), m.amount);
    if (m.periodic)
        setFigure(QStringLiteral("txtMont_Amt"), *m.periodic);
}

bool frmFDClose::lookupKey(const QString& field)
{
    QString table = QStringLiteral("Acc_Mast"), ret = QStringLiteral("Name");
    if (field == QLatin1String("txtNarration")) {
        table = QStringLiteral("Co_NrMas");
    } else if (field == QLatin1String("txtClBalTrAcNo") || field == QLatin1String("txtITrAcNo")) {
        const QString code =
            FdPayoutCode(m_form->text(field == QLatin1String("txtITrAcNo") ? QStringLiteral("Combo2") : QStringLiteral("Combo3")));
        if (code == AccountKind::SAVE) {
            table = QStringLiteral("SaveMast"), ret = QStringLiteral("Sno");
        } else if (code == AccountKind::LOAN) {
            table = QStringLiteral("vwLoanIndex"), ret = QStringLiteral("Lno");
        } else if (code == AccountKind::CSAV) {
            table = QStringLiteral("CsavMast"), ret = QStringLiteral("CsNo");
        } else if (code == AccountKind::PIMA) {
            table = QStringLiteral("PimaMast"), ret = QStringLiteral("Num");
        } else {
            return false;
        }
    }
    const QString chosen = ShowLookup(m_session, table, QStringLiteral("Name"), m_form->text(field), ret);
    if (!chosen.isEmpty())
        m_form->setText(field, chosen.trimmed());
    return true;
}

bool frmFDClose::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool lookup = (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier)
                            || key->key() == Qt::Key_PageDown;
        if (lookup && std::find(std::begin(kLookups), std::end(kLookups), name) != std::end(kLookups)) {
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] { lookupKey(name); });
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtNFdrNo"))
        guarded(m_session, kScreen, QStringLiteral("NFdrNo"), [&] { proposeNewReceiptNo(); });
    if (event->type() == QEvent::FocusOut
        && std::find(std::begin(kValidated), std::end(kValidated), name) != std::end(kValidated))
        screens::checkFieldLeft(m_session, kScreen, watched, m_checking, [&] {
            if (name == QLatin1String("dtpCl_Dt"))
                return validateClosingDate();
            if (name == QLatin1String("txtMatuRoi"))
                calcInterest();
            else if (name == QLatin1String("txtChq_No"))
                chequeLeft();
            else if (name == QLatin1String("txtClBalTrAcNo"))
                return transferAccountLeft(name, QStringLiteral("Combo3"));
            else if (name == QLatin1String("txtNFdrNo"))
                return newReceiptNoLeft();
            else if (name == QLatin1String("txtPDay"))
                newMaturityDate();
            else if (name == QLatin1String("txtNROI"))
                newMaturityAmount();
            return true;
        });
    return QWidget::eventFilter(watched, event);
}

FdClosingEntry frmFDClose::entry(const QString& choiceCombo, const QString& cashField, const QString& transferField) const
{
    FdClosingEntry e;
    e.fdrNo = m_form->text(QStringLiteral("txtFdrNo"));
    e.closingDate = closingDate();
    e.figuresDate = m_figuresDate;
    e.interestDate = m_interestDate;
    const std::optional<qint64> voucher = parseTypedInteger(m_form->text(QStringLiteral("txtRec_No")));
    if (!voucher)
        refuseWithNotice(m_session, kCaption, QStringLiteral("The voucher number (Rec.No) is not a whole number."));
    e.voucherNo = *voucher;
    e.proposedVoucherNo = m_proposedVoucherNo;
    e.amount = figure(QStringLiteral("txtFd_Amt"));
    e.presentBalance = figure(QStringLiteral("txtOp_Baldue"));
    e.interest = figure(QStringLiteral("txtInterestAmt"));
    e.afterMaturity = figure(QStringLiteral("txtInterestAftMatu"));
    e.provision = figure(QStringLiteral("txtPastIntProv"));
    e.paid = figure(QStringLiteral("txtPastIntPaid"));
    if (!m_loanNo.isEmpty())
        e.loan = FdDepositLoan{m_loanNo, m_loanSection, figure(QStringLiteral("txtLoanBal")),
                               figure(QStringLiteral("txtLoanInt"))};
    e.counted = m_counted;
    e.manualPost = m_manualPost == QLatin1String("Y");
    e.fdAc = m_form->text(QStringLiteral("txtFDAc"));
    e.intAc = m_form->text(QStringLiteral("txtIntAc"));
    e.provisionAc = m_form->text(QStringLiteral("txtProvisionAc"));
    e.payout = FdPayoutCode(m_form->text(choiceCombo));
    e.cashBank = m_form->text(cashField);
    e.transferAcNo = m_form->text(transferField);
    e.narration = m_form->text(QStringLiteral("txtNarration"));
    const std::optional<qint64> scroll = parseTypedInteger(m_form->text(QStringLiteral("txtScrollNo")));
    if (!scroll)
        refuseWithNotice(m_session, kCaption, QStringLiteral("The scroll number is not a whole number."));
    e.scrollNo = *scroll;
    e.proposedScrollNo = m_proposedScrollNo;
    return e;
}

void frmFDClose::cmdClose()
{
    const bool done = guarded(m_session, kScreen, QStringLiteral("Store"), [&] {
        const FdClosingEntry e = entry(QStringLiteral("Combo3"), QStringLiteral("txtCr_Ac"), QStringLiteral("txtClBalTrAcNo"));
        PostFdClosing(m_session, e);
    });
    if (!done)
        return;
    m_posted = true;
    Notice(m_session, QStringLiteral("Information"), QStringLiteral("Fix Deposit Closed, Process Over"),
           MessageIcon::Information);
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        // The voucher prints the rate the interest was worked at.
        std::optional<double> closingRoi;
        if (!m_form->text(QStringLiteral("txtMatuRoi")).trimmed().isEmpty())
            closingRoi = figure(QStringLiteral("txtMatuRoi"));
        else if (m_maturity.isValid() && closingDate() < m_maturity)
            closingRoi = 0.0;  // closed early without a closing rate: no interest ran
        PrintFdClosingVoucher(m_session, m_form->text(QStringLiteral("txtFdrNo")), closingDate(), closingRoi);
    });
    close();
}

void frmFDClose::cmdRenew()
{
    guarded(m_session, kScreen, QStringLiteral("Re-New"), [&] {
        const QDate closing = closingDate();
        if (!CheckDayOpen(m_session, closing))
            return;
        if (!m_form->text(QStringLiteral("txtMatuRoi")).isEmpty()) {
            Notice(m_session, QStringLiteral("Information"),
                   QStringLiteral("you can not calculate interest after maturity whenever you want to Re-new FDR"),
                   MessageIcon::Critical);
            return;
        }
        // The figures of the closing date: the interest to maturity at the
        // receipt's own rate, nothing after it.
        if (m_figuresDate != closing && !validateClosingDate())
            return;
        if (m_interestDate != closing)
            calcInterest();
        m_form->widget(QStringLiteral("cmdRenew"))->setEnabled(false);
        m_form->widget(QStringLiteral("cmdClose"))->setEnabled(false);
        for (const char* name : {"Frame1", "cmdOK", "cmdExit"})
            m_form->widget(QString::fromLatin1(name))->setVisible(true);
        auto* choice = m_form->get<QComboBox>(QStringLiteral("Combo1"));
        choice->setCurrentIndex(0);
        renewChoiceChosen();
        m_form->setText(QStringLiteral("dtpNFd_Date"), closing.toString(kDate));
        m_form->setText(QStringLiteral("dtpAsOfDate"), m_maturity.toString(kDate));
    });
}

void frmFDClose::cmdOK()
{
    bool dayRefused = false;
    const bool done = guarded(m_session, kScreen, QStringLiteral("Store"), [&] {
        if (!CheckDayOpen(m_session, closingDate())) {
            dayRefused = true;
            return;
        }
        const FdClosingEntry e = entry(QStringLiteral("Combo2"), QStringLiteral("txtCashBank"), QStringLiteral("txtITrAcNo"));
        FdNewReceipt n;
        const QString typedNo = PadAccountNo(m_session, m_form->text(QStringLiteral("txtNFdrNo")), 6);
        n.fdrNo = typedNo;
        n.proposed = !typedNo.isEmpty() && typedNo == m_proposedNewNo;
        n.scheme = m_form->text(QStringLiteral("cboScheme"));
        n.fdDate = parseTypedDate(m_form->text(QStringLiteral("dtpNFd_Date"))).value_or(QDate());
        n.asOfDate = parseTypedDate(m_form->text(QStringLiteral("dtpAsOfDate"))).value_or(QDate());
        n.matuDate = parseTypedDate(m_form->text(QStringLiteral("dtpNMatu_Date"))).value_or(QDate());
        n.amount = figure(QStringLiteral("txtNFD_Amt"));
        n.pMonth = figure(QStringLiteral("txtPMonth"));
        n.pDay = figure(QStringLiteral("txtPDay"));
        n.roi = figure(QStringLiteral("txtNROI"));
        n.matuAmt = figure(QStringLiteral("txtNMatu_Amt"));
        n.montAmt = figure(QStringLiteral("txtMont_Amt"));
        n.transferTo = FdTransferCode(m_form->text(QStringLiteral("cboTransferTo")));
        n.trAcNo = m_form->text(QStringLiteral("txtTrAcNo"));
        PostFdRenewal(m_session, e, n);
    });
    if (!done || dayRefused)
        return;
    m_posted = true;
    Notice(m_session, QStringLiteral("Information"), QStringLiteral("Fix Deposit Renewed, Process Over"),
           MessageIcon::Information);
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        PrintFdClosingVoucher(m_session, m_form->text(QStringLiteral("txtFdrNo")), closingDate());
    });
    close();
}

void frmFDClose::cmdCancel()
{
    if (m_form->widget(QStringLiteral("Frame1"))->isVisible()) {
        cmdExit();
        return;
    }
    close();
}

void frmFDClose::cmdExit()
{
    for (const char* name : {"Frame1", "cmdOK", "cmdExit"})
        m_form->widget(QString::fromLatin1(name))->setVisible(false);
    m_form->widget(QStringLiteral("cmdRenew"))->setEnabled(true);
    m_form->widget(QStringLiteral("cmdClose"))->setEnabled(true);
}

void ShowFdClosing(Session& session, const QString& fdrNo)
{
    std::unique_ptr<frmFDClose> screen(new frmFDClose(session, fdrNo));
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    session.dlg().showModal(screen.get());
}

} // namespace kovira
