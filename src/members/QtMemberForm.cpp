#include "members/QtMemberForm.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountNo.h"
#include "ledger/Validations.h"
#include "members/MemberRegister.h"
#include "forms/QtFormControls.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace kovira {

QtMemberForm::QtMemberForm(Session& session, Setup setup, FillKey fillKey, QWidget* parent)
    : QtMasterForm(session, std::move(setup), parent), m_fillKey(fillKey)
{
    // The lists take any text; typing into one makes the record savable as
    // typing into a text box does.
    for (const char* name : {"cboByCast", "txtBType", "txtNRelation", "txtNRelation1", "txtNRelation2"}) {
        auto* combo = form().get<QComboBox>(QString::fromLatin1(name));
        if (!combo)
            continue;
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] { changeStatus(); });
    }
    if (auto* casts = form().get<QComboBox>(QStringLiteral("cboByCast")))
        SayWhereListIsFilled(casts, MasterList::Casts);
    if (auto* businesses = form().get<QComboBox>(QStringLiteral("txtBType")))
        SayWhereListIsFilled(businesses, MasterList::BusinessTypes);
}

void QtMemberForm::fillPickLists(bool gujaratiHusband)
{
    guarded(session(), screenName(), QStringLiteral("Load"), [&] {
        auto fill = [this](const char* name, const QStringList& items) {
            auto* combo = form().get<QComboBox>(QString::fromLatin1(name));
            if (!combo)
                return;
            const QString text = combo->currentText();
            combo->clear();
            combo->addItems(items);
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        };
        fill("cboByCast", CasteNames(session().db()));
        // Every nominee's list offers the same relations.
        for (const char* relation : {"txtNRelation", "txtNRelation1", "txtNRelation2"})
            fill(relation, RelationList(session().Language, gujaratiHusband));
        fill("txtBType", BusinessTypes(session().db()));
    });
}

void QtMemberForm::proposeNumber(const QString& number)
{
    m_proposedNumber = number;
    form().setText(QStringLiteral("txtMno"), number);
    // A number that no longer fits six characters is the padding's refusal.
    if (number.size() > 6)
        ShowMessage(session(), 2, MsgOk, QString(), MsgCrit);
}

bool QtMemberForm::numberLeftAsProposed() const
{
    return !m_proposedNumber.isEmpty() && form().text(QStringLiteral("txtMno")).trimmed() == m_proposedNumber;
}

QDate QtMemberForm::dateOf(const QString& field) const
{
    const auto d = parseTypedDate(form().text(field));
    return d ? *d : QDate();
}

void QtMemberForm::checkAddressLengths()
{
    for (const char* name : {"txtRAddress", "txtOAddress"}) {
        const QString field = QString::fromLatin1(name);
        if (!form().widget(field) || form().text(field).size() <= 150)
            continue;
        const QString text =
            QStringLiteral("An address holds at most 150 characters; this one has %1.").arg(form().text(field).size());
        Notice(session(), windowTitle(), text);
        form().widget(field)->setFocus();
        throw Refused(text);
    }
}

bool QtMemberForm::validateField(const QString& name)
{
    if (name == QLatin1String("txtMno"))
        return numberCheck();
    if (name == QLatin1String("txtOid1")) {
        officeFill();
        return true;
    }
    if (name == QLatin1String("dtpOp_Dt"))
        return openingDateCheck();
    return true;
}

// Leaving the number: padded to six characters; the number of a stored
// record says so (message 7) and turns the addition into that record's edit,
// or keeps the focus when the record is not one of this screen's.
bool QtMemberForm::numberCheck()
{
    auto* e = form().get<QLineEdit>(QStringLiteral("txtMno"));
    if (!e || e->isReadOnly())
        return true;
    const QString typed = e->text();
    if (typed.trimmed().isEmpty())
        return !AddFlag();
    bool fine = true;
    guarded(session(), screenName(), QStringLiteral("Mno Validate"), [&] {
        const QString number = PadAccountNo(session(), typed, 6);
        if (number.size() != 6) {
            fine = false;  // too long: the padding said so
            return;
        }
        if (number != typed)
            e->setText(number);
        if (!numberInUse(number))
            return;
        ShowMessage(session(), 7, MsgOk, QString(), MsgCrit);
        if (!findAndShow(numberColumn(), number)) {
            fine = false;
            return;
        }
        setAddMode(false);
        lockControls(false);  // unlocked for the edit; the stored number stays as it is
        turnedToStoredRow();
    });
    return fine;
}

// Leaving the office code: the office's address and phones, when there is
// such an office; an unknown code stays as typed.
void QtMemberForm::officeFill()
{
    if (form().isLocked(QStringLiteral("txtOid1")))
        return;
    guarded(session(), screenName(), QStringLiteral("Oid1 Validate"), [&] {
        const auto office = FindOffice(session().db(), form().text(QStringLiteral("txtOid1")));
        if (!office)
            return;
        form().setText(QStringLiteral("txtOAddress"), office->address);
        form().setText(QStringLiteral("txtOPhone1"), office->phone1);
        form().setText(QStringLiteral("txtOPhone2"), office->phone2);
    });
}

// Leaving the opening date: the day must be open, and not after the working date.
bool QtMemberForm::openingDateCheck()
{
    return entryDateCheck(QStringLiteral("dtpOp_Dt"), QStringLiteral("Op_Dt Validate"));
}

bool QtMemberForm::fillFromOwnDetails(QWidget* field, int key, Qt::KeyboardModifiers mods)
{
    const bool fillKey = m_fillKey == FillKey::F1
                             ? key == Qt::Key_F1
                             : (key == Qt::Key_PageDown || (key == Qt::Key_Space && mods == Qt::ControlModifier));
    if (!fillKey)
        return false;
    const QString name = field->objectName();
    if (name == QLatin1String("txtOAddress")) {
        if (auto* p = qobject_cast<QPlainTextEdit*>(field); p && !p->isReadOnly()) {
            p->setPlainText(form().text(QStringLiteral("txtRAddress")));
            p->moveCursor(QTextCursor::End);
            changeStatus();
        }
        return true;
    }
    if (name == QLatin1String("txtNominee")) {
        auto* e = qobject_cast<QLineEdit*>(field);
        const QString nominee = NomineeFromName(form().text(QStringLiteral("txtName")));
        if (e && !e->isReadOnly() && !nominee.isNull()) {
            e->setText(nominee);
            e->setCursorPosition(int(nominee.size()));
            e->deselect();
            changeStatus();
        }
        return true;
    }
    return false;
}

bool QtMemberForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* k = static_cast<QKeyEvent*>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (w && !k->isAutoRepeat()
            && (w->objectName() == QLatin1String("txtOAddress") || w->objectName() == QLatin1String("txtNominee"))) {
            if (event->type() == QEvent::KeyRelease) {
                bool handled = false;
                guarded(session(), screenName(), QStringLiteral("Form Up"),
                        [&] { handled = fillFromOwnDetails(w, k->key(), mods); });
                if (handled)
                    return true;
            } else if (m_fillKey == FillKey::F1 && k->key() == Qt::Key_F1) {
                return true;  // acts when released
            }
        }
    }
    return QtMasterForm::eventFilter(watched, event);
}

} // namespace kovira
