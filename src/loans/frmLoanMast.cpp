#include "loans/frmLoanMast.h"
#include "loans/frmLoanClose.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/LoanProducts.h"
#include "ledger/Validations.h"
#include "loans/LoanAccounts.h"
#include "loans/QtLoanProductBoxes.h"
#include "loans/frmJaminInDetail.h"
#include "loans/frmPledgeAcs.h"
#include "masters/frmRef_Mast.h"
#include "members/frmMemberAddress.h"
#include "members/frmMemberMaster.h"
#include "members/frmPhotoIDMaster.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherPrinters.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLoanMast");
const QString kTitle = QStringLiteral("Loan Master");
const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString& kProducts = kLoanProductBox;
const QString& kCodes = kLoanProductCodeBox;

const char* const kGuarantorField[] = {"txtJamin1", "txtJamin2"};
const char* const kGuarantorName[] = {"txtJ1Name", "txtJ2Name"};
const char* const kGuarantorCounter[] = {"lblTJamin1", "lblTJamin2"};
const char* const kCounters[] = {"lblTMno", "lblTJamin1", "lblTJamin2"};
const char* const kCounterFields[] = {"txtMno", "txtJamin1", "txtJamin2"};

QString shownDate(const QDate& d)
{
    return d.isValid() ? d.toString(kDate) : QString();
}

QString countText(const QVariant& v)
{
    return QString::number(qint64(v.isNull() ? 0.0 : v.toDouble()));
}

double leadingValue(const QString& text)
{
    return parseTypedDecimal(text).value_or(0.0);
}

QtMasterForm::Setup loanSetup(const QString& rcptNo)
{
    auto s = QtMasterForm::Setup::overTable(kScreen, kTitle, QStringLiteral("LoanMast"), QStringLiteral("Lno"),
                                            QStringLiteral("txtLno"));
    if (!rcptNo.isEmpty()) {
        s.query = QStringLiteral("SELECT * from LoanMast WHERE Lno = ? Order by Lno");
        s.queryParams = {rcptNo.trimmed()};
    }
    s.focusColours = true;
    s.controls = {
        {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .column = "LoanType", .tag = "2",
         .label = "lblLoanType"},
        {.name = "cboCode", .kind = FieldKind::Combo, .sameRow = true},
        {.name = "txtLno", .kind = FieldKind::Text, .caption = "Loan No", .column = "Lno", .width = 6, .tag = "1",
         .label = "lblLno"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "Find", .sameRow = true},
        {.name = "txtFrmAcNo", .kind = FieldKind::Text, .caption = "AcNo", .column = "FrmAcNo", .width = 6,
         .tag = "1", .label = "lblAcNo"},
        {.name = "txtFrmType", .kind = FieldKind::Text, .column = "FrmType", .width = 4, .sameRow = true},
        {.name = "txtMno", .kind = FieldKind::Text, .caption = "Mno/Name", .column = "Mno", .width = 6, .tag = "1",
         .label = "lblMno"},
        {.name = "txtMName", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
        {.name = "lblTMno", .kind = FieldKind::Label, .sameRow = true},
        {.name = "Command1_0", .kind = FieldKind::Button, .caption = "Photo", .sameRow = true},
        {.name = "cmdMemDet_0", .kind = FieldKind::Button, .caption = "Member Det.1", .sameRow = true},
        {.name = "txtJamin1", .kind = FieldKind::Text, .caption = "Jamin 1", .column = "Jamin1", .width = 6,
         .tag = "1", .label = "lblJamin1"},
        {.name = "txtJ1Name", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
        {.name = "lblTJamin1", .kind = FieldKind::Label, .sameRow = true},
        {.name = "Command1_1", .kind = FieldKind::Button, .caption = "Photo", .sameRow = true},
        {.name = "cmdMemDet_1", .kind = FieldKind::Button, .caption = "Member Det.2", .sameRow = true},
        {.name = "txtJamin2", .kind = FieldKind::Text, .caption = "Jamin 2", .column = "Jamin2", .width = 6,
         .tag = "1", .label = "lblJamin2"},
        {.name = "txtJ2Name", .kind = FieldKind::Display, .width = 50, .tag = "2", .sameRow = true},
        {.name = "lblTJamin2", .kind = FieldKind::Label, .sameRow = true},
        {.name = "Command1_2", .kind = FieldKind::Button, .caption = "Photo", .sameRow = true},
        {.name = "cmdMemDet_2", .kind = FieldKind::Button, .caption = "Member Det.3", .sameRow = true},
        {.name = "txtRef_Name", .kind = FieldKind::Text, .caption = "Referance Name", .column = "Ref_Name",
         .width = 50, .tag = "2", .label = "lblRef_Name"},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail",
         .width = 50, .tag = "2", .label = "lblExtDetail"},
        {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
        {.name = "dtpSecDate", .kind = FieldKind::Date, .caption = "Sanctioned  Date", .column = "SecDate",
         .tag = "1", .label = "lblSecDate", .in = "Frame1"},
        {.name = "dtpInstFrom", .kind = FieldKind::Date, .caption = "Installment Start From", .column = "InstFrom",
         .tag = "1", .label = "lblInstFrom", .in = "Frame1"},
        {.name = "txtLoanAmt", .kind = FieldKind::Amount, .caption = "Loan Amt", .column = "LoanAmt", .width = 10,
         .tag = "1", .label = "lblLoanAmt", .in = "Frame1", .noSign = true},
        {.name = "txtInstAmt", .kind = FieldKind::Amount, .caption = "Installment Amt", .column = "InstAmt",
         .width = 10, .tag = "1", .label = "lblInstAmt", .in = "Frame1", .noSign = true},
        {.name = "txtLimitMonth", .kind = FieldKind::Number, .caption = "Limit Month", .column = "LimitMonth",
         .width = 3, .tag = "1", .label = "lblLimitMonth", .in = "Frame1"},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "ROI", .column = "Roi", .width = 5, .tag = "1",
         .label = "lblROI", .in = "Frame1"},
        {.name = "txtSubsidi", .kind = FieldKind::Text, .caption = "SBSIDI", .width = 10, .tag = "1",
         .label = "lblSubsidi", .in = "Frame1"},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10, .tag = "1",
         .label = "lblCl_Dt", .in = "Frame1"},
        {.name = "dtpLastIntDate", .kind = FieldKind::Date, .caption = "Last Int.Date", .column = "LastIntDate",
         .tag = "1", .label = "lblLastIntDate", .in = "Frame1"},
        {.name = "txtOp_Baldue", .kind = FieldKind::Amount, .caption = "Opening Bal.", .column = "Op_Baldue",
         .width = 10, .tag = "1", .label = "lblOp_Baldue", .in = "Frame1", .noSign = true},
        {.name = "txtOp_InsPaid", .kind = FieldKind::Amount, .caption = "Op.Inst.Recd.", .column = "Op_InsPaid",
         .width = 10, .tag = "1", .label = "lblOp_InsPaid", .in = "Frame1", .noSign = true},
        {.name = "txtOInstAmt", .kind = FieldKind::Amount, .caption = "Office Installment Amt",
         .column = "OInstAmt", .width = 10, .tag = "1", .label = "Label1", .noSign = true},
        {.name = "txtDailyDepoAcNo", .kind = FieldKind::Text, .caption = "Daily Depo.AcNo",
         .column = "DailyDepoLoanNo", .width = 6, .tag = "1", .label = "lblDailyDepoAcNo"},
        {.name = "txtOp_Int", .kind = FieldKind::Amount, .caption = "Op.Interest", .column = "Op_Int", .width = 10,
         .tag = "1", .label = "lblOp_Int", .noSign = true},
        {.name = "Frame2", .kind = FieldKind::Frame, .width = 3},
        {.name = "txtSec_Amt", .kind = FieldKind::Amount, .caption = "Sanctioned  Amt", .column = "Sec_Amt",
         .width = 10, .tag = "1", .label = "lblSec_Amt", .in = "Frame2", .noSign = true},
        {.name = "txtCu_Baldue", .kind = FieldKind::Amount, .caption = "Curent Bal.", .width = 10, .tag = "1",
         .label = "lblCu_Baldue", .in = "Frame2"},
        {.name = "txtOp_IntRecd", .kind = FieldKind::Amount, .caption = "Op.Int.Received", .column = "Op_IntRecd",
         .width = 10, .tag = "1", .label = "lblOp_IntRecd", .in = "Frame2", .noSign = true},
        {.name = "cmdClose", .kind = FieldKind::Button, .caption = "&Close"},
        {.name = "cmdReOpen", .kind = FieldKind::Button, .caption = "Re-Open"},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
        {.name = "cmdSetPledged", .kind = FieldKind::Button, .caption = "SEt pLEJ DItE{L"},
    };
    return s;
}

} // namespace

frmLoanMast::frmLoanMast(Session& session, QWidget* parent, const QString& rcptNo)
    : QtMasterForm(session, loanSetup(rcptNo), parent), m_rcptNo(rcptNo.trimmed())
{
    move(0, 0);
    fillLoanProductBoxes(
        session, form(), kScreen, QStringLiteral("Form Load"), [](const LoanProduct&) { return true; },
        [this] {
            if (addMode())
                productChosen();
        });

    // Never shown: they carry their columns.
    for (const char* name : {"cboCode", "txtFrmType", "dtpLastIntDate", "lblLastIntDate", "txtOp_Baldue",
                             "lblOp_Baldue", "txtOp_InsPaid", "lblOp_InsPaid", "txtOp_Int", "lblOp_Int", "Frame2"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(false);

    auto button = [this](const char* name) { return form().get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdFind"), &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(button("cmdClose"), &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(button("cmdReOpen"), &QPushButton::clicked, this, [this] { cmdReOpen_Click(); });
    connect(button("cmdPrint"), &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(button("cmdSetPledged"), &QPushButton::clicked, this, [this] { cmdSetPledged_Click(); });
    for (int i = 0; i < 3; ++i) {
        connect(form().get<QPushButton>(QStringLiteral("cmdMemDet_%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { cmdMemDet_Click(i); });
        connect(form().get<QPushButton>(QStringLiteral("Command1_%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { Command1_Click(i); });
        if (auto* counter = findChild<QLabel*>(QString::fromLatin1(kCounters[i]))) {
            counter->setToolTip(QStringLiteral("Jamin In Detail"));
            counter->setMinimumWidth(30);
        }
    }

    load();

    guarded(session, kScreen, QStringLiteral("Form Load"), [&] {
        QString pledge = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("LoanPleg"));
        if (pledge.isEmpty()) {
            session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("LoanPleg"), QStringLiteral("N"));
            pledge = QStringLiteral("N");
        }
        button("cmdSetPledged")->setVisible(pledge == QLatin1String("Y"));
    });
    // Its caption is written in the Gujarati display font's letters: it is
    // shown in that font in either language, never as Latin letters.
    ShowGujaratiCaption(session, button("cmdSetPledged"), QStringLiteral("Set Pledge Detail"), 12);
    const QString softType = session.LenguageIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("SoftType"));
    const bool extras = softType == QLatin1String("SARA");
    const bool subsidy = softType != QLatin1String("SEVA");
    for (const char* name : {"Label1", "txtOInstAmt", "lblDailyDepoAcNo", "txtDailyDepoAcNo", "lblRef_Name",
                             "txtRef_Name"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(extras);
    for (const char* name : {"lblSubsidi", "txtSubsidi"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(subsidy);
}

QString frmLoanMast::product() const
{
    return form().text(kProducts);
}

QString frmLoanMast::productSection() const
{
    const QString code = form().text(kCodes);
    return code.isEmpty() ? QString() : LoanProductSection(code);
}

QDate frmLoanMast::typedDate(const QString& field) const
{
    const auto d = parseTypedDate(form().text(field));
    return d ? *d : QDate();
}

void frmLoanMast::showSecuredFields(const QString& kind)
{
    const bool secured = !kind.isEmpty();
    for (const char* name : {"lblAcNo", "txtFrmAcNo"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(secured);
}

void frmLoanMast::showClosingDate(const QVariant& closed)
{
    // A loan is closed while its closing date holds anything.
    const bool isClosed = !closed.isNull();
    // Shown as stored, a former system's marker date too.
    const QDate d = isClosed ? QDate::fromString(closed.toString().left(10), Qt::ISODate) : QDate();
    form().setText(QStringLiteral("dtpCl_Dt"), d.isValid() ? shownDate(d) : (isClosed ? closed.toString() : QString()));
    for (const char* name : {"dtpCl_Dt", "lblCl_Dt"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(isClosed);
}

// A new loan of the chosen product: its next number, and the deposit account
// asked for when the product's loans are drawn against a deposit.
void frmLoanMast::productChosen()
{
    guarded(session(), screenName(), QStringLiteral("Loan Type Validate"), [&] {
        const QString chosen = product();
        if (chosen.isEmpty())
            return;
        if (const auto next = m_number.propose(session(), chosen))
            form().setText(QStringLiteral("txtLno"), *next);
        const auto p = LoanProductByName(session().db(), chosen);
        const QString kind = p ? SecuredKindOfLink(p->linkWith) : QString();
        form().setText(QStringLiteral("txtFrmType"), kind);
        showSecuredFields(kind);
    });
}

void frmLoanMast::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        // Dates as the table holds them: a former system's "no date" shows empty.
        const QDate sanctioned = storedDate(row.value(QStringLiteral("SecDate")));
        form().setText(QStringLiteral("dtpSecDate"), shownDate(sanctioned));
        const QDate instFrom = storedDate(row.value(QStringLiteral("InstFrom")));
        form().setText(QStringLiteral("dtpInstFrom"), shownDate(instFrom.isValid() ? instFrom : sanctioned));
        form().setText(QStringLiteral("dtpLastIntDate"), shownDate(storedDate(row.value(QStringLiteral("LastIntDate")))));
        showClosingDate(row.value(QStringLiteral("cl_Dt")));
        form().setText(QStringLiteral("lblTMno"), countText(row.value(QStringLiteral("TMno"))));
        form().setText(QStringLiteral("lblTJamin1"), countText(row.value(QStringLiteral("tJamin1"))));
        form().setText(QStringLiteral("lblTJamin2"), countText(row.value(QStringLiteral("tJamin2"))));
        const QString kind = row.value(QStringLiteral("FrmType")).toString().trimmed();
        showSecuredFields(kind);
        const QString frmAcNo = row.value(QStringLiteral("FrmAcNo")).toString().trimmed();
        form().setText(QStringLiteral("txtMName"),
                       frmAcNo.isEmpty() ? GetAccountName(session(), row.value(QStringLiteral("Mno")).toString().trimmed(),
                                                          QStringLiteral("MEMB"))
                                         : GetAccountName(session(), frmAcNo, kind));
        for (int i = 0; i < 2; ++i) {
            const QString mno = form().text(QString::fromLatin1(kGuarantorField[i])).trimmed();
            form().setText(QString::fromLatin1(kGuarantorName[i]),
                           mno.isEmpty() ? QString() : GetAccountName(session(), mno, QStringLiteral("MEMB")));
        }
    });
}

void frmLoanMast::clearFields()
{
    QtMasterForm::clearFields();
    chooseFirstLoanProduct(form());
    for (const char* name : {"lblTMno", "lblTJamin1", "lblTJamin2", "txtMName", "txtJ1Name", "txtJ2Name",
                             "txtCu_Baldue"})
        form().setText(QString::fromLatin1(name), QString());
    // A new loan is proposed the working date, and what follows from it.
    const QDate working = session().WorkingDate;
    form().setText(QStringLiteral("dtpSecDate"), shownDate(working));
    if (working.isValid()) {
        const int months = int(leadingValue(
            session().PolicyIni.GetValue(productSection(), QStringLiteral("Day15InstFrom"), QStringLiteral("1"))));
        form().setText(QStringLiteral("dtpInstFrom"), shownDate(FirstInstalmentDate(working, months)));
        form().setText(QStringLiteral("dtpLastIntDate"), shownDate(working.addDays(-1)));
    }
    showClosingDate(QVariant());
    showSecuredFields(QString());
    m_number.clear();
}

void frmLoanMast::afterAdd()
{
    // The number is entered after the product is chosen: leaving the empty
    // number box for the product list is no refusal.
    m_choosingProduct = true;
    form().widget(kProducts)->setFocus();
    m_choosingProduct = false;
    productChosen();
}

void frmLoanMast::fillRecord(QSqlRecord& row)
{
    padNumberFields({QStringLiteral("txtLno"), QStringLiteral("txtFrmAcNo"), QStringLiteral("txtMno"),
                     QStringLiteral("txtJamin1"), QStringLiteral("txtJamin2")});
    const QVariant charged = row.value(QStringLiteral("LastIntDate"));
    QtMasterForm::fillRecord(row);
    // A new loan's interest is reckoned from its sanction date, whatever the
    // hidden date showed before; a first instalment date left empty follows
    // the sanction date too. A stored loan keeps the date its runs and
    // receipts moved it to, whatever its sanction date becomes.
    const QDate sanctioned = storedDate(row.value(QStringLiteral("SecDate")));
    if (!addMode())
        row.setValue(QStringLiteral("LastIntDate"), charged);
    if (addMode() && sanctioned.isValid()) {
        row.setValue(QStringLiteral("LastIntDate"), sanctioned.addDays(-1));
        if (row.value(QStringLiteral("InstFrom")).isNull()) {
            const int months = int(leadingValue(
                session().PolicyIni.GetValue(productSection(), QStringLiteral("Day15InstFrom"), QStringLiteral("1"))));
            row.setValue(QStringLiteral("InstFrom"), FirstInstalmentDate(sanctioned, months));
        }
    }
    row.setValue(QStringLiteral("LoanType"), product());
    row.setValue(QStringLiteral("TMno"), leadingValue(form().text(QStringLiteral("lblTMno"))));
    row.setValue(QStringLiteral("tJamin1"), leadingValue(form().text(QStringLiteral("lblTJamin1"))));
    row.setValue(QStringLiteral("tJamin2"), leadingValue(form().text(QStringLiteral("lblTJamin2"))));
}

// The save runs again every check the fields run as they are left.
void frmLoanMast::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const QString title = windowTitle();
    Database& db = session().db();

    // The sanction day (and, for a change, the day the loan was sanctioned
    // on) must be open, and not after the working date.
    const QDate sanctioned = storedDate(row.value(QStringLiteral("SecDate")));
    if (!sanctioned.isValid()) {
        form().widget(QStringLiteral("dtpSecDate"))->setFocus();
        refuseWithNotice(session(), title, QStringLiteral("Enter the sanction date."));
    }
    if (!CheckDayOpen(session(), sanctioned))
        throw Refused(QStringLiteral("day not open"));
    const QDate storedSanction = storedDate(stored.value(QStringLiteral("SecDate")));
    if (!adding && storedSanction.isValid() && storedSanction != sanctioned && !CheckDayOpen(session(), storedSanction))
        throw Refused(QStringLiteral("day not open"));
    if (session().WorkingDate.isValid() && sanctioned > session().WorkingDate) {
        ShowMessage(session(), 43, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("after the working date"));
    }

    // A closed loan is changed only by re-opening it (read afresh: it may
    // have been closed at another desk).
    if (!adding) {
        if (LoanClosed(db, stored.value(QStringLiteral("Lno")).toString())) {
            ShowMessage(session(), 8, MsgOk, QString(), MsgEx2);
            showRecord(stored);
            throw Refused(QStringLiteral("closed loan"));
        }
    }

    const QString chosen = row.value(QStringLiteral("LoanType")).toString().trimmed();
    if (chosen.isEmpty() || !LoanProductByName(db, chosen))
        refuseWithNotice(session(), title, ChooseLoanProductText(!LoanProductList(db).isEmpty()));

    const QString lno = row.value(QStringLiteral("Lno")).toString().trimmed();
    if (lno.size() != 6) {
        form().widget(QStringLiteral("txtLno"))->setFocus();
        refuseWithNotice(session(), title,
                         lno.isEmpty() ? QStringLiteral("%1 is needed: type it, or press Cancel.")
                                             .arg(fieldCaption(QStringLiteral("txtLno")))
                                       : QStringLiteral("%1: type the loan number in six characters.")
                                             .arg(fieldCaption(QStringLiteral("txtLno"))));
    }
    if (adding && m_number.typedInUse(db, lno)) {
        ShowMessage(session(), 7, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("number in use"));
    }

    const QString borrower = row.value(QStringLiteral("Mno")).toString().trimmed();
    if (borrower.isEmpty()) {
        form().widget(QStringLiteral("txtMno"))->setFocus();
        refuseWithNotice(session(), title, QStringLiteral("Enter the borrower's member number."));
    }
    if (!db.query(QStringLiteral("SELECT 1 FROM MMMember WHERE Mno = ?"), {borrower}).next()) {
        form().widget(QStringLiteral("txtMno"))->setFocus();
        const bool none = !db.query(QStringLiteral("SELECT 1 FROM MMMember")).next();
        ShowMessage(session(), none ? 17 : 16, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("borrower"));
    }

    const bool required = guarantorRequirement() != QLatin1String("N");
    const QString g1 = row.value(QStringLiteral("Jamin1")).toString().trimmed();
    const QString g2 = row.value(QStringLiteral("Jamin2")).toString().trimmed();
    for (int i = 0; i < 2; ++i) {
        const QString mno = i == 0 ? g1 : g2;
        const QString other = i == 0 ? g2 : g1;
        if (mno.isEmpty()) {
            if (!required)
                continue;
            form().widget(QString::fromLatin1(kGuarantorField[i]))->setFocus();
            refuseWithNotice(session(), title,
                             QStringLiteral("The product asks for two guarantors: enter guarantor %1.").arg(i + 1));
        }
        if (const int no = guarantorProblem(i, mno, other, borrower)) {
            form().widget(QString::fromLatin1(kGuarantorField[i]))->setFocus();
            ShowMessage(session(), no, MsgOk, QString(), MsgCrit);
            throw Refused(QStringLiteral("guarantor"));
        }
    }

    if (AutomaticDisbursement(session(), LoanProductSection(LoanProductByName(db, chosen)->code)))
        if (const QString why = LoanDisbursementRefusal(session(), lno, chosen); !why.isEmpty())
            refuseWithNotice(session(), title, why);
}

QSqlRecord frmLoanMast::writeNew(const QSqlRecord& row)
{
    return rows().insertRow(m_number.numbered(session().db(), row));
}

// In the save's transaction: the loan's automatic disbursement row.
void frmLoanMast::afterWrite(const QSqlRecord&, const QSqlRecord& saved, bool)
{
    const QString chosen = saved.value(QStringLiteral("LoanType")).toString().trimmed();
    const auto p = LoanProductByName(session().db(), chosen);
    if (!p || !AutomaticDisbursement(session(), LoanProductSection(p->code)))
        return;
    LoanDisbursement d;
    d.lno = saved.value(QStringLiteral("Lno")).toString();
    d.product = chosen;
    d.sanctioned = storedDate(saved.value(QStringLiteral("SecDate")));
    d.amount = saved.value(QStringLiteral("LoanAmt")).toDouble();
    WriteLoanDisbursement(session(), d);
}

void frmLoanMast::checkRemove(const QSqlRecord& stored)
{
    const QString lno = stored.value(QStringLiteral("Lno")).toString().trimmed();
    if (LoanClosed(session().db(), lno)) {
        ShowMessage(session(), 8, MsgOk, QString(), MsgRight);
        throw Refused(QStringLiteral("closed loan"));
    }
    const QStringList why = LoanRemovalRefusal(session().db(), lno);
    if (why.isEmpty())
        return;
    refuseWithNotice(session(), windowTitle(),
                     QStringLiteral("The loan %1 cannot be removed: it has %2.").arg(lno, why.join(QStringLiteral(" and "))));
}

bool frmLoanMast::beforeButton(const QString& word)
{
    QDate day;
    if (word == QLatin1String("Update"))
        day = typedDate(QStringLiteral("dtpSecDate"));
    else if (word == QLatin1String("Remove"))
        day = storedDate(rows().current().value(QStringLiteral("SecDate")));
    else
        return true;
    bool open = true;
    guarded(session(), screenName(), word, [&] { open = !day.isValid() || CheckDayOpen(session(), day); });
    return open;
}

bool frmLoanMast::validateField(const QString& name)
{
    if (name == QLatin1String("txtLno"))
        return loanNoCheck();
    if (name == QLatin1String("txtMno"))
        return borrowerCheck();
    if (name == QLatin1String("txtJamin1"))
        return guarantorCheck(0);
    if (name == QLatin1String("txtJamin2"))
        return guarantorCheck(1);
    if (name == QLatin1String("txtRef_Name"))
        return referenceCheck();
    if (name == QLatin1String("txtFrmAcNo"))
        return depositCheck();
    if (name == QLatin1String("dtpSecDate"))
        return sanctionDateCheck();
    if (name == QLatin1String("txtROI"))
        equatedInstalment();
    return true;
}

// Leaving the loan number: padded; the number of a stored loan says so
// (message 7) and shows that loan for changes instead of adding one.
bool frmLoanMast::loanNoCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtLno"));
    if (e->isReadOnly() || m_choosingProduct)
        return true;
    if (e->text().trimmed().isEmpty())
        return !addMode();
    bool fine = true;
    guarded(session(), screenName(), QStringLiteral("Loan No Validate"), [&] {
        const QString lno = PadAccountNo(session(), e->text(), 6);
        if (lno.size() != 6) {
            fine = false;
            return;
        }
        e->setText(lno);
        if (!LoanNoInUse(session().db(), lno))
            return;
        ShowMessage(session(), 7, MsgOk, QString(), MsgCrit);
        if (!findAndShow(QStringLiteral("Lno"), lno)) {
            fine = false;
            return;
        }
        setAddMode(false);
        m_number.clear();
        lockControls(false);
    });
    return fine;
}

bool frmLoanMast::borrowerCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtMno"));
    if (e->isReadOnly())
        return true;
    const QString kind = form().text(QStringLiteral("txtFrmType"));
    if (!kind.isEmpty() && e->text().trimmed().isEmpty() && addMode())
        return true;
    bool fine = false;
    QString mno;
    guarded(session(), screenName(), QStringLiteral("Member No Validate"), [&] {
        mno = PadAccountNo(session(), e->text(), 6);
        if (mno.size() > 6)
            return;
        e->setText(mno);
        form().setText(QStringLiteral("lblTMno"), QString::number(CountGuarantees(session(), mno)));
        QSqlQuery q = session().db().query(QStringLiteral("SELECT Name FROM MMMember WHERE Mno = ?"), {mno});
        if (!q.next()) {
            ShowMessage(session(), 16, MsgOk, QString(), MsgCrit);
            mno.clear();
            return;
        }
        form().setText(QStringLiteral("txtMName"), q.value(0).toString());
        if (OtherOpenLoanOfProduct(session().db(), mno, product(), form().text(QStringLiteral("txtLno")))
            && ShowMessage(session(), 44, MsgYesNo, QStringLiteral("Confirmation"), MsgQue) != 1)
            return;
        fine = true;
    });
    if (addMode() && !mno.isEmpty())
        offerAddress(mno);
    return fine;
}

// While a new loan is entered, the borrower's and guarantors' addresses may be
// corrected on the way (Policy.ini GENERAL OnLineAddChangeonLoan, asked once).
void frmLoanMast::offerAddress(const QString& mno)
{
    // Asked once the keys the clerk typed on past the field have reached theirs.
    whenTypingLands([this, mno] {
        guarded(session(), screenName(), QStringLiteral("Address"), [&] {
            const QString key = QStringLiteral("OnLineAddChangeonLoan");
            QString value = session().PolicyIni.GetValue(QStringLiteral("GENERAL"), key);
            if (value.isEmpty()) {
                const Answer a =
                    Notice(session(), QStringLiteral("Confirmation"),
                           QStringLiteral("Do you Like to modify address online at the time of New Loan Entry ?"),
                           MessageIcon::Question, MessageButtons::YesNo);
                value = a == Answer::Yes ? QStringLiteral("Y") : QStringLiteral("N");
                session().PolicyIni.WriteValue(QStringLiteral("GENERAL"), key, value);
            }
            if (value == QLatin1String("Y"))
                ShowMemberAddress(session(), mno);
        });
    });
}

QString frmLoanMast::guarantorRequirement()
{
    const QString section = productSection();
    if (section.isEmpty())
        return QStringLiteral("N");
    const QString key = QStringLiteral("JaminRequir");
    if (session().PolicyIni.GetValue(section, key).isEmpty())
        session().PolicyIni.WriteValue(section, key, QStringLiteral("N"));
    return session().PolicyIni.GetValue(section, key, QStringLiteral("N"));
}

int frmLoanMast::guarantorProblem(int, const QString& mno, const QString& other, const QString& borrower)
{
    if (!other.isEmpty() && other == mno)
        return 20;
    if (borrower == mno)
        return 21;
    Database& db = session().db();
    if (!db.query(QStringLiteral("SELECT 1 FROM MMMember WHERE Mno = ?"), {mno}).next())
        return db.query(QStringLiteral("SELECT 1 FROM MMMember")).next() ? 16 : 17;
    return 0;
}

bool frmLoanMast::guarantorCheck(int which)
{
    auto* e = form().get<QLineEdit>(QString::fromLatin1(kGuarantorField[which]));
    bool fine = false;
    QString mno;
    guarded(session(), screenName(), QStringLiteral("Valid Jamin %1").arg(which + 1), [&] {
        const QString requirement = guarantorRequirement();
        if (requirement == QLatin1String("N") && e->text().isEmpty()) {
            fine = true;
            return;
        }
        if (e->isReadOnly()) {
            fine = true;
            return;
        }
        if (e->text().trimmed().isEmpty() && addMode())
            return;
        mno = PadAccountNo(session(), e->text(), 6);
        if (mno.size() > 6) {
            mno.clear();
            return;
        }
        e->setText(mno);
        fine = true;
        const QString other = form().text(QString::fromLatin1(kGuarantorField[1 - which]));
        if (other == mno) {
            ShowMessage(session(), 20, MsgOk, QString(), MsgCrit);
            fine = false;
        }
        if (form().text(QStringLiteral("txtMno")) == mno) {
            ShowMessage(session(), 21, MsgOk, QString(), MsgCrit);
            fine = false;
        }
        form().setText(QString::fromLatin1(kGuarantorCounter[which]),
                       QString::number(CountGuarantees(session(), mno)));
        Database& db = session().db();
        QSqlQuery q = db.query(QStringLiteral("SELECT Name FROM MMMember WHERE Mno = ?"), {mno});
        if (q.next()) {
            form().setText(QString::fromLatin1(kGuarantorName[which]), q.value(0).toString());
        } else {
            const bool none = !db.query(QStringLiteral("SELECT 1 FROM MMMember")).next();
            ShowMessage(session(), none ? 17 : 16, MsgOk, QString(), MsgCrit);
            e->setSelection(0, int(mno.trimmed().size()));
            fine = false;
            mno.clear();
        }
    });
    if (addMode() && !mno.isEmpty())
        offerAddress(mno);
    return fine;
}

// An unknown reference may be added to the reference master at once.
bool frmLoanMast::referenceCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtRef_Name"));
    if (e->isReadOnly() || e->text().trimmed().isEmpty())
        return true;
    bool fine = true;
    guarded(session(), screenName(), QStringLiteral("Referance Name"), [&] {
        const QString name = e->text().trimmed();
        if (session().db().query(QStringLiteral("SELECT 1 FROM CoRefMas WHERE Name = ?"), {name}).next())
            return;
        if (ShowMessage(session(), 30, MsgYesNo, QStringLiteral("Confirmation"), MsgQue) != 1) {
            e->selectAll();
            fine = false;
            return;
        }
        auto* refs = qobject_cast<frmRef_Mast*>(
            openScreen(this, QStringLiteral("frmRef_Mast"), [this] { return new frmRef_Mast(session()); }));
        if (!refs) {
            e->selectAll();
            fine = false;
            return;
        }
        refs->cmdAdd_Click();
        refs->form().setText(QStringLiteral("txtName"), name);
    });
    return fine;
}

// The deposit a secured loan stands on: its holder becomes the borrower.
bool frmLoanMast::depositCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtFrmAcNo"));
    if (e->isReadOnly())
        return true;
    guarded(session(), screenName(), QStringLiteral("FrmAcNo Validate"), [&] {
        const QString acNo = PadAccountNo(session(), e->text(), 6);
        e->setText(acNo);
        const QString kind = form().text(QStringLiteral("txtFrmType"));
        if (const auto holder = DepositHolderMember(session().db(), kind, acNo))
            form().setText(QStringLiteral("txtMno"), *holder);
        form().setText(QStringLiteral("txtMName"), acNo.isEmpty() ? QString() : GetAccountName(session(), acNo, kind));
    });
    return true;
}

bool frmLoanMast::sanctionDateCheck()
{
    if (form().isLocked(QStringLiteral("dtpSecDate")))
        return true;
    const QDate d = typedDate(QStringLiteral("dtpSecDate"));
    if (!d.isValid())
        return true;  // the save says what is wrong with it
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("SecDate Validate"), [&] {
        if (!CheckDayOpen(session(), d))
            return;
        sanctionDateConsequences(d);
        if (session().WorkingDate.isValid() && d > session().WorkingDate) {
            ShowMessage(session(), 43, MsgOk, QString(), MsgCrit);
            return;
        }
        fine = true;
    });
    return fine;
}

// Interest is reckoned from the sanction date; the first instalment falls on
// the first of the next month, or Day15InstFrom months on for a loan
// sanctioned from the 16th.
void frmLoanMast::sanctionDateConsequences(const QDate& sanctioned)
{
    form().setText(QStringLiteral("dtpLastIntDate"), shownDate(sanctioned.addDays(-1)));
    const QString section = productSection();
    const QString key = QStringLiteral("Day15InstFrom");
    if (!section.isEmpty() && session().PolicyIni.GetValue(section, key).isEmpty())
        session().PolicyIni.WriteValue(section, key, QStringLiteral("1"));
    const int months = int(leadingValue(session().PolicyIni.GetValue(section, key, QStringLiteral("1"))));
    form().setText(QStringLiteral("dtpInstFrom"), shownDate(FirstInstalmentDate(sanctioned, months)));
}

// Entering the instalment: the product's share of the loan amount, its
// period and its rate, into the fields that are empty or still hold what was
// proposed before (an instalment, period or rate typed, or shown from the
// loan, stays).
void frmLoanMast::proposeInstalment()
{
    guarded(session(), screenName(), QStringLiteral("InstAmt GotFocus"), [&] {
        const QString section = productSection();
        const double multiplier = leadingValue(session().PolicyIni.GetValue(section, QStringLiteral("InstMulti")));
        const double amount = leadingValue(form().text(QStringLiteral("txtLoanAmt")));
        propose(QStringLiteral("txtInstAmt"), numberText(roundPaise(amount * multiplier)));
        propose(QStringLiteral("txtLimitMonth"), session().PolicyIni.GetValue(section, QStringLiteral("LimitMonth")));
        propose(QStringLiteral("txtROI"), session().PolicyIni.GetValue(section, QStringLiteral("ROI")));
        form().get<QLineEdit>(QStringLiteral("txtInstAmt"))->selectAll();
    });
}

// Leaving the rate with no instalment: the equated monthly instalment. A rate
// that is no number proposes nothing.
void frmLoanMast::equatedInstalment()
{
    if (form().isLocked(QStringLiteral("txtROI")))
        return;
    const auto instalment = parseTypedAmount(form().text(QStringLiteral("txtInstAmt")));
    const auto months = parseTypedInteger(form().text(QStringLiteral("txtLimitMonth")));
    const auto rate = parseTypedDecimal(form().text(QStringLiteral("txtROI")));
    const auto amount = parseTypedAmount(form().text(QStringLiteral("txtLoanAmt")));
    if (!instalment || *instalment != 0 || !months || *months <= 0 || !rate || !amount)
        return;
    form().setText(QStringLiteral("txtInstAmt"), numberText(EquatedInstalment(*amount, int(*months), *rate)));
}

QString frmLoanMast::lookup(const QString& field, const QString& text)
{
    if (field == QLatin1String("txtMno") || field == QLatin1String("txtJamin1") || field == QLatin1String("txtJamin2"))
        return ShowLookup(session(), QStringLiteral("ShareIndex"), QStringLiteral("Name"), text, QStringLiteral("Mno"));
    if (field == QLatin1String("txtRef_Name") || field == QLatin1String("txtExtDetail"))
        return ShowLookup(session(), QStringLiteral("CoRefMas"), QStringLiteral("Name"), text, QStringLiteral("Name"));
    if (field == QLatin1String("txtFrmAcNo")) {
        const QString kind = form().text(QStringLiteral("txtFrmType"));
        if (kind == QLatin1String("PIPG"))
            return ShowLookup(session(), QStringLiteral("PipdaMas"), QStringLiteral("Num"), text, QStringLiteral("Num"));
        if (kind == QLatin1String("PIMA"))
            return ShowLookup(session(), QStringLiteral("PimaMast"), QStringLiteral("Num"), text, QStringLiteral("Num"));
        if (kind == QLatin1String("FIXD"))
            return ShowLookup(session(), QStringLiteral("vwFDList"), QStringLiteral("Name"), QString(),
                              QStringLiteral("FdrNo"));
    }
    return QString();
}

bool frmLoanMast::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 3; ++i)
            if (name == QLatin1String(kCounters[i])) {
                counterDoubleClicked(i);
                return true;
            }
    }
    const bool result = QtMasterForm::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtInstAmt")
        && !form().isLocked(QStringLiteral("txtInstAmt")))
        proposeInstalment();
    return result;
}

void frmLoanMast::cmdFind_Click()
{
    guarded(session(), screenName(), QStringLiteral("Find"), [&] {
        if (addMode() || rows().isEmpty())
            return;
        const QString chosen =
            ShowLookup(session(), QStringLiteral("LoanIndex"), QStringLiteral("Name"), QString(), QStringLiteral("Lno"));
        if (chosen.isEmpty() || !findAndShow(QStringLiteral("Lno"), chosen.trimmed()))
            return;
        setButtonEnabled(QStringLiteral("cmdUpdate"), false);
        setButtonEnabled(QStringLiteral("cmdCancel"), false);
    });
}

void frmLoanMast::cmdClose_Click()
{
    if (addMode() || !rows().onRow())
        return;
    frmLoanClose::showForLoan(session(), this, rows().current().value(QStringLiteral("Lno")).toString().trimmed());
}

// Re-Open: a closed loan is open again, its closing voucher removed. The
// screen closes afterwards (also after No, or a day not open).
void frmLoanMast::cmdReOpen_Click()
{
    if (addMode() || !rows().onRow())
        return;
    const QSqlRecord stored = rows().current();
    const QString lno = stored.value(QStringLiteral("Lno")).toString().trimmed();
    bool closeScreen = false;
    screens::runCommand(session(), screenName(), QStringLiteral("Re-Open"), [&] {
        QSqlQuery q = session().db().query(QStringLiteral("SELECT cl_Dt FROM LoanMast WHERE Lno = ?"), {lno});
        if (!q.next() || q.value(0).isNull())
            refuseWithNotice(session(), windowTitle(),
                             QStringLiteral("The loan %1 is open: there is nothing to re-open.").arg(lno));
        closeScreen = true;
        const QDate closed = storedDate(q.value(0));
        if (closed.isValid() && !CheckDayOpen(session(), closed))
            return;
        if (Notice(session(), QStringLiteral("Confirmation"), QStringLiteral("Are you sure to Re-Open it ? "),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        ReOpenLoan(session(), lno);
    });
    if (closeScreen)
        exitScreen();
}

void frmLoanMast::cmdPrint_Click()
{
    const QString lno = form().text(QStringLiteral("txtLno")).trimmed();
    screens::runCommand(session(), screenName(), QStringLiteral("Print"), [&] {
        if (lno.isEmpty())
            return;
        if (!PrintNewLoanVoucher(session(), lno))
            Notice(session(), windowTitle(),
                   QStringLiteral("The loan %1 has no payout voucher: it was not paid out on a receipt voucher.")
                       .arg(lno),
                   MessageIcon::Information);
    });
}

void frmLoanMast::cmdSetPledged_Click()
{
    const QString lno = form().text(QStringLiteral("txtLno")).trimmed();
    const QString mno = form().text(QStringLiteral("txtMno")).trimmed();
    const QString name = form().text(QStringLiteral("txtMName"));
    auto* screen = qobject_cast<frmPledgeAcs*>(showSingleScreen(
        this, QStringLiteral("frmPledgeAcs"), [this] { return new frmPledgeAcs(session()); }));
    if (screen)
        screen->handOver(lno, mno, name);
}

void frmLoanMast::cmdMemDet_Click(int index)
{
    const QString mno = form().text(QString::fromLatin1(kCounterFields[index])).trimmed();
    openScreen(this, QStringLiteral("frmMemberMaster2"), [&] {
        auto* members = new frmMemberMaster2(session());
        members->setMemNo(mno);
        return members;
    });
}

void frmLoanMast::Command1_Click(int index)
{
    // The borrower's, or a guarantor's, photo and identity proof.
    showPhotoIdentity(session(), this, form().text(QString::fromLatin1(kCounterFields[index])).trimmed(),
                      QStringLiteral("MEMB"));
}

void frmLoanMast::counterDoubleClicked(int index)
{
    auto* inquiry = qobject_cast<frmJaminInDetail*>(
        openScreen(this, QStringLiteral("frmJaminInDetail"), [this] { return new frmJaminInDetail(session()); }));
    if (inquiry)
        inquiry->setMemberNo(form().text(QString::fromLatin1(kCounterFields[index])).trimmed());
}

QWidget* openfrmLoanMast(Session& session, QWidget* parent)
{
    return new frmLoanMast(session, parent);
}

} // namespace kovira
