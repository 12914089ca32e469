#include "books/frmOldBalanceTransfer.h"

#include "books/BalanceTransfer.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmOldBalanceTransfer");
const QString kTitle = QStringLiteral("Balance Transfer");

const char* const kButtons[] = {"cmdAdd", "cmdUpdate", "cmdCancel", "cmdExit"};

bool isLookupKey(const QKeyEvent* k)
{
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown;
}

bool isGujaratiKey(const QKeyEvent* k)
{
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    return mods == (Qt::ControlModifier | Qt::AltModifier) && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z;
}

} // namespace

frmOldBalanceTransfer::frmOldBalanceTransfer(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "cboFromType", .kind = FieldKind::Combo, .caption = "Debit From Type", .label = "lblFromType"},
            {.name = "cboIntoType", .kind = FieldKind::Combo, .caption = "Credit Into Type", .label = "lblIntoType",
             .sameRow = true},
            {.name = "txtFromAcNo", .kind = FieldKind::Text, .caption = "Debit From AcNo", .width = 50,
             .label = "lblFromAcNo"},
            {.name = "txtIntoAcNo", .kind = FieldKind::Text, .caption = "Credit Into AcNo", .width = 50,
             .label = "lblIntoAcNo", .sameRow = true},
            {.name = "txtFromName", .kind = FieldKind::Text, .caption = "Name", .width = 100, .label = "lblFromName"},
            {.name = "txtIntoName", .kind = FieldKind::Text, .caption = "Name", .width = 100, .label = "lblIntoName",
             .sameRow = true},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .label = "lblDate"},
            {.name = "txtAmt", .kind = FieldKind::Text, .caption = "Amount", .width = 20, .label = "lblAmt",
             .alignRight = true},
            {.name = "txtDr_Ac", .kind = FieldKind::Text, .width = 50, .sameRow = true},
            {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Detail", .width = 250,
             .label = "lblNarration"},
            {.name = "txtCr_Ac", .kind = FieldKind::Text, .width = 50, .sameRow = true},
            {.name = "cboFromMType", .kind = FieldKind::Combo},
            {.name = "cboIntoMType", .kind = FieldKind::Combo},
            {.name = "cmdAdd", .kind = FieldKind::Button, .caption = "&Add"},
            {.name = "cmdUpdate", .kind = FieldKind::Button, .caption = "&Update"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "&Cancel"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
        },
        ButtonBar::Right);

    auto side = [this](const char* type, const char* mType, const char* acNo, const char* name, const char* head) {
        return Side{m_form->get<QComboBox>(QString::fromLatin1(type)), m_form->get<QComboBox>(QString::fromLatin1(mType)),
                    m_form->get<QLineEdit>(QString::fromLatin1(acNo)), m_form->get<QLineEdit>(QString::fromLatin1(name)),
                    m_form->get<QLineEdit>(QString::fromLatin1(head))};
    };
    m_from = side("cboFromType", "cboFromMType", "txtFromAcNo", "txtFromName", "txtDr_Ac");
    m_into = side("cboIntoType", "cboIntoMType", "txtIntoAcNo", "txtIntoName", "txtCr_Ac");
    // The debit side in red, the credit side in blue.
    for (const auto& [s, colour] : {std::pair{&m_from, "red"}, std::pair{&m_into, "blue"}}) {
        for (QComboBox* list : {s->type, s->mType})
            for (const OldTransferKind& k : oldTransferKinds())
                list->addItem(s->type == list ? k.name : k.code);
        s->type->setCurrentIndex(-1);
        s->mType->setCurrentIndex(-1);
        s->mType->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{s->type, s->acNo, s->name, s->head})
            w->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
        for (QWidget* w : std::initializer_list<QWidget*>{s->type, s->acNo})
            w->installEventFilter(this);
    }
    m_form->get<QLineEdit>(QStringLiteral("txtAmt"))->installEventFilter(this);
    m_form->get<QLineEdit>(QStringLiteral("txtNarration"))->installEventFilter(this);
    m_form->get<QLineEdit>(QStringLiteral("txtFromName"))->installEventFilter(this);
    m_form->get<QLineEdit>(QStringLiteral("txtIntoName"))->installEventFilter(this);
    // The Tab key goes down the debit side, then down the credit side.
    m_form->setTabOrder({QStringLiteral("cboFromType"), QStringLiteral("txtFromAcNo"), QStringLiteral("txtFromName"),
                         QStringLiteral("cboIntoType"), QStringLiteral("txtIntoAcNo"), QStringLiteral("txtIntoName"),
                         QStringLiteral("dtpTranDate"), QStringLiteral("txtAmt"), QStringLiteral("txtNarration"),
                         QStringLiteral("txtDr_Ac"), QStringLiteral("txtCr_Ac")});

    for (const char* name : kButtons) {
        auto* b = m_form->get<QPushButton>(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, name] { pressButton(QString::fromLatin1(name)); });
    }
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { pressButton(QStringLiteral("cmdExit")); });
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
}

frmOldBalanceTransfer::~frmOldBalanceTransfer()
{
    screens::disconnectChildren(this);
}

const frmOldBalanceTransfer::Side* frmOldBalanceTransfer::sideOf(QObject* field) const
{
    for (const Side* s : {&m_from, &m_into})
        if (field == s->type || field == s->acNo)
            return s;
    return nullptr;
}

void frmOldBalanceTransfer::kindLeft(const Side& side)
{
    // The side's head follows its kind whenever the list is left; a loan's
    // and a fixed deposit's follow their account.
    side.mType->setCurrentIndex(side.type->currentIndex());
    const QString code = side.type->currentIndex() < 0 ? QString() : side.mType->currentText();
    QString head;
    if (code == kOldHeadKind)
        head = side.acNo->text();
    else if (!code.isEmpty() && code != AccountKind::LOAN && code != AccountKind::FIXD)
        head = TransferPostingHead(m_session, code, QString());
    side.head->setText(head);
}

void frmOldBalanceTransfer::accountLeft(const Side& side)
{
    const QString code = side.type->currentIndex() < 0 ? QString() : side.mType->currentText();
    if (code == kOldHeadKind) {
        side.head->setText(side.acNo->text());
        return;
    }
    QString acNo = side.acNo->text();
    guarded(m_session, kScreen, QStringLiteral("Validate"), [&] { acNo = PadAccountNo(m_session, acNo, 6); });
    side.acNo->setText(acNo);
    side.name->setText(acNo.isEmpty() || code.isEmpty() ? QString() : GetAccountName(m_session, acNo, code));
    if (code == AccountKind::LOAN || code == AccountKind::FIXD)
        side.head->setText(TransferPostingHead(m_session, code, acNo));
}

void frmOldBalanceTransfer::lookup(const Side& side)
{
    const OldTransferKind* kind = oldTransferKindByName(side.type->currentText());
    if (!kind || side.type->currentIndex() < 0)
        return;
    const QString typed = side.acNo->text();
    QString chosen;
    guarded(m_session, kScreen, QStringLiteral("Form Click"), [&] {
        chosen = ShowLookup(m_session, kind->lookupTable, QStringLiteral("Name"),
                            kind->code == AccountKind::FIXD ? QString() : typed, kind->lookupReturn);
    });
    if (!chosen.isEmpty() && chosen != typed) {
        side.acNo->setText(chosen);
        side.acNo->setCursorPosition(int(chosen.size()));
        side.acNo->deselect();
    }
}

void frmOldBalanceTransfer::pressButton(const QString& name)
{
    if (name == QLatin1String("cmdExit")) {
        screens::closeScreen(this);
    } else if (name == QLatin1String("cmdAdd")) {
        clearFields();
        m_form->setLocked(false);
        m_from.type->setFocus();
        m_adding = true;
    } else if (name == QLatin1String("cmdCancel")) {
        clearFields();
        m_adding = false;
    } else if (name == QLatin1String("cmdUpdate")) {
        guarded(m_session, kScreen, QStringLiteral("Update"), [this] { update(); });
    }
}

void frmOldBalanceTransfer::update()
{
    const auto date = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
    // The day is asked first: a closed day is said before anything else.
    if (date && date->isValid() && !CheckDayOpen(m_session, *date))
        return;
    if (!m_adding) {
        Notice(m_session, kTitle, QStringLiteral("you need to Add first"), MessageIcon::Critical);
        return;
    }
    OldTransfer t;
    t.date = screens::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kTitle);
    const QString amountText = m_form->text(QStringLiteral("txtAmt"));
    const auto amount = parseTypedAmount(amountText);
    if (!amount)
        refuseWithNotice(m_session, kTitle,
                         QStringLiteral("Amount: \"%1\" %2")
                             .arg(amountText, typedAmountRefusal(amountText)));
    t.amount = *amount;
    t.narration = m_form->text(QStringLiteral("txtNarration"));
    for (const auto& [side, into] : {std::pair{&m_from, &t.from}, std::pair{&m_into, &t.into}}) {
        into->code = side->type->currentIndex() < 0 ? QString() : side->mType->itemText(side->type->currentIndex());
        into->acNo = side->acNo->text();
        into->head = side->head->text();
    }
    CheckOldBalanceTransfer(m_session, t);
    SaveOldBalanceTransfer(m_session, t);
    clearFields();
    m_adding = false;
}

void frmOldBalanceTransfer::clearFields()
{
    for (const char* name : {"txtFromAcNo", "txtIntoAcNo", "txtFromName", "txtIntoName", "txtAmt", "txtNarration"})
        m_form->setText(QString::fromLatin1(name), QString());
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
}

bool frmOldBalanceTransfer::eventFilter(QObject* watched, QEvent* event)
{
    const Side* side = sideOf(watched);
    if (event->type() == QEvent::FocusOut && side && isVisible()) {
        // Cancel and Exit act without the check of the field being left.
        QWidget* next = QApplication::focusWidget();
        if (next == m_form->widget(QStringLiteral("cmdCancel")) || next == m_form->widget(QStringLiteral("cmdExit")))
            return false;
        guarded(m_session, kScreen, QStringLiteral("Validate"), [&] {
            if (watched == side->type)
                kindLeft(*side);
            else
                accountLeft(*side);
        });
        return false;
    }
    if (event->type() == QEvent::FocusIn && side && watched == side->acNo) {
        SelectOnEntry(side->acNo);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (isLookupKey(k)) {
            if (side && watched == side->acNo)
                lookup(*side);
            return true;
        }
        if (edit && isGujaratiKey(k)) {
            ApplyGujaratiKey(m_session, *edit, k->key());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmOldBalanceTransfer(Session& session, QWidget* parent)
{
    return new frmOldBalanceTransfer(session, parent);
}

} // namespace kovira
