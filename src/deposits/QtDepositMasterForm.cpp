#include "deposits/QtDepositMasterForm.h"

#include "ledger/DepositClosingInterest.h"
#include "platform/db/EngineNames.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/frmAgentTransfer.h"
#include "forms/QtAccountLedger.h"
#include "ledger/AccountBalance.h"
#include "ledger/InterestPeriods.h"
#include "members/MemberRegister.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"
#include "savings/QtSavingMasterForm.h"
#include "savings/SavingAccounts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kOpened = QStringLiteral("dtpOp_Dt");
const QString kNumber = QStringLiteral("txtNUM");
const QString kAgent = QStringLiteral("txtANO");

QtMasterForm::Setup depositSetup(DepositKind kind, const QString& screenName, const QString& caption,
                                 QList<ControlSpec> controls)
{
    const DepositKindDef& def = kovira::depositKind(kind);
    QtMasterForm::Setup s;
    s.screenName = screenName;
    s.caption = caption;
    s.table = def.table;
    s.keyColumns = {QStringLiteral("Num")};
    s.query = QStringLiteral("SELECT * FROM %1 ORDER BY Num").arg(def.table);
    s.controls = std::move(controls);
    s.keyField = kNumber;
    s.focusColours = true;
    s.auditGuard = kind == DepositKind::Monthly;
    s.lookups.insert(QStringLiteral("txtMemNo"),
                     {QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")});
    s.lookups.insert(kAgent, {QStringLiteral("Pipagent"),
                              kind == DepositKind::Daily ? QStringLiteral("AName") : QStringLiteral("Ano"),
                              QStringLiteral("Ano")});
    return s;
}

} // namespace

bool offerMemberDetails(Session& session, QtForm& form, const QString& mno, const QString& nameField,
                        const std::function<bool()>& take)
{
    Database& db = session.db();
    if (MemberRegisterEmpty(db))
        return false;
    const auto member = ReadMemberForAccount(db, mno);
    if (!member) {
        ShowMessage(session, 16, MsgOk, QString(), MsgCrit);
        return false;
    }
    if (member->name.isEmpty() || member->name == form.text(nameField))
        return false;
    if (take()) {
        form.setText(nameField, member->name);
        form.setText(QStringLiteral("txtAddress"), member->addressOfficeFirst());
        form.setText(QStringLiteral("txtPhone1"), member->phone1OfficeFirst());
        form.setText(QStringLiteral("txtPhone2"), member->phone2OfficeFirst());
    }
    return true;
}

QList<ControlSpec> QtDepositMasterForm::depositControls(const QStringList& names, const QList<ControlSpec>& own)
{
    // The fields of the daily and the monthly masters alike.
    static const QList<ControlSpec> shared = {
        {.name = "txtNUM", .kind = FieldKind::Text, .caption = "A/c No", .column = "Num", .width = 6, .tag = "1",
         .label = "lblNUM"},
        {.name = "txtANO", .kind = FieldKind::Text, .caption = "Agent No", .column = "Ano", .width = 4, .tag = "1",
         .label = "lblANO"},
        {.name = "txtPeriod", .kind = FieldKind::Rate, .caption = "Period (Month)", .column = "Period", .width = 10,
         .tag = "1", .label = "lblPeriod"},
        {.name = "txtOP_Depo", .kind = FieldKind::Amount, .caption = "Opening Deposit", .column = "Op_Depo",
         .width = 10, .tag = "1", .label = "lblOP_Depo", .noSign = true},
        {.name = "txtOP_Prod", .kind = FieldKind::Amount, .caption = "Opening Product", .column = "Op_Prod",
         .width = 10, .tag = "1", .label = "lblOP_Prod", .noSign = true},
        {.name = "txtAreaName", .kind = FieldKind::Text, .caption = "Area Name", .column = "AreaName", .width = 50,
         .tag = "2", .label = "lblAreaName"},
        {.name = "cmdClose", .kind = FieldKind::Button, .caption = "Close"},
        {.name = "cmdReOpen", .kind = FieldKind::Button, .caption = "Re-Open"},
    };
    return QtSavingMasterForm::accountControls(names, own + shared);
}

QtDepositMasterForm::QtDepositMasterForm(Session& session, DepositKind kind, const QString& screenName,
                                         const QString& caption, QList<ControlSpec> controls, QWidget* parent)
    : QtMasterForm(session, depositSetup(kind, screenName, caption, std::move(controls)), parent), m_kind(kind)
{
    const auto connectButton = [this](const char* name, auto handler) {
        if (auto* b = form().get<QPushButton>(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, handler);
    };
    connectButton("cmdFind", [this] {
        findWithLookup(kovira::depositKind(m_kind).table, QStringLiteral("Name"), QStringLiteral("Num"));
    });
    connectButton("cmdClose", [this] { closeAccount(); });
    connectButton("cmdReOpen", [this] { reopenAccount(); });
    connectButton("cmdShowLedger", [this] { showLedger(); });
    connectButton("cmdAgentTransfer", [this] { agentTransfer(); });
    showClosingDate(QDate());
    load();
    connect(this, &QtMasterForm::rowsChanged, this, [this] { enableAccountButtons(); });
    enableAccountButtons();
}

void QtDepositMasterForm::enableAccountButtons()
{
    // Find and the account commands act on stored accounts: with none, only Add and Exit remain.
    for (const char* name : {"cmdFind", "cmdClose", "cmdReOpen", "cmdAgentTransfer"})
        if (auto* b = form().get<QPushButton>(QString::fromLatin1(name)))
            b->setEnabled(!rows().isEmpty());
}

void QtDepositMasterForm::showLoan(const QString& number)
{
    // The open loan secured on the daily account: the first one found.
    bool found = false;
    if (!number.trimmed().isEmpty()) {
        QSqlQuery q = session().db().query(
            QStringLiteral("SELECT Lno, SecDate, LoanAmt FROM LoanMast WHERE FrmType = ? AND FrmAcNo = ? AND Cl_Dt IS "
                           "NULL ORDER BY Lno"),
            {kovira::depositKind(m_kind).mType, number.trimmed()});
        if (q.next()) {
            found = true;
            const QString lno = q.value(0).toString().trimmed();
            form().setText(QStringLiteral("txtLno"), lno);
            form().setText(QStringLiteral("dtpSecDate"), storedDateText(q.value(1)));
            form().setText(QStringLiteral("txtLoanAmt"), numberText(q.value(2).toDouble()));
            form().setText(QStringLiteral("txtCu_Baldue"),
                           numberText(accountBalance(session().db(), QStringLiteral("LOAN"), lno, session().workingDay())));
        }
    }
    for (const char* name : {"Frame1", "cmdShowLedger"})
        if (QWidget* w = form().widget(QString::fromLatin1(name)))
            w->setVisible(found);
}

void QtDepositMasterForm::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    for (const ControlSpec& c : form().controls())
        if (c.kind == FieldKind::Date && !c.column.isEmpty())
            form().setText(c.name, storedDateText(row.value(c.column)));
    showClosingDate(storedDate(row.value(kovira::depositKind(m_kind).closedColumn)));
    if (daily()) {
        guarded(session(), screenName(), QStringLiteral("Command"), [&] {
            form().setText(QStringLiteral("txtAName"),
                           GetAccountName(session(), row.value(QStringLiteral("Ano")).toString().trimmed(),
                                          QStringLiteral("PIPG")));
            showLoan(row.value(QStringLiteral("Num")).toString());
        });
    }
}

void QtDepositMasterForm::clearFields()
{
    // A new daily account starts with the period of the account shown before.
    const QString period = form().text(QStringLiteral("txtPeriod"));
    QtMasterForm::clearFields();
    form().setText(kOpened, session().WorkingDate.toString(kDate));
    if (daily()) {
        form().setText(QStringLiteral("txtPeriod"), period);
        form().setText(QStringLiteral("txtROI"), session().PolicyIni.GetValue(QStringLiteral("PIPG"), QStringLiteral("ROI")));
        form().setText(QStringLiteral("dtpLastIntDate"), session().WorkingDate.addDays(-1).toString(kDate));
        showLoan(QString());
    }
    showClosingDate(QDate());
    m_proposed.clear();
}

void QtDepositMasterForm::afterAdd()
{
    if (daily())
        return;  // the number is proposed when its field is entered
    guarded(session(), screenName(), QStringLiteral("Command"), [&] {
        m_proposed = NextMonthlyAccountNo(session().db());
        form().setText(kNumber, m_proposed);
        if (m_proposed.size() > 6)
            ShowMessage(session(), 2, MsgOk, QString(), MsgCrit);
    });
}

void QtDepositMasterForm::proposeNumber()
{
    // The daily account's number: after the agent's last account of the
    // year, each time the field is entered while adding, with AutoNo "Y".
    if (!daily() || !addMode()
        || session().PolicyIni.GetValue(QStringLiteral("PIPG"), QStringLiteral("AutoNo"), QStringLiteral("N"))
               != QLatin1String("Y"))
        return;
    guarded(session(), screenName(), QStringLiteral("Num Valid"), [&] {
        const QString next = NextDailyAccountNo(session(), form().text(kAgent));
        if (next.isEmpty())
            return;
        // A number the clerk typed stays.
        if (!propose(kNumber, next))
            return;
        m_proposed = next;
        if (next.size() > 6)
            ShowMessage(session(), 2, MsgOk, QString(), MsgCrit);
    });
    if (auto* e = form().get<QLineEdit>(kNumber))
        e->selectAll();
}

bool QtDepositMasterForm::interestRecorded() const
{
    if (addMode() || !rows().onRow())
        return false;
    const QString number = rows().current().value(QStringLiteral("Num")).toString();
    return ReadInterestCover(session().db(), kovira::depositKind(m_kind).mType, number).anyPeriod;
}

QDate QtDepositMasterForm::typedDate(const QString& field) const
{
    const auto d = parseTypedDate(form().text(field));
    return d ? *d : QDate();
}

void QtDepositMasterForm::fillRecord(QSqlRecord& row)
{
    QtMasterForm::fillRecord(row);
    // The balance and product an account brings in are 0 unless given.
    for (const char* column : {"Op_Depo", "Op_Prod"})
        if (row.value(QString::fromLatin1(column)).isNull())
            row.setValue(QString::fromLatin1(column), 0.0);
    // A stored account whose interest days are recorded keeps the last
    // interest date its record gives; the date typed is the one an account
    // without a period is opened with.
    if (daily() && interestRecorded())
        row.setValue(QStringLiteral("LastIntDate"), rows().current().value(QStringLiteral("LastIntDate")));
    // The interest of a new daily account is reckoned from its opening date.
    if (daily() && row.value(QStringLiteral("LastIntDate")).isNull()) {
        const QDate opened = typedDate(kOpened);
        if (opened.isValid())
            row.setValue(QStringLiteral("LastIntDate"), opened.addDays(-1));
    }
}

void QtDepositMasterForm::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const DepositKindDef& def = kovira::depositKind(m_kind);
    Database& db = session().db();
    if (!adding && DepositAccountClosed(db, m_kind, stored.value(QStringLiteral("Num")).toString())) {
        // A closed account is changed only by re-opening it.
        ShowMessage(session(), 8, MsgOk, QString(), MsgEx2);
        showRecord(stored);
        throw Refused(QStringLiteral("closed account"));
    }
    const QString number = row.value(QStringLiteral("Num")).toString().trimmed();
    if (number.size() != 6) {
        form().widget(kNumber)->setFocus();
        refuseWithNotice(session(), windowTitle(),
                         number.isEmpty() ? QStringLiteral("Type the account number.")
                                          : QStringLiteral("The account number %1 is not of six characters.").arg(number));
    }
    if (adding && number != m_proposed && DepositAccountNoInUse(db, m_kind, number)) {
        ShowMessage(session(), 7, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("number in use"));
    }
    // The agent who collects the account: a stored account keeps the one it
    // names, one given anew must be an agent.
    const QString agent = row.value(QStringLiteral("Ano")).toString().trimmed();
    const QString storedAgent = stored.value(QStringLiteral("Ano")).toString().trimmed();
    if (agent.isEmpty() || adding || !sameEngineName(agent, storedAgent))
        if (const QString why = AgentNoRefusal(db, agent); !why.isEmpty()) {
            form().widget(kAgent)->setFocus();
            refuseWithNotice(session(), windowTitle(), why);
        }
    const QDate opened = storedDate(row.value(QStringLiteral("Op_Dt")));
    if (!opened.isValid()) {
        form().widget(kOpened)->setFocus();
        refuseWithNotice(session(), windowTitle(), QStringLiteral("Type the opening date."));
    }
    if (!CheckDayOpen(session(), opened))
        throw Refused(QStringLiteral("day not open"));
    if (session().WorkingDate.isValid() && opened > session().WorkingDate) {
        ShowMessage(session(), 43, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("after the working date"));
    }
    if (daily() && opened >= session().FinYearStart) {
        // An opening deposit is brought in only by an account of an earlier year.
        const double before = adding ? 0.0 : stored.value(QStringLiteral("Op_Depo")).toDouble();
        if (qRound64(row.value(QStringLiteral("Op_Depo")).toDouble() * 100) != qRound64(before * 100))
            refuseWithNotice(session(), windowTitle(),
                             QStringLiteral("An opening deposit is kept only for an account opened before the "
                                            "financial year began (%1).")
                                 .arg(session().FinYearStart.toString(kDate)));
    }
    Q_UNUSED(def);
}

QSqlRecord QtDepositMasterForm::writeNew(const QSqlRecord& row)
{
    const QString typed = row.value(QStringLiteral("Num")).toString().trimmed();
    QSqlRecord r = row;
    r.setValue(QStringLiteral("Num"),
               TakeDepositAccountNo(session(), m_kind, typed, !m_proposed.isEmpty() && typed == m_proposed,
                                    row.value(QStringLiteral("Ano")).toString()));
    return rows().insertRow(r);
}

void QtDepositMasterForm::afterSaved(bool added)
{
    // With AutoAdd "Y" the next daily account is begun at once.
    if (added && daily()
        && session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("AutoAdd")) == QLatin1String("Y"))
        doCommand(QStringLiteral("Add"));
}

void QtDepositMasterForm::checkRemove(const QSqlRecord& stored)
{
    const QString number = stored.value(QStringLiteral("Num")).toString().trimmed();
    const QStringList uses = DepositAccountUses(session().db(), m_kind, number);
    if (uses.isEmpty())
        return;
    const QString text = QStringLiteral("The %1 %2 cannot be removed: it has\n%3")
                             .arg(kovira::depositKind(m_kind).what, number, uses.join(QLatin1Char('\n')));
    Notice(session(), windowTitle(), text);
    throw Refused(text);
}

bool QtDepositMasterForm::beforeButton(const QString& word)
{
    QDate date;
    if (word == QLatin1String("Remove"))
        date = storedDate(rows().current().value(QStringLiteral("Op_Dt")));
    else if (word == QLatin1String("Update"))
        date = typedDate(kOpened);
    else
        return true;
    return recordDayOpen(date, QStringLiteral("Command"));
}

bool QtDepositMasterForm::validateField(const QString& name)
{
    if (name == kNumber)
        return numberCheck();
    if (name == kAgent)
        return agentCheck();
    if (name == QLatin1String("txtMemNo"))
        return memberCheck();
    if (name == kOpened)
        return openingDateCheck();
    return true;
}

// Leaving the number: padded to six characters; the number of a stored
// account says so (message 7) and shows that account for changes instead of
// adding one; a new daily account without an agent takes the agent of the
// account numbered just below it.
bool QtDepositMasterForm::numberCheck()
{
    return storedNumberCheck({
        .field = kNumber,
        .keyColumn = QStringLiteral("Num"),
        .step = QStringLiteral("Num Valid"),
        .inUse = [this](const QString& number) { return DepositAccountNoInUse(session().db(), m_kind, number); },
        .icon = MsgCrit,
        .shown = [this] { m_proposed.clear(); },
        .proposed = m_proposed,
        .proposeAgain =
            [this] {
                const QString next = daily() ? NextDailyAccountNo(session(), form().text(kAgent))
                                             : NextMonthlyAccountNo(session().db());
                if (!next.isEmpty())
                    m_proposed = next;
                return m_proposed;
            },
        .fresh =
            [this](const QString& number) {
                if (!daily() || !addMode() || !form().text(kAgent).trimmed().isEmpty())
                    return;
                const QString below =
                    number.left(1) + QString::number(number.mid(1).toInt() - 1).rightJustified(5, QLatin1Char('0'));
                QSqlQuery q =
                    session().db().query(QStringLiteral("SELECT Ano FROM PipdaMas WHERE Num = ?"), {below});
                if (q.next())
                    form().setText(kAgent, q.value(0).toString().trimmed());
            },
    });
}

bool QtDepositMasterForm::agentCheck()
{
    auto* e = form().get<QLineEdit>(kAgent);
    if (!e || e->isReadOnly())
        return true;
    // An empty agent is refused once, by the save.
    const QString typed = e->text();
    if (typed.trimmed().isEmpty())
        return true;
    bool fine = false;
    guarded(session(), screenName(), QStringLiteral("Ano Valid"), [&] {
        const QString ano = PadAccountNo(session(), typed, 4);
        if (ano.size() != 4)
            return;
        if (ano != typed)
            e->setText(ano);
        Database& db = session().db();
        if (const QString why = AgentNoRefusal(db, ano); !why.isEmpty()) {
            Notice(session(), windowTitle(), why);
            e->selectAll();
            return;
        }
        QSqlQuery q = db.query(QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"), {ano});
        q.next();
        if (daily())
            form().setText(QStringLiteral("txtAName"), q.value(0).toString());
        fine = true;
    });
    return fine;
}

// Leaving the member number: padded; an unknown member is said (message 16)
// and kept; a member whose name is not the holder's fills the holder's
// details, the office address and phones before the residence ones.
bool QtDepositMasterForm::memberCheck()
{
    const auto check = [this](const QString& mno) {
        offerMemberDetails(session(), form(), mno, QStringLiteral("txtName"), [] { return true; });
        return true;
    };
    return paddedNumberCheck(QStringLiteral("txtMemNo"), 6, QStringLiteral("Mno Valid"), true, check);
}

bool QtDepositMasterForm::openingDateCheck()
{
    const bool fine = entryDateCheck(kOpened, QStringLiteral("Op_Dt Valid"));
    if (daily() && !form().isLocked(kOpened) && !interestRecorded()) {
        const QDate opened = typedDate(kOpened);
        if (opened.isValid())
            form().setText(QStringLiteral("dtpLastIntDate"), opened.addDays(-1).toString(kDate));
    }
    return fine;
}

void QtDepositMasterForm::rereadAccount()
{
    if (!rows().onRow())
        return;
    const DepositKindDef& def = kovira::depositKind(m_kind);
    QSqlQuery q = session().db().query(QStringLiteral("SELECT * FROM %1 WHERE Num = ?").arg(def.table),
                                       {rows().current().value(QStringLiteral("Num")).toString().trimmed()});
    if (q.next())
        rows().acceptUpdate(q.record());
    setAddMode(false);
    setButtonEnabled(QStringLiteral("cmdUpdate"), false);
    setButtonEnabled(QStringLiteral("cmdCancel"), false);
    setButtonEnabled(QStringLiteral("cmdAdd"), true);
    lockControls(true);
    showRecord(rows().current());
}

DepositClosingRequest QtDepositMasterForm::closingRequest() const
{
    DepositClosingRequest r;
    r.ClType = kovira::depositKind(m_kind).mType;
    r.AccountNo = form().text(kNumber).trimmed();
    r.AgentNo = daily() ? form().text(kAgent).trimmed() : QString();
    const MaturityDates m = DepositMaturityDates(typedDate(kOpened), form().text(QStringLiteral("txtPeriod")));
    r.matuDate = m.maturity;
    r.matuDate1 = daily() ? m.halfPeriod : QDate();
    return r;
}

// Close: only a stored open account, read again first, so that a closing
// made meanwhile shows and is refused; a daily account pledged to open loans
// asks first.
void QtDepositMasterForm::closeAccount()
{
    guarded(session(), screenName(), QStringLiteral("Close"), [&] {
        if (rows().isEmpty())
            return;
        if (addMode() || !rows().onRow()) {
            Notice(session(), windowTitle(), QStringLiteral("Close works on a stored account: show the account first."));
            return;
        }
        rereadAccount();
        const QString number = form().text(kNumber).trimmed();
        if (DepositAccountClosed(session().db(), m_kind, number)) {
            ShowMessage(session(), 8, MsgOk, QString(), MsgEx2);
            return;
        }
        // The closing goes on the answer given here, without asking again.
        PledgeConsent consent;
        if (daily() && CheckPledgedAccount(session(), number, QStringLiteral("PIPG"), &consent))
            return;
        const DepositClosingScreen& screen = depositClosingScreen();
        if (!screen) {
            Notice(session(), windowTitle(), QtSavingMasterForm::closingNotAvailableText(), MessageIcon::Information);
            return;
        }
        DepositClosingRequest request = closingRequest();
        request.pledgeConsent = consent;
        screen(session(), this, request);
        rereadAccount();
    });
}

void QtDepositMasterForm::reopenAccount()
{
    guarded(session(), screenName(), QStringLiteral("Re-Open"), [&] {
        if (rows().isEmpty() || addMode() || !rows().onRow())
            return;
        rereadAccount();
        const QString number = form().text(kNumber).trimmed();
        if (!DepositAccountClosed(session().db(), m_kind, number)) {
            Notice(session(), QStringLiteral("Error"), QStringLiteral("A/c not closed, you can not reopen it"),
                   MessageIcon::Critical);
            return;
        }
        const auto confirm = [this] {
            return Notice(session(), QStringLiteral("Confirmation"), QStringLiteral("Are you sure to Re-Open it ?"),
                          MessageIcon::Question, MessageButtons::YesNo)
                   == Answer::Yes;
        };
        if (!ReopenDepositAccount(session(), m_kind, number, confirm))
            return;
        rereadAccount();
        if (!daily())
            Notice(session(), QStringLiteral("Information"), QStringLiteral("A/c Re-Opend"), MessageIcon::Information);
    });
}

void QtDepositMasterForm::showLedger()
{
    guarded(session(), screenName(), QStringLiteral("Show Ledger"), [&] {
        const QString lno = form().text(QStringLiteral("txtLno")).trimmed();
        if (lno.isEmpty())
            return;
        AccountLedgerRequest r;
        r.Gtp = QStringLiteral("LOAN");
        r.Tab_Name = QStringLiteral("LoanIndex");
        r.Ser_fild = QStringLiteral("NAME");
        r.Ret_fild = QStringLiteral("LNO");
        r.accountLabel = LanguageCaption(session(), QStringLiteral("lblLno")).text;
        r.acNo = lno;
        openAccountLedger(session(), this, r);
    });
}

void QtDepositMasterForm::agentTransfer()
{
    guarded(session(), screenName(), QStringLiteral("Agent Transfer"), [&] {
        if (!rows().onRow() || addMode())
            return;
        frmAgentTransfer::showFor(session(), this, form().text(kNumber).trimmed(), form().text(QStringLiteral("txtName")));
    });
}

bool QtDepositMasterForm::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::FocusIn && !fieldsLocked()) {
        if (name == kNumber)
            proposeNumber();
        // The opening deposit can be typed only for an account opened before
        // the financial year began.
        if (daily() && name == QLatin1String("txtOP_Depo")) {
            const QDate opened = typedDate(kOpened);
            setFieldLocked(name, !(opened.isValid() && opened < session().FinYearStart));
        }
        // The last interest date of an account whose interest days are
        // recorded moves only with that record.
        if (daily() && name == QLatin1String("dtpLastIntDate"))
            guarded(session(), screenName(), QStringLiteral("LastIntDate"),
                    [&] { setFieldLocked(name, interestRecorded()); });
    }
    // Enter in the daily account's opening date moves on as Tab does.
    if (daily() && event->type() == QEvent::KeyPress && name == kOpened) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    const bool handled = QtMasterForm::eventFilter(watched, event);
    // The number proposed is selected whole once the field has the focus.
    if (event->type() == QEvent::FocusIn && name == kNumber && addMode())
        if (auto* e = form().get<QLineEdit>(kNumber))
            e->selectAll();
    return handled;
}

} // namespace kovira
