#include "fixed_deposits/frmFdMaster.h"

#include "ledger/PostingChecks.h"

#include "core/Dialogs.h"
#include "core/MasterLists.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "fixed_deposits/FixedDeposits.h"
#include "fixed_deposits/frmFDClose.h"
#include "fixed_deposits/frmFDMember.h"
#include "forms/QtScreenHost.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/ReceiptPolicy.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"
#include "printing/CounterReceipt.h"
#include "shares/frmCertPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
// As the menu names it: the deposits (receipts) of the fixed deposits.
const QString kTitle = QStringLiteral("Fix Deposit A/c Master");

const char* const kHolderFields[] = {"txtName",  "txtName1",  "txtName2",  "txtName3", "txtName4",
                                     "txtAddress", "txtPhone1", "txtPhone2", "txtNominee"};
const char* const kEntryFields[] = {"txtRec_No", "txtCashbkAc", "txtNarration", "txtChq_No", "txtBankName",
                                    "txtBranchNm"};

QList<ControlSpec> controls()
{
    return {
        // The receipt and its holder.
        {.name = "txtFdrNo", .kind = FieldKind::Text, .caption = "F.D.No", .column = "FdrNo", .width = 6, .tag = "1",
         .label = "lblFdrNo"},
        {.name = "dtpFd_Date", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Fd_Date",
         .label = "lblFd_Date", .sameRow = true},
        {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "AcNo", .column = "AcNo", .width = 6, .tag = "1",
         .label = "lblAcNo"},
        {.name = "dtpAsOfDate", .kind = FieldKind::Date, .caption = "As of Date", .column = "AsOfDate",
         .label = "lblAsOfDate", .sameRow = true},
        {.name = "txtName", .kind = FieldKind::Display, .caption = "Name", .width = 50, .tag = "2", .label = "lblName"},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10, .label = "lblCl_Dt",
         .sameRow = true},
        {.name = "Label11", .kind = FieldKind::Label, .caption = ">>", .sameRow = true},
        {.name = "picNameDetail", .kind = FieldKind::Frame, .width = 3},
        {.name = "txtName1", .kind = FieldKind::Display, .caption = "2", .width = 50, .tag = "2", .label = "lblName1",
         .in = "picNameDetail"},
        {.name = "txtName2", .kind = FieldKind::Display, .caption = "3", .width = 50, .tag = "2", .label = "lblName2",
         .in = "picNameDetail"},
        {.name = "txtName3", .kind = FieldKind::Display, .caption = "4", .width = 50, .tag = "2", .label = "lblName3",
         .in = "picNameDetail"},
        {.name = "txtName4", .kind = FieldKind::Display, .caption = "5", .width = 50, .tag = "2", .label = "lblName4",
         .in = "picNameDetail"},
        {.name = "txtAddress", .kind = FieldKind::Display, .caption = "Address", .width = 150, .tag = "2",
         .label = "lblAddress", .in = "picNameDetail"},
        {.name = "txtNominee", .kind = FieldKind::Display, .caption = "Nominee", .width = 50, .tag = "2",
         .label = "lblNominee", .in = "picNameDetail"},
        {.name = "txtPhone1", .kind = FieldKind::Display, .caption = "Phone", .width = 25, .tag = "1",
         .label = "lblPhone", .in = "picNameDetail"},
        {.name = "txtPhone2", .kind = FieldKind::Display, .width = 25, .tag = "1", .in = "picNameDetail"},
        // Terms.
        {.name = "cboScheme", .kind = FieldKind::Combo, .caption = "Scheme", .column = "Scheme", .tag = "3",
         .label = "lblScheme", .editable = true},
        {.name = "txtFd_Amt", .kind = FieldKind::Amount, .caption = "F.D. Amt", .column = "Fd_Amt", .width = 10,
         .tag = "1", .label = "lblFd_Amt", .sameRow = true, .noSign = true},
        {.name = "cboFD_Type", .kind = FieldKind::Combo, .caption = "F D Type", .column = "FD_Type", .tag = "3",
         .label = "lblFD_Type", .editable = true},
        {.name = "txtPMonth", .kind = FieldKind::Number, .caption = "Period (Months/ Days)", .column = "PMonth",
         .width = 10, .tag = "1", .label = "lblPeriod", .sameRow = true},
        {.name = "txtPDay", .kind = FieldKind::Number, .column = "PDay", .width = 10, .tag = "1", .sameRow = true},
        {.name = "cboAType", .kind = FieldKind::Combo, .caption = "A/c Type", .column = "AType", .tag = "3",
         .label = "lblAType", .editable = true},
        {.name = "txtRoi", .kind = FieldKind::Rate, .caption = "ROI", .column = "Roi", .width = 10, .tag = "1",
         .label = "lblRoi", .sameRow = true},
        {.name = "cboOperated", .kind = FieldKind::Combo, .caption = "Operated By", .column = "Operated", .tag = "3",
         .label = "lblOperated", .editable = true},
        {.name = "dtpMatu_Date", .kind = FieldKind::Date, .caption = "Matu.Date", .column = "Matu_Date",
         .label = "lblMatu_Date", .sameRow = true},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail", .width = 50,
         .tag = "2", .label = "lblExtDetail"},
        {.name = "txtMatu_Amt", .kind = FieldKind::Amount, .caption = "Matu.Amt", .column = "Matu_Amt", .width = 10,
         .tag = "1", .label = "lblMatu_Amt", .sameRow = true, .noSign = true},
        // The opening entry, and the carried-in figures.
        {.name = "txtRec_No", .kind = FieldKind::Number, .caption = "Rec.No", .width = 10, .tag = "1",
         .label = "lblRec_No"},
        {.name = "txtOp_Baldue", .kind = FieldKind::Amount, .caption = "Opening Balance", .column = "Op_Baldue",
         .width = 10, .tag = "1", .label = "lblOp_Baldue", .sameRow = true, .noSign = true},
        {.name = "txtCashbkAc", .kind = FieldKind::Text, .caption = "Cash/Bank", .column = "CashbkAc", .width = 50,
         .tag = "2", .label = "lblCashbkAc"},
        {.name = "txtPastIntProv", .kind = FieldKind::Amount, .caption = "Past Provision", .column = "PastIntProv",
         .width = 10, .tag = "1", .label = "lblPastIntProv", .sameRow = true, .noSign = true},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 10, .tag = "1",
         .label = "lblChq_No"},
        {.name = "txtPastIntPaid", .kind = FieldKind::Amount, .caption = "Past Int.Paid", .column = "PastIntPaid",
         .width = 10, .tag = "1", .label = "lblPastIntPaid", .sameRow = true, .noSign = true},
        {.name = "txtBankName", .kind = FieldKind::Text, .caption = "On Bank", .width = 50, .tag = "2",
         .label = "lblBankName"},
        {.name = "txtANO", .kind = FieldKind::Text, .caption = "Agent No", .width = 4, .tag = "1", .label = "lblANO",
         .sameRow = true},
        {.name = "txtBranchNm", .kind = FieldKind::Text, .caption = "On Branch", .width = 50, .tag = "2",
         .label = "lblBranchNm"},
        {.name = "txtMont_Amt", .kind = FieldKind::Amount, .caption = "Periodic Amt", .column = "Mont_Amt",
         .width = 10, .tag = "1", .label = "lblMont_Amt", .sameRow = true, .noSign = true},
        {.name = "txtNarration", .kind = FieldKind::Memo, .caption = "Narration", .width = 150, .tag = "2",
         .label = "lblNarration"},
        {.name = "cboTransferTo", .kind = FieldKind::Combo, .caption = "Transfer To", .tag = "3",
         .label = "lblTransferTo", .sameRow = true, .editable = true},
        {.name = "txtTrAcNo", .kind = FieldKind::Text, .caption = "A/c No", .column = "TrAcNo", .width = 10,
         .tag = "1", .label = "lblTrAcNo"},
        {.name = "txtFDLoanDetail", .kind = FieldKind::Display, .caption = "Loan", .width = 60, .label = "lblFDLoan",
         .sameRow = true},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "Find"},
        {.name = "cmdClose", .kind = FieldKind::Button, .caption = "&Close"},
        {.name = "cmdReOpen", .kind = FieldKind::Button, .caption = "Re-Open"},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
    };
}

QtMasterForm::Setup setup()
{
    QtMasterForm::Setup s;
    s.screenName = QStringLiteral("frmFdMaster");
    s.caption = kTitle;
    s.table = QStringLiteral("FDMaster");
    s.keyColumns = {QStringLiteral("FdrNo")};
    s.query = QStringLiteral("SELECT * FROM FDMaster ORDER BY FdrNo");
    s.controls = controls();
    s.keyField = QStringLiteral("txtFdrNo");
    s.focusColours = true;
    s.lookups.insert(QStringLiteral("txtFdrNo"), {QStringLiteral("vwFDList"), QStringLiteral("Name"), QStringLiteral("FdrNo")});
    s.lookups.insert(QStringLiteral("txtCashbkAc"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.lookups.insert(QStringLiteral("txtANO"), {QStringLiteral("Pipagent"), QStringLiteral("Ano"), QStringLiteral("Ano")});
    s.lookups.insert(QStringLiteral("txtAcNo"), {QStringLiteral("FDMember"), QStringLiteral("Name"), QStringLiteral("AcNo")});
    s.changeStatusFields = {QStringLiteral("txtFdrNo"),     QStringLiteral("txtAcNo"),      QStringLiteral("txtFd_Amt"),
                            QStringLiteral("txtPMonth"),    QStringLiteral("txtPDay"),      QStringLiteral("txtRoi"),
                            QStringLiteral("txtMont_Amt"),  QStringLiteral("txtCashbkAc"),  QStringLiteral("txtTrAcNo"),
                            QStringLiteral("txtOp_Baldue"), QStringLiteral("txtPastIntPaid"), QStringLiteral("txtPastIntProv"),
                            QStringLiteral("txtExtDetail")};
    return s;
}

QDate typedDateOf(const QString& text)
{
    const auto d = parseTypedDate(text);
    return d ? *d : QDate();
}

} // namespace

frmFdMaster::frmFdMaster(Session& session, QWidget* parent) : QtMasterForm(session, setup(), parent)
{
    const QList<QPair<QString, QStringList>> lists{{QStringLiteral("cboScheme"), FdSchemes()},
                                                   {QStringLiteral("cboAType"), FdAccountTypes()},
                                                   {QStringLiteral("cboOperated"), FdOperatedBy()},
                                                   {QStringLiteral("cboTransferTo"), FdTransferTexts()},
                                                   {QStringLiteral("cboFD_Type"), {}}};
    for (const auto& [name, items] : lists) {
        if (auto* c = form().get<QComboBox>(name)) {
            c->addItems(items);
            // A stored value outside the list is kept as it stands (the
            // lists are editable).
            c->setInsertPolicy(QComboBox::NoInsert);
            if (name != QLatin1String("cboFD_Type"))
                KeepEnglishFont(*c, QFont(QStringLiteral("Arial"), 10));
            c->setCurrentIndex(-1);
        }
    }
    loadTypes();
    if (auto* types = form().get<QComboBox>(QStringLiteral("cboFD_Type"))) {
        SayWhereListIsFilled(types, MasterList::FdTypes);
        // A type chosen or typed by the clerk proposes its rate.
        connect(types, &QComboBox::textActivated, this, [this](const QString& t) { typeChosen(t); });
        connect(types->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { typeChosen(t); });
    }
    const QList<QPair<const char*, void (frmFdMaster::*)()>> buttons{{"cmdFind", &frmFdMaster::findReceipt},
                                                                    {"cmdClose", &frmFdMaster::closeReceipt},
                                                                    {"cmdReOpen", &frmFdMaster::reopenReceipt},
                                                                    {"cmdPrint", &frmFdMaster::printCertificate}};
    for (const auto& [name, handler] : buttons)
        if (auto* b = form().get<QPushButton>(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, handler);
    // The panel of joint names and holder details opens on ">>", under the
    // holder's name. Its rows and the screen's stand close enough together
    // for the screen to keep every field in sight with the panel open, on
    // the least display a desk has.
    form().body()->setVerticalSpacing(2);
    // The form keeps its own margin around the fields and buttons; the
    // window adds none of its own to it.
    if (QLayout* window = layout())
        window->setContentsMargins(0, 0, 0, 0);
    if (QWidget* panel = form().widget(QStringLiteral("picNameDetail"))) {
        if (QLayout* rows = panel->layout()) {
            rows->setContentsMargins(6, 0, 6, 2);
            rows->setSpacing(2);
        }
        panel->setVisible(false);
    }
    // The narration's box stands over two rows: the transfer's account
    // beside the list it belongs to, the loan on the FD under them.
    {
        QGridLayout* body = form().body();
        QWidget* narration = form().widget(QStringLiteral("txtNarration"));
        QWidget* narrationLabel = findChild<QWidget*>(QStringLiteral("lblNarration"));
        QWidget* account = form().widget(QStringLiteral("txtTrAcNo"));
        QWidget* accountLabel = findChild<QWidget*>(QStringLiteral("lblTrAcNo"));
        QWidget* loan = form().widget(QStringLiteral("txtFDLoanDetail"));
        QWidget* loanLabel = findChild<QWidget*>(QStringLiteral("lblFDLoan"));
        int row = -1, column = 0, rows = 0, columns = 0;
        if (narration && narrationLabel && account && accountLabel && loan && loanLabel
            && body->indexOf(narration) >= 0) {
            body->getItemPosition(body->indexOf(narration), &row, &column, &rows, &columns);
            for (QWidget* w : {narration, narrationLabel, account, accountLabel, loan, loanLabel})
                body->removeWidget(w);
            body->addWidget(narrationLabel, row, 0, 2, 1);
            body->addWidget(narration, row, 1, 2, 1);
            auto* transfer = new QHBoxLayout;
            transfer->setContentsMargins(0, 0, 0, 0);
            transfer->setSpacing(8);
            transfer->addWidget(accountLabel);
            transfer->addWidget(account, 1);
            body->addLayout(transfer, row, 4);
            body->addWidget(loanLabel, row + 1, 2);
            body->addWidget(loan, row + 1, 3);
        }
    }
    // Left half first, then the right half.
    QStringList order{QStringLiteral("txtFdrNo"), QStringLiteral("txtAcNo"), QStringLiteral("cboScheme"),
                      QStringLiteral("cboFD_Type"), QStringLiteral("cboAType"), QStringLiteral("cboOperated"),
                      QStringLiteral("txtExtDetail"), QStringLiteral("txtRec_No"), QStringLiteral("txtCashbkAc"),
                      QStringLiteral("txtChq_No"), QStringLiteral("txtBankName"), QStringLiteral("txtBranchNm"),
                      QStringLiteral("txtNarration"), QStringLiteral("dtpFd_Date"), QStringLiteral("dtpAsOfDate"),
                      QStringLiteral("txtFd_Amt"), QStringLiteral("txtPMonth"), QStringLiteral("txtPDay"),
                      QStringLiteral("txtRoi"), QStringLiteral("dtpMatu_Date"), QStringLiteral("txtMatu_Amt"),
                      QStringLiteral("txtOp_Baldue"), QStringLiteral("txtPastIntProv"),
                      QStringLiteral("txtPastIntPaid"), QStringLiteral("txtANO"), QStringLiteral("txtMont_Amt"),
                      QStringLiteral("cboTransferTo"), QStringLiteral("txtTrAcNo")};
    form().setTabOrder(order);
    load();
}

void frmFdMaster::loadTypes()
{
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        auto* c = form().get<QComboBox>(QStringLiteral("cboFD_Type"));
        QSqlQuery q = session().db().query(QStringLiteral("SELECT Name FROM FDTypeMast ORDER BY Code, Name"));
        while (q.next())
            c->addItem(q.value(0).toString());
        c->setCurrentIndex(-1);
    });
}

void frmFdMaster::typeChosen(const QString& name)
{
    if (fieldsLocked())
        return;
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        QSqlQuery q = session().db().query(QStringLiteral("SELECT ROI FROM FDTypeMast WHERE Name = ?"), {name.trimmed()});
        if (q.next())
            form().setText(QStringLiteral("txtRoi"), q.value(0).isNull() ? QString() : numberText(q.value(0).toDouble()));
    });
}

QString frmFdMaster::currentFdrNo() const
{
    return rows().onRow() ? rows().current().value(QStringLiteral("FdrNo")).toString().trimmed() : QString();
}

qint64 frmFdMaster::typedRecNo() const
{
    return parseTypedInteger(form().text(QStringLiteral("txtRec_No"))).value_or(0);
}

void frmFdMaster::showHolder(const QString& acNo)
{
    const auto holder = acNo.trimmed().isEmpty() ? std::nullopt : ReadFdHolder(session().db(), acNo);
    QStringList values;
    if (holder)
        values << holder->name << holder->jointNames << holder->address << holder->phone1 << holder->phone2
               << holder->nominee;
    int i = 0;
    for (const char* name : kHolderFields)
        form().setText(QString::fromLatin1(name), holder ? values.value(i++) : QString());
}

void frmFdMaster::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    for (const char* name : {"dtpFd_Date", "dtpAsOfDate", "dtpMatu_Date"}) {
        const QString n = QString::fromLatin1(name);
        form().setText(n, storedDateText(row.value(form().spec(n)->column)));
    }
    for (const char* name : {"txtFd_Amt", "txtPMonth", "txtPDay", "txtRoi", "txtMatu_Amt"}) {
        const QString n = QString::fromLatin1(name);
        form().setText(n, numberText(row.value(form().spec(n)->column).toDouble()));
    }
    showClosingDate(storedDate(row.value(QStringLiteral("Cl_Dt"))));
    form().setText(QStringLiteral("cboTransferTo"), FdTransferText(row.value(QStringLiteral("TransferTo")).toString()));
    const QString fdrNo = row.value(QStringLiteral("FdrNo")).toString().trimmed();
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        showHolder(row.value(QStringLiteral("AcNo")).toString());
        // The opening entry's fields; a receipt opened before the year shows
        // the Cash/Bank head it stores.
        const auto entry = ReadFdOpeningEntry(session().db(), fdrNo);
        m_storedRecNo = entry ? entry->recNo : 0;
        form().setText(QStringLiteral("txtRec_No"), entry ? numberText(double(entry->recNo)) : QString());
        if (entry && FdOpeningEntryKept(session(), storedDate(row.value(QStringLiteral("Fd_Date")))))
            form().setText(QStringLiteral("txtCashbkAc"), entry->cashBank);
        form().setText(QStringLiteral("txtNarration"), entry ? entry->narration : QString());
        form().setText(QStringLiteral("txtChq_No"), entry ? entry->chqNo : QString());
        form().setText(QStringLiteral("txtBankName"), entry ? entry->bankName : QString());
        form().setText(QStringLiteral("txtBranchNm"), entry ? entry->branchNm : QString());
        form().setText(QStringLiteral("txtFDLoanDetail"), FdLoanDetail(session(), fdrNo, session().WorkingDate));
    });
    m_dateBasis = typedDateBasis();
    m_amountBasis = typedAmountBasis();
    m_proposedFdrNo.clear();
    m_proposedRecNo = 0;
}

void frmFdMaster::clearFields()
{
    QtMasterForm::clearFields();
    for (const char* name : kEntryFields)
        form().setText(QString::fromLatin1(name), QString());
    for (const char* name : kHolderFields)
        form().setText(QString::fromLatin1(name), QString());
    form().setText(QStringLiteral("txtANO"), QString());
    form().setText(QStringLiteral("cboScheme"), FdSchemes().first());
    form().setText(QStringLiteral("cboFD_Type"), QString());
    form().setText(QStringLiteral("cboAType"), FdAccountTypes().first());
    form().setText(QStringLiteral("cboOperated"), FdOperatedBy().first());
    form().setText(QStringLiteral("cboTransferTo"), QString());
    const QString today = session().WorkingDate.toString(kDate);
    for (const char* name : {"dtpFd_Date", "dtpAsOfDate", "dtpMatu_Date"})
        form().setText(QString::fromLatin1(name), today);
    showClosingDate(QDate());
    m_proposedFdrNo.clear();
    m_proposedRecNo = 0;
    m_storedRecNo = 0;
    m_dateBasis.reset();
    m_amountBasis.reset();
}

void frmFdMaster::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Add Command"), [&] {
        m_proposedFdrNo = NextFdReceiptNo(session().db());
        form().setText(QStringLiteral("txtFdrNo"), m_proposedFdrNo);
    });
}

std::optional<frmFdMaster::DateBasis> frmFdMaster::typedDateBasis() const
{
    const auto months = parseTypedInteger(form().text(QStringLiteral("txtPMonth")));
    const auto days = parseTypedInteger(form().text(QStringLiteral("txtPDay")));
    if (!months || !days)
        return std::nullopt;
    return DateBasis{typedDateOf(form().text(QStringLiteral("dtpAsOfDate"))), *months, *days};
}

std::optional<frmFdMaster::AmountBasis> frmFdMaster::typedAmountBasis() const
{
    const auto amount = parseTypedAmount(form().text(QStringLiteral("txtFd_Amt")));
    const auto roi = parseTypedDecimal(form().text(QStringLiteral("txtRoi")));
    if (!amount || !roi)
        return std::nullopt;
    return AmountBasis{form().text(QStringLiteral("cboScheme")).trimmed(), *amount,
                       typedDateOf(form().text(QStringLiteral("dtpAsOfDate"))),
                       typedDateOf(form().text(QStringLiteral("dtpMatu_Date"))), *roi};
}

void frmFdMaster::fillRecord(QSqlRecord& row)
{
    // The maturity is worked out again when what it rests on changed after
    // it was worked out (or shown): a stale maturity is never stored.
    const auto dateBasis = typedDateBasis();
    if (dateBasis && dateBasis->asOf.isValid() && (dateBasis->months != 0 || dateBasis->days != 0)
        && dateBasis != m_dateBasis) {
        form().setText(QStringLiteral("dtpMatu_Date"),
                       FdMaturityDate(dateBasis->asOf, double(dateBasis->months), double(dateBasis->days)).toString(kDate));
        m_dateBasis = dateBasis;
    }
    const auto amountBasis = typedAmountBasis();
    if (amountBasis && amountBasis->asOf.isValid() && amountBasis->maturity.isValid() && amountBasis != m_amountBasis) {
        showMaturityAmount(*amountBasis);
    }

    QtMasterForm::fillRecord(row);
    const QString code = FdTransferCode(form().text(QStringLiteral("cboTransferTo")));
    if (!code.isEmpty())
        row.setValue(QStringLiteral("TransferTo"), code);
    if (!parseTypedInteger(form().text(QStringLiteral("txtRec_No")))) {
        form().widget(QStringLiteral("txtRec_No"))->setFocus();
        refuseWithNotice(session(), kTitle, QStringLiteral("Rec.No is not a whole number."));
    }
}

void frmFdMaster::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    Database& db = session().db();
    const QDate opened = storedDate(row.value(QStringLiteral("Fd_Date")));
    const QDate asOf = storedDate(row.value(QStringLiteral("AsOfDate")));
    if (!opened.isValid() || !asOf.isValid())
        refuseWithNotice(session(), kTitle, QStringLiteral("Type the opening date and the as-of date."));
    // Both days are asked; each refusal says why.
    const bool openedOpen = CheckDayOpen(session(), opened);
    const bool asOfOpen = CheckDayOpen(session(), asOf);
    if (!openedOpen || !asOfOpen)
        throw Refused(QStringLiteral("day not open"));
    if (opened > session().WorkingDate)
        refuseWithMessage(session(), 43);

    if (!adding && FdClosingDate(db, stored.value(QStringLiteral("FdrNo")).toString()).isValid()) {
        // A closed receipt is changed only after it is re-opened.
        ShowMessage(session(), 8, MsgOk, QString(), MsgEx2);
        readCurrentAgain();
        throw Refused(QStringLiteral("closed receipt"));
    }
    const QString number = row.value(QStringLiteral("FdrNo")).toString().trimmed();
    if (adding) {
        if (number.size() != 6)
            refuseWithNotice(session(), kTitle,
                             number.isEmpty() ? QStringLiteral("Type the deposit receipt number.")
                                              : QStringLiteral("A receipt number has 6 characters: \"%1\" cannot be one.")
                                                    .arg(number));
        if (number != m_proposedFdrNo && FdReceiptNoInUse(db, number))
            refuseWithMessage(session(), 7);
    }
    const QString holder = row.value(QStringLiteral("AcNo")).toString().trimmed();
    if (holder.isEmpty() || !ReadFdHolder(db, holder))
        refuseWithNotice(session(), kTitle,
                         holder.isEmpty() ? QStringLiteral("Type the holder's number (AcNo).")
                                          : QStringLiteral("There is no fixed-deposit holder %1.").arg(holder));
    if (row.value(QStringLiteral("Fd_Amt")).toDouble() < 0)
        refuseWithNotice(session(), kTitle, QStringLiteral("The deposit amount cannot be below 0."));
    FdOpeningEntry entry;
    entry.scheme = row.value(QStringLiteral("Scheme")).toString().trimmed();
    entry.opened = opened;
    entry.amount = row.value(QStringLiteral("Fd_Amt")).toDouble();
    entry.cashBank = row.value(QStringLiteral("CashbkAc")).toString().trimmed();
    CheckFdOpeningEntry(session(), entry);
    const qint64 recNo = typedRecNo();
    if (recNo < 0)
        refuseWithNotice(session(), kTitle, QStringLiteral("A receipt number cannot be below 0."));
    if (recNo != 0 && recNo != m_proposedRecNo && recNo != m_storedRecNo
        && NumberSeries::inUse(db, receiptSeries(session()), recNo))
        refuseWithNotice(session(), kTitle,
                         QStringLiteral("Receipt number %1 is already given: leave the number proposed or type one "
                                        "that is free.")
                             .arg(recNo));
}

QSqlRecord frmFdMaster::writeNew(const QSqlRecord& row)
{
    QSqlRecord r = row;
    const QString typed = row.value(QStringLiteral("FdrNo")).toString().trimmed();
    r.setValue(QStringLiteral("FdrNo"),
               TakeFdReceiptNo(session().db(), typed, !m_proposedFdrNo.isEmpty() && typed == m_proposedFdrNo));
    return rows().insertRow(r);
}

void frmFdMaster::afterWrite(const QSqlRecord&, const QSqlRecord& saved, bool)
{
    FdOpeningEntry e;
    e.fdrNo = saved.value(QStringLiteral("FdrNo")).toString().trimmed();
    e.scheme = saved.value(QStringLiteral("Scheme")).toString().trimmed();
    e.opened = storedDate(saved.value(QStringLiteral("Fd_Date")));
    e.amount = saved.value(QStringLiteral("Fd_Amt")).toDouble();
    e.cashBank = saved.value(QStringLiteral("CashbkAc")).toString().trimmed();
    e.narration = form().text(QStringLiteral("txtNarration"));
    e.chqNo = form().text(QStringLiteral("txtChq_No")).trimmed();
    e.bankName = form().text(QStringLiteral("txtBankName")).trimmed();
    e.branchNm = form().text(QStringLiteral("txtBranchNm")).trimmed();
    if (FdOpeningEntryKept(session(), e.opened) && !e.cashBank.isEmpty()) {
        // The receipt number is settled with the entry: the one proposed is
        // taken now (another desk may have taken the one shown), the entry's
        // own stays, a typed one is claimed.
        const qint64 typed = typedRecNo();
        Database& db = session().db();
        if (typed == 0 || typed == m_storedRecNo)
            e.recNo = typed;
        else if (typed == m_proposedRecNo)
            e.recNo = NumberSeries::take(db, receiptSeries(session()));
        else if (NumberSeries::claim(db, receiptSeries(session()), typed))
            e.recNo = typed;
        else
            throw KoviraError(
                QStringLiteral("Receipt number %1 was given at another desk meanwhile; nothing was saved.").arg(typed));
    }
    WriteFdOpeningEntry(session(), e);
}

void frmFdMaster::afterSaved(bool)
{
    guarded(session(), screenName(), QStringLiteral("Update"), [&] {
        if (OnlineReceiptPrintEnabled(session()) != QLatin1String("Y"))
            return;
        if (Notice(session(), QStringLiteral("Confirmation"), QStringLiteral("Are you Sure to Print Receipt ? "),
                   MessageIcon::Question, MessageButtons::YesNo)
            == Answer::Yes)
            printDepositReceipt();
    });
}

void frmFdMaster::printDepositReceipt()
{
    const QString fdrNo = currentFdrNo();
    const auto entry = ReadFdOpeningEntry(session().db(), fdrNo);
    if (!entry) {
        Notice(session(), kTitle,
               QStringLiteral("The receipt %1 has no opening entry (no Cash/Bank head, or opened before the financial "
                              "year): there is no deposit receipt to print.")
                   .arg(fdrNo));
        return;
    }
    SavingReceiptEntry r;
    r.recNo = numberText(double(entry->recNo));
    r.tranDate = entry->opened;
    r.acNo = fdrNo;
    r.name = GetAccountName(session(), fdrNo, AccountKind::FIXD);
    r.narration = entry->narration;
    r.crAmt = numberText(entry->amount);
    r.drAmt = QStringLiteral("");
    r.description = session().Language == QLatin1String("English") ? QStringLiteral("Fix Deposit")
                                                                    : QStringLiteral("Bam`I MUdT XaPn");
    r.bankDet = entry->chqNo.trimmed().isEmpty() ? entry->cashBank : entry->bankName + QStringLiteral("-") + entry->chqNo;
    PrintReceipt(session(), r);
}

void frmFdMaster::checkRemove(const QSqlRecord& stored)
{
    const QString number = stored.value(QStringLiteral("FdrNo")).toString().trimmed();
    const QStringList uses = FdReceiptUses(session().db(), number);
    if (!uses.isEmpty())
        refuseWithNotice(session(), kTitle,
                         QStringLiteral("The receipt %1 cannot be removed: it has\n%2")
                             .arg(number, uses.join(QLatin1Char('\n'))));
}

void frmFdMaster::removeRow(const QSqlRecord& stored)
{
    // Its opening entry goes with it.
    RemoveFdOpeningEntry(session().db(), stored.value(QStringLiteral("FdrNo")).toString());
    QtMasterForm::removeRow(stored);
}

bool frmFdMaster::beforeButton(const QString& word)
{
    if (word != QLatin1String("Remove"))
        return true;
    return recordDayOpen(storedDate(rows().current().value(QStringLiteral("Fd_Date"))), QStringLiteral("Remove"));
}

bool frmFdMaster::validateField(const QString& name)
{
    if (name == QLatin1String("txtFdrNo"))
        return receiptNoCheck();
    if (name == QLatin1String("txtAcNo"))
        return holderCheck();
    if (name == QLatin1String("txtCashbkAc"))
        return cashBankCheck();
    if (name == QLatin1String("txtTrAcNo"))
        return transferAcCheck();
    if (name == QLatin1String("dtpFd_Date"))
        return openingDateCheck();
    if (name == QLatin1String("dtpAsOfDate"))
        return asOfDateCheck();
    // Either box of the period left, by Tab or by a click elsewhere, works
    // the maturity out: the days are often left empty and never entered.
    if (name == QLatin1String("txtPMonth") || name == QLatin1String("txtPDay"))
        return maturityFromPeriod();
    if (name == QLatin1String("dtpMatu_Date"))
        return periodFromMaturity();
    if (name == QLatin1String("txtRoi"))
        return maturityAmountFromRate();
    return true;
}

// Leaving the receipt number: padded; the number of a stored receipt says so
// (message 7) and shows that receipt for changes instead of adding one. The
// number proposed gives way to the next free one.
bool frmFdMaster::receiptNoCheck()
{
    return storedNumberCheck({
        .field = QStringLiteral("txtFdrNo"),
        .keyColumn = QStringLiteral("FdrNo"),
        .step = QStringLiteral("FdrNo Validate"),
        .inUse = [this](const QString& number) { return FdReceiptNoInUse(session().db(), number); },
        .icon = MsgEx2,
        .proposed = m_proposedFdrNo,
        .proposeAgain =
            [this] {
                m_proposedFdrNo = NextFdReceiptNo(session().db());
                return m_proposedFdrNo;
            },
    });
}

// Leaving the holder number: an empty one opens the holder master (to add
// the holder); a holder's names, address, phones and nominee are shown.
bool frmFdMaster::holderCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtAcNo"));
    if (!e)
        return true;
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("AcNo Validate"), [&] {
        if (e->text().trimmed().isEmpty()) {
            if (e->isReadOnly()) {
                fine = true;
                return;
            }
            // Left for another field of this screen, the holder master opens
            // to add the holder; a clerk who went to another screen is not
            // called away from it.
            if (QWidget* next = QApplication::focusWidget(); !next || isAncestorOf(next))
                showSingleScreen(this, QStringLiteral("frmFDMember"), [this] { return new frmFDMember(session()); });
            return;
        }
        const QString acNo = PadAccountNo(session(), e->text(), 6);
        if (acNo.size() != 6)
            return;
        if (acNo != e->text())
            e->setText(acNo);
        if (!ReadFdHolder(session().db(), acNo)) {
            Notice(session(), kTitle,
                   QStringLiteral("There is no fixed-deposit holder %1: choose one (Page Down), or add the holder "
                                  "first in %2.")
                       .arg(acNo, MenuPath(QStringLiteral("Fix Deposit Member Master"))));
            return;
        }
        showHolder(acNo);
        fine = true;
    });
    return fine;
}

bool frmFdMaster::cashBankCheck()
{
    const QString head = form().text(QStringLiteral("txtCashbkAc")).trimmed();
    if (head.isEmpty() || form().isLocked(QStringLiteral("txtCashbkAc")))
        return true;
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("Cash/Bank Validate"),
            [&] { fine = CheckHeadField(session(), head, QStringLiteral("Cash/Bank")); });
    return fine;
}

bool frmFdMaster::transferAcCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtTrAcNo"));
    if (!e || e->isReadOnly() || e->text().trimmed().isEmpty())
        return true;
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("TrAcNo Validate"), [&] {
        const QString no = PadAccountNo(session(), e->text(), 6);
        if (no.size() != 6)
            return;
        if (no != e->text())
            e->setText(no);
        fine = true;
    });
    return fine;
}

// Leaving the opening date: its day must be open; the as-of date becomes the
// opening date; a date after the working date is refused (message 43).
bool frmFdMaster::openingDateCheck()
{
    if (form().isLocked(QStringLiteral("dtpFd_Date")))
        return true;
    const auto typed = parseTypedDate(form().text(QStringLiteral("dtpFd_Date")));
    if (!typed || !typed->isValid())
        return true;
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("Fd_Date Validate"), [&] {
        if (!CheckDayOpen(session(), *typed))
            return;
        form().setText(QStringLiteral("dtpAsOfDate"), typed->toString(kDate));
        if (*typed > session().WorkingDate) {
            ShowMessage(session(), 43, MsgOk, QString(), MsgCrit);
            return;
        }
        fine = true;
    });
    return fine;
}

bool frmFdMaster::asOfDateCheck()
{
    if (form().isLocked(QStringLiteral("dtpAsOfDate")))
        return true;
    const auto typed = parseTypedDate(form().text(QStringLiteral("dtpAsOfDate")));
    if (!typed || !typed->isValid())
        return true;
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("AsOfDate Validate"), [&] { fine = CheckDayOpen(session(), *typed); });
    return fine;
}

// The maturity amount (and a pension's periodic amount) by the scheme, shown
// and noted as worked out from what the fields hold now.
void frmFdMaster::showMaturityAmount(const AmountBasis& basis)
{
    const FdMaturity m = FdMaturityFor(session(), basis.scheme, basis.amount, basis.asOf, basis.maturity, basis.roi);
    form().setText(QStringLiteral("txtMatu_Amt"), numberText(m.amount));
    if (m.periodic)
        form().setText(QStringLiteral("txtMont_Amt"), numberText(*m.periodic));
    m_amountBasis = basis;
}

// Leaving the period: the maturity date is the as-of date plus the period,
// and the maturity amount follows it where the rate is typed.
bool frmFdMaster::maturityFromPeriod()
{
    if (form().isLocked(QStringLiteral("txtPDay")))
        return true;
    const auto basis = typedDateBasis();
    if (!basis) {
        Notice(session(), kTitle, QStringLiteral("The period is whole months and days: type digits only."));
        return false;
    }
    if (!basis->asOf.isValid())
        return true;
    form().setText(QStringLiteral("dtpMatu_Date"),
                   FdMaturityDate(basis->asOf, double(basis->months), double(basis->days)).toString(kDate));
    m_dateBasis = basis;
    const auto amountBasis = typedAmountBasis();
    if (amountBasis && amountBasis->roi > 0 && amountBasis->asOf.isValid() && amountBasis->maturity.isValid()
        && amountBasis != m_amountBasis) {
        guarded(session(), screenName(), QStringLiteral("Period Validate"), [&] {
            showMaturityAmount(*amountBasis);
        });
    }
    return true;
}

// Leaving the maturity date with no period typed: the period from the
// opening date, when the clerk wants it.
bool frmFdMaster::periodFromMaturity()
{
    if (form().isLocked(QStringLiteral("dtpMatu_Date")))
        return true;
    if (!form().text(QStringLiteral("txtPMonth")).trimmed().isEmpty()
        || !form().text(QStringLiteral("txtPDay")).trimmed().isEmpty())
        return true;
    const QDate opened = typedDateOf(form().text(QStringLiteral("dtpFd_Date")));
    const QDate maturity = typedDateOf(form().text(QStringLiteral("dtpMatu_Date")));
    if (!opened.isValid() || !maturity.isValid())
        return true;
    MessageRequest m;
    m.title = QStringLiteral("Confirmation");
    m.text = QStringLiteral("Do you want to set Period ?");
    m.buttons = MessageButtons::YesNo;
    m.icon = MessageIcon::Question;
    if (session().dlg().message(m) != Answer::Yes)
        return true;
    const FdPeriod p = FdPeriodFromMaturity(opened, maturity);
    form().setText(QStringLiteral("txtPMonth"), QString::number(p.months));
    form().setText(QStringLiteral("txtPDay"), QString::number(p.days));
    // The maturity date typed stands: the period now says the same.
    m_dateBasis = typedDateBasis();
    return true;
}

// Leaving the rate: the maturity amount (and a pension's periodic amount) by
// the scheme, asking first when a maturity amount is there (message 45).
// A receipt only browsed asks too: its amounts shown are worked out again
// on Yes, and nothing is stored.
bool frmFdMaster::maturityAmountFromRate()
{
    guarded(session(), screenName(), QStringLiteral("Roi Validate"), [&] {
        if (!form().text(QStringLiteral("txtMatu_Amt")).trimmed().isEmpty()
            && ShowMessage(session(), 45, MsgYesNo, QStringLiteral("Confirmation"), MsgQue) != 1)
            return;
        const auto basis = typedAmountBasis();
        if (!basis || !basis->asOf.isValid() || !basis->maturity.isValid())
            return;
        showMaturityAmount(*basis);
    });
    return true;
}

bool frmFdMaster::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtRec_No") && addMode() && !fieldsLocked()) {
        // Every entry in add mode brings the number proposed up to date; a
        // number the clerk typed stays.
        guarded(session(), screenName(), QStringLiteral("Rec_No"), [&] {
            const qint64 next = NextReceiptNo(session());
            if (propose(name, QString::number(next)))
                m_proposedRecNo = next;
        });
    } else if (event->type() == QEvent::MouseButtonDblClick && name == QLatin1String("Label11")) {
        if (QWidget* panel = form().widget(QStringLiteral("picNameDetail")))
            panel->setVisible(panel->isHidden());
    }
    return QtMasterForm::eventFilter(watched, event);
}

void frmFdMaster::findReceipt()
{
    findWithLookup(QStringLiteral("vwFDList"), QStringLiteral("Name"), QStringLiteral("FdrNo"));
}

// The shown receipt as the table holds it now (a closing or re-opening made
// since, here or at another desk, shows).
void frmFdMaster::readCurrentAgain()
{
    if (addMode() || !rows().onRow())
        return;
    QSqlQuery q = session().db().query(QStringLiteral("SELECT * FROM FDMaster WHERE FdrNo = ?"), {currentFdrNo()});
    if (!q.next())
        return;
    rows().acceptUpdate(q.record());
    setButtonEnabled(QStringLiteral("cmdUpdate"), false);
    setButtonEnabled(QStringLiteral("cmdCancel"), false);
    setButtonEnabled(QStringLiteral("cmdAdd"), true);
    lockControls(true);
    showRecord(rows().current());
}

void frmFdMaster::closeReceipt()
{
    guarded(session(), screenName(), QStringLiteral("Close"), [&] {
        if (addMode() || !rows().onRow()) {
            Notice(session(), kTitle, QStringLiteral("Close works on a stored receipt: show the receipt first."));
            return;
        }
        readCurrentAgain();
        if (FdClosingDate(session().db(), currentFdrNo()).isValid()) {
            Notice(session(), QStringLiteral("Error"), QStringLiteral("A/c already closed, So now you can not close it again"),
                   MessageIcon::Critical);
            return;
        }
        ShowFdClosing(session(), currentFdrNo());
        readCurrentAgain();
    });
}

void frmFdMaster::reopenReceipt()
{
    guarded(session(), screenName(), QStringLiteral("Re-Open"), [&] {
        if (addMode() || !rows().onRow())
            return;
        if (Notice(session(), QStringLiteral("Confirmation"),
                   QStringLiteral("Are you Sure to Re-Open this perticular Account ?"), MessageIcon::Question,
                   MessageButtons::YesNo)
            != Answer::Yes)
            return;
        const QString fdrNo = currentFdrNo();
        const bool done = guarded(session(), screenName(), QStringLiteral("Re-Open"),
                                  [&] { ReopenFdReceipt(session(), fdrNo); });
        readCurrentAgain();
        if (done)
            Notice(session(), kTitle, QStringLiteral("The receipt %1 is open again.").arg(fdrNo),
                   MessageIcon::Information);
    });
}

void frmFdMaster::printCertificate()
{
    guarded(session(), screenName(), QStringLiteral("Print"), [&] {
        openScreen(this, QStringLiteral("frmCertPrint"), [this] {
            auto* screen = new frmCertPrint(session());
            screen->setCertType(QStringLiteral("FD"));
            return screen;
        });
    });
}

QWidget* openfrmFdMaster(Session& session, QWidget* parent)
{
    return new frmFdMaster(session, parent);
}

} // namespace kovira
