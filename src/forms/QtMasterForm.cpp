#include "forms/QtMasterForm.h"
#include "forms/QtScreenWatch.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "forms/Lookup.h"
#include "forms/QtFormControls.h"
#include "core/Messages.h"
#include "core/MessageWatch.h"
#include "core/Notice.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenHost.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "platform/db/StoredDate.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace kovira {

namespace {

QPointer<QtMasterForm>& popupFormRef()
{
    static QPointer<QtMasterForm> form;
    return form;
}

std::function<void(QtMasterForm*, const QPoint&)>& lockMenuHandlerRef()
{
    static std::function<void(QtMasterForm*, const QPoint&)> handler;
    return handler;
}

struct NavButton {
    const char* name;
    const char* caption;
    const char* word;
};

// Top to bottom down the right edge; a gap after Last and after Remove.
const NavButton kNavButtons[] = {
    {"cmdFirst", "&First", "First"},     {"cmdPrevious", "&Previous", "Previous"}, {"cmdNext", "&Next", "Next"},
    {"cmdLast", "&Last", "Last"},        {"cmdAdd", "&Add", "Add"},                {"cmdUpdate", "&Update", "Update"},
    {"cmdCancel", "&Cancel", "Cancel"},  {"cmdRemove", "&Remove", "Remove"},       {"cmdExit", "&Exit", nullptr},
};

const QString kAudit = QStringLiteral("AuditStatus");
// On a field a button's refusal put the focus in: its text then.
const char* const kToldText = "kvToldText";

// The buttons and commands that write a row.
bool writes(const QString& nameOrWord)
{
    for (const char* w : {"cmdAdd", "cmdUpdate", "cmdRemove", "Add", "Update", "Remove"})
        if (nameOrWord == QLatin1String(w))
            return true;
    return false;
}

// The first control Tab reaches on the screen that takes what the clerk
// types or chooses (the cells of a grid are the grid's own): where a new
// record is begun.
QWidget* firstFieldTabReaches(QWidget* screen)
{
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (!screen->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isEnabled()
            || !w->isVisibleTo(screen))
            continue;
        bool inGrid = false;
        for (QWidget* p = w->parentWidget(); p != screen && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<QAbstractItemView*>(p);
        if (inGrid)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly())
            return w;
        if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && !p->isReadOnly())
            return w;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            return w;
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
    }
    return nullptr;
}

// An entry being typed (a new record, or a change that made Update stand) is
// not thrown away without asking.
bool holdsEntry(const QtMasterForm& form)
{
    const QPushButton* update = form.button(QStringLiteral("cmdUpdate"));
    return form.state() != QtMasterForm::State::Browse && update && update->isEnabled();
}

} // namespace

QtMasterForm::Setup QtMasterForm::Setup::overTable(const QString& screenName, const QString& caption,
                                                   const QString& table, const QString& key,
                                                   const QString& keyField)
{
    Setup s;
    s.screenName = screenName;
    s.caption = caption;
    s.table = table;
    s.keyColumns = {key};
    s.query = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key);
    s.keyField = keyField;
    return s;
}

QtMasterForm::QtMasterForm(Session& session, Setup setup, QWidget* parent)
    : QWidget(parent), m_session(session), m_setup(std::move(setup))
{
    setObjectName(m_setup.screenName);
    setWindowTitle(m_setup.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    m_rows = std::make_unique<MasterRecordset>(session.db(), m_setup.table, m_setup.keyColumns);
    auto* layout = new QVBoxLayout(this);
    m_form = std::make_unique<QtForm>(session, this, m_setup.controls, ButtonBar::Right);
    layout->addWidget(m_form->widget());

    int at = 0;
    for (const NavButton& nb : kNavButtons) {
        auto* b = new QPushButton(QString::fromLatin1(nb.caption), m_form->widget());
        const QString name = QString::fromLatin1(nb.name);
        b->setObjectName(name);
        b->setAutoDefault(false);
        m_form->buttonBar()->insertWidget(at++, b);
        if (name == QLatin1String("cmdLast") || name == QLatin1String("cmdRemove"))
            m_form->buttonBar()->insertSpacing(at++, 10);
        m_buttons.insert(name, b);
        connect(b, &QPushButton::clicked, this, [this, name] { pressButton(name); });
    }
    if (m_setup.keyField.isEmpty() || !m_form->widget(m_setup.keyField))
        throw KoviraError(QStringLiteral("%1 names no key field").arg(m_setup.screenName));
    // Esc closes the screen, wherever it is shown; its own shortcut, so that
    // the work area's plain one does not close an entry without asking.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setObjectName(QStringLiteral("escClose"));
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { exitScreen(); });
    // Every way out (Esc, Exit, the window's close) asks before an entry
    // typed and not saved is lost.
    AskBeforeClosing(m_session, this, [this] { return holdsEntry(*this); });
}

QtMasterForm::~QtMasterForm()
{
    // The fields are destroyed after this object: nothing of theirs may reach it then.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->removeEventFilter(this);
        w->disconnect(this);
    }
}

QtMasterForm* QtMasterForm::popupForm()
{
    return popupFormRef().data();
}

void QtMasterForm::setLockMenuHandler(std::function<void(QtMasterForm*, const QPoint&)> handler)
{
    lockMenuHandlerRef() = std::move(handler);
}

QPushButton* QtMasterForm::button(const QString& name) const
{
    if (QPushButton* b = m_buttons.value(name))
        return b;
    return m_form->get<QPushButton>(name);
}

void QtMasterForm::setButtonEnabled(const QString& name, bool enabled)
{
    if (QPushButton* b = m_buttons.value(name))
        b->setEnabled(enabled && !(readOnlyView() && writes(name)));
}

void QtMasterForm::setReadOnlyView(const QString& right)
{
    m_postedView = true;
    m_readOnlyRight = right;
    for (const char* n : {"cmdAdd", "cmdUpdate", "cmdRemove"})
        setButtonEnabled(QString::fromLatin1(n), false);
    lockControls(true);
}

bool QtMasterForm::mayWriteInView()
{
    return !readOnlyView() || mayOpenScreen(this, m_readOnlyRight);
}

QtMasterForm::State QtMasterForm::state() const
{
    if (m_addMode)
        return State::Add;
    return m_locked ? State::Browse : State::Edit;
}

void QtMasterForm::load()
{
    guarded(m_session, m_setup.screenName, QStringLiteral("Load"),
            [&] { m_rows->open(m_setup.query, m_setup.queryParams); });
    doCommand(QStringLiteral("Load"));
    ApplyLanguage(m_session, *this);
    lockControls(true);

    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        watch(w);
}

void QtMasterForm::setQuery(const QString& query, const QVariantList& params)
{
    m_setup.query = query;
    m_setup.queryParams = params;
}

void QtMasterForm::watch(QWidget* w)
{
    w->installEventFilter(this);
    const QString name = w->objectName();
    // Choosing an option, ticking a box or picking from a list of the row
    // makes it savable as typing does.
    if (const ControlSpec* spec = m_form->spec(name); spec && !spec->column.isEmpty() && m_setup.changeStatus) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            connect(b, &QAbstractButton::clicked, this, [this] { changeStatus(); });
        else if (auto* c = qobject_cast<QComboBox*>(w))
            connect(c, &QComboBox::activated, this, [this] { changeStatus(); });
    }
    if (!m_form->isEntryField(name))
        return;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        connect(e, &QLineEdit::textEdited, this, [this, name] { m_pendingField = name; });
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        connect(p, &QPlainTextEdit::textChanged, this, [this, name, p] {
            if (p->hasFocus())
                m_pendingField = name;
        });
}

void QtMasterForm::pressButton(const QString& name)
{
    QPushButton* b = m_buttons.value(name);
    if (!b || !b->isEnabled())
        return;
    if (name == QLatin1String("cmdExit")) {
        exitScreen();
        return;
    }
    // A button that does nothing says why: a check that stopped it without
    // a word gets the screen's general word.
    MessageWatch watch(m_session);
    const bool done = runButton(name);
    if (!done && !watch.spoke())
        sayNotDone(name == QLatin1String("cmdRemove") ? QStringLiteral("Remove") : QStringLiteral("Update"));
    // A refusal that put the focus in the field it is about has told the
    // clerk: leaving that field as it stands says it no second time.
    if (!done) {
        QWidget* at = window()->focusWidget();
        if (at && isAncestorOf(at) && m_form->isEntryField(at->objectName()))
            at->setProperty(kToldText, m_form->text(at->objectName()));
    }
}

bool QtMasterForm::runButton(const QString& name)
{
    // The field being left is checked first, as when the focus leaves it;
    // Cancel does not check.
    if (name == QLatin1String("cmdCancel")) {
        m_refusedField.clear();
    } else {
        if (!recheckRefused() || !validatePending())
            return false;
    }
    if (name == QLatin1String("cmdAdd")) {
        m_addMode = true;
        return doCommand(QStringLiteral("Add"));
    }
    if (name == QLatin1String("cmdUpdate")) {
        if (!m_rows->onRow() && !m_addMode)
            return true;
        return beforeButton(QStringLiteral("Update")) && doCommand(QStringLiteral("Update"));
    }
    if (name == QLatin1String("cmdRemove")) {
        if (!m_rows->onRow())
            return true;
        return beforeButton(QStringLiteral("Remove")) && doCommand(QStringLiteral("Remove"));
    }
    for (const NavButton& nb : kNavButtons)
        if (name == QLatin1String(nb.name) && nb.word)
            return doCommand(QString::fromLatin1(nb.word));
    return true;
}

bool QtMasterForm::doCommand(const QString& word)
{
    MessageWatch watch(m_session);
    const bool done = guarded(m_session, m_setup.screenName, QStringLiteral("Command"), [&] { runCommand(word); });
    if (!done && !watch.spoke())
        sayNotDone(word);
    return done;
}

void QtMasterForm::sayNotDone(const QString& word)
{
    // A command held back while the desk waits to learn whether a save
    // stands was told why already.
    if (waitingToLearnSave(m_session))
        return;
    const QString text = word == QLatin1String("Remove")
                             ? QStringLiteral("The record was not removed.")
                             : QStringLiteral("The record was not saved: a value on the screen is not accepted. "
                                              "Correct it, or press Cancel.");
    Notice(m_session, m_setup.caption, text);
}

QString QtMasterForm::fieldCaption(const QString& name) const
{
    if (const ControlSpec* spec = m_form->spec(name)) {
        if (auto* label = m_form->get<QLabel>(spec->label); label && !label->text().trimmed().isEmpty())
            return label->text().remove(QLatin1Char('&')).trimmed();
        if (!spec->caption.isEmpty())
            return QString(spec->caption).remove(QLatin1Char('&'));
    }
    return name;
}

bool QtMasterForm::checkField(const QString& name)
{
    if (waitingToLearnSave(m_session))
        return true;
    // An amount is read as it is left, by its box's rule (a minus where the
    // amount takes no sign, a third decimal, a comma), in the words the save
    // would say.
    if (const QString why = m_form->amountRefusal(name); !why.isEmpty() && !m_form->isLocked(name)) {
        Notice(m_session, m_setup.caption, why);
        return false;
    }
    MessageWatch watch(m_session);
    const bool fine = validateField(name);
    if (!fine && !watch.spoke()) {
        const QString typed = m_form->text(name).trimmed();
        Notice(m_session, m_setup.caption,
               typed.isEmpty() ? QStringLiteral("%1 is needed: type it, or press Cancel.").arg(fieldCaption(name))
                               : QStringLiteral("%1: \"%2\" is not accepted. Correct it, or press Cancel.")
                                     .arg(fieldCaption(name), typed));
    }
    return fine;
}

void QtMasterForm::whenTypingLands(std::function<void()> step)
{
    QTimer::singleShot(0, this, [self = QPointer<QtMasterForm>(this), step = std::move(step)] {
        QCoreApplication::processEvents();
        if (self && self->isVisible())
            step();
    });
}

bool QtMasterForm::propose(const QString& field, const QString& text)
{
    const QString now = m_form->text(field);
    const auto before = m_proposed.constFind(field);
    if (!now.trimmed().isEmpty() && (before == m_proposed.constEnd() || *before != now))
        return false;
    m_form->setText(field, text);
    m_proposed.insert(field, m_form->text(field));
    if (auto* e = m_form->get<QLineEdit>(field); e && e->hasFocus())
        e->selectAll();
    return true;
}

void QtMasterForm::runCommand(const QString& word)
{
    if (writes(word) && !mayWriteInView())
        throw Refused(QStringLiteral("no right to the screen"));
    // What was proposed belonged to the record being left.
    const QHash<QString, QString> proposed = std::exchange(m_proposed, {});
    auto updateCancel = [this](bool on) {
        setButtonEnabled(QStringLiteral("cmdUpdate"), on);
        setButtonEnabled(QStringLiteral("cmdCancel"), on);
    };

    if (word == QLatin1String("Load")) {
        if (!m_rows->isEmpty()) {
            m_rows->moveFirst();
            showCurrent();
        } else {
            clearFields();
        }
        updateCancel(false);
    } else if (word == QLatin1String("First")) {
        m_rows->moveFirst();
        showCurrent();
        updateCancel(false);
    } else if (word == QLatin1String("Previous")) {
        if (!m_rows->isEmpty() && !m_rows->bof()) {
            m_rows->movePrevious();
            if (!m_rows->bof())
                showCurrent();
        }
        updateCancel(false);
    } else if (word == QLatin1String("Next")) {
        if (!m_rows->isEmpty() && !m_rows->eof()) {
            m_rows->moveNext();
            if (!m_rows->eof())
                showCurrent();
        }
        updateCancel(false);
    } else if (word == QLatin1String("Last")) {
        m_rows->moveLast();
        showCurrent();
        updateCancel(false);
    } else if (word == QLatin1String("Add")) {
        commandAdd(proposed);
        return;  // no button rule after Add
    } else if (word == QLatin1String("Update")) {
        commandUpdate();
        if (m_addMode)
            return;  // the save began the next addition: no button rule during Add
    } else if (word == QLatin1String("Cancel")) {
        updateCancel(false);
        setButtonEnabled(QStringLiteral("cmdAdd"), true);
        m_addMode = false;
        m_pendingField.clear();
        m_refusedField.clear();
        showCurrent();
        lockControls(true);
    } else if (word == QLatin1String("Remove")) {
        commandRemove();
    }
    buttonRule();
}

void QtMasterForm::commandAdd(const QHash<QString, QString>& proposedBefore)
{
    // The new row's set-up reads the database (the heads and numbers it
    // proposes): when that fails, the screen is put back as it was, its
    // record, buttons and lock, and the command reports the failure.
    const QtForm::Shown shownBefore = m_form->shown();
    QHash<QString, bool> buttonsBefore;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        buttonsBefore.insert(it.key(), it.value()->isEnabled());
    const bool lockedBefore = m_locked;
    const QString pendingBefore = m_pendingField;
    const QString refusedBefore = m_refusedField;
    const bool validating = m_validating;
    try {
        setButtonEnabled(QStringLiteral("cmdUpdate"), true);
        setButtonEnabled(QStringLiteral("cmdCancel"), true);
        for (const char* n : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdAdd", "cmdRemove"})
            setButtonEnabled(QString::fromLatin1(n), false);
        m_addMode = true;
        lockControls(false);
        clearFields();
        m_pendingField.clear();
        m_refusedField.clear();
        // The fields are empty: the focus passing through them checks none.
        m_validating = true;
        // The entry begins at the first field Tab reaches, the top left one
        // (the key's field, unless the screen shows another above it).
        if (QWidget* first = firstFieldTabReaches(this))
            first->setFocus();
        else if (QWidget* key = m_form->widget(m_setup.keyField))
            key->setFocus();
        afterAdd();
        m_validating = validating;
    } catch (...) {
        // Add is pressed on a record being shown, never while adding.
        m_validating = true;
        m_addMode = false;
        lockControls(lockedBefore);
        m_form->showAgain(shownBefore);
        for (auto it = buttonsBefore.cbegin(); it != buttonsBefore.cend(); ++it)
            if (QPushButton* b = m_buttons.value(it.key()))
                b->setEnabled(it.value());
        m_pendingField = pendingBefore;
        m_refusedField = refusedBefore;
        m_proposed = proposedBefore;
        m_validating = validating;
        throw;
    }
}

void QtMasterForm::commandUpdate()
{
    if (!m_addMode && !m_rows->onRow())
        return;
    const bool adding = m_addMode;
    const QSqlRecord stored = adding ? m_rows->blankRow() : m_rows->current();

    if (!adding) {
        refuseIfAudited(stored);
        if (!mayChangePostedRow())
            throw Refused(QStringLiteral("no right to unlock"));
    }

    QSqlRecord row = stored;
    fillRecord(row);
    if (!adding && !m_setup.keyChangeAllowed) {
        for (const QString& k : m_rows->keyColumns()) {
            if (!MasterRecordset::sameValue(stored.value(k), row.value(k))) {
                refuseWithNotice(m_session, m_setup.caption,
                                 QStringLiteral("The key of a stored record cannot be changed."));
            }
        }
    }
    checkRow(stored, row, adding);
    confirmRow(stored, row, adding);

    QSqlRecord saved;
    bool written = false;
    try {
        Transaction t(m_session.db());
        if (adding) {
            saved = writeNew(row);
        } else {
            writeChanged(stored, row);
            saved = row;
        }
        afterWrite(stored, saved, adding);
        written = true;
        t.commit();
    } catch (...) {
        saveFailed();
        // A save whose answer was lost may prove saved once the server is
        // asked: the screen then moves on as after the save.
        if (written) {
            const QPointer<QtMasterForm> self(this);
            whenLostSaveFound(m_session, [self, saved, adding](qint64) {
                if (self)
                    self->acceptSaved(saved, adding);
            });
        }
        throw;
    }
    acceptSaved(saved, adding);
}

void QtMasterForm::acceptSaved(const QSqlRecord& saved, bool adding)
{
    if (adding)
        m_rows->acceptInsert(saved);
    else
        m_rows->acceptUpdate(saved);
    if (m_setup.afterUpdate == AfterUpdate::ShowLastRow)
        m_rows->moveLast();
    m_addMode = false;
    m_pendingField.clear();
    m_refusedField.clear();
    showCurrent();
    setButtonEnabled(QStringLiteral("cmdUpdate"), false);
    setButtonEnabled(QStringLiteral("cmdCancel"), false);
    setButtonEnabled(QStringLiteral("cmdAdd"), true);
    lockControls(true);
    if (adding)
        emit rowsChanged();
    afterSaved(adding);
}

void QtMasterForm::refuseIfAudited(const QSqlRecord& stored)
{
    // A row under audit stays as it is: NULL or "A" lets a change or a
    // removal through, any other mark (the empty text too) refuses it.
    if (!m_setup.auditGuard || !m_rows->hasColumn(kAudit))
        return;
    const QVariant mark = stored.value(kAudit);
    if (!mark.isNull() && mark.toString().trimmed() != QLatin1String("A")) {
        ShowMessage(m_session, 22, MsgOk, QString(), MsgCrit);
        throw Refused(QStringLiteral("audited"));
    }
}

void QtMasterForm::commandRemove()
{
    if (!m_rows->onRow())
        return;
    const QSqlRecord stored = m_rows->current();
    refuseIfAudited(stored);
    if (!mayChangePostedRow())
        throw Refused(QStringLiteral("no right to unlock"));
    checkRemove(stored);

    bool yes;
    if (m_setup.removeQuestion.isEmpty()) {
        yes = ShowMessage(m_session, 13, MsgYesNo, m_setup.removeTitle, MsgQue) == 1;
    } else {
        yes =
            Notice(m_session, m_setup.removeTitle, m_setup.removeQuestion, MessageIcon::Question, MessageButtons::YesNo)
            == Answer::Yes;
    }
    if (!yes)
        return;

    {
        Transaction t(m_session.db());
        checkRemove(stored);
        removeRow(stored);
        t.commit();
    }
    m_rows->acceptDelete();
    if (m_rows->isEmpty()) {
        clearFields();
    } else if (m_rows->eof()) {
        m_rows->movePrevious();
        if (m_rows->bof())
            clearFields();
        else
            showCurrent();
    } else {
        showCurrent();
    }
    emit rowsChanged();
    afterRemoved();
}

void QtMasterForm::buttonRule()
{
    if (m_rows->isEmpty()) {
        for (const char* n : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdUpdate", "cmdCancel", "cmdRemove"})
            setButtonEnabled(QString::fromLatin1(n), false);
        setButtonEnabled(QStringLiteral("cmdAdd"), true);
        return;
    }
    // A move that ran before the first row (or past the last) greys that end
    // and returns to the row still on screen.
    if (m_rows->bof()) {
        setButtonEnabled(QStringLiteral("cmdFirst"), false);
        setButtonEnabled(QStringLiteral("cmdPrevious"), false);
        m_rows->moveFirst();
    } else {
        setButtonEnabled(QStringLiteral("cmdFirst"), true);
        setButtonEnabled(QStringLiteral("cmdPrevious"), true);
    }
    if (m_rows->eof()) {
        setButtonEnabled(QStringLiteral("cmdLast"), false);
        setButtonEnabled(QStringLiteral("cmdNext"), false);
        m_rows->moveLast();
    } else {
        setButtonEnabled(QStringLiteral("cmdLast"), true);
        setButtonEnabled(QStringLiteral("cmdNext"), true);
    }
    setButtonEnabled(QStringLiteral("cmdRemove"), true);
}

void QtMasterForm::changeStatus()
{
    if (m_locked)
        return;
    setButtonEnabled(QStringLiteral("cmdUpdate"), true);
    setButtonEnabled(QStringLiteral("cmdCancel"), true);
}

void QtMasterForm::lockControls(bool locked)
{
    m_locked = locked;
    const bool applying = m_applyingLock;
    m_applyingLock = true;
    m_form->setLocked(locked);
    // A stored record's key stays as it is unless the screen carries a key
    // change into its references.
    if (!locked && !m_addMode && !m_setup.keyChangeAllowed)
        if (auto* key = m_form->get<QLineEdit>(m_setup.keyField))
            key->setReadOnly(true);
    m_applyingLock = applying;
}

void QtMasterForm::setFieldLocked(const QString& name, bool locked)
{
    auto* e = m_form->get<QLineEdit>(name);
    if (!e)
        return;
    const bool applying = m_applyingLock;
    m_applyingLock = true;
    e->setReadOnly(locked);
    m_applyingLock = applying;
}

bool QtMasterForm::mayChangePostedRow()
{
    if (!mayWriteInView())
        return false;
    return !m_postedView || m_addMode || MayChangeStoredVoucher(m_session, windowTitle());
}

void QtMasterForm::lockRecord()
{
    lockControls(true);
    afterLockMenu(true);
}

void QtMasterForm::unlockRecord()
{
    if (!mayChangePostedRow())
        return;
    lockControls(false);
    afterLockMenu(false);
}

void QtMasterForm::showCurrent()
{
    m_proposed.clear();
    if (m_rows->onRow())
        showRecord(m_rows->current());
    else
        clearFields();
    emit currentRowChanged(m_rows->position());
}

void QtMasterForm::showRow(int index)
{
    m_rows->moveTo(index);
    if (m_rows->onRow())
        showCurrent();
}

bool QtMasterForm::findAndShow(const QString& column, const QVariant& value)
{
    const int at = m_rows->indexOf(column, value);
    if (at < 0)
        return false;
    m_rows->moveTo(at);
    showCurrent();
    return true;
}

void QtMasterForm::exitScreen()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

bool QtMasterForm::recheckRefused()
{
    if (m_refusedField.isEmpty())
        return true;
    // The field's own value, or another field it depends on, may have been
    // corrected since: its check decides again, and says why when it still
    // refuses.
    const QString name = m_refusedField;
    if (checkField(name)) {
        m_refusedField.clear();
        return true;
    }
    if (QWidget* w = m_form->widget(name))
        w->setFocus();
    return false;
}

bool QtMasterForm::validatePending()
{
    if (m_pendingField.isEmpty())
        return true;
    const QString name = m_pendingField;
    m_pendingField.clear();
    if (checkField(name))
        return true;
    if (QWidget* w = m_form->widget(name))
        w->setFocus();
    return false;
}

void QtMasterForm::showLockMenu(const QPoint& globalPos)
{
    popupFormRef() = this;
    if (lockMenuHandlerRef()) {
        lockMenuHandlerRef()(this, globalPos);
        return;
    }
    showLockUnlockMenu(this, m_locked, [this] { lockRecord(); }, [this] { unlockRecord(); }, globalPos);
}

void showLockUnlockMenu(QWidget* owner, bool locked, const std::function<void()>& lockRecord,
                        const std::function<void()>& unlockRecord, const QPoint& globalPos)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("mnuLockUnlock"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* lock = menu->addAction(QStringLiteral("Lock Record"));
    lock->setObjectName(QStringLiteral("optLockUnlock_1"));
    lock->setCheckable(true);
    lock->setChecked(locked);
    QAction* unlock = menu->addAction(QStringLiteral("Unlock Record"));
    unlock->setObjectName(QStringLiteral("optLockUnlock_2"));
    unlock->setCheckable(true);
    unlock->setChecked(!locked);
    QObject::connect(lock, &QAction::triggered, owner, lockRecord);
    QObject::connect(unlock, &QAction::triggered, owner, unlockRecord);
    menu->popup(globalPos);
}

void QtMasterForm::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && m_setup.lockMenu) {
        guarded(m_session, m_setup.screenName, QStringLiteral("Mouse Down"),
                [&] { showLockMenu(event->globalPosition().toPoint()); });
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool QtMasterForm::actsOnRelease(const QKeyEvent* k) const
{
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown
           || (m_setup.lookupOnF1 && k->key() == Qt::Key_F1)
           || (mods == (Qt::ControlModifier | Qt::AltModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z);
}

bool QtMasterForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    const QString name = w->objectName();
    const bool entry = m_form->isEntryField(name);

    switch (event->type()) {
    case QEvent::ReadOnlyChange:
        // The fields locked or unlocked from outside (the main window's Lock
        // Record and Unlock Record act on every field at once): take it as
        // this screen's own lock, and put the key and display boxes right
        // once the outside walk is over.
        if (!m_applyingLock && entry && name != m_setup.keyField) {
            if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly() != m_locked) {
                m_locked = e->isReadOnly();
                QTimer::singleShot(0, this, [this] {
                    if (!m_locked && !mayChangePostedRow())
                        m_locked = true;
                    lockControls(m_locked);
                    afterLockMenu(m_locked);
                });
            }
        }
        return false;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (k->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
            exitScreen();
            return true;
        }
        // A key that types nothing into a box (Alt+Down, an arrow, a
        // modifier alone) changes nothing of the record.
        if (entry && m_setup.changeStatus
            && (m_setup.changeStatusFields.isEmpty() || m_setup.changeStatusFields.contains(name))
            && (!qobject_cast<QLineEdit*>(w) || KeyMayChangeText(k)))
            changeStatus();
        // The lookup and Gujarati keys act when released; they type nothing.
        if (m_setup.keyHandler && actsOnRelease(k)) {
            if (!k->isAutoRepeat()) {
                m_keyDownOn = w;
                m_keyDown = k->key();
            }
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!m_setup.keyHandler || k->isAutoRepeat())
            return false;
        // Any other key's release, or one whose press went elsewhere (to a
        // box that has just closed), starts nothing.
        const bool pressedHere = m_keyDownOn == w && m_keyDown == k->key();
        if (!actsOnRelease(k) || !pressedHere)
            return false;
        m_keyDownOn = nullptr;
        m_keyDown = 0;
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        auto* edit = qobject_cast<QLineEdit*>(w);
        QString result;
        bool ok = guarded(m_session, m_setup.screenName, QStringLiteral("Form Up"), [&] {
            if ((k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown
                || (m_setup.lookupOnF1 && k->key() == Qt::Key_F1)) {
                if (edit && entry)
                    result = lookup(name, edit->text());
            } else if (mods == (Qt::ControlModifier | Qt::AltModifier) && edit && entry) {
                result = AddGujaratiKey(m_session, edit->text(), k->key());
            }
        });
        if (ok && !result.isEmpty() && edit && result != edit->text()) {
            edit->setText(result);
            edit->setCursorPosition(int(result.size()));
            edit->deselect();
            m_pendingField = name;
        } else if (ok && !result.isEmpty() && edit) {
            edit->setCursorPosition(int(result.size()));
            edit->deselect();
        }
        return false;
    }
    case QEvent::FocusIn:
        if (entry) {
            // A field typed into and left without its check (towards Exit
            // or Cancel that did not close or drop the entry) is checked
            // as another field is entered: what follows counts on it.
            if (!m_pendingField.isEmpty() && m_pendingField != name && !m_validating && isVisible()) {
                const QString pending = m_pendingField;
                if (QWidget* left = m_form->widget(pending))
                    leaveField(left, pending, w);
            }
            // What the field holds (a proposed number too) is selected, so
            // that typing replaces it, also when a click gave the focus.
            SelectOnEntry(qobject_cast<QLineEdit*>(w));
            if (m_setup.focusColours)
                SetFocusColours(m_session, 0, w);
        }
        return false;
    case QEvent::FocusOut:
        if (entry) {
            if (m_setup.focusColours)
                SetFocusColours(m_session, 1, w);
            // Cancel and Exit act without checking the field being left. A
            // box or another window that takes the focus (a refusal that put
            // the focus here) leaves the field as it is: it is checked when
            // the clerk leaves it or presses a button, once.
            QWidget* next = QApplication::focusWidget();
            const QVariant toldText = w->property(kToldText);
            const bool told = toldText.isValid() && m_form->text(name) == toldText.toString();
            w->setProperty(kToldText, QVariant());
            const bool skip = m_validating || told || next == m_buttons.value(QStringLiteral("cmdCancel"))
                              || next == m_buttons.value(QStringLiteral("cmdExit")) || !isVisible()
                              || static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
            if (!skip)
                leaveField(w, name, next);
        }
        return false;
    default:
        return false;
    }
}

void QtMasterForm::leaveField(QWidget* w, const QString& name, QWidget* next)
{
    if (m_pendingField == name)
        m_pendingField.clear();
    // A refusal is said once: the field left again as it stood, for another
    // screen (or while another is being brought up), lets the clerk go
    // there; its check decides again before a button of this screen acts.
    if (m_refusedField == name && m_form->text(name) == m_refusedText
        && (!next || ScreenOf(next) != ScreenOf(w)))
        return;
    m_validating = true;
    MessageWatch watch(m_session);
    const bool fine = checkField(name);
    m_validating = false;
    bool kept = false;
    if (fine) {
        if (m_refusedField == name)
            m_refusedField.clear();
    } else {
        // The focus goes back when it stays on this screen; the field's
        // check decides again before a button acts, until it passes.
        m_refusedField = name;
        m_refusedText = m_form->text(name);
        kept = KeepRefusedField(w, next);
    }
    // A button whose click took the focus: after a refusal that kept the
    // focus here that one click does not act; otherwise, when the check
    // spoke, it acts now, rather than wait for a second click (the message
    // took its release).
    if (watch.spoke() && next && next->window() == window())
        FinishClickAfterCheck(next, !kept);
}

void QtMasterForm::showRecord(const QSqlRecord& row)
{
    m_form->show(row);
}

void QtMasterForm::clearFields()
{
    m_form->clear();
}

void QtMasterForm::fillRecord(QSqlRecord& row)
{
    m_form->fill(row);
}

void QtMasterForm::checkRow(const QSqlRecord&, const QSqlRecord&, bool) {}

void QtMasterForm::confirmRow(const QSqlRecord&, const QSqlRecord&, bool) {}

QSqlRecord QtMasterForm::writeNew(const QSqlRecord& row)
{
    return m_rows->insertRow(row);
}

void QtMasterForm::writeChanged(const QSqlRecord& stored, const QSqlRecord& row)
{
    QStringList guards;
    if (m_setup.auditGuard)
        guards << kAudit;
    m_rows->updateRow(stored, row, guards);
}

void QtMasterForm::afterWrite(const QSqlRecord&, const QSqlRecord&, bool) {}
void QtMasterForm::afterSaved(bool) {}
void QtMasterForm::saveFailed() {}
void QtMasterForm::checkRemove(const QSqlRecord&) {}

void QtMasterForm::removeRow(const QSqlRecord& stored)
{
    // The audit mark is part of the condition, so a row marked at another
    // desk since it was read is not removed either.
    QStringList guards;
    if (m_setup.auditGuard)
        guards << kAudit;
    m_rows->deleteRow(stored, guards);
}

void QtMasterForm::afterRemoved() {}
bool QtMasterForm::beforeButton(const QString&) { return true; }
void QtMasterForm::afterAdd() {}
void QtMasterForm::afterLockMenu(bool) {}
bool QtMasterForm::validateField(const QString&) { return true; }

QString QtMasterForm::lookup(const QString& field, const QString& text)
{
    const auto it = m_setup.lookups.constFind(field);
    if (it == m_setup.lookups.constEnd())
        return QString();
    return ShowLookup(m_session, it->table, it->field, text, it->returnField);
}

bool QtMasterForm::entryDateCheck(const QString& field, const QString& step)
{
    if (form().isLocked(field))
        return true;
    const auto typed = parseTypedDate(form().text(field));
    if (!typed || !typed->isValid())
        return true;
    bool fine = false;
    guarded(session(), screenName(), step, [&] {
        if (!CheckDayOpen(session(), *typed))
            return;
        if (session().WorkingDate.isValid() && *typed > session().WorkingDate) {
            ShowMessage(session(), 43, MsgOk, QString(), MsgCrit);
            return;
        }
        fine = true;
    });
    return fine;
}

bool QtMasterForm::paddedNumberCheck(const QString& field, int width, const QString& step, bool emptyPasses,
                                     const std::function<bool(const QString&)>& check)
{
    auto* e = form().get<QLineEdit>(field);
    if (!e || e->isReadOnly())
        return true;
    const QString typed = e->text();
    if (typed.trimmed().isEmpty())
        return emptyPasses;
    bool fine = true;
    guarded(session(), screenName(), step, [&] {
        const QString number = PadAccountNo(session(), typed, width);
        if (number.size() != width) {
            fine = false;
            return;
        }
        if (number != typed)
            e->setText(number);
        fine = check(number);
    });
    return fine;
}

void QtMasterForm::padNumberFields(const QStringList& fields, int width)
{
    for (const QString& field : fields) {
        if (form().isLocked(field) || form().text(field).trimmed().isEmpty())
            continue;
        const QString padded = PadAccountNo(session(), form().text(field), width);
        if (padded.size() > width) {
            form().widget(field)->setFocus();
            throw Refused(QStringLiteral("number too long"));
        }
        if (padded != form().text(field))
            form().setText(field, padded);
    }
}

bool QtMasterForm::storedNumberCheck(const StoredNumberCheck& check)
{
    return paddedNumberCheck(check.field, check.width, check.step, !addMode(), [&](const QString& number) {
        if (addMode() && !check.proposed.isEmpty() && number == check.proposed && check.proposeAgain) {
            if (check.inUse(number))
                m_form->setText(check.field, check.proposeAgain());
            return true;
        }
        if (!check.inUse(number)) {
            if (check.fresh)
                check.fresh(number);
            return true;
        }
        ShowMessage(session(), check.message, MsgOk, QString(), check.icon);
        if (!findAndShow(check.keyColumn, number))
            return false;
        setAddMode(false);
        if (check.shown)
            check.shown();
        lockControls(false); // open for changes; the stored number stays as it is
        return true;
    });
}

void QtMasterForm::findWithLookup(const QString& table, const QString& searchField, const QString& keyColumn)
{
    guarded(session(), screenName(), QStringLiteral("Find"), [&] {
        if (rows().isEmpty() || addMode())
            return;
        const QString chosen = ShowLookup(session(), table, searchField, QString(), keyColumn);
        if (chosen.isEmpty() || !findAndShow(keyColumn, chosen))
            return;
        setButtonEnabled(QStringLiteral("cmdUpdate"), false);
        setButtonEnabled(QStringLiteral("cmdCancel"), false);
    });
}

void QtMasterForm::showClosingDate(const QDate& closed)
{
    const QString text = closed.isValid() ? closed.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    if (form().widget(QStringLiteral("dtpCl_Dt")))
        form().setText(QStringLiteral("dtpCl_Dt"), text);
    for (const char* name : {"dtpCl_Dt", "lblCl_Dt"})
        if (QWidget* w = form().widget(QString::fromLatin1(name)))
            w->setVisible(!text.isEmpty());
}

bool QtMasterForm::voucherDayOpen(const QString& word, const QString& dateField)
{
    if (word != QLatin1String("Update") && word != QLatin1String("Remove"))
        return true;
    const QDate date = word == QLatin1String("Remove")
                           ? storedDate(rows().current().value(QStringLiteral("TranDate")))
                           : parseTypedDate(form().text(dateField)).value_or(QDate());
    return recordDayOpen(date, word);
}

bool QtMasterForm::recordDayOpen(const QDate& date, const QString& step)
{
    // A check that could not be made (its error shown) lets nothing go on.
    bool open = false;
    guarded(session(), screenName(), step, [&] { open = !date.isValid() || CheckDayOpen(session(), date); });
    return open;
}

} // namespace kovira
