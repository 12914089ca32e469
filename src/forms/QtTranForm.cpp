#include "forms/QtTranForm.h"
#include "core/StringHelpers.h"
#include "platform/db/EngineNames.h"

#include "platform/Errors.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/clsINI.h"
#include "core/TypedInput.h"
#include "forms/QtFormControls.h"
#include "ledger/AccountBalance.h"
#include "ledger/AccountNo.h"
#include "ledger/NumberSeries.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/TranMast.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranTypes.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"
#include "printing/ShortReceipt.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovira {

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// The rows named in `order` (by their first control) take the places of
// those rows in that order; the others stay where they are.
void putRowsInOrder(QList<ControlSpec>& controls, const QStringList& order)
{
    if (order.isEmpty())
        return;
    QList<QList<ControlSpec>> rows;
    for (const ControlSpec& c : std::as_const(controls)) {
        if (c.sameRow && !rows.isEmpty())
            rows.last() << c;
        else
            rows << QList<ControlSpec>{c};
    }
    QList<qsizetype> places;
    QList<QList<ControlSpec>> named;
    for (const QString& name : order)
        for (qsizetype r = 0; r < rows.size(); ++r)
            if (rows[r].first().name == name) {
                named << rows[r];
                places << r;
            }
    std::sort(places.begin(), places.end());
    for (qsizetype i = 0; i < places.size(); ++i)
        rows[places[i]] = named[i];
    controls.clear();
    for (const QList<ControlSpec>& row : std::as_const(rows))
        controls << row;
}

QtMasterForm::Setup tranSetup(const TranKind& k, double rcptNo)
{
    QtMasterForm::Setup s;
    s.screenName = k.screenName;
    s.caption = k.caption;
    s.table = k.rowTable;
    s.keyColumns = {QStringLiteral("Rno")};
    if (rcptNo != 0) {
        s.query = QStringLiteral("SELECT * FROM %1 WHERE Rno = ?").arg(k.rowTable);
        s.queryParams = {rcptNo};
    } else {
        // Opening rows stand in the balance but in no list of transactions.
        s.query = QStringLiteral("SELECT * FROM %1 WHERE M_Type = ? AND (TranType IS NULL OR TranType <> ?) ORDER BY TranDate, Rno").arg(k.rowTable);
        s.queryParams = {k.kind, TranCode::Opening};
        if (!k.rptMod.isEmpty()) {
            s.query.replace(QStringLiteral("M_Type = ?"), QStringLiteral("M_Type = ? AND RptMod = ?"));
            s.queryParams = {k.kind, k.rptMod, TranCode::Opening};
        }
    }
    // The account of a stored row may be corrected; its Rno never changes.
    s.keyField = QStringLiteral("txtAcNo");
    s.keyChangeAllowed = true;
    s.auditGuard = k.auditGuard;
    s.focusColours = true;
    s.afterUpdate = QtMasterForm::AfterUpdate::StayOnRow;
    const QtMasterForm::Lookup head{QStringLiteral("Acc_Mast"), QStringLiteral("Name"), QStringLiteral("Name")};
    s.lookups.insert(QStringLiteral("txtDr_Ac"), head);
    s.lookups.insert(QStringLiteral("txtCr_Ac"), head);
    s.lookups.insert(QStringLiteral("txtAcNo"), {k.masterTable, k.masterName, k.masterKey});
    if (k.memberField)
        s.lookups.insert(QStringLiteral("txtMno"),
                         {QStringLiteral("ShareIndex"), QStringLiteral("Name"), QStringLiteral("Mno")});
    s.lookups.insert(QStringLiteral("txtNarration"),
                     {QStringLiteral("Co_NrMas"), QStringLiteral("Name"), QStringLiteral("Name")});
    s.controls = {
        {.name = "txtRec_No", .kind = FieldKind::Number, .caption = "Rec.No", .column = "Rec_No", .width = 10,
         .tag = "1", .label = "lblRec_No"},
        {.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .width = 6, .tag = "1",
         .label = "lblMno"},
        {.name = "txtAcNo", .kind = FieldKind::Text, .caption = k.accountCaption, .column = k.accountColumn,
         .width = k.accountWidth, .tag = "1", .label = k.accountLabel},
        {.name = "lblMName", .kind = FieldKind::Label, .tag = "2", .sameRow = true},
        {.name = "txtBalance", .kind = FieldKind::Label, .caption = "Balance", .tag = "1", .label = "Label1"},
        {.name = "lblAfterTransaction", .kind = FieldKind::Label, .tag = "1", .sameRow = true},
        {.name = "txtAno", .kind = FieldKind::Display, .caption = "Agent No", .width = 4, .tag = "1", .label = "lblAno"},
        {.name = "txtAName", .kind = FieldKind::Label, .tag = "2", .sameRow = true},
        {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .column = "TranDate", .tag = "1",
         .label = "lblTranDate"},
        {.name = "cboTranType", .kind = FieldKind::Combo, .caption = "Tran.Type", .column = "TranType", .tag = "1",
         .label = "lblTranType"},
        {.name = "txtDr_Amt", .kind = FieldKind::Amount, .caption = "DR Amount", .column = "Dr_Amt", .width = 15,
         .tag = "1", .label = "lblDr_Amt", .noSign = true},
        {.name = "txtCr_Amt", .kind = FieldKind::Amount, .caption = "CR Amount", .column = "Cr_Amt", .width = 15,
         .tag = "1", .label = "lblCr_Amt", .noSign = true},
        {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .column = "Dr_Ac", .width = 50,
         .tag = "2", .label = k.debitHeadLabel},
        {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "CR A/c", .column = "Cr_Ac", .width = 50,
         .tag = "2", .label = "lblCr_Ac"},
        {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .column = "Narration",
         .width = 250, .tag = "2", .label = "lblNarration"},
        {.name = "txtChq_No", .kind = FieldKind::Text, .caption = "Cheque No", .column = "Chq_No", .width = 20,
         .tag = "1", .label = "lblChq_No"},
        {.name = "txtBankName", .kind = FieldKind::Text, .caption = "On Bank", .column = "BankName", .width = 50,
         .tag = "2", .label = "lblBankName"},
        {.name = "txtBranchNm", .kind = FieldKind::Text, .caption = "On Branch", .column = "BranchNm", .width = 50,
         .tag = "2", .label = "lblBranchNm"},
        {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
    };
    s.controls.removeIf([&k](const ControlSpec& c) {
        return (!k.memberField && c.name == QLatin1String("txtMno"))
               || (!k.balanceAfter && c.name == QLatin1String("lblAfterTransaction"))
               || (!k.agentField && (c.name == QLatin1String("txtAno") || c.name == QLatin1String("txtAName")));
    });
    for (ControlSpec& c : s.controls)
        if (k.ledgerOnlyFields.contains(c.name))
            c.column.clear();
    putRowsInOrder(s.controls, k.rowOrder);
    return s;
}

void showPair(QWidget* host, const QString& field, const QString& label, bool visible)
{
    for (const QString& name : {field, label})
        if (auto* w = host->findChild<QWidget*>(name))
            w->setVisible(visible);
}

} // namespace

QtTranForm::QtTranForm(Session& session, TranKind kind, double RcptNo, QWidget* parent)
    : QtMasterForm(session, tranSetup(kind, RcptNo), parent), m_kind(std::move(kind))
{
    auto* types = form().get<QComboBox>(QStringLiteral("cboTranType"));
    types->setEditable(true);
    SayWhereListIsFilled(types, MasterList::TranTypes);
    guarded(session, screenName(), QStringLiteral("Load"), [&] { loadTypes(); });
    connect(types, &QComboBox::currentIndexChanged, this, [this] { setAmountSide(); });
    connect(types, &QComboBox::editTextChanged, this, [this] { setAmountSide(); });
    connect(form().get<QLineEdit>(QStringLiteral("txtChq_No")), &QLineEdit::textChanged, this,
            [this] { showChequeBank(); });

    for (const char* l : {"lblMName", "txtBalance", "lblAfterTransaction", "txtAno", "txtAName"})
        form().setText(QString::fromLatin1(l), QString());
    // The credit head is shown only where the society keys it.
    showPair(this, QStringLiteral("txtCr_Ac"), QStringLiteral("lblCr_Ac"),
               session.TrMainAcFlag == QLatin1String("Y"));
    if (m_kind.memberField)
        guarded(session, screenName(), QStringLiteral("Load"), [&] { ShowMemberNoField(session, this); });
    showChequeBank();
    if (m_kind.shortReceipt)
        connect(button(QStringLiteral("cmdPrint")), &QPushButton::clicked, this, [this] {
            guarded(this->session(), screenName(), QStringLiteral("Print"),
                    [&] { PrintShortReceipt(this->session(), shortReceiptEntry()); });
        });
}

bool QtTranForm::ownSeries() const
{
    // The comparison is exact: "y" counts as not "Y". A kind that proposes
    // no number keeps to the common series.
    return m_kind.proposeReceiptNo && session().PolicyIni.GetValue(m_kind.kind, QStringLiteral("SapNo")) == QLatin1String("Y");
}

void QtTranForm::loadTypes()
{
    auto* types = form().get<QComboBox>(QStringLiteral("cboTranType"));
    // Read again as the list is entered (types made since the screen opened
    // are offered); what the list shows stays.
    QStringList names;
    m_dbcr.clear();
    QSqlQuery q = session().db().query(QStringLiteral("SELECT Name, DBCR FROM CoTypMas WHERE WhichModual = ?"),
                                       {m_kind.typeGroup});
    while (q.next()) {
        names << q.value(0).toString();
        m_dbcr << (q.value(1).isNull() ? QString() : q.value(1).toString().trimmed());
    }
    RefillList(types, names);
}

int QtTranForm::typeAt(const QString& name) const
{
    // The type typed is the entry of that name, as the list compares names.
    if (name.trimmed().isEmpty())
        return -1;
    return FindListName(form().get<QComboBox>(QStringLiteral("cboTranType")), name.trimmed());
}

bool QtTranForm::creditType(int at) const
{
    return at >= 0 && at < m_dbcr.size() && m_dbcr.at(at) == QLatin1String("CR");
}

void QtTranForm::setAmountSide()
{
    auto* types = form().get<QComboBox>(QStringLiteral("cboTranType"));
    auto* dr = form().get<QLineEdit>(QStringLiteral("txtDr_Amt"));
    auto* cr = form().get<QLineEdit>(QStringLiteral("txtCr_Amt"));
    // Only a type of the list decides the side: while its name is being
    // typed, letter by letter, both amounts stay open and as they are.
    const int at = typeAt(types->currentText());
    if (at < 0) {
        dr->setEnabled(true);
        cr->setEnabled(true);
        return;
    }
    const bool credit = creditType(at);
    QLineEdit* side = credit ? cr : dr;
    QLineEdit* other = credit ? dr : cr;
    // A row being shown or cleared keeps what it holds; in a row being
    // typed, an amount typed before the type goes over to the type's side.
    if (fieldsLocked() || m_filling) {
        side->setEnabled(true);
        other->setEnabled(false);
        return;
    }
    if (PutAmountOnTypeSide(session(), m_kind.caption, types->itemText(at), side, fieldCaption(side->objectName()),
                            other, fieldCaption(other->objectName())))
        showBalanceAfter();
}

void QtTranForm::showBalanceAfter()
{
    if (!m_kind.balanceAfter)
        return;
    // From what the screen shows now: the balance and both amounts.
    const auto balance = parseTypedAmount(form().text(QStringLiteral("txtBalance")));
    const auto credit = parseTypedAmount(form().text(QStringLiteral("txtCr_Amt")));
    const auto debit = parseTypedAmount(form().text(QStringLiteral("txtDr_Amt")));
    if (!balance || !credit || !debit) {
        form().setText(QStringLiteral("lblAfterTransaction"), QString());
        return;
    }
    form().setText(QStringLiteral("lblAfterTransaction"), moneyText(*balance + *credit - *debit));
}

void QtTranForm::showChequeBank()
{
    showPair(this, QStringLiteral("txtBankName"), QStringLiteral("lblBankName"),
               !form().text(QStringLiteral("txtChq_No")).isEmpty());
}

QString QtTranForm::holderName(const QString& acNo) const
{
    // The master's columns are this screen's own fixed names.
    QSqlQuery q = session().db().query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(m_kind.masterName, m_kind.masterTable, m_kind.masterKey),
                                       {acNo.trimmed()});
    return q.next() ? q.value(0).toString() : QString();
}

void QtTranForm::showRecord(const QSqlRecord& row)
{
    m_typeValues.clear();
    m_filling = true;
    QtMasterForm::showRecord(row);
    m_filling = false;
    // Every figure and name beside the row is the row's own.
    for (const char* l : {"lblMName", "txtBalance", "lblAfterTransaction"})
        form().setText(QString::fromLatin1(l), QString());
    const QString acNo = row.value(m_kind.accountColumn).toString();
    guarded(session(), screenName(), QStringLiteral("Store"), [&] {
        const QString name = holderName(acNo);
        if (!name.isEmpty())
            form().setText(QStringLiteral("lblMName"), QLatin1Char(' ') + name + QLatin1Char(' '));
        if (!acNo.trimmed().isEmpty() && m_kind.accountColumn == QLatin1String("AcNo"))
            form().setText(QStringLiteral("txtBalance"),
                           moneyText(accountBalance(session().db(), m_kind.kind, acNo, session().workingDay())));
    });
}

void QtTranForm::clearFields()
{
    m_typeValues.clear();
    m_filling = true;
    QtMasterForm::clearFields();
    m_filling = false;
    form().setText(QStringLiteral("txtMno"), QString());
    for (const char* l : {"lblMName", "txtBalance", "lblAfterTransaction", "txtAno", "txtAName"})
        form().setText(QString::fromLatin1(l), QString());
    form().setText(QStringLiteral("dtpTranDate"), session().workingDay().toString(kDateFormat));
    form().get<QComboBox>(QStringLiteral("cboTranType"))->setCurrentIndex(-1);
    form().get<QComboBox>(QStringLiteral("cboTranType"))->setEditText(QString());
    form().setText(QStringLiteral("txtDr_Ac"), session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("CASH")));
    form().setText(QStringLiteral("txtCr_Ac"), session().PolicyIni.GetValue(m_kind.kind, m_kind.postingKey));
    m_proposedRecNo = 0;
}

void QtTranForm::proposeReceiptNo()
{
    guarded(session(), screenName(), QStringLiteral("Rec_No"), [&] {
        // A number the clerk typed stays; the one proposed before is brought
        // up to date (another desk may have taken it).
        const qint64 next = ownSeries() ? NumberSeries::propose(session().db(), kindReceiptSeries(session(), m_kind.kind))
                                        : NextReceiptNo(session());
        if (propose(QStringLiteral("txtRec_No"), QString::number(next)))
            m_proposedRecNo = next;
    });
}

void QtTranForm::fillRecord(QSqlRecord& row)
{
    QtMasterForm::fillRecord(row);
    if (addMode()) {
        row.setValue(QStringLiteral("Sid"), 0.0);
        row.setValue(QStringLiteral("M_Type"), m_kind.kind);
        row.setValue(QStringLiteral("RptMod"), m_kind.rptMod.isEmpty() ? m_kind.kind : m_kind.rptMod);
        row.setValue(QStringLiteral("Payment"), QStringLiteral(""));
    }
    const QVariant user = postingUser(session());
    if (!user.isNull())
        row.setValue(QStringLiteral("AddUser"), user);
}

double QtTranForm::balanceAllowed(const QString& acNo, const QSqlRecord& stored) const
{
    const QDate today = session().workingDay();
    double balance = accountBalance(session().db(), m_kind.kind, acNo, today);
    // A stored row being changed stands in the balance with its old amounts.
    if (!stored.isEmpty() && !stored.value(QStringLiteral("Rno")).isNull()
        && SameName(stored.value(QStringLiteral("M_Type")).toString().trimmed(), m_kind.kind)
        && SameName(stored.value(QStringLiteral("AcNo")).toString().trimmed(), acNo.trimmed())
        && storedDate(stored.value(QStringLiteral("TranDate"))) <= today)
        balance -= stored.value(QStringLiteral("Cr_Amt")).toDouble() - stored.value(QStringLiteral("Dr_Amt")).toDouble();
    return roundPaise(balance);
}

QSqlRecord QtTranForm::savedRowToPrint()
{
    const QPushButton* update = button(QStringLiteral("cmdUpdate"));
    if (addMode() || (update && update->isEnabled()))
        refuseWithNotice(session(), m_kind.caption,
                         QStringLiteral("Save the entry first: a receipt is printed for a saved entry, as it is saved."));
    if (!rows().onRow())
        refuseWithNotice(session(), m_kind.caption, QStringLiteral("There is no saved entry to print."));
    return rows().current();
}

ShortReceiptEntry QtTranForm::shortReceiptEntry()
{
    const QSqlRecord row = savedRowToPrint();
    ShortReceiptEntry e;
    const qint64 recNo = qint64(row.value(QStringLiteral("Rec_No")).toDouble());
    e.recNo = recNo > 0 ? QString::number(recNo) : QString();
    e.tranDate = storedDate(row.value(QStringLiteral("TranDate")));
    e.acNo = row.value(QStringLiteral("AcNo")).toString().trimmed();
    e.name = form().text(QStringLiteral("lblMName")).trimmed();
    e.narration = row.value(QStringLiteral("Narration")).toString();
    const double credit = row.value(QStringLiteral("Cr_Amt")).toDouble();
    const double debit = row.value(QStringLiteral("Dr_Amt")).toDouble();
    e.crAmt = credit > 0 ? moneyText(credit) : QString();
    e.drAmt = debit > 0 ? moneyText(debit) : QString();
    e.kind = m_kind.kind;
    return e;
}

void QtTranForm::checkWithdrawal(const QSqlRecord& stored, const QSqlRecord& row)
{
    // A row of another kind opened by its Rno (the interest twin's row of a
    // closing) pays out beside the account's balance, not from it.
    const QString mType = row.value(QStringLiteral("M_Type")).toString().trimmed();
    if (!mType.isEmpty() && !SameName(mType, m_kind.kind))
        return;
    if (m_kind.accountColumn != QLatin1String("AcNo") || !m_kind.debitFromBalance)
        return;
    const QString acNo = row.value(QStringLiteral("AcNo")).toString().trimmed();
    const double debit = roundPaise(row.value(QStringLiteral("Dr_Amt")).toDouble());
    if (debit <= 0)
        return;
    const double allowed = balanceAllowed(acNo, stored);
    if (debit > allowed)
        refuseWithNotice(session(), m_kind.caption,
                         QStringLiteral("The withdrawal of %1 is more than the balance of account %2, %3: nothing "
                                        "was saved.")
                             .arg(moneyText(debit), acNo, moneyText(allowed)));
}

void QtTranForm::requireHeadField(const QString& field, const QString& head, const QString& section,
                                  const QString& key)
{
    const QString name = head.trimmed();
    if (!name.isEmpty() && HeadExists(session(), name))
        return;
    // The setting is named only where the field still holds what it proposes.
    const bool proposed = !section.isEmpty()
                          && sameEngineName(name, session().PolicyIni.GetValue(section, key).trimmed());
    QString source = QStringLiteral("The %1").arg(fieldCaption(field));
    if (proposed)
        source += name.isEmpty() ? QStringLiteral(" (proposed from the setting [%1] %2, which is not set)").arg(section, key)
                                 : QStringLiteral(" (proposed from the setting [%1] %2)").arg(section, key);
    QString howTo = QStringLiteral("Type a head of the chart in the %1, or choose one (Page Down).").arg(fieldCaption(field));
    if (proposed)
        howTo += QLatin1Char(' ') + policySettingHowTo(section, key);
    if (QWidget* w = form().widget(field))
        w->setFocus();
    RequireHead(session(), name, source, howTo);
}

void QtTranForm::applyTypeValue(const QString& field, const QString& value)
{
    const QString now = form().text(field);
    const auto put = m_typeValues.constFind(field);
    const bool typePut = put != m_typeValues.constEnd() && put->first == now;
    const QString before = typePut ? put->second : now;
    if (!value.trimmed().isEmpty()) {
        form().setText(field, value);
        m_typeValues.insert(field, {form().text(field), before});
        return;
    }
    if (typePut)
        form().setText(field, before);
    m_typeValues.remove(field);
}

void QtTranForm::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    // The checks of the fields, again: a value may have been put in without
    // leaving its field.
    const QDate date = storedDate(row.value(QStringLiteral("TranDate")));
    if (!date.isValid())
        refuseWithNotice(session(), m_kind.caption, QStringLiteral("Type the transaction date."));
    if (!CheckDayOpen(session(), date))
        throw Refused(QStringLiteral("day not open"));
    if (session().WorkingDate.isValid() && date > session().WorkingDate)
        refuseWithMessage(session(), 43);

    // Every entry names its type, as the share screen's do.
    if (row.value(QStringLiteral("TranType")).toString().trimmed().isEmpty()) {
        form().widget(QStringLiteral("cboTranType"))->setFocus();
        refuseWithNotice(session(), m_kind.caption,
                         ChooseTranTypeText(m_kind.typeGroup, !m_dbcr.isEmpty()));
    }

    const QString acNo = row.value(m_kind.accountColumn).toString().trimmed();
    if (acNo.isEmpty())
        refuseWithNotice(session(), m_kind.caption, QStringLiteral("Type the account number."));
    if (!session().db().query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_kind.masterTable, m_kind.masterKey),
                              {acNo}).next())
        refuseWithMessage(session(), 29);
    // A new posting, or one moved to another account or day, not into a closed account.
    if (adding || !SameName(acNo, stored.value(QStringLiteral("AcNo")).toString().trimmed())
        || date != storedDate(stored.value(QStringLiteral("TranDate"))))
        CheckAccountOpenOn(session(), acNo, m_kind.kind, date, m_kind.caption);

    // Both heads of the row, as typed or proposed from the settings.
    requireHeadField(QStringLiteral("txtDr_Ac"), row.value(QStringLiteral("Dr_Ac")).toString(),
                     QStringLiteral("GENERAL"), QStringLiteral("CASH"));
    requireHeadField(QStringLiteral("txtCr_Ac"), row.value(QStringLiteral("Cr_Ac")).toString(),
                     m_kind.creditHeadFromSetting ? m_kind.kind : QString(), m_kind.postingKey);

    const double credit = row.value(QStringLiteral("Cr_Amt")).toDouble();
    const double debit = row.value(QStringLiteral("Dr_Amt")).toDouble();
    if (credit < 0 || debit < 0)
        refuseWithNotice(session(), m_kind.caption,
                         QStringLiteral("An amount cannot be below 0: a deposit goes in the credit amount, a "
                                        "withdrawal in the debit amount."));
    // The amount of the entry's side, named as the screen shows it.
    const int type = typeAt(row.value(QStringLiteral("TranType")).toString());
    const QString amountField = type < 0 ? QString() : creditType(type) ? QStringLiteral("txtCr_Amt") : QStringLiteral("txtDr_Amt");
    RequireSomeAmount(session(), m_kind.caption, {credit, debit},
                      amountField.isEmpty()
                          ? QStringLiteral("%1 or the %2").arg(fieldCaption(QStringLiteral("txtCr_Amt")),
                                                               fieldCaption(QStringLiteral("txtDr_Amt")))
                          : fieldCaption(amountField));
    checkWithdrawal(stored, row);

    if (adding) {
        const qint64 typed = qint64(row.value(QStringLiteral("Rec_No")).toDouble());
        if (typed < 0)
            refuseWithNotice(session(), m_kind.caption, QStringLiteral("A receipt number cannot be below 0."));
        if (typed != 0 && typed != m_proposedRecNo) {
            const NumberSeriesDef series = ownSeries() ? kindReceiptSeries(session(), m_kind.kind) : receiptSeries(session());
            if (NumberSeries::inUse(session().db(), series, typed))
                refuseWithNotice(session(), m_kind.caption,
                                 (m_kind.proposeReceiptNo
                                      ? QStringLiteral("Receipt number %1 is already given: leave the number "
                                                       "proposed or type one that is free.")
                                      : QStringLiteral("Receipt number %1 is already given: type one that is free, "
                                                       "or none."))
                                     .arg(typed));
        }
    }
}

// A withdrawal that takes more out of an account than the stored row did may
// take from the security of a loan: the pledge check decides.
void QtTranForm::confirmRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    if (!m_kind.debitFromBalance || m_kind.accountColumn == QLatin1String("Ano"))
        return;
    const QString mType = row.value(QStringLiteral("M_Type")).toString().trimmed();
    if (!mType.isEmpty() && !SameName(mType, m_kind.kind))
        return;
    const QString acNo = row.value(m_kind.accountColumn).toString().trimmed();
    const double debit = roundPaise(row.value(QStringLiteral("Dr_Amt")).toDouble());
    const bool sameAccount =
        !adding && SameName(acNo, stored.value(m_kind.accountColumn).toString().trimmed());
    const double before = sameAccount ? roundPaise(stored.value(QStringLiteral("Dr_Amt")).toDouble()) : 0;
    if (acNo.isEmpty() || debit <= before)
        return;
    CheckPledgedPayout(session(), acNo, m_kind.kind);
}

qint64 QtTranForm::receiptNoToWrite(const QSqlRecord& row)
{
    const qint64 typed = qint64(row.value(QStringLiteral("Rec_No")).toDouble());
    // No number: the society does not print receipts at once, or the field
    // was left empty.
    if (typed == 0)
        return 0;
    Database& db = session().db();
    const NumberSeriesDef series = ownSeries() ? kindReceiptSeries(session(), m_kind.kind) : receiptSeries(session());
    // The number proposed is taken now: another desk may have taken the one shown.
    if (typed == m_proposedRecNo)
        return takeProposedNumber(session(), series, typed);
    // A typed number is claimed under the series' lock, as a proposed one is taken.
    if (!NumberSeries::claim(db, series, typed))
        throw KoviraError(QStringLiteral("Receipt number %1 was given at another desk meanwhile; nothing was saved.")
                              .arg(typed));
    return typed;
}

QSqlRecord QtTranForm::writeNew(const QSqlRecord& row)
{
    QSqlRecord r = row;
    const qint64 recNo = receiptNoToWrite(row);
    r.setValue(QStringLiteral("Rec_No"), double(recNo));
    // The entry goes by the receipt number it is saved and printed under.
    const double amount = row.value(QStringLiteral("Cr_Amt")).toDouble() + row.value(QStringLiteral("Dr_Amt")).toDouble();
    session().db().noteEntryNumber(recNo, amount);
    // One saved under no receipt number goes by its amount.
    if (recNo <= 0)
        session().db().noteEntryAmount(amount);
    // The balance again, inside the save: another desk may have paid out since.
    checkWithdrawal(QSqlRecord(), r);
    return QtMasterForm::writeNew(r);
}

void QtTranForm::writeChanged(const QSqlRecord& stored, const QSqlRecord& row)
{
    checkWithdrawal(stored, row);
    QtMasterForm::writeChanged(stored, row);
}

void QtTranForm::afterSaved(bool)
{
    // The balance of the account as it now stands.
    const QString acNo = form().text(QStringLiteral("txtAcNo")).trimmed();
    if (acNo.isEmpty())
        return;
    guarded(session(), screenName(), QStringLiteral("Update"), [&] {
        form().setText(QStringLiteral("txtBalance"),
                       moneyText(accountBalance(session().db(), m_kind.kind, acNo, session().workingDay())));
    });
}

namespace {

// The withdrawal that paid a loan's closing is the closing's: only its
// Re-Open removes it. The words that say so for the stored row `rno` of the
// screen's table; empty for any other row, or none (null).
QString closingLegReason(Session& session, const QString& rowTable, const QVariant& rno)
{
    if (rno.isNull() || rowTable.compare(QLatin1String("TranMast"), Qt::CaseInsensitive) != 0)
        return QString();
    const QString loan = LoanClosingOfLeg(session.db(), rno.toLongLong());
    if (loan.isEmpty())
        return QString();
    return QStringLiteral("This withdrawal paid the closing of loan %1: it is changed or removed only by re-opening "
                          "that loan.")
        .arg(loan);
}

} // namespace

bool QtTranForm::beforeButton(const QString& word)
{
    if (word == QLatin1String("Update") || word == QLatin1String("Remove")) {
        bool stop = false;
        guarded(session(), screenName(), word, [&] {
            const bool stored = !addMode() && rows().onRow();
            const QString kept = keptRowShown() ? keptRowText()
                : closingLegReason(session(), m_kind.rowTable,
                                   stored ? rows().current().value(QStringLiteral("Rno")) : QVariant());
            if (!kept.isEmpty()) {
                Notice(session(), windowTitle(), kept);
                stop = true;
            }
        });
        if (stop)
            return false;
    }
    return voucherDayOpen(word, QStringLiteral("dtpTranDate"));
}

void QtTranForm::afterLockMenu(bool locked)
{
    if (locked)
        return;
    guarded(session(), screenName(), QStringLiteral("Unlock"), [&] {
        const bool stored = !addMode() && rows().onRow();
        const QString kept = keptRowShown() ? keptRowText()
            : closingLegReason(session(), m_kind.rowTable,
                               stored ? rows().current().value(QStringLiteral("Rno")) : QVariant());
        if (!kept.isEmpty()) {
            lockControls(true);
            Notice(session(), windowTitle(), kept);
        }
    });
}

bool QtTranForm::accountNoCheck(const std::function<bool(const QString&)>& check, int width, bool emptyPasses)
{
    const QString name = QStringLiteral("txtAcNo");
    if (form().isLocked(name))
        return true;
    const QString typed = form().text(name);
    if (typed.trimmed().isEmpty() && (addMode() || emptyPasses))
        return !addMode();
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("AcNo Validate"), [&] {
        const QString acNo = PadAccountNo(session(), typed, width);
        form().setText(name, acNo);
        fine = check(acNo);
    });
    return fine;
}

bool QtTranForm::validateAccount()
{
    return accountNoCheck([this](const QString& acNo) {
        form().setText(QStringLiteral("lblMName"), QString());
        form().setText(QStringLiteral("txtBalance"),
                       moneyText(accountBalance(session().db(), m_kind.kind, acNo, session().workingDay())));
        if (!session().db().query(QStringLiteral("SELECT 1 FROM %1").arg(m_kind.masterTable)).next()) {
            ShowMessage(session(), 28, MsgOk, QString(), MsgCrit);
            return false;
        }
        QSqlQuery q = session().db().query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                               .arg(m_kind.masterName, m_kind.masterTable, m_kind.masterKey),
                                           {acNo});
        if (!q.next()) {
            ShowMessage(session(), 29, MsgOk, QString(), MsgCrit);
            return false;
        }
        form().setText(QStringLiteral("lblMName"), QLatin1Char(' ') + q.value(0).toString() + QLatin1Char(' '));
        if (const auto date = parseTypedDate(form().text(QStringLiteral("dtpTranDate"))); addMode() && date)
            CheckAccountOpenOn(session(), acNo, m_kind.kind, *date, m_kind.caption);
        return true;
    });
}

bool QtTranForm::validateField(const QString& name)
{
    if (name == QLatin1String("txtMno")) {
        guarded(session(), screenName(), QStringLiteral("Mno Validate"), [&] {
            form().setText(QStringLiteral("txtAcNo"), QString());
            const QString mno = PadAccountNo(session(), form().text(name), 6);
            form().setText(name, mno);
            // The member's open accounts: the first is proposed, the others
            // are offered in the account field's list (Down opens it).
            QSqlQuery q = session().db().query(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND Cl_Dt IS NULL ORDER BY %1")
                    .arg(m_kind.masterKey, m_kind.masterTable, m_kind.masterMember),
                {mno});
            QStringList open;
            while (q.next())
                open << q.value(0).toString().trimmed();
            if (!open.isEmpty())
                form().setText(QStringLiteral("txtAcNo"), open.first());
            if (auto* acNo = form().get<QLineEdit>(QStringLiteral("txtAcNo"))) {
                if (QCompleter* old = acNo->completer())
                    old->deleteLater();
                auto* list = new QCompleter(open, acNo);
                list->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
                list->setCaseSensitivity(Qt::CaseInsensitive);
                acNo->setCompleter(list);
            }
        });
        return true;
    }
    if (name == QLatin1String("txtAcNo"))
        return validateAccount();
    if (name == QLatin1String("dtpTranDate"))
        return entryDateCheck(name, QStringLiteral("Date"));

    const double balance = parseTypedAmount(form().text(QStringLiteral("txtBalance"))).value_or(0);
    if (name == QLatin1String("txtCr_Amt") || name == QLatin1String("txtDr_Amt")) {
        if (form().isLocked(name))
            return true;
        // An amount that is none was refused as the box was left.
        const auto amount = parseTypedAmount(form().text(name), form().amountSign(name));
        if (!amount)
            return false;
        const bool credit = name == QLatin1String("txtCr_Amt");
        if (m_kind.balanceAfter) {
            if (*amount > 0)
                form().setText(credit ? QStringLiteral("txtDr_Amt") : QStringLiteral("txtCr_Amt"), QString());
            showBalanceAfter();
        }
        // The withdrawal limit: the balance shown; the same amount passes.
        if (!credit && m_kind.debitFromBalance && roundPaise(balance) < *amount) {
            Notice(session(), m_kind.caption,
                   QStringLiteral("The withdrawal of %1 is more than the balance of %2.")
                       .arg(moneyText(*amount), moneyText(balance)));
            return false;
        }
        return true;
    }
    if (name == QLatin1String("txtDr_Ac") || name == QLatin1String("txtCr_Ac")) {
        if (form().isLocked(name))
            return true;
        bool known = false;
        guarded(session(), screenName(), QStringLiteral("Head"),
                [&] { known = CheckHeadField(session(), form().text(name), fieldCaption(name)); });
        return known;
    }
    if (name == QLatin1String("txtChq_No")) {
        if (form().isLocked(name))
            return true;
        guarded(session(), screenName(), QStringLiteral("Chq_No"), [&] {
            form().setText(QStringLiteral("txtDr_Ac"),
                           form().text(name).isEmpty()
                               ? session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("CASH"))
                               : GetDefaultChequeBank(session()));
        });
        return true;
    }
    return true;
}

bool QtTranForm::eventFilter(QObject* watched, QEvent* event)
{
    // The receipt number is proposed each time its field is entered while a
    // new row is typed.
    if (m_kind.proposeReceiptNo && event->type() == QEvent::FocusIn && addMode()
        && watched->objectName() == QLatin1String("txtRec_No"))
        proposeReceiptNo();
    if (EntersList(event) && !fieldsLocked() && watched->objectName() == QLatin1String("cboTranType"))
        guarded(session(), screenName(), QStringLiteral("Types"), [&] { loadTypes(); });
    return QtMasterForm::eventFilter(watched, event);
}

} // namespace kovira
