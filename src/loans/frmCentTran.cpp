#include "loans/frmCentTran.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "forms/QtMasterForm.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "loans/LoanReceipts.h"
#include "loans/QtReceiptLineGrid.h"
#include "loans/QtReceiptLookupKeys.h"
#include "loans/ReceiptVouchers.h"
#include "loans/frmNewLoanReceipt.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmCentTran");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
using receiptGrid::kCaption, receiptGrid::kAmount, receiptGrid::kKind, receiptGrid::kHead, receiptGrid::kAcNo;

const char* const kButtons[][2] = {
    {"cmdFirst", "&First"},   {"cmdPrevious", "&Previous"}, {"cmdNext", "&Next"},     {"cmdLast", "&Last"},
    {"cmdAdd", "&Add"},       {"cmdUpdate", "&Update"},     {"cmdCancel", "&Cancel"}, {"cmdRemove", "&Remove"},
    {"cmdExit", "&Exit"},     {"cmdPrint", "Print"},
};

QString rupees(double amount)
{
    return FormatRupeesPaise(amount, QStringLiteral("."));
}

QtVoucherEntry::Setup setup()
{
    const QList<ControlSpec> controls{
        {.name = "txtRec_No", .kind = FieldKind::Number, .caption = "Receipt No", .width = 10, .label = "lblRec_No"},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .label = "lblTranDate", .sameRow = true},
        {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "No && Name", .width = 6, .label = "lblNo_Name"},
        {.name = "lblMName", .kind = FieldKind::Label, .sameRow = true},
        {.name = "lblOId1", .kind = FieldKind::Display, .caption = "Office ID", .label = "lblID"},
        {.name = "lblOId2", .kind = FieldKind::Display, .sameRow = true},
        {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .width = 50, .label = "lblDr_Ac"},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 250, .label = "lblNarration"},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .width = 20, .label = "lblChq_No"},
        {.name = "txtBankName", .kind = FieldKind::Text, .caption = "On Bank", .width = 50, .label = "lblBankName",
         .sameRow = true},
        {.name = "txtBranchNm", .kind = FieldKind::Text, .caption = "On Branch", .width = 50, .label = "lblBranchNm"},
        {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 5},
    };
    return receiptGrid::voucherSetup(kScreen, controls, kButtons);
}

} // namespace

frmCentTran::frmCentTran(Session& session, QWidget* parent, const QString& trnForm, double rcptNo)
    : QtVoucherEntry(session, setup(), parent), TrnForm(trnForm), RcptNo(rcptNo)
{
    for (const char* name : {"txtRec_No", "dtpTranDate", "txtAcNo", "txtDr_Ac", "txtNarration", "txtChq_No",
                             "txtBankName", "txtBranchNm"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
    receiptGrid::prepare(m_grid, 4200, 4000);
    m_grid->installEventFilter(this);
    m_amounts = receiptGrid::keyedAmounts(m_session, m_grid, this);
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int, int, int previousRow, int previousColumn) { leaveCell(previousRow, previousColumn); });

    guarded(m_session, kScreen, QStringLiteral("Load"),
            [&] { m_list = CentVoucherList(m_session, TrnForm, qint64(RcptNo)); });
    m_pos = m_list.isEmpty() ? -1 : 0;
    ApplyLanguage(m_session, *this);
    if (TrnForm == QLatin1String("RCPT"))
        setWindowTitle(RcptNo != 0 ? QStringLiteral("Receipt Transaction   [ Receipt No : %1 ]").arg(RcptNo)
                                   : QStringLiteral("Receipt Transaction"));
    else
        setWindowTitle(QStringLiteral("Voucher Transaction"));
    SetupLineGrid();
    // Opening shows the first voucher of the list.
    doCommand(QStringLiteral("First"));
    setLocked(true);
}

void frmCentTran::startVoucher()
{
    m_form->widget(QStringLiteral("txtRec_No"))->setFocus();
}

void frmCentTran::setLocked(bool locked)
{
    m_form->setLocked(locked);
}

bool frmCentTran::recordLocked() const
{
    return m_form->isLocked(QStringLiteral("txtAcNo"));
}

void frmCentTran::unlockRecord()
{
    if (!m_adding && MayChangeStoredVoucher(m_session, windowTitle()))
        setLocked(false);
}

void frmCentTran::SetupLineGrid()
{
    m_ready = false;
    const QList<ReceiptLineSetting> settings = ReceiptLineSettings(m_session, TrnForm);
    m_lines = ReceiptLineCount(m_session, TrnForm);
    m_grid->blockSignals(true);
    receiptGrid::setColumns(m_grid, 5, 2800, 1150);
    m_grid->setRowCount(m_lines + 5);
    receiptGrid::setHeadings(m_session, m_grid);
    for (int n = 0; n < settings.size(); ++n) {
        setCell(n + 1, kCaption, settings[n].caption);
        if (cell(n + 1, kKind).isEmpty() && cell(n + 1, kHead).isEmpty()) {
            setCell(n + 1, kKind, settings[n].kind);
            setCell(n + 1, kHead, settings[n].head);
        }
    }
    setCell(m_lines + 3, kCaption, QStringLiteral("Total Amount"));
    for (int c : {kCaption, kAmount}) {
        setCell(m_lines + 3, c, cell(m_lines + 3, c));
        receiptGrid::markCell(m_grid, m_lines + 3, c, QColor(0, 0, 255));
    }
    m_grid->blockSignals(false);
    m_ready = true;
}

void frmCentTran::leaveCell(int row, int column)
{
    if (!m_ready || row < 1 || column != kAmount)
        return;
    m_ready = false;
    setCell(row, kAmount, rupees(cellAmount(cell(row, kAmount))));
    double total = 0;
    for (int r = 1; r <= m_lines + 1; ++r)
        total = roundPaise(total + cellAmount(cell(r, kAmount)));
    setCell(m_lines + 3, kAmount, rupees(total));
    m_ready = true;
}

void frmCentTran::gridKey(QKeyEvent* key)
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (row >= 0 && row + 1 < m_grid->rowCount())
            m_grid->setCurrentCell(row + 1, column);
        return;
    }
    const bool mayType = row >= 1 && column == kAmount && !cell(row, kCaption).isEmpty();
    if (mayType)
        changeStatus();
    if (const auto text = m_amounts->afterKey(key, mayType))
        setCell(row, kAmount, *text);
}

void frmCentTran::pressButton(const QString& name)
{
    if (m_commands->press(this, name, [this](const QString& word) { doCommand(word); }))
        return;
    if (name == QLatin1String("cmdPrint")) {
        guarded(m_session, kScreen, QStringLiteral("Print"),
                [&] { openReceiptPrint(m_session, m_form->text(QStringLiteral("txtRec_No")).trimmed()); });
        return;
    }
    doCommand(name.mid(3));
}

void frmCentTran::removeVoucher()
{
    if (m_adding)
        return;
    const auto d = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
    if (!d || !d->isValid() || !CheckDayOpen(m_session, *d))
        return;
    const bool removed = m_commands->removeShown(
        m_session,
        [this] {
            RemoveCentVoucher(m_session, TrnForm, m_list.at(m_pos));
            m_list.removeAt(m_pos);
        },
        VoucherListCommands::AfterRemoval::NextVoucher);
    if (!removed)
        m_commands->buttonRule();
}

void frmCentTran::clearFields()
{
    for (const char* n : {"txtRec_No", "txtAcNo", "txtDr_Ac", "txtNarration", "txtChq_No", "txtBankName",
                          "txtBranchNm", "lblMName", "lblOId1", "lblOId2"})
        m_form->setText(QString::fromLatin1(n), QString());
    if (m_form->text(QStringLiteral("dtpTranDate")).isEmpty())
        m_form->setText(QStringLiteral("dtpTranDate"), m_session.WorkingDate.toString(kDateFormat));
    const bool ready = m_ready;
    m_ready = false;
    for (int r = 1; r < m_grid->rowCount(); ++r) {
        setCell(r, kAmount, QString());
        setCell(r, kAcNo, QString());
    }
    m_ready = ready;
}

void frmCentTran::showRecord()
{
    if (!onVoucher()) {
        clearFields();
        return;
    }
    const auto v = ReadCentVoucher(m_session, TrnForm, m_list.at(m_pos));
    const bool ready = m_ready;
    m_ready = false;
    for (int r = 1; r < m_grid->rowCount() - 1; ++r)
        setCell(r, kAmount, QString());
    if (!v) {
        m_ready = ready;
        return;
    }
    m_form->setText(QStringLiteral("txtRec_No"), QString::number(v->recNo));
    m_form->setText(QStringLiteral("txtAcNo"), v->mno);
    QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Name, OID1, OID2 FROM MMMember WHERE Mno = ?"), {v->mno});
    const bool member = q.next();
    for (int i = 0; i < 3; ++i)
        m_form->setText(QString::fromLatin1(i == 0 ? "lblMName" : i == 1 ? "lblOId1" : "lblOId2"),
                        member && !q.value(i).isNull() ? q.value(i).toString().trimmed() : QString());
    m_form->setText(QStringLiteral("dtpTranDate"), v->date.toString(kDateFormat));
    m_form->setText(QStringLiteral("txtDr_Ac"), v->drAc);
    m_form->setText(QStringLiteral("txtNarration"), v->narration);
    m_form->setText(QStringLiteral("txtChq_No"), v->chqNo);
    m_form->setText(QStringLiteral("txtBankName"), v->bankName);
    m_form->setText(QStringLiteral("txtBranchNm"), v->branchNm);
    double total = 0;
    for (const ReceiptLine& l : v->lines) {
        if (l.sid < 1 || l.sid > m_lines + 1) {
            Notice(m_session, windowTitle(),
                   QStringLiteral("The receipt's line %1 (%2, %3) has no place in the receipt lines of the settings; "
                                  "it is not shown.")
                       .arg(l.sid)
                       .arg(l.head, rupees(l.amount)));
            continue;
        }
        receiptGrid::showLine(m_grid, l.sid, l, rupees(l.amount));
        total = roundPaise(total + l.amount);
    }
    setCell(m_lines + 3, kAmount, rupees(total));
    m_ready = ready;
}

void frmCentTran::memberEntry()
{
    if (m_form->isLocked(QStringLiteral("txtAcNo")))
        return;
    guarded(m_session, kScreen, QStringLiteral("AcNo Validate"), [&] {
        QString mno = m_form->text(QStringLiteral("txtAcNo")).trimmed();
        if (mno.isEmpty())
            return;
        mno = PadAccountNo(m_session, mno, 6);
        m_form->setText(QStringLiteral("txtAcNo"), mno);
        QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Name, OID1, OID2 FROM MMMember WHERE Mno = ?"),
                                           {mno});
        if (!q.next()) {
            ShowMessage(m_session, 16, MsgOk, QString(), MsgCrit);
            QWidget* w = m_form->widget(QStringLiteral("txtAcNo"));
            KeepRefusedField(w, QApplication::focusWidget());
            return;
        }
        m_form->setText(QStringLiteral("lblMName"), q.value(0).isNull() ? QString() : q.value(0).toString().trimmed());
        m_form->setText(QStringLiteral("lblOId1"), q.value(1).isNull() ? QString() : q.value(1).toString().trimmed());
        m_form->setText(QStringLiteral("lblOId2"), q.value(2).isNull() ? QString() : q.value(2).toString().trimmed());
        for (int r = 1; r < m_grid->rowCount() && !cell(r, kCaption).isEmpty(); ++r)
            setCell(r, kAcNo, GetMemberAccountNo(m_session, mno, cell(r, kKind), cell(r, kHead)));
    });
}

void frmCentTran::fillRecord()
{
    CentVoucher v;
    v.trnForm = TrnForm;
    v.date = typedDate(true);
    bool proposed = false;
    if (m_adding) {
        const QString typed = m_form->text(QStringLiteral("txtRec_No")).trimmed();
        const auto number = parseTypedInteger(typed);
        if (!number)
            refuseWithNotice(m_session, windowTitle(),
                             QStringLiteral("Receipt No: \"%1\" is not a whole number.").arg(typed));
        v.recNo = *number;
        proposed = *number == m_proposed;
    } else {
        v.recNo = m_list.at(m_pos);
    }
    v.mno = m_form->text(QStringLiteral("txtAcNo")).trimmed();
    v.drAc = m_form->text(QStringLiteral("txtDr_Ac")).trimmed();
    v.narration = m_form->text(QStringLiteral("txtNarration"));
    v.chqNo = m_form->text(QStringLiteral("txtChq_No")).trimmed();
    v.bankName = m_form->text(QStringLiteral("txtBankName")).trimmed();
    v.branchNm = m_form->text(QStringLiteral("txtBranchNm")).trimmed();
    for (int r = 1; r < m_grid->rowCount() && !cell(r, kCaption).isEmpty(); ++r) {
        const double amount = roundPaise(cellAmount(cell(r, kAmount)));
        if (amount > 0)
            v.lines.append({r, cell(r, kKind), cell(r, kHead), cell(r, kAcNo), amount});
    }
    CheckCentVoucher(m_session, v, m_adding, proposed);
    const qint64 recNo = SaveCentVoucher(m_session, v, m_adding, proposed);
    m_form->setText(QStringLiteral("txtRec_No"), QString::number(recNo));
    if (m_adding && !m_list.contains(recNo)) {
        m_list.append(recNo);
        m_pos = int(m_list.size()) - 1;
    }
}

bool frmCentTran::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        gridKey(static_cast<QKeyEvent*>(event));
        return true;
    }
    const QString name = watched->objectName();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        static const QHash<QString, FieldLookup> lookups{
            {QStringLiteral("txtDr_Ac"), {QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")}},
            {QStringLiteral("txtAcNo"), {QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")}},
            {QStringLiteral("txtNarration"), {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")}}};
        if (event->type() == QEvent::KeyPress)
            changeStatus();
        if (receiptFieldKeys(m_session, *m_form, qobject_cast<QWidget*>(watched), event, lookups))
            return true;
    }
    if (event->type() == QEvent::FocusIn && name == QLatin1String("txtRec_No") && m_adding) {
        guarded(m_session, kScreen, QStringLiteral("Receipt No"), [&] {
            const auto next = NumberSeries::propose(m_session.db(), receiptSeries(m_session));
            if (ProposeInto(m_form->get<QLineEdit>(QStringLiteral("txtRec_No")), QString::number(m_proposed),
                            QString::number(next)))
                m_proposed = next;
        });
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        if (name == QLatin1String("txtAcNo")) {
            memberEntry();
        } else if (name == QLatin1String("txtRec_No") && m_adding) {
            const auto typed = parseTypedInteger(m_form->text(QStringLiteral("txtRec_No")).trimmed());
            const int at = typed ? int(m_list.indexOf(*typed)) : -1;
            if (at >= 0) {
                m_adding = false;
                m_pos = at;
                doCommand(QStringLiteral("Cancel"));
            }
        } else if (name == QLatin1String("txtChq_No") && !m_form->isLocked(QStringLiteral("txtChq_No"))) {
            guarded(m_session, kScreen, QStringLiteral("Cheque"), [&] {
                const bool cheque = !m_form->text(QStringLiteral("txtChq_No")).trimmed().isEmpty();
                m_form->setText(QStringLiteral("txtDr_Ac"),
                                FirstHeadOfType(m_session, cheque ? QStringLiteral("BANK") : QStringLiteral("CASH")));
            });
        } else if (name == QLatin1String("dtpTranDate")) {
            const auto d = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
            if (d && d->isValid() && *d > m_session.WorkingDate) {
                ShowMessage(m_session, 43, MsgOk, QString(), MsgCrit);
                QWidget* w = m_form->widget(QStringLiteral("dtpTranDate"));
                KeepRefusedField(w, QApplication::focusWidget());
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmCentTran(Session& session, QWidget* parent)
{
    return new frmCentTran(session, parent);
}

} // namespace kovira
