#include "interest/frmMultiEntry.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "interest/MultiEntry.h"
#include "ledger/TranTypes.h"
#include "masters/RecoveryCategories.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmMultiEntry");
const QString kCaption = QStringLiteral("Multi Entry");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmMultiEntry::frmMultiEntry(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "Combo2", .kind = FieldKind::Combo, .caption = "Module", .label = "lblModule"},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType"},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Tran. Date", .label = "lblTranDate"},
            {.name = "cboTranType", .kind = FieldKind::Combo, .caption = "Tran.Type", .label = "lblTranType"},
            {.name = "dtpIntUpto", .kind = FieldKind::Date, .caption = "Interest Upto", .label = "lblIntUpto"},
            {.name = "txtDr_Amt", .kind = FieldKind::Amount, .caption = "DR Amount", .width = 10, .label = "lblDr_Amt",
             .noSign = true},
            {.name = "txtDr_Ac", .kind = FieldKind::Text, .caption = "DR A/c", .width = 50, .label = "lblDr_Ac"},
            {.name = "txtCr_Ac", .kind = FieldKind::Text, .caption = "CR A/c", .width = 50, .label = "lblCr_Ac"},
            {.name = "txtNarration", .kind = FieldKind::Text, .caption = "Narration", .width = 150,
             .label = "lblNarration"},
            {.name = "ProgressBar1", .kind = FieldKind::Progress},
            {.name = "cmdGenerate", .kind = FieldKind::Button, .caption = "Generate"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    auto* module = m_form->get<QComboBox>(QStringLiteral("Combo2"));
    module->setEditable(false);
    for (const MultiEntryModule& m : multiEntryModules())
        module->addItem(m.name);
    module->setCurrentIndex(-1);
    auto* loanType = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
    SayWhereListIsFilled(loanType, MasterList::LoanTypes);
    loanType->setEditable(false);
    screens::runCommand(session, kScreen, QStringLiteral("Load"),
                        [&] { loanType->addItems(loanTypeNames(session.db())); });
    loanType->setCurrentIndex(-1);
    m_form->get<QComboBox>(QStringLiteral("cboTranType"))->setEditable(true);
    SayWhereListIsFilled(m_form->get<QComboBox>(QStringLiteral("cboTranType")), MasterList::TranTypes);
    m_form->setText(QStringLiteral("dtpTranDate"), session.WorkingDate.toString(kDate));
    m_form->widget(QStringLiteral("ProgressBar1"))->setVisible(false);
    loanType->setVisible(false);
    if (QWidget* label = m_form->widget(QStringLiteral("lblLoanType")))
        label->setVisible(false);

    connect(module, &QComboBox::activated, this, [this] { moduleChosen(); });
    connect(loanType, &QComboBox::activated, this, [this] { loanTypeChosen(); });
    m_form->onClick(QStringLiteral("cmdGenerate"), [this] { cmdGenerate_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] {
        if (!m_running)
            screens::closeScreen(this);
    });
    for (const char* name : {"txtDr_Ac", "txtCr_Ac", "txtNarration"})
        m_form->widget(QString::fromLatin1(name))->installEventFilter(this);
    ApplyLanguage(session, *this);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(10);
    module->setFont(verdana);
}

frmMultiEntry::~frmMultiEntry() = default;

void frmMultiEntry::moduleChosen()
{
    const QString module = m_form->text(QStringLiteral("Combo2"));
    const bool loans = module == QLatin1String("Loan");
    m_form->widget(QStringLiteral("cboLoanType"))->setVisible(loans);
    if (QWidget* label = m_form->widget(QStringLiteral("lblLoanType")))
        label->setVisible(loans);
    // The types offered are the module's.
    screens::runCommand(m_session, kScreen, QStringLiteral("Module"), [&] {
        const MultiEntryModule* m = multiEntryModule(module);
        RefillList(m_form->get<QComboBox>(QStringLiteral("cboTranType")),
                   m ? TranTypeNames(m_session.db(), m->typeGroup) : QStringList());
    });
    // A loan's head comes with its loan type.
    if (!loans)
        screens::runCommand(m_session, kScreen, QStringLiteral("Module"), [&] {
            m_form->setText(QStringLiteral("txtCr_Ac"), multiEntryCreditHead(m_session, module));
        });
}

void frmMultiEntry::loanTypeChosen()
{
    m_form->setText(QStringLiteral("txtCr_Ac"), QString());
    if (m_form->text(QStringLiteral("Combo2")) != QLatin1String("Loan"))
        return;
    screens::runCommand(m_session, kScreen, QStringLiteral("Loan Type"), [&] {
        m_form->setText(QStringLiteral("txtCr_Ac"),
                        multiEntryCreditHead(m_session, QStringLiteral("Loan"), m_form->text(QStringLiteral("cboLoanType"))));
    });
}

void frmMultiEntry::cmdGenerate_Click()
{
    if (m_running)
        return;
    MultiEntry e;
    e.module = m_form->text(QStringLiteral("Combo2"));
    e.loanType = e.module == QLatin1String("Loan") ? m_form->text(QStringLiteral("cboLoanType")) : QString();
    const QString typedDate = m_form->text(QStringLiteral("dtpTranDate"));
    e.date = parseTypedDate(typedDate).value_or(QDate());
    e.tranType = m_form->text(QStringLiteral("cboTranType"));
    e.amount = m_form->text(QStringLiteral("txtDr_Amt"));
    e.drHead = m_form->text(QStringLiteral("txtDr_Ac"));
    e.crHead = m_form->text(QStringLiteral("txtCr_Ac"));
    e.narration = m_form->text(QStringLiteral("txtNarration"));
    // The last day an interest charge on loans covers; left empty, none.
    const QString typedUpto = m_form->text(QStringLiteral("dtpIntUpto"));
    e.interestUpto = parseTypedDate(typedUpto).value_or(QDate());

    auto* bar = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
    m_running = true;
    screens::runCommand(m_session, kScreen, QStringLiteral("Generate"), [&] {
        if (!typedDate.trimmed().isEmpty() && !e.date.isValid())
            refuseWithNotice(m_session, kCaption,
                             QStringLiteral("\"%1\" is not a date: type it as dd/mm/yyyy.").arg(typedDate.trimmed()));
        if (!typedUpto.trimmed().isEmpty() && !e.interestUpto.isValid())
            refuseWithNotice(m_session, kCaption,
                             QStringLiteral("Interest Upto: \"%1\" is not a date: type it as dd/mm/yyyy.")
                                 .arg(typedUpto.trimmed()));
        const MultiEntryPlan plan = PlanMultiEntry(m_session, e);
        if (plan.accounts.isEmpty()) {
            Notice(m_session, kCaption, QStringLiteral("No open account of %1 was opened on or before %2: nothing "
                                                       "was posted.")
                                            .arg(e.loanType.isEmpty() ? e.module : e.loanType,
                                                 e.date.toString(kDate)),
                   MessageIcon::Information);
            return;
        }
        const QString question = QStringLiteral("Post %1 to each of %2 accounts of %3, %4 in all?")
                                     .arg(numberText(plan.amount))
                                     .arg(plan.accounts.size())
                                     .arg(e.loanType.isEmpty() ? e.module : e.loanType, numberText(plan.total()));
        if (Notice(m_session, kCaption, question, MessageIcon::Question, MessageButtons::YesNo) != Answer::Yes)
            return;
        const int before = SameEntriesPosted(m_session.db(), e, plan.amount);
        if (before > 0 &&
            Notice(m_session, kCaption,
                   QStringLiteral("The same entry was already posted on %1 to %2 accounts. Post it again?")
                       .arg(e.date.toString(kDate))
                       .arg(before),
                   MessageIcon::Warning, MessageButtons::YesNo) != Answer::Yes)
            return;
        bar->setMinimum(0);
        bar->setMaximum(int(plan.accounts.size()));
        bar->setValue(0);
        bar->setVisible(true);
        setEnabled(false);
        struct Restore {
            frmMultiEntry* screen;
            QProgressBar* bar;
            ~Restore()
            {
                screen->setEnabled(true);
                bar->setVisible(false);
            }
        } restore{this, bar};
        const int posted = PostMultiEntry(m_session, e, plan, [bar](int done) {
            bar->setValue(done);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        Notice(m_session, QStringLiteral("Information"),
               QStringLiteral("Process Over\n%1 account(s) posted, %2 each, %3 in all.")
                   .arg(posted)
                   .arg(moneyText(plan.amount), moneyText(plan.amount * posted)),
               MessageIcon::Information);
    });
    m_running = false;
}

bool frmMultiEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool lookupKey = (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) ||
                               key->key() == Qt::Key_PageDown;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (lookupKey && edit) {
            const bool narration = edit->objectName() == QLatin1String("txtNarration");
            screens::runCommand(m_session, kScreen, QStringLiteral("Form Up"), [&] {
                const QString chosen =
                    ShowLookup(m_session, narration ? QStringLiteral("Co_NrMas") : QStringLiteral("Acc_Mast"),
                               QStringLiteral("Name"), edit->text().trimmed(), QStringLiteral("Name"));
                if (!chosen.isEmpty()) {
                    edit->setText(chosen);
                    edit->setCursorPosition(int(chosen.size()));
                    edit->deselect();
                }
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmMultiEntry(Session& session, QWidget* parent)
{
    return new frmMultiEntry(session, parent);
}

} // namespace kovira
