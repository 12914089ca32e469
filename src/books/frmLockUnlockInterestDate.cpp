#include "books/frmLockUnlockInterestDate.h"

#include "books/DayControl.h"
#include "books/InterestDateLock.h"
#include "books/QtDayControl.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "ledger/Validations.h"

#include <QComboBox>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmLockUnlockInterestDate");
const QString kTitle = QStringLiteral("Lock/ Unlock Interest Date");

} // namespace

frmLockUnlockInterestDate::frmLockUnlockInterestDate(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "cboFromType", .kind = FieldKind::Combo, .caption = "Debit From Type", .label = "lblFromType"},
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType"},
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date", .label = "lblDate"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    auto* kinds = m_form->get<QComboBox>(QStringLiteral("cboFromType"));
    kinds->addItems(InterestDateKinds());
    kinds->setCurrentIndex(-1);
    m_form->proposeWorkingDate({QStringLiteral("dtpTranDate")});
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        m_form->get<QComboBox>(QStringLiteral("cboLoanType"))->addItems(LoanProductNames(m_session.db()));
    });
    for (const char* name : {"cboLoanType", "lblLoanType"})
        m_form->widget(QString::fromLatin1(name))->setVisible(false);
    connect(kinds, &QComboBox::currentIndexChanged, this, [this] { kindChosen(); });
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    daycontrol::closeOnEscape(this);
}

frmLockUnlockInterestDate::~frmLockUnlockInterestDate()
{
    daycontrol::disconnectControls(this);
}

void frmLockUnlockInterestDate::kindChosen()
{
    const QString kind = m_form->text(QStringLiteral("cboFromType"));
    const bool product = InterestDateKindNeedsProduct(kind);
    guarded(m_session, kScreen, QStringLiteral("cboFromType_Click"), [&] {
        auto* list = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        list->clear();
        if (kind == QLatin1String("Loan"))
            list->addItems(LoanProductNames(m_session.db()));
        else if (product)
            list->addItems(DepositSchemes(m_session.db()));
        SayWhereListIsFilled(list, kind == QLatin1String("Loan") ? MasterList::LoanTypes : MasterList::FdSchemes);
        list->setCurrentIndex(-1);
    });
    for (const char* name : {"cboLoanType", "lblLoanType"})
        m_form->widget(QString::fromLatin1(name))->setVisible(product);
}

void frmLockUnlockInterestDate::cmdOK()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK_Click"), [&] {
        if (!SupervisorMay(m_session, kTitle))
            return;
        const auto date = daycontrol::typedDate(m_session, *m_form, QStringLiteral("dtpTranDate"), kTitle,
                                                QStringLiteral("date"));
        if (!date || !CheckDayOpen(m_session, *date, true))
            return;
        const QString kind = m_form->text(QStringLiteral("cboFromType"));
        if (Notice(m_session, QStringLiteral("Confirmation"),
                   QStringLiteral("Set the last interest date of every open %1 account to %2 ?")
                       .arg(kind, date->toString(QStringLiteral("dd/MM/yyyy"))),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        const int set = SetInterestDates(m_session, kind, m_form->text(QStringLiteral("cboLoanType")), *date);
        Notice(m_session, kTitle, QStringLiteral("The last interest date of %1 accounts has been set.").arg(set),
               MessageIcon::Information);
    });
}

QWidget* openfrmLockUnlockInterestDate(Session& session, QWidget* parent)
{
    return new frmLockUnlockInterestDate(session, parent);
}

} // namespace kovira
