#include "shares/frmMembTran.h"

#include "ledger/PostingChecks.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormControls.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/NumberSeries.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "members/MemberRegister.h"
#include "core/Notice.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherRecord.h"
#include "shares/ShareTransactions.h"
#include "shares/ShareVoucher.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kMark = QStringLiteral("Y");
constexpr int kKeyCol = 8;

QtMasterForm::Setup tranSetup(qint64 rcptNo)
{
    QtMasterForm::Setup s;
    s.screenName = QStringLiteral("frmMembTran");
    s.caption = QStringLiteral("Member Transaction");
    s.table = QStringLiteral("TranMast");
    s.keyColumns = {QStringLiteral("Rno")};
    if (rcptNo != 0) {
        s.query = QStringLiteral("SELECT * FROM TranMast WHERE Rno = ?");
        s.queryParams = {rcptNo};
    } else {
        // Every share row of every screen that posts the kind, without the
        // opening rows, oldest first.
        s.query = QStringLiteral("SELECT * FROM TranMast WHERE M_Type = 'MEMB' AND (TranType IS NULL OR TranType <> '**') "
                                 "ORDER BY TranDate, Rno");
    }
    s.keyField = QStringLiteral("txtAcNo");
    s.auditGuard = true;
    s.focusColours = true;
    const QtMasterForm::Lookup head{QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")};
    s.lookups.insert(QStringLiteral("txtDr_Ac"), head);
    s.lookups.insert(QStringLiteral("txtCr_Ac"), head);
    s.lookups.insert(QStringLiteral("txtAcNo"), {QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")});
    s.lookups.insert(QStringLiteral("txtNarration"),
                     {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.controls = {
        {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "Mno", .column = "AcNo", .width = 6, .tag = "1",
         .label = "lblMno"},
        {.name = "lblMName", .kind = FieldKind::Display, .tag = "2", .sameRow = true},
        {.name = "txtBalance", .kind = FieldKind::Display, .caption = "Balance", .tag = "1", .label = "Label1"},
        {.name = "txtRec_No", .kind = FieldKind::Number, .caption = "Rec.No", .column = "Rec_No", .width = 10,
         .tag = "1", .label = "lblRec_No"},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .column = "TranDate", .tag = "1",
         .label = "lblTranDate", .sameRow = true},
        {.name = "cboTranType", .kind = FieldKind::Combo, .caption = "Tran.Type", .column = "TranType", .tag = "1",
         .label = "lblTranType"},
        {.name = "cboDBCR", .kind = FieldKind::Combo, .sameRow = true},
        {.name = "txtDr_Amt", .kind = FieldKind::Amount, .caption = "DR Amount", .column = "Dr_Amt", .width = 10,
         .tag = "1", .label = "lblDr_Amt", .noSign = true},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 9},
        {.name = "txtCr_Amt", .kind = FieldKind::Amount, .caption = "CR Amount", .column = "Cr_Amt", .width = 10,
         .tag = "1", .label = "lblCr_Amt", .noSign = true},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .column = "Chq_No", .width = 10,
         .tag = "1", .label = "lblChq_No"},
        {.name = "txtBankName", .kind = FieldKind::Text, .caption = "On Bank", .column = "BankName", .width = 50,
         .tag = "2", .label = "lblBankName", .sameRow = true},
        {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .column = "Dr_Ac", .width = 50,
         .tag = "2", .label = "lblCashBkAc"},
        {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "CR A/c", .column = "Cr_Ac", .width = 50,
         .tag = "2", .label = "lblCr_Ac"},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .column = "Narration",
         .width = 150, .tag = "2", .label = "lblNarration"},
        {.name = "txtBranchNm", .kind = FieldKind::Text, .caption = "On Branch", .column = "BranchNm", .width = 50,
         .tag = "2", .label = "lblBranchNm"},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
    };
    return s;
}

ShareEntry entryOf(const QSqlRecord& row)
{
    auto text = [&](const char* c) { return row.value(QString::fromLatin1(c)).toString(); };
    ShareEntry e;
    e.recNo = row.value(QStringLiteral("Rec_No")).toDouble();
    e.acNo = text("AcNo").trimmed();
    e.tranDate = storedDate(row.value(QStringLiteral("TranDate")));
    e.tranType = text("TranType");
    e.drAmt = roundPaise(row.value(QStringLiteral("Dr_Amt")).toDouble());
    e.crAmt = roundPaise(row.value(QStringLiteral("Cr_Amt")).toDouble());
    e.drAc = text("Dr_Ac").trimmed();
    e.crAc = text("Cr_Ac").trimmed();
    e.narration = text("Narration");
    e.chqNo = text("Chq_No");
    e.bankName = text("BankName");
    e.branchNm = text("BranchNm");
    return e;
}

QString dateCell(const QDate& d)
{
    return d.isValid() ? d.toString(kDate) : QString();
}

} // namespace

frmMembTran::frmMembTran(Session& session, QWidget* parent, qint64 rcptNo)
    : QtMasterForm(session, tranSetup(rcptNo), parent)
{
    m_grid = form().get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalHeaderLabels(QStringList(9, QString()));
    const int widths[] = {555, 1605, 960, 960, 960, 960, 960, 1605, 0};
    for (int c = 0; c < 9; ++c)
        m_grid->setColumnWidth(c, widths[c] / 15);
    m_grid->setColumnHidden(kKeyCol, true);
    m_grid->setVisible(false);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { toggleCertificateMark(); });

    form().widget(QStringLiteral("cboDBCR"))->setVisible(false);
    auto* type = form().get<QComboBox>(QStringLiteral("cboTranType"));
    SayWhereListIsFilled(type, MasterList::TranTypes);
    connect(type, &QComboBox::currentIndexChanged, this, [this] { setAmountSide(); });
    // The cheque's bank is asked only with a cheque number.
    auto* cheque = form().get<QLineEdit>(QStringLiteral("txtChq_No"));
    const auto showBank = [this](const QString& chequeNo) {
        form().widget(QStringLiteral("lblBankName"))->setVisible(!chequeNo.isEmpty());
        form().widget(QStringLiteral("txtBankName"))->setVisible(!chequeNo.isEmpty());
    };
    connect(cheque, &QLineEdit::textChanged, this, showBank);
    connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] {
        guarded(this->session(), screenName(), QStringLiteral("Print"), [&] {
            // The voucher is the re-purchase voucher of a refund; a deposit
            // has none, and the clerk is told so.
            const auto refund = parseTypedAmount(form().text(QStringLiteral("txtDr_Amt")));
            if (!refund || *refund <= 0)
                refuseWithNotice(this->session(), windowTitle(),
                                 QStringLiteral("Print makes the re-purchase voucher of a share refund; the entry "
                                                "on the screen refunds nothing, so there is nothing to print."));
            printVoucher();
        });
    });

    guarded(session, screenName(), QStringLiteral("Load"), [&] { loadTypes(); });
    load();
    showBank(cheque->text());
    const bool crHead = session.TrMainAcFlag == QLatin1String("Y");
    form().widget(QStringLiteral("lblCr_Ac"))->setVisible(crHead);
    form().widget(QStringLiteral("txtCr_Ac"))->setVisible(crHead);
}

void frmMembTran::loadTypes()
{
    auto* names = form().get<QComboBox>(QStringLiteral("cboTranType"));
    auto* sides = form().get<QComboBox>(QStringLiteral("cboDBCR"));
    // Read again as the list is entered (types made since the screen opened
    // are offered); the type chosen stays chosen.
    QStringList typeNames;
    QStringList typeSides;
    for (const ShareType& t : ShareTypes(session().db())) {
        typeNames << t.name;
        typeSides << t.side;
    }
    RefillList(names, typeNames);
    RefillList(sides, typeSides);
}

void frmMembTran::setAmountSide()
{
    auto* names = form().get<QComboBox>(QStringLiteral("cboTranType"));
    auto* dr = form().get<QLineEdit>(QStringLiteral("txtDr_Amt"));
    auto* cr = form().get<QLineEdit>(QStringLiteral("txtCr_Amt"));
    const int at = names->currentIndex();
    if (at < 0 || names->currentText().isEmpty()) {
        dr->setEnabled(true);
        cr->setEnabled(true);
        return;
    }
    const QString dbcr = form().get<QComboBox>(QStringLiteral("cboDBCR"))->itemText(at);
    const bool deposit = ShareType{names->currentText(), dbcr}.isDeposit();
    // A value the screen shows (a stored row) is not the user's choice: it
    // empties nothing.
    QLineEdit* side = deposit ? cr : dr;
    QLineEdit* other = deposit ? dr : cr;
    if (fieldsLocked()) {
        side->setEnabled(true);
        other->setEnabled(false);
        return;
    }
    // An amount typed before the type goes over to the type's side.
    PutAmountOnTypeSide(session(), windowTitle(), names->currentText(), side, fieldCaption(side->objectName()), other,
                        fieldCaption(other->objectName()));
    if (deposit)
        hideGrid();
}

void frmMembTran::showRecord(const QSqlRecord& row)
{
    hideGrid();
    QtMasterForm::showRecord(row);
    const QDate d = storedDate(row.value(QStringLiteral("TranDate")));
    form().setText(QStringLiteral("dtpTranDate"), dateCell(d));
    const QString mno = row.value(QStringLiteral("AcNo")).toString();
    form().setText(QStringLiteral("lblMName"), GetAccountName(session(), mno, AccountKind::MEMB));
}

void frmMembTran::clearFields()
{
    hideGrid();
    const QString name = form().text(QStringLiteral("lblMName"));
    const QString balance = form().text(QStringLiteral("txtBalance"));
    QtMasterForm::clearFields();
    form().setText(QStringLiteral("lblMName"), name);
    form().setText(QStringLiteral("txtBalance"), balance);
    form().setText(QStringLiteral("dtpTranDate"), session().workingDay().toString(kDate));
    form().setText(QStringLiteral("txtDr_Ac"), session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("CASH")));
    form().setText(QStringLiteral("txtCr_Ac"),
                   session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Member")));
}

void frmMembTran::fillRecord(QSqlRecord& row)
{
    QtMasterForm::fillRecord(row);
    const QVariant user = postingUser(session());
    if (!user.isNull() && row.indexOf(QStringLiteral("AddUser")) >= 0)
        row.setValue(QStringLiteral("AddUser"), user);
}

void frmMembTran::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const ShareEntry e = entryOf(row);
    if (!form().widget(QStringLiteral("txtCr_Ac"))->isVisibleTo(this) && e.crAc.isEmpty())
        refuseWithNotice(session(), windowTitle(),
                         QStringLiteral("The share capital head is not set: give its name in the settings "
                                        "(Policy.ini, GENERAL, Member)."));
    const qint64 rno = adding ? 0 : stored.value(QStringLiteral("Rno")).toLongLong();
    m_savedMarks = markedCertificates();
    CheckShareEntry(session(), e, m_savedMarks, rno);
    if (adding) {
        const qint64 typed = qint64(e.recNo);
        if (typed < 0)
            refuseWithNotice(session(), windowTitle(), QStringLiteral("A receipt number cannot be below 0."));
        if (typed != 0 && typed != m_proposedRecNo
            && NumberSeries::inUse(session().db(), receiptSeries(session()), typed))
            refuseWithNotice(session(), windowTitle(),
                             QStringLiteral("Receipt number %1 is already given: leave the number proposed or type "
                                            "one that is free.")
                                 .arg(typed));
    }
}

void frmMembTran::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Rec_No"), [&] {
        m_proposedRecNo = NumberSeries::propose(session().db(), receiptSeries(session()));
        form().setText(QStringLiteral("txtRec_No"), QString::number(m_proposedRecNo));
    });
}

QSqlRecord frmMembTran::writeNew(const QSqlRecord& row)
{
    ShareEntry entry = entryOf(row);
    const qint64 typed = qint64(entry.recNo);
    Database& db = session().db();
    // The number proposed is taken now (another desk may have taken the one
    // shown); a typed one is claimed under the series' lock.
    if (typed != 0 && typed == m_proposedRecNo)
        entry.recNo = double(takeProposedNumber(session(), receiptSeries(session()), typed));
    else if (typed != 0 && !NumberSeries::claim(db, receiptSeries(session()), typed))
        throw KoviraError(QStringLiteral("Receipt number %1 was given at another desk meanwhile; nothing was saved.")
                              .arg(typed));
    const qint64 rno = InsertShareEntry(session(), entry, m_savedMarks);
    QSqlQuery q = session().db().query(QStringLiteral("SELECT * FROM TranMast WHERE Rno = ?"), {rno});
    if (!q.next())
        throw KoviraError(QStringLiteral("The new share row could not be read back."));
    QSqlRecord saved = row;
    const QSqlRecord read = q.record();
    for (int i = 0; i < saved.count(); ++i) {
        const int at = read.indexOf(saved.fieldName(i));
        if (at >= 0)
            saved.setValue(i, read.value(at));
    }
    return saved;
}

void frmMembTran::afterWrite(const QSqlRecord& stored, const QSqlRecord& saved, bool added)
{
    // A changed refund takes back the certificates marked for it now; those
    // it took before stay with it.
    if (!added && !m_savedMarks.isEmpty()) {
        const ShareEntry e = entryOf(saved);
        StampCertificates(session(), stored.value(QStringLiteral("Rno")).toLongLong(), e.tranDate, e.acNo,
                          m_savedMarks);
    }
}

void frmMembTran::afterSaved(bool added)
{
    m_savedMarks.clear();
    hideGrid();
    // The member's share balance as it now stands.
    const QString mno = form().text(QStringLiteral("txtAcNo")).trimmed();
    if (!mno.isEmpty())
        guarded(session(), screenName(), QStringLiteral("Update"), [&] {
            form().setText(QStringLiteral("txtBalance"),
                           numberText(ShareBalance(session().db(), mno, session().workingDay())));
        });
    // The voucher of a new refund, once its row and its certificates stand.
    if (added)
        guarded(session(), screenName(), QStringLiteral("Print"), [&] { printVoucher(); });
}

void frmMembTran::removeRow(const QSqlRecord& stored)
{
    // The certificates the refund took back go back to the member with it.
    ReleaseCertificates(session().db(), stored.value(QStringLiteral("Rno")).toLongLong());
    QtMasterForm::removeRow(stored);
}

bool frmMembTran::beforeButton(const QString& word)
{
    if (word != QLatin1String("Remove"))
        return true;
    const auto date = parseTypedDate(form().text(QStringLiteral("dtpTranDate")));
    bool open = false;
    guarded(session(), screenName(), QStringLiteral("Remove"),
            [&] { open = !date || !date->isValid() || CheckDayOpen(session(), *date); });
    return open;
}

void frmMembTran::printVoucher()
{
    const auto amount = parseTypedAmount(form().text(QStringLiteral("txtDr_Amt")));
    const auto date = parseTypedDate(form().text(QStringLiteral("dtpTranDate")));
    if (!amount || *amount <= 0)
        return;
    PrintShareRepurchaseVoucher(session(), date ? *date : QDate(), form().text(QStringLiteral("txtAcNo")).trimmed(),
                                *amount, form().text(QStringLiteral("txtDr_Ac")).trimmed());
}

bool frmMembTran::memberCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtAcNo"));
    if (e->isReadOnly())
        return true;
    if (e->text().trimmed().isEmpty() && addMode())
        return false;
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("AcNo Validate"), [&] {
        const QString mno = PadAccountNo(session(), e->text(), 6);
        e->setText(mno);
        form().setText(QStringLiteral("txtBalance"),
                       numberText(ShareBalance(session().db(), mno, session().workingDay())));
        Database& db = session().db();
        if (!db.query(QStringLiteral("SELECT 1 FROM MMMember")).next()) {
            ShowMessage(session(), 17, MsgOk, QString(), MsgCrit);
            return;
        }
        if (!MemberExists(db, mno)) {
            ShowMessage(session(), 16, MsgOk, QString(), MsgCrit);
            return;
        }
        form().setText(QStringLiteral("lblMName"), GetAccountName(session(), mno, AccountKind::MEMB));
        fine = true;
    });
    return fine;
}

bool frmMembTran::dateCheck()
{
    return entryDateCheck(QStringLiteral("dtpTranDate"), QStringLiteral("TranDate Validate"));
}

bool frmMembTran::headCheck(const QString& field)
{
    if (form().isLocked(field))
        return true;
    bool fine = false;
    guarded(session(), screenName(), field + QStringLiteral(" Validate"), [&] {
        const ControlSpec* spec = form().spec(field);
        fine = CheckHeadField(session(), form().text(field), spec ? spec->caption : field);
    });
    return fine;
}

void frmMembTran::chequeHead()
{
    if (form().isLocked(QStringLiteral("txtChq_No")))
        return;
    guarded(session(), screenName(), QStringLiteral("Chq_No Validate"), [&] {
        const bool cheque = !form().text(QStringLiteral("txtChq_No")).isEmpty();
        form().setText(QStringLiteral("txtDr_Ac"),
                       cheque ? GetDefaultChequeBank(session())
                              : session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("cash")));
    });
}

void frmMembTran::hideGrid()
{
    if (!m_grid)
        return;
    m_grid->setRowCount(0);
    m_grid->setVisible(false);
}

bool frmMembTran::repurchaseCheck()
{
    if (form().isLocked(QStringLiteral("txtDr_Amt")))
        return true;
    const double amount = leadingNumber(form().text(QStringLiteral("txtDr_Amt")));
    if (amount <= 0) {
        hideGrid();
        return true;
    }
    const QString mno = form().text(QStringLiteral("txtAcNo")).trimmed();
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("Dr_Amt LostFocus"), [&] {
        if (addMode() && HasRunningLoan(session().db(), mno)) {
            if (Notice(session(), QStringLiteral("Confirmation"),
                       QStringLiteral("Before Re-Purchase of Share You Should Close Running Loan A/c, Do you want to "
                                      "go Ahead ?"),
                       MessageIcon::Question, MessageButtons::YesNo) != Answer::Yes)
                return;
        }
        const QList<MemberCertificate> list = MemberCertificates(session().db(), mno);
        m_grid->setRowCount(0);
        m_grid->setRowCount(int(list.size()));
        for (int r = 0; r < list.size(); ++r) {
            const MemberCertificate& c = list[r];
            const QStringList cells = {QString(),
                                       dateCell(c.shDate),
                                       numberText(c.certNo),
                                       numberText(c.firstShare),
                                       numberText(c.lastShare),
                                       numberText(c.quantity),
                                       numberText(c.amount),
                                       dateCell(c.returned),
                                       QString::number(c.uniqNo)};
            for (int col = 0; col < 9; ++col) {
                auto* item = new QTableWidgetItem(cells[col]);
                if (col == 0)
                    item->setTextAlignment(Qt::AlignCenter);
                m_grid->setItem(r, col, item);
            }
        }
        m_grid->setVisible(true);
        if (!list.isEmpty()) {
            m_grid->setCurrentCell(0, 1);
            m_grid->setFocus();
        }
        fine = true;
    });
    return fine;
}

void frmMembTran::toggleCertificateMark()
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_grid->rowCount())
        return;
    auto cell = [&](int c) { return m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString(); };
    // Only a certificate the member still holds can be handed in.
    if (!cell(7).isEmpty() || cell(1).isEmpty())
        return;
    m_grid->item(r, 0)->setText(cell(0) == kMark ? QString() : kMark);
}

QList<qint64> frmMembTran::markedCertificates() const
{
    QList<qint64> marked;
    if (!m_grid->isVisible() && m_grid->rowCount() == 0)
        return marked;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0) && m_grid->item(r, 0)->text() == kMark && m_grid->item(r, kKeyCol))
            marked << m_grid->item(r, kKeyCol)->text().toLongLong();
    return marked;
}

bool frmMembTran::marksMatchAmount() const
{
    double total = 0;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0) && m_grid->item(r, 0)->text() == kMark)
            total += leadingNumber(m_grid->item(r, 6)->text());
    return roundPaise(total) == roundPaise(leadingNumber(form().text(QStringLiteral("txtDr_Amt"))));
}

bool frmMembTran::validateField(const QString& name)
{
    if (name == QLatin1String("txtAcNo"))
        return memberCheck();
    if (name == QLatin1String("dtpTranDate"))
        return dateCheck();
    if (name == QLatin1String("txtDr_Ac") || name == QLatin1String("txtCr_Ac"))
        return headCheck(name);
    if (name == QLatin1String("txtChq_No"))
        chequeHead();
    if (name == QLatin1String("txtDr_Amt"))
        return repurchaseCheck();
    return true;
}

bool frmMembTran::eventFilter(QObject* watched, QEvent* event)
{
    if (EntersList(event) && watched->objectName() == QLatin1String("cboTranType") && !fieldsLocked())
        guarded(session(), screenName(), QStringLiteral("Types"), [&] { loadTypes(); });
    if (watched == m_grid) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                toggleCertificateMark();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && m_grid->isVisible() && !marksMatchAmount()) {
            // The marked certificates do not make up the refund: back to the amount.
            QWidget* amount = form().widget(QStringLiteral("txtDr_Amt"));
            QWidget* next = QApplication::focusWidget();
            if (next != button(QStringLiteral("cmdCancel")) && next != button(QStringLiteral("cmdExit")))
                KeepRefusedField(amount, QApplication::focusWidget());
        }
    }
    return QtMasterForm::eventFilter(watched, event);
}

QWidget* openfrmMembTran(Session& session, QWidget* parent)
{
    return new frmMembTran(session, parent);
}

} // namespace kovira
