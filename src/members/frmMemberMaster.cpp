#include "members/frmMemberMaster.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "forms/Lookup.h"
#include "ledger/AccountNo.h"
#include "core/Notice.h"
#include "members/MemberRegister.h"
#include "members/frmPhotoIDMaster.h"
#include "platform/db/StoredDate.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");

QList<ControlSpec> memberControls(const MemberScreenConfig& c)
{
    const QString contact = c.tabbed ? QStringLiteral("tabContact") : QString();
    const QString nominee = c.tabbed ? QStringLiteral("tabNominee") : QString();
    const QString other = c.tabbed ? QStringLiteral("tabOther") : QString();
    // On one page the short fields stand side by side, so that the page,
    // with the account choices a new member shows, fits a desk's screen in
    // the Gujarati display font's taller rows too; each tab has room for one
    // to a row.
    const bool paired = !c.tabbed;
    QList<ControlSpec> l;
    if (c.tabbed) {
        l << ControlSpec{.name = "SSTab1", .kind = FieldKind::Tabs}
          << ControlSpec{.name = "tabContact", .kind = FieldKind::TabPage, .caption = "Contact", .in = "SSTab1"}
          << ControlSpec{.name = "tabNominee", .kind = FieldKind::TabPage, .caption = "Nominee", .in = "SSTab1"}
          << ControlSpec{.name = "tabOther", .kind = FieldKind::TabPage, .caption = "Other Details", .in = "SSTab1"};
    }
    l << QList<ControlSpec>{
        {.name = "txtMno", .kind = FieldKind::Text, .caption = "Member No", .column = "Mno", .width = 6, .tag = "1",
         .label = "lblMno", .in = contact},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .in = contact, .sameRow = true},
        {.name = "txtOid1", .kind = FieldKind::Text, .caption = "Office ID", .column = "OID1", .width = 3, .tag = "1",
         .label = "lblOid1", .in = contact},
        {.name = "txtEmpNo", .kind = FieldKind::Number, .caption = "Employee No", .column = "EmpNo", .width = 10,
         .tag = "1", .label = "lblEmpNo", .in = contact, .sameRow = paired},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 50, .tag = "2",
         .label = "lblName", .in = contact},
        {.name = "txtRAddress", .kind = FieldKind::Memo, .caption = "Resi. Address", .column = "RAddress",
         .width = 150, .tag = "2", .label = "lblRAddress", .in = contact},
        {.name = "txtRPhone1", .kind = FieldKind::Text, .caption = "Resi. Phone", .column = "RPhone1", .width = 25,
         .tag = "2", .label = "lblRPhone", .in = contact},
        {.name = "txtRPhone2", .kind = FieldKind::Text, .column = "RPhone2", .width = 25, .tag = "2", .in = contact,
         .sameRow = true},
        {.name = "txtOAddress", .kind = FieldKind::Memo, .caption = "Office Address", .column = "OAddress",
         .width = 150, .tag = "2", .label = "lblOAddress", .in = contact},
        {.name = "txtOPhone1", .kind = FieldKind::Text, .caption = "Office Phone", .column = "OPhone1", .width = 25,
         .tag = "2", .label = "lblOPhone", .in = contact},
        {.name = "txtOPhone2", .kind = FieldKind::Text, .column = "OPhone2", .width = 25, .tag = "2", .in = contact,
         .sameRow = true},
        {.name = "txtNominee", .kind = FieldKind::Text, .caption = "Nominee Name", .column = "Nominee", .width = 50,
         .tag = "2", .label = "lblNominee", .in = nominee},
        {.name = "txtNAge", .kind = FieldKind::Number, .caption = "Age", .column = "NAge", .width = 10, .tag = "1",
         .label = "lblNAge", .in = nominee, .sameRow = true},
        {.name = "txtNRelation", .kind = FieldKind::Combo, .caption = "Relation", .column = "NRelation",
         .label = "lblNRelation", .in = nominee, .sameRow = true},
    };
    if (c.moreNominees) {
        // The further nominees of the register, in the rows under the first.
        for (int i = 1; i <= 2; ++i) {
            const QString n = QString::number(i);
            l << ControlSpec{.name = "txtNominee" + n, .kind = FieldKind::Text, .caption = "Nominee Name",
                             .column = "Nominee" + n, .width = 50, .tag = "2", .label = "lblNominee" + n,
                             .in = nominee}
              << ControlSpec{.name = "txtNAge" + n, .kind = FieldKind::Number, .caption = "Age", .column = "NAge" + n,
                             .width = 10, .tag = "1", .label = "lblNAge" + n, .in = nominee, .sameRow = true}
              << ControlSpec{.name = "txtNRelation" + n, .kind = FieldKind::Combo, .caption = "Relation",
                             .column = "NRelation" + n, .label = "lblNRelation" + n, .in = nominee,
                             .sameRow = true};
        }
    }
    l << QList<ControlSpec>{
        {.name = "dtpBirthDate", .kind = FieldKind::Date, .caption = "Birth Date", .column = "BirthDate",
         .label = "lblBirthDate", .in = other},
        {.name = "txtAge", .kind = FieldKind::Number, .caption = "Age", .column = "Age", .width = 10, .tag = "3",
         .label = "lblAge", .in = other},
        {.name = "dtpPDate", .kind = FieldKind::Date, .caption = "Pention Date", .column = "PDate", .label = "Label4",
         .in = other, .sameRow = paired},
        {.name = "cboByCast", .kind = FieldKind::Combo, .caption = "By Cast", .column = "ByCast", .label = "lblByCast",
         .in = other},
        {.name = "txtBType", .kind = FieldKind::Combo, .caption = "Busi.Type", .column = "BType", .label = "lblBType",
         .in = other, .sameRow = paired},
        {.name = "txtMIncome", .kind = FieldKind::Amount, .caption = "Income", .column = "MIncome", .width = 10,
         .tag = "1", .label = "lblMIncome", .in = other, .noSign = true},
        {.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Op_Dt",
         .label = "lblOp_Dt", .in = other, .sameRow = paired},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Cl.Date", .width = 10, .label = "lblCl_Dt",
         .in = other, .sameRow = paired},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail", .width = 50,
         .tag = "2", .label = "lblExtDetail", .in = other},
        {.name = "chkCSAV", .kind = FieldKind::Check, .caption = "Comp.Saving", .in = other},
        {.name = "txtCSNO", .kind = FieldKind::Text, .width = 6, .in = other, .sameRow = true},
        {.name = "chkSAVE", .kind = FieldKind::Check, .caption = "Saving", .in = other, .sameRow = paired},
        {.name = "txtSAVE", .kind = FieldKind::Text, .width = 6, .in = other, .sameRow = true},
        {.name = "chkDSAV", .kind = FieldKind::Check, .caption = "Dividend Saving", .in = other, .sameRow = paired},
        {.name = "txtDSAV", .kind = FieldKind::Text, .width = 6, .in = other, .sameRow = true},
        {.name = "cmdClose", .kind = FieldKind::Button, .caption = "Close"},
        {.name = "cmdReOpen", .kind = FieldKind::Button, .caption = "Re-Open"},
        {.name = "cmdPhotoID", .kind = FieldKind::Button, .caption = "Photo ID"},
    };
    return l;
}

MemberClosingOpener& memberClosingOpener()
{
    static MemberClosingOpener opener;
    return opener;
}

QtMasterForm::Setup memberSetup(const MemberScreenConfig& c)
{
    auto s = QtMasterForm::Setup::overTable(c.screenName, QStringLiteral("Member Master"), QStringLiteral("MMMember"),
                                            QStringLiteral("Mno"), QStringLiteral("txtMno"));
    s.query = QStringLiteral("SELECT * FROM MMMember WHERE MemType = ? ORDER BY Mno");
    s.queryParams = {0};
    s.controls = memberControls(c);
    s.focusColours = true;
    s.lookups.insert(QStringLiteral("txtOid1"),
                     {QStringLiteral("MMFirmms"), QStringLiteral("Name"), QStringLiteral("OfficeID")});
    return s;
}

} // namespace

QtMemberMaster::QtMemberMaster(Session& session, const MemberScreenConfig& config, QWidget* parent)
    : QtMemberForm(session, memberSetup(config), FillKey::F1, parent), m_config(config)
{
    form().onClick(QStringLiteral("cmdFind"), [this] { findMember(); });
    form().onClick(QStringLiteral("cmdReOpen"), [this] { reopenMember(); });
    form().onClick(QStringLiteral("cmdClose"), [this] { closeMember(); });
    // The member's photo and identity proof.
    form().onClick(QStringLiteral("cmdPhotoID"), [this] {
        showPhotoIdentity(this->session(), this, form().text(QStringLiteral("txtMno")).trimmed(), QStringLiteral("MEMB"));
    });
    // The member closing is there once the shell has registered it.
    if (!memberClosingOpener()) {
        auto* b = form().get<QPushButton>(QStringLiteral("cmdClose"));
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("Not available yet"));
    }
    const struct {
        const char* check;
        const char* field;
        SavingKind kind;
    } accounts[] = {{"chkCSAV", "txtCSNO", SavingKind::Compulsory},
                    {"chkSAVE", "txtSAVE", SavingKind::Ordinary},
                    {"chkDSAV", "txtDSAV", SavingKind::Dividend}};
    for (const auto& a : accounts) {
        connect(form().get<QCheckBox>(QString::fromLatin1(a.check)), &QCheckBox::clicked, this,
                [this, a] { accountTicked(a.check, a.field, a.kind); });
        // Reached by the mouse, not by Tab.
        form().widget(QString::fromLatin1(a.field))->setFocusPolicy(Qt::ClickFocus);
    }
    // The dividend saving account is not offered on admission.
    form().widget(QStringLiteral("chkDSAV"))->setVisible(false);
    form().widget(QStringLiteral("txtDSAV"))->setVisible(false);
    showAccountChoices(false);
    showOptionalDate("dtpCl_Dt", "lblCl_Dt", false);

    // The opener sets MemType or MemNo right after building the screen.
    QTimer::singleShot(0, this, [this] { open(); });
}

void QtMemberMaster::open()
{
    if (m_opened)
        return;
    m_opened = true;
    if (!m_memNo.trimmed().isEmpty())
        setQuery(QStringLiteral("SELECT * FROM MMMember WHERE Mno = ? ORDER BY Mno"), {m_memNo.trimmed()});
    else
        setQuery(QStringLiteral("SELECT * FROM MMMember WHERE MemType = ? ORDER BY Mno"), {m_memType});
    load();
    fillPickLists(true);
}

void QtMemberMaster::showEvent(QShowEvent* event)
{
    open();
    QtMemberForm::showEvent(event);
}

int QtMemberMaster::newMemberType() const
{
    return m_memType == RegularMember || m_memType == NominalMember ? m_memType : RegularMember;
}

bool QtMemberMaster::societyShowsBirthDates() const
{
    return session().LenguageIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("SoftType"))
           == QLatin1String("EMPL");
}

void QtMemberMaster::showOptionalDate(const char* field, const char* label, bool shown)
{
    form().widget(QString::fromLatin1(field))->setVisible(shown);
    form().widget(QString::fromLatin1(label))->setVisible(shown);
}

void QtMemberMaster::showAccountChoices(bool shown)
{
    for (const char* name : {"chkCSAV", "txtCSNO", "chkSAVE", "txtSAVE"})
        form().widget(QString::fromLatin1(name))->setVisible(shown);
}

void QtMemberMaster::showRecord(const QSqlRecord& row)
{
    QtMemberForm::showRecord(row);
    // Dates as the register holds them: a former system's "no date" marker shows empty.
    form().setText(QStringLiteral("dtpBirthDate"), storedDateText(row.value(QStringLiteral("BirthDate"))));
    form().setText(QStringLiteral("dtpPDate"), storedDateText(row.value(QStringLiteral("PDate"))));
    form().setText(QStringLiteral("dtpOp_Dt"), storedDateText(row.value(QStringLiteral("Op_Dt"))));
    // An employees' society keeps the birth and pension dates; elsewhere they
    // show only for a member who has them.
    const bool empl = societyShowsBirthDates();
    showOptionalDate("dtpBirthDate", "lblBirthDate",
                     empl || storedDate(row.value(QStringLiteral("BirthDate"))).isValid());
    showOptionalDate("dtpPDate", "Label4", empl || storedDate(row.value(QStringLiteral("PDate"))).isValid());
    const QString closed = storedDateText(row.value(QStringLiteral("cl_Dt")));
    form().setText(QStringLiteral("dtpCl_Dt"), closed);
    showOptionalDate("dtpCl_Dt", "lblCl_Dt", !closed.isEmpty());
    showClosedInTitle(closed);
    showAccountChoices(false);
}

// A closed member says so above every tab, not only beside its closing date.
void QtMemberMaster::showClosedInTitle(const QString& closed)
{
    if (m_title.isNull())
        m_title = windowTitle();
    setWindowTitle(closed.isEmpty() ? m_title : QStringLiteral("%1  [ Closed on %2 ]").arg(m_title, closed));
}

void QtMemberMaster::clearFields()
{
    QtMemberForm::clearFields();
    form().setText(QStringLiteral("dtpOp_Dt"), session().workingDay().toString(kDate));
    for (const char* name : {"chkCSAV", "chkSAVE", "chkDSAV"})
        form().get<QCheckBox>(QString::fromLatin1(name))->setChecked(false);
    m_proposedAccounts.clear();
    const bool empl = societyShowsBirthDates();
    showOptionalDate("dtpBirthDate", "lblBirthDate", empl);
    showOptionalDate("dtpPDate", "Label4", empl);
    showOptionalDate("dtpCl_Dt", "lblCl_Dt", false);
    showClosedInTitle(QString());
    showAccountChoices(addMode());
}

void QtMemberMaster::fillRecord(QSqlRecord& row)
{
    const QVariant birth = row.value(QStringLiteral("BirthDate"));
    const QVariant pension = row.value(QStringLiteral("PDate"));
    QtMemberForm::fillRecord(row);
    // A date the screen does not show keeps what the member has (nothing for a new one).
    if (form().widget(QStringLiteral("dtpBirthDate"))->isHidden())
        row.setValue(QStringLiteral("BirthDate"), birth);
    if (form().widget(QStringLiteral("dtpPDate"))->isHidden())
        row.setValue(QStringLiteral("PDate"), pension);
}

NewMemberAccounts QtMemberMaster::accountsToOpen() const
{
    NewMemberAccounts a;
    if (!addMode())
        return a;
    auto take = [this](const char* check, const char* field, AccountToOpen& account) {
        const QString name = QString::fromLatin1(field);
        if (!form().get<QCheckBox>(QString::fromLatin1(check))->isChecked())
            return;
        account.number = form().text(name).trimmed();
        account.proposed = !account.number.isEmpty() && m_proposedAccounts.value(name) == account.number;
    };
    take("chkCSAV", "txtCSNO", a.compulsory);
    take("chkDSAV", "txtDSAV", a.dividend);
    take("chkSAVE", "txtSAVE", a.ordinary);
    return a;
}

void QtMemberMaster::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    CheckMemberSave(session(), row, adding, numberLeftAsProposed(), accountsToOpen());
    if (!adding && storedDate(stored.value(QStringLiteral("cl_Dt"))).isValid()) {
        // A closed member is changed only by re-opening it.
        ShowMessage(session(), 8, MsgOk, QString(), MsgEx2);
        showRecord(stored);
        throw Refused(QStringLiteral("closed member"));
    }
    checkAddressLengths();
}

QSqlRecord QtMemberMaster::writeNew(const QSqlRecord& row)
{
    NewMemberAccounts accounts = accountsToOpen();
    return AdmitMember(session(), row, newMemberType(), numberLeftAsProposed(), accounts);
}

void QtMemberMaster::afterSaved(bool added)
{
    if (!added)
        return;
    m_proposedAccounts.clear();
    // Members are entered one after another when the society wishes it.
    if (session().PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("AutoAdd")) == QLatin1String("Y"))
        doCommand(QStringLiteral("Add"));
}

void QtMemberMaster::checkRemove(const QSqlRecord& stored)
{
    const QString mno = stored.value(QStringLiteral("Mno")).toString();
    const QStringList uses = MemberUses(session().db(), mno);
    if (uses.isEmpty())
        return;
    const QString text =
        QStringLiteral("The member %1 cannot be removed: it has\n%2").arg(mno, uses.join(QLatin1Char('\n')));
    Notice(session(), windowTitle(), text);
    throw Refused(text);
}

void QtMemberMaster::removeRow(const QSqlRecord& stored)
{
    QtMemberForm::removeRow(stored);
    RemoveMemberPictures(session().db(), stored.value(QStringLiteral("Mno")).toString());
}

bool QtMemberMaster::beforeButton(const QString& word)
{
    if (word != QLatin1String("Remove"))
        return true;
    return recordDayOpen(storedDate(rows().current().value(QStringLiteral("Op_Dt"))), QStringLiteral("Remove"));
}

void QtMemberMaster::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Add"),
            [&] { proposeNumber(NextMemberNo(session().db(), newMemberType())); });
}

bool QtMemberMaster::numberInUse(const QString& number)
{
    return MemberExists(session().db(), number);
}

void QtMemberMaster::turnedToStoredRow()
{
    showAccountChoices(false);
}

void QtMemberMaster::accountTicked(const char* check, const char* field, SavingKind kind)
{
    const QString name = QString::fromLatin1(field);
    if (!form().get<QCheckBox>(QString::fromLatin1(check))->isChecked()) {
        form().setText(name, QString());
        m_proposedAccounts.remove(name);
        return;
    }
    guarded(session(), screenName(), QString::fromLatin1(check), [&] {
        const QString number = NextSavingAccountNo(session().db(), kind);
        form().setText(name, number);
        m_proposedAccounts.insert(name, number);
        if (number.size() > 6)
            ShowMessage(session(), 2, MsgOk, QString(), MsgCrit);
    });
}

// Leaving an account number: padded to six characters, and refused (message
// 7) when the kind's master has it already.
bool QtMemberMaster::accountNumberCheck(const QString& field, SavingKind kind)
{
    auto* e = form().get<QLineEdit>(field);
    if (!e || e->isReadOnly() || e->text().trimmed().isEmpty())
        return true;
    bool fine = false;
    guarded(session(), screenName(), field + QStringLiteral(" Validate"), [&] {
        const QString number = PadAccountNo(session(), e->text(), 6);
        if (number.size() != 6)
            return;
        if (number != e->text())
            e->setText(number);
        if (SavingAccountExists(session().db(), kind, number)) {
            ShowMessage(session(), 7, MsgOk, QString(), MsgCrit);
            return;
        }
        fine = true;
    });
    return fine;
}

bool QtMemberMaster::validateField(const QString& name)
{
    if (name == QLatin1String("txtCSNO"))
        return accountNumberCheck(name, SavingKind::Compulsory);
    if (name == QLatin1String("txtSAVE"))
        return accountNumberCheck(name, SavingKind::Ordinary);
    if (name == QLatin1String("txtDSAV"))
        return accountNumberCheck(name, SavingKind::Dividend);
    if (name == QLatin1String("dtpBirthDate")) {
        // The pension falls due sixty years after birth.
        const QDate born = dateOf(name);
        if (born.isValid() && !form().isLocked(name))
            form().setText(QStringLiteral("dtpPDate"), born.addYears(60).toString(kDate));
        return true;
    }
    return QtMemberForm::validateField(name);
}

void QtMemberMaster::jumpToTab(int tab, const QString& field)
{
    QPointer<QtMemberMaster> self(this);
    QTimer::singleShot(0, this, [self, tab, field] {
        if (!self)
            return;
        if (auto* tabs = self->form().get<QTabWidget>(QStringLiteral("SSTab1")))
            tabs->setCurrentIndex(tab);
        QString target = field;
        if (target == QLatin1String("dtpBirthDate") && self->form().widget(target)->isHidden())
            target = QStringLiteral("txtAge");
        if (QWidget* w = self->form().widget(target))
            w->setFocus(Qt::TabFocusReason);
    });
}

bool QtMemberMaster::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = QtMemberForm::eventFilter(watched, event);
    if (m_config.tabbed && event->type() == QEvent::FocusOut) {
        // Entry runs on from the last field of a tab to the first of the next.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const QString name = watched->objectName();
        // Not when the clerk went to another screen.
        QWidget* next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()
            && (!next || isAncestorOf(next))) {
            if (name == QLatin1String("txtOPhone2"))
                jumpToTab(1, QStringLiteral("txtNominee"));
            else if (name == QLatin1String("txtNRelation2"))
                jumpToTab(2, QStringLiteral("dtpBirthDate"));
        }
    }
    return handled;
}

void QtMemberMaster::findMember()
{
    guarded(session(), screenName(), QStringLiteral("Find"), [&] {
        if (rows().isEmpty() || addMode())
            return;
        const QString chosen =
            ShowLookup(session(), QStringLiteral("MMMember"), QStringLiteral("Name"), QString(), QStringLiteral("Mno"));
        if (chosen.isEmpty() || !findAndShow(QStringLiteral("Mno"), chosen))
            return;
        setButtonEnabled(QStringLiteral("cmdUpdate"), false);
        setButtonEnabled(QStringLiteral("cmdCancel"), false);
    });
}

// Undoes the closing settlement of the member shown; the screen closes
// afterwards, and the member is seen re-opened when it is opened again.
void QtMemberMaster::reopenMember()
{
    guarded(session(), screenName(), QStringLiteral("Re-Open"), [&] {
        const QSqlRecord stored = rows().current();
        const QString mno = rows().onRow() ? stored.value(QStringLiteral("Mno")).toString().trimmed()
                                           : form().text(QStringLiteral("txtMno")).trimmed();
        const QList<ClosingLeg> legs = mno.isEmpty() ? QList<ClosingLeg>() : MemberClosingLegs(session().db(), mno);
        if (legs.isEmpty()) {
            Notice(session(), windowTitle(),
                   QStringLiteral("The member %1 has no closing settlement to undo.").arg(mno),
                   MessageIcon::Information);
            return;
        }
        QDate closed = storedDate(stored.value(QStringLiteral("cl_Dt")));
        if (!closed.isValid())
            closed = legs.first().tranDate;
        if (!MayReopenMember(session(), closed))
            return;
        if (Notice(session(), QStringLiteral("Confirmation"), QStringLiteral("Are you sure to Re-Open it ? "),
                   MessageIcon::Question, MessageButtons::YesNo) != Answer::Yes)
            return;
        ReopenMember(session(), mno, screenName());
    });
    exitScreen();
}

// The member closing for the member shown: its number goes into the
// closing screen's member field, which loads it.
QWidget* QtMemberMaster::closeMember()
{
    if (!memberClosingOpener())
        return nullptr;
    const QString mno = rows().onRow() ? rows().current().value(QStringLiteral("Mno")).toString().trimmed()
                                       : form().text(QStringLiteral("txtMno")).trimmed();
    QWidget* screen = nullptr;
    guarded(session(), screenName(), QStringLiteral("cmdClose"),
            [&] { screen = memberClosingOpener()(session(), this, mno); });
    return screen;
}

void setMemberClosingScreen(MemberClosingOpener opener)
{
    memberClosingOpener() = std::move(opener);
}

frmMemberMaster2::frmMemberMaster2(Session& session, QWidget* parent)
    : QtMemberMaster(session, {QStringLiteral("frmMemberMaster2"), true, true}, parent)
{
}

frmMemberMaster1::frmMemberMaster1(Session& session, QWidget* parent)
    : QtMemberMaster(session, {QStringLiteral("frmMemberMaster1"), false, false}, parent)
{
}

QWidget* openfrmMemberMaster2(Session& session, QWidget* parent)
{
    return new frmMemberMaster2(session, parent);
}

QWidget* openfrmMemberMaster1(Session& session, QWidget* parent)
{
    return new frmMemberMaster1(session, parent);
}

} // namespace kovira
