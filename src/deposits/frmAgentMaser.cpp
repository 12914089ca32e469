#include "deposits/frmAgentMaser.h"

#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/ProcessLog.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/DepositAccounts.h"
#include "deposits/QtDepositMasterForm.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"
#include "savings/SavingAccounts.h"

#include <QApplication>
#include <QLineEdit>
#include <QTime>
#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kAgent = QStringLiteral("txtAno");
const QString kName = QStringLiteral("txtAName");
const QString kOpened = QStringLiteral("dtpOp_Dt");

QtMasterForm::Setup agentSetup()
{
    QtMasterForm::Setup s;
    s.screenName = QStringLiteral("frmAgentMaser");
    s.caption = QStringLiteral("Agent Master");
    s.table = QStringLiteral("Pipagent");
    s.keyColumns = {QStringLiteral("Ano")};
    s.query = QStringLiteral("SELECT * FROM Pipagent ORDER BY Ano");
    s.keyField = kAgent;
    s.focusColours = true;
    s.lookups.insert(kAgent, {QStringLiteral("Pipagent"), QStringLiteral("Ano"), QStringLiteral("Ano")});
    s.lookups.insert(QStringLiteral("txtMemNo"),
                     {QStringLiteral("MMMember"), QStringLiteral("Mno"), QStringLiteral("Mno")});
    s.lookups.insert(QStringLiteral("txtSavNo"),
                     {QStringLiteral("SaveMast"), QStringLiteral("Name"), QStringLiteral("Sno")});
    s.lookups.insert(QStringLiteral("txtSecuAcNo"),
                     {QStringLiteral("OMSaveMast"), QStringLiteral("Name"), QStringLiteral("Sno")});
    // The TDS percentage is typed without making the record savable on its own.
    s.changeStatusFields = {kAgent,        QStringLiteral("txtMemNo"), kName,
                            QStringLiteral("txtAddress"), QStringLiteral("txtPhone1"), QStringLiteral("txtPhone2"),
                            kOpened,       QStringLiteral("txtSavNo"), QStringLiteral("txtSecuAcNo"),
                            QStringLiteral("txtExtDetail")};
    s.controls = {
        {.name = "txtAno", .kind = FieldKind::Text, .caption = "Agent No", .column = "Ano", .width = 4, .tag = "1",
         .label = "lblAno"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .sameRow = true},
        {.name = "txtMemNo", .kind = FieldKind::Text, .caption = "Member No", .column = "MemNo", .width = 6,
         .tag = "1", .label = "lblMemNo"},
        {.name = "txtAName", .kind = FieldKind::Text, .caption = "Agent Name", .column = "AName", .width = 50,
         .tag = "2", .label = "lblAName"},
        {.name = "txtAddress", .kind = FieldKind::Memo, .caption = "Address", .column = "Address", .width = 150,
         .tag = "2", .label = "lblAddress"},
        {.name = "txtPhone1", .kind = FieldKind::Text, .caption = "Phone", .column = "Phone1", .width = 25,
         .tag = "2", .label = "lblPhone"},
        {.name = "txtPhone2", .kind = FieldKind::Text, .column = "Phone2", .width = 25, .tag = "2", .sameRow = true},
        {.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Op_Dt",
         .label = "lblOp_Dt"},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10,
         .label = "lblCl_Dt", .sameRow = true},
        {.name = "txtSavNo", .kind = FieldKind::Text, .caption = "Saving No", .column = "SavNo", .width = 6,
         .tag = "1", .label = "lblSavNo"},
        {.name = "txtSecuAcNo", .kind = FieldKind::Text, .caption = "Secu.AcNo", .column = "SecuAcNo", .width = 6,
         .tag = "1", .label = "Label1"},
        {.name = "txtTDSPer", .kind = FieldKind::Rate, .caption = "TDS Per.", .column = "TDSPer", .width = 6,
         .tag = "1", .label = "lblTDSPer"},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .width = 50, .tag = "2",
         .label = "lblExtDetail"},
    };
    return s;
}

} // namespace

frmAgentMaser::frmAgentMaser(Session& session, QWidget* parent) : QtMasterForm(session, agentSetup(), parent)
{
    connect(form().get<QPushButton>(QStringLiteral("cmdFind")), &QPushButton::clicked, this,
            [this] { findWithLookup(QStringLiteral("Pipagent"), QStringLiteral("AName"), QStringLiteral("Ano")); });
    // The navigator's steps go to the session log, with the control that had the focus.
    for (const char* name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdAdd", "cmdUpdate", "cmdRemove"})
        connect(button(QString::fromLatin1(name)), &QPushButton::clicked, this, [this] {
            const QWidget* focused = QApplication::focusWidget();
            guarded(this->session(), screenName(), QStringLiteral("Command"), [&] {
                LogProcessStep(this->session(), screenName(), focused ? focused->objectName() : QString(),
                               QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
            });
        });
    showClosingDate(QDate());
    load();
}

void frmAgentMaser::showRecord(const QSqlRecord& row)
{
    // The further details are not kept: the field keeps what was typed.
    const QString detail = form().text(QStringLiteral("txtExtDetail"));
    QtMasterForm::showRecord(row);
    form().setText(kOpened, storedDateText(row.value(QStringLiteral("Op_Dt"))));
    showClosingDate(storedDate(row.value(QStringLiteral("Cl_Dt"))));
    form().setText(QStringLiteral("txtExtDetail"), detail);
}

void frmAgentMaser::clearFields()
{
    const QString detail = form().text(QStringLiteral("txtExtDetail"));
    QtMasterForm::clearFields();
    form().setText(kOpened, session().WorkingDate.toString(kDate));
    form().setText(QStringLiteral("txtExtDetail"), detail);
    showClosingDate(QDate());
}

void frmAgentMaser::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    Database& db = session().db();
    if (row.value(QStringLiteral("AName")).toString().trimmed().isEmpty()) {
        ShowMessage(session(), 38, MsgOk, QString(), MsgEx2);
        form().widget(kName)->setFocus();
        throw Refused(QStringLiteral("no name"));
    }
    if (!adding && storedDate(db.scalar(QStringLiteral("SELECT Cl_Dt FROM Pipagent WHERE Ano = ?"),
                                        {stored.value(QStringLiteral("Ano")).toString().trimmed()}))
                       .isValid()) {
        ShowMessage(session(), 8, MsgOk, QString(), MsgEx2);
        showRecord(stored);
        throw Refused(QStringLiteral("closed agent"));
    }
    const QString ano = row.value(QStringLiteral("Ano")).toString().trimmed();
    if (ano.size() != 4) {
        form().widget(kAgent)->setFocus();
        refuseWithNotice(session(), windowTitle(),
                         ano.isEmpty() ? QStringLiteral("Type the agent number.")
                                       : QStringLiteral("The agent number %1 is not of four characters.").arg(ano));
    }
    // A number left as proposed gives way to the next free one at the save.
    if (adding && ano != m_proposed && AccountNoInUse(db, accountNumbering(QStringLiteral("Pipagent")), ano)) {
        ShowMessage(session(), 10, MsgOk, QString(), MsgEx2);
        throw Refused(QStringLiteral("agent in use"));
    }
    const QDate opened = storedDate(row.value(QStringLiteral("Op_Dt")));
    if (opened.isValid()) {
        if (!CheckDayOpen(session(), opened))
            throw Refused(QStringLiteral("day not open"));
        if (session().WorkingDate.isValid() && opened > session().WorkingDate) {
            ShowMessage(session(), 43, MsgOk, QString(), MsgCrit);
            throw Refused(QStringLiteral("after the working date"));
        }
    }
}

// Add proposes the number after the greatest agent's ("0001" for the first).
void frmAgentMaser::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Add Command"), [&] {
        m_proposed = NextAccountNo(session().db(), accountNumbering(QStringLiteral("Pipagent")));
        propose(kAgent, m_proposed);
    });
}

QSqlRecord frmAgentMaser::writeNew(const QSqlRecord& row)
{
    // A number typed at two desks at once goes to the first that saves; the
    // number proposed is taken afresh, the next free one.
    Database& db = session().db();
    const AccountNumbering agents = accountNumbering(QStringLiteral("Pipagent"));
    LockNumbering(db, QStringLiteral("Pipagent"));
    QString ano = row.value(QStringLiteral("Ano")).toString().trimmed();
    if (!m_proposed.isEmpty() && ano == m_proposed)
        ano = NextAccountNo(db, agents);
    else if (AccountNoInUse(db, agents, ano))
        throw KoviraError(QStringLiteral("The agent %1 was added at another desk meanwhile; nothing was saved.").arg(ano));
    if (ano.size() != agents.width)
        throw KoviraError(QStringLiteral("No agent number of %1 characters is free after %2; type the number of the "
                                         "new agent. Nothing was saved.")
                              .arg(agents.width)
                              .arg(m_proposed));
    QSqlRecord r = row;
    r.setValue(QStringLiteral("Ano"), ano);
    return rows().insertRow(r);
}

void frmAgentMaser::checkRemove(const QSqlRecord& stored)
{
    const QString ano = stored.value(QStringLiteral("Ano")).toString().trimmed();
    const QStringList uses = AgentUses(session().db(), ano);
    if (uses.isEmpty())
        return;
    const QString text =
        QStringLiteral("The agent %1 cannot be removed: it is named by\n%2").arg(ano, uses.join(QLatin1Char('\n')));
    Notice(session(), windowTitle(), text);
    throw Refused(text);
}

bool frmAgentMaser::beforeButton(const QString& word)
{
    QDate date;
    if (word == QLatin1String("Remove"))
        date = storedDate(rows().current().value(QStringLiteral("Op_Dt")));
    else if (word == QLatin1String("Update"))
        date = parseTypedDate(form().text(kOpened)).value_or(QDate());
    else
        return true;
    if (!recordDayOpen(date, word + QStringLiteral(" Command")))
        return false;
    if (word == QLatin1String("Update") && form().text(kName).trimmed().isEmpty()) {
        form().widget(kName)->setFocus();
        ShowMessage(session(), 38, MsgOk, QString(), MsgEx2);
        return false;
    }
    return true;
}

bool frmAgentMaser::validateField(const QString& name)
{
    if (name == kAgent)
        return agentCheck();
    if (name == QLatin1String("txtMemNo"))
        return memberCheck();
    // A name left empty is Update's to refuse, once, as it is pressed: the
    // clerk may be going on to fill the other fields first.
    if (name == kName)
        return true;
    if (name == QLatin1String("txtSavNo")) {
        auto* e = form().get<QLineEdit>(name);
        if (e && !e->isReadOnly() && !e->text().trimmed().isEmpty()) {
            const QString sno = PadAccountNo(session(), e->text(), 6);
            if (sno.size() != 6)
                return false;
            e->setText(sno);
        }
        return true;
    }
    if (name == kOpened)
        return entryDateCheck(kOpened, QStringLiteral("Op_Dt Validate"));
    return true;
}

// Leaving the agent number: padded to four characters; the number of a
// stored agent says so (message 10) and shows that agent for changes.
bool frmAgentMaser::agentCheck()
{
    return storedNumberCheck({
        .field = kAgent,
        .keyColumn = QStringLiteral("Ano"),
        .step = QStringLiteral("Ano Validate"),
        .width = 4,
        .inUse =
            [this](const QString& ano) {
                return AccountNoInUse(session().db(), accountNumbering(QStringLiteral("Pipagent")), ano);
            },
        .message = 10,
        .icon = MsgEx2,
        .shown = [this] { m_proposed.clear(); },
        .proposed = m_proposed,
        .proposeAgain =
            [this] {
                m_proposed = NextAccountNo(session().db(), accountNumbering(QStringLiteral("Pipagent")));
                return m_proposed;
            },
    });
}

// Leaving the member number: padded; an unknown member is said (message 16)
// and kept; a member whose name is not the agent's asks whether to take the
// member's details (message 40); the member's first saving account fills the
// saving number.
bool frmAgentMaser::memberCheck()
{
    const auto check = [this](const QString& mno) {
        const auto take = [this] {
            return ShowMessage(session(), 40, MsgYesNo, QStringLiteral("Confirmation"), MsgQue) == 1;
        };
        if (!offerMemberDetails(session(), form(), mno, kName, take))
            return true;
        QSqlQuery s =
            session().db().query(QStringLiteral("SELECT Sno FROM SaveMast WHERE MemNo = ? ORDER BY Sno"), {mno});
        if (s.next())
            form().setText(QStringLiteral("txtSavNo"), s.value(0).toString().trimmed());
        return true;
    };
    return paddedNumberCheck(QStringLiteral("txtMemNo"), 6, QStringLiteral("MemNo Validate"), true, check);
}

QWidget* openfrmAgentMaser(Session& session, QWidget* parent)
{
    return new frmAgentMaser(session, parent);
}

} // namespace kovira
