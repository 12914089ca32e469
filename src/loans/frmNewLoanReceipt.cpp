#include "loans/frmNewLoanReceipt.h"

#include "books/ScrollRegister.h"
#include "books/frmRcptNoChange.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "core/TypedInput.h"
#include "forms/QtLanguage.h"
#include "forms/QtMasterForm.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "forms/QtFormControls.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/ReceiptPolicy.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "loans/QtReceiptLineGrid.h"
#include "loans/QtReceiptLookupKeys.h"
#include "loans/frmLoanMast.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmNewLoanReceipt");
const QString kTitle = QStringLiteral("Receipt Transactions");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
using receiptGrid::kCaption, receiptGrid::kAmount, receiptGrid::kKind, receiptGrid::kHead, receiptGrid::kAcNo;
constexpr int kTag = 5;

ReceiptPrintFactory& printFactory()
{
    static ReceiptPrintFactory f;
    return f;
}

const char* const kButtons[][2] = {
    {"cmdChangeNo", "Change No"}, {"cmdPrint", "Print"},       {"cmdFirst", "&First"},  {"cmdPrevious", "&Previous"},
    {"cmdNext", "&Next"},         {"cmdLast", "&Last"},        {"cmdAdd", "&Add"},      {"cmdUpdate", "&Update"},
    {"cmdRemove", "&Remove"},     {"cmdExit", "&Exit"},        {"cmdCancel", "&Cancel"},
};

const char* const kCertificateFields[] = {"txtSh_Cert_No", "txtSh_F_No", "txtSh_T_No", "txtSh_Qty",
                                          "txtSh_Rate",    "txtSh_Amt",  "txtLno",     "txtRegPno"};

QtVoucherEntry::Setup setup()
{
    const QList<ControlSpec> controls{
        {.name = "txtRec_No", .kind = FieldKind::Number, .caption = "Receipt No", .width = 10, .tag = "1",
         .label = "lblRec_No"},
        {.name = "txtRec_SrNo", .kind = FieldKind::Display, .caption = "SrNo", .label = "Label2", .sameRow = true},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .tag = "1", .label = "lblDate",
         .sameRow = true},
        {.name = "txtMno", .kind = FieldKind::Text, .caption = "Mno", .width = 6, .tag = "1", .label = "lblMno"},
        {.name = "lblName", .kind = FieldKind::Label, .sameRow = true},
        {.name = "txtEmpNo", .kind = FieldKind::Text, .caption = "Emp.No", .width = 20, .tag = "1",
         .label = "lblEmpNo", .sameRow = true},
        {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "CR A/c", .width = 50, .tag = "1",
         .label = "lblCashbkAc"},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 20, .tag = "1",
         .label = "lblChq_No", .sameRow = true},
        {.name = "cboBankName", .kind = FieldKind::Combo, .tag = "1", .sameRow = true},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 250, .tag = "1",
         .label = "lblNarration"},
        {.name = "cboLno", .kind = FieldKind::Combo, .caption = "Loan paid out", .tag = "1", .label = "lblLno"},
        {.name = "Label1", .kind = FieldKind::Label, .caption = "?", .sameRow = true},
        {.name = "txtInstAmt", .kind = FieldKind::Display, .caption = "Installment Amt", .label = "lblInstAmt",
         .sameRow = true},
        {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .width = 50, .tag = "1",
         .label = "lblLoanPost"},
        {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 6},
        {.name = "picShareReg", .kind = FieldKind::Frame, .width = 3, .sameRow = true},
        {.name = "Check1", .kind = FieldKind::Check, .caption = "Create Share Certificate", .in = "picShareReg"},
        {.name = "txtSh_Cert_No", .kind = FieldKind::Rate, .caption = "Cert.No", .in = "picShareReg"},
        {.name = "txtSh_F_No", .kind = FieldKind::Rate, .caption = "From No", .in = "picShareReg"},
        {.name = "txtSh_T_No", .kind = FieldKind::Rate, .caption = "To No", .in = "picShareReg"},
        {.name = "txtSh_Qty", .kind = FieldKind::Rate, .caption = "Qty", .in = "picShareReg"},
        {.name = "txtSh_Rate", .kind = FieldKind::Rate, .caption = "Rate", .in = "picShareReg"},
        {.name = "txtSh_Amt", .kind = FieldKind::Rate, .caption = "Amount", .in = "picShareReg"},
        {.name = "txtLno", .kind = FieldKind::Text, .caption = "Loan No", .width = 6, .in = "picShareReg"},
        {.name = "txtRegPno", .kind = FieldKind::Text, .caption = "Reg.PgNo", .width = 10, .in = "picShareReg"},
    };
    return receiptGrid::voucherSetup(kScreen, controls, kButtons);
}

} // namespace

void setReceiptPrintScreen(ReceiptPrintFactory factory)
{
    printFactory() = std::move(factory);
}

void openReceiptPrint(Session& session, const QString& recNo)
{
    if (!printFactory()) {
        Notice(session, QStringLiteral("Print"),
               QStringLiteral("The receipt printout (Fee Receipt Print) is not available in this program yet: the "
                              "receipt %1 cannot be printed from here.")
                   .arg(recNo),
               MessageIcon::Information);
        return;
    }
    QWidget* screen = printFactory()(session, recNo, recNo);
    if (!screen)
        return;
    session.dlg().showModal(screen);
    delete screen;
}

frmNewLoanReceipt::frmNewLoanReceipt(Session& session, QWidget* parent, double rcptNo)
    : QtVoucherEntry(session, setup(), parent), RcptNo(rcptNo)
{
    setWindowTitle(kTitle);
    for (const char* name : {"txtMno", "txtEmpNo", "cboLno", "txtChq_No", "txtRec_No", "txtSh_F_No", "txtSh_Rate",
                             "dtpTranDate", "txtCr_Ac", "txtDr_Ac", "txtNarration", "Label1"})
        if (QWidget* w = m_form->widget(QString::fromLatin1(name)))
            w->installEventFilter(this);
    if (auto* c = m_form->get<QComboBox>(QStringLiteral("cboLno"))) {
        c->setEditable(true);
        c->setToolTip(QStringLiteral("A loan of the member's chosen here is paid out on this voucher, the amounts "
                                     "of the lines deducted from it.\nLeave it empty to take a receipt."));
        SayWhereListIsFilled(c, MasterList::MemberLoans);
        connect(c, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            if (m_adding)
                return;
            guarded(m_session, kScreen, QStringLiteral("Lno"), [&] {
                const auto loan = ReadNewLoan(m_session, text);
                if (loan)
                    m_form->setText(QStringLiteral("txtInstAmt"), moneyText(loan->instAmt));
            });
        });
    }
    if (auto* c = m_form->get<QComboBox>(QStringLiteral("cboBankName")))
        c->setEditable(true);
    if (auto* check = m_form->get<QCheckBox>(QStringLiteral("Check1")))
        connect(check, &QCheckBox::clicked, this, [this] { certificateTicked(); });

    receiptGrid::prepare(m_grid, 4400, 4200);
    m_grid->installEventFilter(this);
    m_amounts = receiptGrid::keyedAmounts(m_session, m_grid, this);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int previousColumn) {
        if (previousColumn == kAmount && previousRow >= 1)
            recalculate();
    });
    // A double-click on an amount enters it, to be typed anew; elsewhere it
    // shows or hides the lines' kind, head and account.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == kAmount)
            return;
        const bool hidden = m_grid->isColumnHidden(kKind);
        for (int c : {kKind, kHead, kAcNo})
            m_grid->setColumnHidden(c, !hidden);
    });

    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        m_list = ReceiptVoucherList(m_session, RcptNo);
        auto* banks = m_form->get<QComboBox>(QStringLiteral("cboBankName"));
        SayWhereListIsFilled(banks, MasterList::BankHeads);
        for (const QSqlRecord& r : m_session.db().records(
                 QStringLiteral("SELECT DISTINCT BankName FROM TranMast WHERE TranType IS NOT NULL AND TranType <> '**' "
                                "AND BankName IS NOT NULL AND BankName <> '' ORDER BY BankName")))
            banks->addItem(r.value(0).toString());
    });
    m_form->widget(QStringLiteral("picShareReg"))->hide();
    m_pos = m_list.isEmpty() ? -1 : 0;
    ApplyLanguage(m_session, *this);
    setLocked(true);
    SetupLineGrid();
    doCommand(QStringLiteral("Load"));
}

void frmNewLoanReceipt::startVoucher()
{
    m_form->widget(QStringLiteral("txtEmpNo"))->setEnabled(true);
    proposeNumbers();
    m_form->widget(QStringLiteral("txtRec_No"))->setFocus();
    // A desk without receipt lines is told once where they are set up.
    if (!m_saidNoLines)
        guarded(m_session, kScreen, QStringLiteral("Add"), [&] {
            if (const QString none = NoReceiptLinesText(m_session); !none.isEmpty()) {
                m_saidNoLines = true;
                Notice(m_session, windowTitle(), none, MessageIcon::Information);
            }
        });
}

void frmNewLoanReceipt::cancelled()
{
    m_form->widget(QStringLiteral("picShareReg"))->hide();
    forgetScrollLine();
}

void frmNewLoanReceipt::setLocked(bool locked)
{
    m_locked = locked;
    m_form->setLocked(locked);
    // The serial is the voucher's key: never typed.
    if (auto* e = m_form->get<QLineEdit>(QStringLiteral("txtRec_No")))
        e->setReadOnly(locked || !m_adding);
}

bool frmNewLoanReceipt::recordLocked() const
{
    return m_form->isLocked(QStringLiteral("txtMno"));
}

void frmNewLoanReceipt::unlockRecord()
{
    if (MayChangeStoredVoucher(m_session, windowTitle()))
        setLocked(false);
}

void frmNewLoanReceipt::SetupLineGrid()
{
    m_recalc = false;
    m_storedCounted.clear();
    m_interestCounted.clear();
    const QList<ReceiptLineSetting> settings = ReceiptLineSettings(m_session);
    m_lines = ReceiptLineCount(m_session);
    m_grid->blockSignals(true);
    m_grid->clearContents();
    m_grid->setRowCount(m_lines + 7);
    receiptGrid::setColumns(m_grid, 6, 2500, 1450);
    receiptGrid::setHeadings(m_session, m_grid);
    setCell(1, kCaption, QStringLiteral("Loan Amount"));
    receiptGrid::markCell(m_grid, 1, kCaption, QColor(0, 0, 255));
    for (int n = 0; n < settings.size(); ++n) {
        const int r = rowOfLine(n);
        setCell(r, kCaption, settings[n].caption);
        setCell(r, kKind, settings[n].kind);
        setCell(r, kHead, settings[n].head);
        setCell(r, kTag, settings[n].tag);
    }
    setCell(m_lines + 4, kCaption, QStringLiteral("Total Amount"));
    setCell(m_lines + 4, kAmount, QString());
    setCell(m_lines + 5, kCaption, QStringLiteral("Cheque Amount"));
    setCell(m_lines + 5, kAmount, QString());
    for (int c : {kCaption, kAmount}) {
        receiptGrid::markCell(m_grid, m_lines + 4, c, QColor(0, 0, 255));
        receiptGrid::markCell(m_grid, m_lines + 5, c, QColor(255, 0, 0));
    }
    m_grid->setCurrentCell(m_lines + 5, kAmount);
    m_grid->blockSignals(false);
    m_amounts->entered();
    m_recalc = true;
}

void frmNewLoanReceipt::recalculate()
{
    if (!m_recalc)
        return;
    m_recalc = false;
    double total = 0;
    const QString loan = m_form->text(QStringLiteral("cboLno")).trimmed();
    for (int r = 3; r <= m_lines + 2; ++r) {
        const double amount = cellAmount(cell(r, kAmount));
        total = roundPaise(total + amount);
        if (cell(r, kKind) == AccountKind::MEMB && m_adding) {
            QWidget* panel = m_form->widget(QStringLiteral("picShareReg"));
            if (amount > 0) {
                m_form->setText(QStringLiteral("txtSh_Amt"), moneyText(amount));
                panel->show();
            } else {
                panel->hide();
                m_form->get<QCheckBox>(QStringLiteral("Check1"))->setChecked(false);
            }
        }
    }
    setCell(m_lines + 4, kAmount, moneyText(total));
    setCell(m_lines + 5, kAmount,
            loan.isEmpty() ? QString() : moneyText(cellAmount(cell(1, kAmount)) - total));
    m_recalc = true;
}

QList<ReceiptGridLine> frmNewLoanReceipt::gridLines() const
{
    QList<ReceiptGridLine> lines;
    const QList<ReceiptLineSetting> settings = ReceiptLineSettings(m_session);
    for (int n = 0; n < m_lines && n < settings.size(); ++n) {
        ReceiptGridLine l;
        l.setting = settings[n];
        const int r = rowOfLine(n);
        l.setting.kind = cell(r, kKind);
        l.setting.head = cell(r, kHead);
        l.acNo = cell(r, kAcNo);
        l.amount = cell(r, kAmount);
        l.storedCounted = storedCountedOf(n, l.acNo);
        l.interestCounted = countedOf(m_interestCounted, n, l.acNo);
        lines.append(l);
    }
    return lines;
}

void frmNewLoanReceipt::putGridLines(const QList<ReceiptGridLine>& lines)
{
    for (int n = 0; n < lines.size(); ++n) {
        setCell(rowOfLine(n), kAcNo, lines[n].acNo);
        setCell(rowOfLine(n), kAmount, lines[n].amount);
        const auto keep = [&](QHash<int, QPair<QString, double>>& counted, const std::optional<double>& figure) {
            if (figure)
                counted.insert(n, {lines[n].acNo.trimmed(), *figure});
            else
                counted.remove(n);
        };
        keep(m_storedCounted, lines[n].storedCounted);
        keep(m_interestCounted, lines[n].interestCounted);
    }
}

std::optional<double> frmNewLoanReceipt::countedOf(const QHash<int, QPair<QString, double>>& counted, int line,
                                                   const QString& acNo)
{
    const auto it = counted.constFind(line);
    if (it == counted.cend() || !SameName(it->first, acNo.trimmed()))
        return std::nullopt;
    return it->second;
}

std::optional<double> frmNewLoanReceipt::storedCountedOf(int line, const QString& acNo) const
{
    return countedOf(m_storedCounted, line, acNo);
}

void frmNewLoanReceipt::cmdAdd_Click()
{
    forgetScrollLine();
    m_adding = true;
    doCommand(QStringLiteral("Add"));
}

void frmNewLoanReceipt::startScrollReceipt(const ScrollLine& line)
{
    cmdAdd_Click();
    m_scrollRno = line.rno;
    setWindowTitle(QStringLiteral("%1 - Scroll No. %2 of %3")
                       .arg(kTitle)
                       .arg(line.scrollNo)
                       .arg(line.tranDate.toString(kDateFormat)));
    m_form->setText(QStringLiteral("dtpTranDate"), line.tranDate.toString(kDateFormat));
    m_form->setText(QStringLiteral("txtMno"), line.acNo.trimmed());
    memberEntry();
    // The amount received goes to the share line; the clerk spreads it over
    // the member's other lines where it was paid for them.
    for (int n = 0; n < m_lines; ++n) {
        if (cell(rowOfLine(n), kKind) != AccountKind::MEMB)
            continue;
        setCell(rowOfLine(n), kAmount, moneyText(line.crAmt));
        break;
    }
    recalculate();
}

void frmNewLoanReceipt::forgetScrollLine()
{
    if (m_scrollRno == 0)
        return;
    m_scrollRno = 0;
    setWindowTitle(kTitle);
}

void frmNewLoanReceipt::pressButton(const QString& name)
{
    if (m_commands->press(this, name, [this](const QString& word) { doCommand(word); }))
        return;
    if (name == QLatin1String("cmdUpdate")) {
        if (m_adding || onVoucher())
            doCommand(QStringLiteral("Update"));
        return;
    }
    if (name == QLatin1String("cmdRemove")) {
        if (!onVoucher() || m_adding)
            return;
        bool open = false;
        guarded(m_session, kScreen, QStringLiteral("Remove"), [&] {
            const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
            open = date && date->isValid() && CheckDayOpen(m_session, *date);
        });
        if (open)
            doCommand(QStringLiteral("Remove"));
        return;
    }
    if (name == QLatin1String("cmdChangeNo")) {
        guarded(m_session, kScreen, QStringLiteral("Change No"), [&] {
            if (!mayOpenScreen(this, QStringLiteral("frmRcptNoChange")))
                return;
            auto* screen = new frmRcptNoChange(m_session);
            m_session.dlg().showModal(screen);
            delete screen;
        });
        return;
    }
    if (name == QLatin1String("cmdPrint")) {
        guarded(m_session, kScreen, QStringLiteral("Print"),
                [&] { openReceiptPrint(m_session, m_form->text(QStringLiteral("txtRec_No")).trimmed()); });
        return;
    }
    doCommand(name.mid(3));
}

void frmNewLoanReceipt::removeVoucher()
{
    const bool removed = m_commands->removeShown(
        m_session,
        [this] {
            RemoveReceiptVoucher(m_session, m_list.at(m_pos));
            m_list.removeAt(m_pos);
        },
        VoucherListCommands::AfterRemoval::NextVoucher);
    if (!removed)
        m_commands->buttonRule();
}

void frmNewLoanReceipt::proposeNumbers()
{
    if (!m_adding)
        return;
    // Numbers the clerk typed stay; those proposed before are brought up to date.
    const qint64 next = NextReceiptNo(m_session);
    if (ProposeInto(m_form->get<QLineEdit>(QStringLiteral("txtRec_No")), QString::number(m_proposedRecNo),
                    QString::number(next)))
        m_proposedRecNo = next;
    const QString serial = QString::number(NumberSeries::propose(m_session.db(), receiptSerialSeries()));
    if (ProposeInto(m_form->get<QLineEdit>(QStringLiteral("txtRec_SrNo")), m_proposedSerialNo, serial))
        m_proposedSerialNo = serial;
}

void frmNewLoanReceipt::clearFields()
{
    for (const char* n : {"txtRec_No", "txtRec_SrNo", "txtMno", "lblName", "txtDr_Ac", "txtChq_No", "txtNarration",
                          "txtInstAmt", "txtEmpNo"})
        m_form->setText(QString::fromLatin1(n), QString());
    m_form->setText(QStringLiteral("dtpTranDate"), m_session.WorkingDate.toString(kDateFormat));
    m_form->get<QComboBox>(QStringLiteral("cboBankName"))->setEditText(QString());
    auto* lno = m_form->get<QComboBox>(QStringLiteral("cboLno"));
    lno->clear();
    lno->setEditText(QString());
    m_form->get<QCheckBox>(QStringLiteral("Check1"))->setChecked(false);
    for (const char* n : kCertificateFields)
        m_form->setText(QString::fromLatin1(n), QString());
    m_form->widget(QStringLiteral("picShareReg"))->hide();
    SetupLineGrid();
    recalculate();
}

void frmNewLoanReceipt::showRecord()
{
    if (!onVoucher()) {
        clearFields();
        return;
    }
    const auto v = ReadReceiptVoucher(m_session, m_list.at(m_pos));
    SetupLineGrid();
    m_form->setText(QStringLiteral("txtInstAmt"), QString());
    auto* lno = m_form->get<QComboBox>(QStringLiteral("cboLno"));
    lno->clear();
    lno->setEditText(QString());
    m_form->setText(QStringLiteral("txtDr_Ac"), QString());
    if (!v) {
        m_form->setText(QStringLiteral("txtCr_Ac"), QString());
        recalculate();
        return;
    }
    m_form->setText(QStringLiteral("txtRec_No"), QString::number(v->recNo));
    m_form->setText(QStringLiteral("txtRec_SrNo"), numberText(v->serial));
    m_form->setText(QStringLiteral("dtpTranDate"), v->date.toString(kDateFormat));
    m_form->setText(QStringLiteral("txtMno"), v->mno);
    m_form->setText(QStringLiteral("lblName"), GetAccountName(m_session, v->mno, AccountKind::MEMB).trimmed());
    m_form->setText(QStringLiteral("txtChq_No"), v->chqNo);
    m_form->get<QComboBox>(QStringLiteral("cboBankName"))->setEditText(v->bankName);
    m_form->setText(QStringLiteral("txtCr_Ac"), v->counterHead);
    m_form->setText(QStringLiteral("txtNarration"), v->narration);
    for (const ReceiptLine& l : v->lines) {
        const int r = l.sid + 2;
        if (r < 3 || r > m_lines + 2) {
            Notice(m_session, windowTitle(),
                   QStringLiteral("The voucher's line %1 (%2, %3) has no place in the receipt lines of the settings; "
                                  "it is not shown.")
                       .arg(l.sid)
                       .arg(l.head, numberText(l.amount)));
            continue;
        }
        receiptGrid::showLine(m_grid, r, l, moneyText(l.amount));
    }
    if (!v->newLoan.isEmpty()) {
        setCell(1, kAmount, moneyText(v->loanAmount));
        m_form->setText(QStringLiteral("txtDr_Ac"), v->loanHead);
        lno->setEditText(v->newLoan);
    }
    recalculate();
}

void frmNewLoanReceipt::fillRecord()
{
    ReceiptVoucher v;
    v.date = typedDate(true);
    bool proposed = false;
    if (m_adding) {
        const QString typed = m_form->text(QStringLiteral("txtRec_No")).trimmed();
        const auto number = parseTypedInteger(typed);
        if (!number || *number < 0)
            refuseWithNotice(m_session, windowTitle(),
                             QStringLiteral("Receipt No: \"%1\" is not a whole number.").arg(typed));
        v.recNo = *number;
        proposed = *number == m_proposedRecNo;
    } else {
        v.serial = m_list.at(m_pos);
        v.recNo = qint64(LeadingNumber(m_form->text(QStringLiteral("txtRec_No"))));
    }
    v.mno = m_form->text(QStringLiteral("txtMno")).trimmed();
    v.counterHead = m_form->text(QStringLiteral("txtCr_Ac")).trimmed();
    v.chqNo = m_form->text(QStringLiteral("txtChq_No")).trimmed();
    v.bankName = m_form->get<QComboBox>(QStringLiteral("cboBankName"))->currentText().trimmed();
    v.narration = m_form->text(QStringLiteral("txtNarration"));
    v.newLoan = m_form->get<QComboBox>(QStringLiteral("cboLno"))->currentText().trimmed();
    v.loanHead = m_form->text(QStringLiteral("txtDr_Ac")).trimmed();
    v.loanAmount = roundPaise(cellAmount(cell(1, kAmount)));
    for (int n = 0; n < m_lines; ++n) {
        const int r = rowOfLine(n);
        const double amount = roundPaise(cellAmount(cell(r, kAmount)));
        if (amount > 0)
            v.lines.append({n + 1, cell(r, kKind), cell(r, kHead), cell(r, kAcNo), amount,
                            m_adding ? storedCountedOf(n, cell(r, kAcNo)) : std::nullopt,
                            m_adding ? countedOf(m_interestCounted, n, cell(r, kAcNo)) : std::nullopt});
    }
    if (m_adding && m_form->get<QCheckBox>(QStringLiteral("Check1"))->isChecked()) {
        ShareCertificate c;
        c.certNo = LeadingNumber(m_form->text(QStringLiteral("txtSh_Cert_No")));
        c.fromNo = LeadingNumber(m_form->text(QStringLiteral("txtSh_F_No")));
        c.toNo = LeadingNumber(m_form->text(QStringLiteral("txtSh_T_No")));
        c.qty = LeadingNumber(m_form->text(QStringLiteral("txtSh_Qty")));
        c.rate = LeadingNumber(m_form->text(QStringLiteral("txtSh_Rate")));
        c.amount = m_form->typedAmount(QStringLiteral("txtSh_Amt"));
        c.lno = m_form->text(QStringLiteral("txtLno"));
        c.regPNo = m_form->text(QStringLiteral("txtRegPno"));
        v.certificate = c;
    }
    v.scrollRno = m_adding ? m_scrollRno : 0;
    CheckReceiptVoucher(m_session, v, m_adding, proposed);
    // No keeps the voucher on the screen, unsaved.
    if (!v.newLoan.isEmpty() && !payOutAgreed(v))
        throw Refused(QStringLiteral("The loan %1 is not paid out").arg(v.newLoan));
    QStringList toClose;
    for (const QString& lno : LoansClearedBy(m_session, v, m_adding))
        if (Notice(m_session, QStringLiteral("Confirmation"),
                   QStringLiteral("Loan No ") + lno +
                       QStringLiteral(" is Continue with (0) Zero Balance, Do you like to make it permenent CLOSE ?"),
                   MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes)
            toClose << lno;
    const bool wasAdding = m_adding;
    const SavedReceipt saved = SaveReceiptVoucher(m_session, v, m_adding, proposed, toClose);
    m_form->setText(QStringLiteral("txtRec_No"), QString::number(saved.recNo));
    m_form->setText(QStringLiteral("txtRec_SrNo"), numberText(saved.serial));
    if (wasAdding) {
        m_list.append(saved.serial);
        m_pos = int(m_list.size()) - 1;
        m_form->widget(QStringLiteral("picShareReg"))->hide();
        forgetScrollLine();
        if (OnlineReceiptPrintEnabled(m_session) == QLatin1String("Y")
            && Notice(m_session, QStringLiteral("Confirmation"), QStringLiteral("Do you want to Print Receipt ? "),
                      MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes)
            openReceiptPrint(m_session, QString::number(saved.recNo));
    }
}

bool frmNewLoanReceipt::payOutAgreed(const ReceiptVoucher& v)
{
    const double paid = ReceiptChequeAmount(v);
    const QString cheque = v.chqNo.isEmpty() ? QString() : QStringLiteral(" by cheque No %1").arg(v.chqNo);
    const QString text =
        QStringLiteral("This voucher pays the loan %1 out to the member %2: the loan amount of %3 is debited to "
                       "%4, the lines deduct %5 from it, and the Cheque Amount of %6 is paid%7 from %8.\n\n"
                       "Pay the loan %1 out? No saves nothing: to take a receipt, empty the loan paid out.")
            .arg(v.newLoan, v.mno, moneyText(v.loanAmount), v.loanHead, moneyText(roundPaise(v.loanAmount - paid)),
                 moneyText(paid), cheque, v.counterHead);
    return Notice(m_session, windowTitle(), text, MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes;
}

void frmNewLoanReceipt::memberEntry()
{
    QString mno = m_form->text(QStringLiteral("txtMno")).trimmed();
    if (mno.isEmpty())
        return;
    guarded(m_session, kScreen, QStringLiteral("Mno Validate"), [&] {
        auto* lno = m_form->get<QComboBox>(QStringLiteral("cboLno"));
        lno->clear();
        lno->setEditText(QString());
        mno = PadAccountNo(m_session, mno, 6);
        m_form->setText(QStringLiteral("txtMno"), mno);
        QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Name FROM MMMember WHERE Mno = ?"), {mno});
        if (!q.next()) {
            ShowMessage(m_session, 16, MsgOk, QString(), MsgCrit);
            return;
        }
        const QString name = q.value(0).isNull() ? QString() : q.value(0).toString().trimmed();
        m_form->widget(QStringLiteral("txtEmpNo"))->setEnabled(false);
        m_form->setText(QStringLiteral("lblName"), name);
        m_form->setText(QStringLiteral("txtNarration"), name);
        for (const QSqlRecord& r : m_session.db().records(
                 QStringLiteral("SELECT Lno FROM LoanMast WHERE Mno = ? AND cl_Dt IS NULL ORDER BY Lno"), {mno}))
            lno->addItem(r.value(0).toString().trimmed());
        lno->setEditText(QString());
        QList<ReceiptGridLine> lines = gridLines();
        const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        try {
            FillMemberLines(m_session, mno, date && date->isValid() ? *date : m_session.WorkingDate,
                            cellAmount(cell(1, kAmount)), lines);
        } catch (...) {
            putGridLines(lines);
            recalculate();
            throw;
        }
        putGridLines(lines);
        recalculate();
    });
}

bool frmNewLoanReceipt::newLoanLine()
{
    const QString text = m_form->get<QComboBox>(QStringLiteral("cboLno"))->currentText().trimmed();
    if (text.isEmpty()) {
        recalculate();
        return true;
    }
    bool ok = true;
    guarded(m_session, kScreen, QStringLiteral("Lno Validate"), [&] {
        const auto loan = ReadNewLoan(m_session, text);
        if (!loan) {
            ok = false;
            Notice(m_session, windowTitle(),
                   QStringLiteral("The loan \"%1\" does not exist, or its loan product is missing. Choose one of the "
                                  "member's loans, or empty the field.")
                       .arg(text));
            return;
        }
        const QString mno = m_form->text(QStringLiteral("txtMno")).trimmed();
        if (!mno.isEmpty() && loan->mno != mno) {
            ok = false;
            Notice(m_session, windowTitle(),
                   QStringLiteral("The loan %1 belongs to the member %2, not to %3.").arg(text, loan->mno, mno));
            return;
        }
        m_form->setText(QStringLiteral("txtDr_Ac"), loan->head);
        m_form->setText(QStringLiteral("txtInstAmt"), moneyText(loan->instAmt));
        setCell(1, kAmount, moneyText(loan->loanAmt));
        QList<ReceiptGridLine> lines = gridLines();
        const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        FillNewLoanLines(m_session, mno, date && date->isValid() ? *date : m_session.WorkingDate, loan->loanAmt,
                         lines);
        putGridLines(lines);
        recalculate();
    });
    return ok;
}

void frmNewLoanReceipt::certificateTicked()
{
    auto* check = m_form->get<QCheckBox>(QStringLiteral("Check1"));
    if (!check->isChecked()) {
        for (const char* n : kCertificateFields)
            m_form->setText(QString::fromLatin1(n), QString());
        return;
    }
    guarded(m_session, kScreen, QStringLiteral("Certificate"), [&] {
        const auto c = ProposeShareCertificate(m_session, parseTypedAmount(m_form->text(QStringLiteral("txtSh_Amt"))).value_or(0),
                                               m_form->get<QComboBox>(QStringLiteral("cboLno"))->currentText());
        if (!c)
            return;
        m_form->setText(QStringLiteral("txtSh_Cert_No"), numberText(c->certNo));
        m_form->setText(QStringLiteral("txtSh_Rate"), numberText(c->rate));
        m_form->setText(QStringLiteral("txtSh_Qty"), numberText(c->qty));
        m_form->setText(QStringLiteral("txtSh_F_No"), numberText(c->fromNo));
        m_form->setText(QStringLiteral("txtSh_T_No"), numberText(c->toNo));
        m_form->setText(QStringLiteral("txtLno"), c->lno);
    });
}

void frmNewLoanReceipt::chequeLeft()
{
    guarded(m_session, kScreen, QStringLiteral("Cheque"), [&] {
        const bool cheque = !m_form->text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
        m_form->setText(QStringLiteral("txtCr_Ac"),
                        cheque ? GetDefaultChequeBank(m_session)
                               : m_session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("cash")));
    });
}

void frmNewLoanReceipt::gridKey(QKeyEvent* key)
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (row >= 0 && row + 1 < m_grid->rowCount())
            m_grid->setCurrentCell(row + 1, column < 0 ? kAmount : column);
        return;
    }
    // A line of an account kind takes an amount once the member has the
    // account; the loan amount, once a loan is chosen.
    const bool figure = key->key() != Qt::Key_Backspace;
    const bool line = row >= 1 && row <= m_lines + 3 && column == kAmount && !cell(row, kCaption).isEmpty();
    const bool noAccount = !cell(row, kKind).isEmpty() && cell(row, kAcNo).isEmpty();
    const bool noLoan =
        figure && row == 1 && m_form->get<QComboBox>(QStringLiteral("cboLno"))->currentText().trimmed().isEmpty();
    // A figure refused on such a line is told once, as the cell is entered.
    if (line && (noAccount || noLoan) && m_amounts->fresh() && !key->text().isEmpty()
        && (key->text().at(0).isDigit() || key->text().at(0) == QLatin1Char('.')))
        Notice(m_session, windowTitle(),
               noLoan ? QStringLiteral("The Loan Amount is the loan's, once a loan is chosen in Loan paid out.")
                      : QStringLiteral("%1: the member has no account of this kind (%2), so the line takes no "
                                       "amount.")
                            .arg(cell(row, kCaption).trimmed(), cell(row, kKind)));
    const auto text = m_amounts->afterKey(key, line && !noAccount && !noLoan);
    if (!text)
        return;
    setCell(row, kAmount, *text);
    changeStatus();
}

bool frmNewLoanReceipt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        gridKey(static_cast<QKeyEvent*>(event));
        return true;
    }
    const QString name = watched->objectName();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        static const QHash<QString, FieldLookup> lookups{
            {QStringLiteral("txtDr_Ac"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
            {QStringLiteral("txtCr_Ac"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
            {QStringLiteral("txtMno"), {QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")}}};
        if (event->type() == QEvent::KeyPress
            && (name == QLatin1String("txtMno") || name == QLatin1String("txtEmpNo")
                || name == QLatin1String("txtCr_Ac") || name == QLatin1String("txtDr_Ac")
                || name == QLatin1String("txtChq_No") || name == QLatin1String("txtNarration")))
            changeStatus();
        if (receiptFieldKeys(m_session, *m_form, qobject_cast<QWidget*>(watched), event, lookups))
            return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && name == QLatin1String("Label1")) {
        const QString lno = m_form->get<QComboBox>(QStringLiteral("cboLno"))->currentText().trimmed();
        if (!lno.isEmpty())
            openScreen(this, QStringLiteral("frmLoanMast"), [&] { return new frmLoanMast(m_session, nullptr, lno); });
        return true;
    }
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtRec_No") && m_adding)
        guarded(m_session, kScreen, QStringLiteral("Receipt No"), [&] { proposeNumbers(); });
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (name == QLatin1String("txtMno") && !m_form->isLocked(QStringLiteral("txtMno"))) {
            memberEntry();
        } else if (name == QLatin1String("txtEmpNo")) {
            const QString emp = m_form->text(QStringLiteral("txtEmpNo")).trimmed();
            if (!emp.isEmpty()) {
                guarded(m_session, kScreen, QStringLiteral("EmpNo"), [&] {
                    QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Mno FROM MMMember WHERE EmpNo = ?"),
                                                       {emp});
                    if (q.next()) {
                        m_form->setText(QStringLiteral("txtMno"), q.value(0).toString().trimmed());
                        memberEntry();
                    }
                });
            }
        } else if (name == QLatin1String("cboLno") && !m_locked) {
            if (!newLoanLine()) {
                QWidget* w = m_form->widget(QStringLiteral("cboLno"));
                KeepRefusedField(w, QApplication::focusWidget());
            }
        } else if (name == QLatin1String("txtChq_No") && !m_locked) {
            chequeLeft();
        } else if (name == QLatin1String("txtSh_F_No")) {
            m_form->setText(QStringLiteral("txtSh_T_No"),
                            numberText(LeadingNumber(m_form->text(QStringLiteral("txtSh_F_No"))) +
                                       LeadingNumber(m_form->text(QStringLiteral("txtSh_Qty"))) - 1));
        } else if (name == QLatin1String("txtSh_Rate")) {
            m_form->setText(QStringLiteral("txtSh_Amt"),
                            numberText(LeadingNumber(m_form->text(QStringLiteral("txtSh_Rate"))) *
                                       LeadingNumber(m_form->text(QStringLiteral("txtSh_Qty")))));
        } else if (name == QLatin1String("dtpTranDate")) {
            const auto d = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
            bool refused = false;
            if (d && d->isValid() && *d > m_session.WorkingDate) {
                ShowMessage(m_session, 43, MsgOk, QString(), MsgCrit);
                refused = true;
            } else if (d && d->isValid() && !m_locked) {
                guarded(m_session, kScreen, QStringLiteral("Date"),
                        [&] { refused = !CheckDayOpen(m_session, *d); });
            }
            if (refused) {
                QWidget* w = m_form->widget(QStringLiteral("dtpTranDate"));
                KeepRefusedField(w, QApplication::focusWidget());
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmNewLoanReceipt(Session& session, QWidget* parent)
{
    return new frmNewLoanReceipt(session, parent);
}

} // namespace kovira
