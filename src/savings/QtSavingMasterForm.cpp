#include "savings/QtSavingMasterForm.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtLanguage.h"
#include "ledger/AccountNo.h"
#include "members/frmPhotoIDMaster.h"
#include "platform/db/StoredDate.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace kovira {

namespace {

const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kOpened = QStringLiteral("dtpOp_Dt");

// The fields the account masters share, as they declare them.
const QList<ControlSpec>& sharedAccountControls()
{
    static const QList<ControlSpec> controls = {
        {.name = "txtSno", .kind = FieldKind::Text, .caption = "Saving No", .column = "Sno", .width = 6, .tag = "1",
         .label = "lblSno"},
        {.name = "cmdFind", .kind = FieldKind::Button, .caption = "...", .sameRow = true},
        {.name = "txtMemNo", .kind = FieldKind::Text, .caption = "Member No", .column = "MemNo", .width = 6,
         .tag = "1", .label = "lblMemNo"},
        {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 50, .tag = "2",
         .label = "lblName"},
        {.name = "dtpBDate", .kind = FieldKind::Date, .caption = "Birth Date", .column = "BDate",
         .label = "lblBirthDate", .sameRow = true},
        {.name = "txtAddress", .kind = FieldKind::Memo, .caption = "Address", .column = "Address", .width = 150,
         .tag = "2", .label = "lblAddress"},
        {.name = "txtPhone1", .kind = FieldKind::Text, .caption = "Phone", .column = "Phone1", .width = 25,
         .tag = "1", .label = "lblPhone"},
        {.name = "txtPhone2", .kind = FieldKind::Text, .column = "Phone2", .width = 25, .tag = "1", .sameRow = true},
        {.name = "txtNominee", .kind = FieldKind::Text, .caption = "Nominee", .column = "Nominee", .width = 50,
         .tag = "2", .label = "lblNomi"},
        {.name = "dtpNBDate", .kind = FieldKind::Date, .column = "NBDate", .sameRow = true},
        {.name = "dtpOp_Dt", .kind = FieldKind::Date, .caption = "Opening Date", .column = "Op_Dt",
         .label = "lblOp_Dt"},
        {.name = "dtpCl_Dt", .kind = FieldKind::Display, .caption = "Closing Date", .width = 10,
         .label = "lblCl_Dt"},
        {.name = "txtMonthlyAmt", .kind = FieldKind::Amount, .caption = "Monthly Amount", .column = "MonthlyAmt",
         .width = 10, .tag = "1", .label = "lblMonthlyAmt", .noSign = true},
        {.name = "txtROI", .kind = FieldKind::Rate, .caption = "Rate of Interest", .column = "Roi", .width = 10,
         .tag = "1", .label = "lblROI"},
        {.name = "txtOp_Baldue", .kind = FieldKind::Amount, .caption = "Op. Balance", .column = "Op_Baldue",
         .width = 10, .tag = "1", .label = "lblOp_Baldue", .noSign = true},
        {.name = "txtExtDetail", .kind = FieldKind::Text, .caption = "ExtDetail", .column = "ExtDetail", .width = 50,
         .tag = "2", .label = "lblExtDetail"},
        {.name = "cmdClosed", .kind = FieldKind::Button, .caption = "Close"},
    };
    return controls;
}

const ControlSpec* findControl(const QList<ControlSpec>& controls, const QString& name)
{
    for (const ControlSpec& c : controls)
        if (c.name == name)
            return &c;
    return nullptr;
}

QtMasterForm::Setup savingSetup(const QtSavingMasterForm::Options& options)
{
    const SavingMasterDef& def = savingMaster(options.master);
    QtMasterForm::Setup s;
    s.screenName = options.screenName;
    s.caption = options.caption;
    s.table = def.table;
    s.keyColumns = {def.keyColumn};
    s.query = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(def.table, def.keyColumn);
    s.controls = options.controls;
    s.keyField = options.keyField;
    s.focusColours = options.master != SavingMaster::DeathBenefit;
    s.afterUpdate = options.afterUpdate;
    s.lookups.insert(QStringLiteral("txtMemNo"),
                     {QStringLiteral("MMMember"), QStringLiteral("Name"), QStringLiteral("Mno")});
    if (options.keyLookup)
        s.lookups.insert(options.keyField, {options.findSource, options.findColumn, def.keyColumn});
    return s;
}

} // namespace

QString QtSavingMasterForm::closingNotAvailableText()
{
    return QStringLiteral("Closing an account is not available yet: the deposit-closing screen is not part of this "
                          "version. The account stays open.");
}

QList<ControlSpec> QtSavingMasterForm::accountControls(const QStringList& names, const QList<ControlSpec>& own)
{
    QList<ControlSpec> controls;
    for (const QString& name : names) {
        const ControlSpec* c = findControl(own, name);
        if (!c)
            c = findControl(sharedAccountControls(), name);
        Q_ASSERT_X(c, "accountControls", qPrintable(name));
        if (c)
            controls.append(*c);
    }
    return controls;
}

QtSavingMasterForm::QtSavingMasterForm(Session& session, Options options, QWidget* parent)
    : QtMasterForm(session, savingSetup(options), parent), m_options(std::move(options))
{
    if (auto* find = form().get<QPushButton>(QStringLiteral("cmdFind")))
        connect(find, &QPushButton::clicked, this, [this] { findAccount(); });
    if (auto* close = form().get<QPushButton>(QStringLiteral("cmdClosed")))
        connect(close, &QPushButton::clicked, this, [this] { closeAccount(); });
    // The holder's photo and identity proof, under the account's kind.
    if (auto* photo = form().get<QPushButton>(QStringLiteral("cmdPhotoID")))
        connect(photo, &QPushButton::clicked, this, [this] {
            showPhotoIdentity(this->session(), this, form().text(m_options.keyField).trimmed(), m_options.closeKind);
        });
    // The certificate print and the number change are screens of their own:
    // the shell enables these buttons where it opens the screens behind them
    // (the compulsory saving master).
    for (const char* name : {"cmdPrint", "cmdChangeAcNo"}) {
        if (auto* b = form().get<QPushButton>(QString::fromLatin1(name))) {
            b->setEnabled(false);
            b->setToolTip(QStringLiteral("Not available yet"));
        }
    }
    if (!m_options.linkSection.isEmpty()
        && session.PolicyIni.GetValue(m_options.linkSection, QStringLiteral("LinkToVasulat"), QStringLiteral("N"))
               == QLatin1String("N")) {
        for (const char* name : {"txtMonthlyAmt", "lblMonthlyAmt"})
            if (QWidget* w = form().widget(QString::fromLatin1(name)))
                w->setVisible(false);
    }
    for (const auto& [name, items] : m_options.lists) {
        if (auto* c = form().get<QComboBox>(name)) {
            c->addItems(items);
            // A stored value outside the list is kept as it stands.
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            KeepEnglishFont(*c, QFont(QStringLiteral("Arial"), 10));
            c->setCurrentIndex(-1);
        }
    }
    for (const QString& name : m_options.hidden)
        if (QWidget* w = form().widget(name))
            w->setVisible(false);
    showClosingDate(QDate());
    load();
    // Find and Close act on stored accounts: with none, only Add and Exit remain.
    connect(this, &QtMasterForm::rowsChanged, this, [this] { enableAccountButtons(); });
    enableAccountButtons();
}

void QtSavingMasterForm::enableAccountButtons()
{
    for (const char* name : {"cmdFind", "cmdClosed", "cmdPhotoID"})
        if (auto* b = form().get<QPushButton>(QString::fromLatin1(name)))
            b->setEnabled(!rows().isEmpty());
}

void QtSavingMasterForm::showMember(const MemberForAccount& member)
{
    form().setText(QStringLiteral("txtName"), member.name);
    form().setText(QStringLiteral("txtAddress"), member.address);
    form().setText(QStringLiteral("txtPhone1"), member.phone1);
    form().setText(QStringLiteral("txtPhone2"), member.phone2);
    if (m_options.copiesNominee && form().widget(QStringLiteral("txtNominee")))
        form().setText(QStringLiteral("txtNominee"), member.nominee);
}

void QtSavingMasterForm::showRecord(const QSqlRecord& row)
{
    QtMasterForm::showRecord(row);
    // Dates as the tables hold them: a former system's "no date" marker shows empty.
    for (const ControlSpec& c : form().controls())
        if (c.kind == FieldKind::Date && !c.column.isEmpty())
            form().setText(c.name, storedDateText(row.value(c.column)));
    showClosingDate(storedDate(row.value(savingMaster(m_options.master).closedColumn)));
    if (!m_options.storesHolder) {
        // The holder's details live in the member register only.
        for (const char* name : {"txtName", "txtAddress", "txtPhone1", "txtPhone2"})
            form().setText(QString::fromLatin1(name), QString());
        guarded(session(), screenName(), QStringLiteral("Store"), [&] {
            if (const auto m = ReadMemberForAccount(session().db(), row.value(QStringLiteral("MemNo")).toString()))
                showMember(*m);
        });
    }
}

void QtSavingMasterForm::clearFields()
{
    const QString rate = form().text(QStringLiteral("txtROI"));
    QtMasterForm::clearFields();
    // A new account is proposed the scheme's rate, or the rate of the account
    // shown before.
    if (!m_options.rateSection.isEmpty())
        form().setText(QStringLiteral("txtROI"),
                       session().PolicyIni.GetValue(m_options.rateSection, QStringLiteral("ROI")));
    else if (form().widget(QStringLiteral("txtROI")))
        form().setText(QStringLiteral("txtROI"), rate);
    form().setText(kOpened, session().workingDay().toString(kDate));
    for (const auto& [name, items] : m_options.lists)
        if (!items.isEmpty())
            form().setText(name, items.first());
    showClosingDate(QDate());
    m_proposed.clear();
}

void QtSavingMasterForm::afterAdd()
{
    guarded(session(), screenName(), QStringLiteral("Add Command"), [&] {
        m_proposed = NextSavingMasterNo(session().db(), m_options.master);
        form().setText(m_options.keyField, m_proposed);
        if (m_proposed.size() > 6)
            ShowMessage(session(), 2, MsgOk, QString(), MsgCrit);
    });
}

QDate QtSavingMasterForm::typedDate(const QString& field) const
{
    const auto d = parseTypedDate(form().text(field));
    return d ? *d : QDate();
}

QString QtSavingMasterForm::openingDepositRule() const
{
    return QStringLiteral("An opening deposit is kept only for an account opened before the financial year began "
                          "(%1): type the date it was opened first.")
        .arg(session().FinYearStart.toString(kDate));
}

bool QtSavingMasterForm::openingBalanceOpen() const
{
    const QDate opened = typedDate(kOpened);
    return opened.isValid() && opened < session().FinYearStart;
}

void QtSavingMasterForm::checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding)
{
    const SavingMasterDef& def = savingMaster(m_options.master);
    if (!adding && SavingAccountClosed(session().db(), m_options.master, stored.value(def.keyColumn).toString())) {
        // A closed account is changed only by re-opening it.
        ShowMessage(session(), 8, MsgOk, QString(), MsgEx2);
        showRecord(stored);
        throw Refused(QStringLiteral("closed account"));
    }
    const QString number = row.value(def.keyColumn).toString().trimmed();
    if (adding && number != m_proposed && SavingMasterNoInUse(session().db(), m_options.master, number)) {
        // A typed number never replaces another account.
        ShowMessage(session(), 7, MsgOk, QString(), MsgEx2);
        throw Refused(QStringLiteral("number in use"));
    }
    CheckSavingAccountSave(session(), m_options.master, stored, row, adding);
    if (m_options.openingBalanceRule && !openingBalanceOpen()) {
        const double before = adding ? 0.0 : stored.value(QStringLiteral("Op_Baldue")).toDouble();
        if (qRound64(row.value(QStringLiteral("Op_Baldue")).toDouble() * 100) != qRound64(before * 100)) {
            Notice(session(), windowTitle(), openingDepositRule());
            form().widget(QStringLiteral("txtOP_Baldue"))->setFocus();
            throw Refused(QStringLiteral("opening balance"));
        }
    }
}

QSqlRecord QtSavingMasterForm::writeNew(const QSqlRecord& row)
{
    const SavingMasterDef& def = savingMaster(m_options.master);
    const QString typed = row.value(def.keyColumn).toString().trimmed();
    QSqlRecord r = row;
    r.setValue(def.keyColumn, TakeSavingMasterNo(session().db(), m_options.master, typed,
                                                 !m_proposed.isEmpty() && typed == m_proposed));
    return rows().insertRow(r);
}

void QtSavingMasterForm::checkRemove(const QSqlRecord& stored)
{
    const SavingMasterDef& def = savingMaster(m_options.master);
    const QString number = stored.value(def.keyColumn).toString().trimmed();
    const QStringList uses = SavingAccountUses(session().db(), m_options.master, number);
    if (uses.isEmpty())
        return;
    const QString text =
        QStringLiteral("The %1 %2 cannot be removed: it has\n%3").arg(def.what, number, uses.join(QLatin1Char('\n')));
    Notice(session(), windowTitle(), text);
    throw Refused(text);
}

bool QtSavingMasterForm::beforeButton(const QString& word)
{
    if (word != QLatin1String("Remove") || !m_options.removeDayCheck)
        return true;
    return recordDayOpen(storedDate(rows().current().value(QStringLiteral("Op_Dt"))), QStringLiteral("Remove"));
}

bool QtSavingMasterForm::validateField(const QString& name)
{
    if (name == m_options.keyField)
        return numberCheck();
    if (name == QLatin1String("txtMemNo"))
        return memberCheck();
    if (name == kOpened)
        return openingDateCheck();
    return true;
}

// Leaving the number: padded to six characters; the number of a stored
// account says so (message 7) and shows that account for changes instead of
// adding one, or keeps the focus when the account is not among the screen's.
bool QtSavingMasterForm::numberCheck()
{
    return storedNumberCheck({
        .field = m_options.keyField,
        .keyColumn = savingMaster(m_options.master).keyColumn,
        .step = QStringLiteral("Sno Validate"),
        .inUse =
            [this](const QString& number) { return SavingMasterNoInUse(session().db(), m_options.master, number); },
        .icon = MsgEx2,
        .shown = [this] { m_proposed.clear(); },
        .proposed = m_proposed,
        .proposeAgain =
            [this] {
                m_proposed = NextSavingMasterNo(session().db(), m_options.master);
                return m_proposed;
            },
    });
}

// Leaving the member number: padded; the member's name, address, phones (and
// nominee) replace what the holder fields held. The compulsory saving screen
// also refuses a number the register does not hold and keeps a member to one
// account. The save checks the member again in every case.
bool QtSavingMasterForm::memberCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtMemNo"));
    if (!e || e->isReadOnly())
        return true;
    const QString typed = e->text();
    if (typed.trimmed().isEmpty())
        return true;
    const bool compulsory = m_options.master == SavingMaster::Compulsory;
    bool fine = true;
    guarded(session(), screenName(), QStringLiteral("MemNo Validate"), [&] {
        const QString mno = PadAccountNo(session(), typed, 6);
        if (mno.size() != 6) {
            fine = false;
            return;
        }
        if (mno != typed)
            e->setText(mno);
        Database& db = session().db();
        const auto member = ReadMemberForAccount(db, mno);
        if (member) {
            showMember(*member);
        } else if (compulsory) {
            ShowMessage(session(), MemberRegisterEmpty(db) ? 17 : 16, MsgOk, QString(), MsgCrit);
            e->selectAll();
            fine = false;
            return;
        }
        if (!compulsory)
            return;
        const QString own = addMode() ? QString() : rows().current().value(QStringLiteral("CsNo")).toString();
        const QString other = CompulsoryAccountOfMember(db, mno, own);
        if (other.isEmpty())
            return;
        // The member's one account is shown for changes instead.
        if (findAndShow(QStringLiteral("CsNo"), other)) {
            setAddMode(false);
            m_proposed.clear();
            lockControls(false);
            ShowMessage(session(), 34, MsgOk, QString(), MsgCrit);
        } else {
            ShowMessage(session(), 35, MsgOk, QString(), MsgCrit);
            fine = false;
        }
    });
    return fine;
}

// Leaving the opening date: the day must be open, and not after the working date.
bool QtSavingMasterForm::openingDateCheck()
{
    return entryDateCheck(kOpened, QStringLiteral("Op_Dt Validate"));
}

void QtSavingMasterForm::findAccount()
{
    findWithLookup(m_options.findSource, m_options.findColumn, savingMaster(m_options.master).keyColumn);
}

// Close: only a stored account, read again from the table first, so that a
// closing made meanwhile (here or at another desk) shows and is refused.
void QtSavingMasterForm::closeAccount()
{
    guarded(session(), screenName(), QStringLiteral("Close"), [&] {
        if (rows().isEmpty())
            return;
        if (addMode() || !rows().onRow()) {
            Notice(session(), windowTitle(), QStringLiteral("Close works on a stored account: show the account first."));
            return;
        }
        const SavingMasterDef& def = savingMaster(m_options.master);
        const QString number = rows().current().value(def.keyColumn).toString().trimmed();
        QSqlQuery q = session().db().query(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(def.table, def.keyColumn), {number});
        if (q.next()) {
            rows().acceptUpdate(q.record());
            setButtonEnabled(QStringLiteral("cmdUpdate"), false);
            setButtonEnabled(QStringLiteral("cmdCancel"), false);
            setButtonEnabled(QStringLiteral("cmdAdd"), true);
            lockControls(true);
            showRecord(rows().current());
        }
        if (SavingAccountClosed(session().db(), m_options.master, number)) {
            ShowMessage(session(), 8, MsgOk, QString(), MsgRight);
            return;
        }
        const SavingClosingScreen& screen = savingClosingScreen();
        if (!screen || m_options.closeKind.isEmpty()) {
            Notice(session(), windowTitle(), closingNotAvailableText(), MessageIcon::Information);
            return;
        }
        screen(session(), this, {m_options.closeKind, number});
        // The account as the closing left it.
        QSqlQuery after = session().db().query(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(def.table, def.keyColumn), {number});
        if (after.next()) {
            rows().acceptUpdate(after.record());
            showRecord(rows().current());
        }
    });
}

bool QtSavingMasterForm::eventFilter(QObject* watched, QEvent* event)
{
    // The opening deposit can be typed only for an account opened before the
    // financial year began; the rule is applied at every entry into the field.
    if (m_options.openingBalanceRule && event->type() == QEvent::FocusIn
        && watched->objectName() == QLatin1String("txtOP_Baldue") && !fieldsLocked()) {
        setFieldLocked(QStringLiteral("txtOP_Baldue"), !openingBalanceOpen());
        m_openingLockTold = false;
    }
    // What is typed there meanwhile is not taken: the clerk is told why, once.
    if (m_options.openingBalanceRule && event->type() == QEvent::KeyPress
        && watched->objectName() == QLatin1String("txtOP_Baldue") && !fieldsLocked() && !m_openingLockTold
        && form().isLocked(QStringLiteral("txtOP_Baldue"))) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && typed.at(0).isPrint()) {
            m_openingLockTold = true;
            Notice(session(), windowTitle(), openingDepositRule());
            return true;
        }
    }
    return QtMasterForm::eventFilter(watched, event);
}

} // namespace kovira
