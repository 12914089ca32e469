#include "import/ImportDispatch.h"

#include "core/Session.h"
#include "import/BankEmployeeFdTypes.h"
#include "import/ConvertHalvik.h"
#include "import/ConvertQtv.h"
#include "import/ConvertSorveta.h"
#include "import/ImportDailyDeposit.h"
#include "import/ImportFixedDeposit.h"
#include "import/ImportLedger.h"
#include "import/ImportLoans.h"
#include "import/ImportMembers.h"
#include "import/ImportMonthlyDeposit.h"
#include "import/ImportSaving.h"

namespace kovira {

const QList<ImportButton>& importButtons()
{
    static const QList<ImportButton> buttons{
        {0, QStringLiteral("Daily Deposit"), &ImportDailyDeposit, &ImportOtherDailyDeposit, &TransferDailyDeposit},
        {1, QStringLiteral("Monthly Deposit"), &ImportMonthlyDeposit},
        {9, QStringLiteral("Daily Deposit Loan"), &ImportDepositLoans, nullptr, &TransferDepositLoans},
        {2, QStringLiteral("Member"), &ImportMembers, &ImportOtherMembers, &TransferMembers},
        {3, QStringLiteral("Loan"), &ImportLoans, &ImportOtherLoans, &TransferLoans},
        {4, QStringLiteral("Compulsory Saving"), &ImportCompulsorySaving, &ImportOtherCompulsorySaving,
         &TransferCompulsorySaving},
        {5, QStringLiteral("Saving"), &ImportSaving, &ImportOtherSaving, &TransferSaving},
        {6, QStringLiteral("Fix Deposit"), &ImportFixedDeposit, &ImportOtherFixedDeposit, &TransferFixedDeposit},
        {10, QStringLiteral("Fix Deposit Loan")},
        {7, QStringLiteral("Account"), &ImportLedger, &ImportOtherLedger, &TransferLedger},
        {kEraseAllDataButton, QStringLiteral("Erase All Data")},
    };
    return buttons;
}

ImportProcedure importProcedure(int index, ImportSet set)
{
    for (const ImportButton& b : importButtons()) {
        if (b.index != index)
            continue;
        switch (set) {
        case ImportSet::PreviousVersion:
            return b.previousVersion;
        case ImportSet::OtherSoftware:
            return b.otherSoftware;
        case ImportSet::ThirdSet:
            return b.thirdSet;
        }
    }
    return nullptr;
}

QString sarvelFrameCaption()
{
    return QStringLiteral("  Sarvel  ");
}

const QList<ConverterButton>& sarvelButtons()
{
    static const QList<ConverterButton> buttons{
        {QStringLiteral("Command7"), QStringLiteral("Sarvel PIGMI"), &ConvertSarvelDailyDeposit},
        {QStringLiteral("Command9"), QStringLiteral("Sarvel FD"), &ConvertSarvelFixedDeposit},
        {QStringLiteral("Command10"), QStringLiteral("Sarvel LOAN"), &ConvertSarvelLoans},
        {QStringLiteral("Command11"), QStringLiteral("Sarvel MEMB"), &ConvertSarvelMembers},
        {QStringLiteral("Command12"), QStringLiteral("Sarvel ACC"), &ConvertSarvelAccounts},
        {QStringLiteral("Command13"), QStringLiteral("Sarvel SAVING"), &ConvertSarvelSavings},
        {QStringLiteral("Command14"), QStringLiteral("Sarvel CSAV"), &ConvertSarvelCompulsorySaving},
        {QStringLiteral("Command15"), QStringLiteral("Sarvel TAM"), &ConvertSarvelNamedScheme},
    };
    return buttons;
}

const QList<ClientButton>& clientButtons()
{
    static const QList<ClientButton> buttons{
        {{QStringLiteral("Command3"), QStringLiteral("QTV"), &ConvertQtv}},
        {{QStringLiteral("Command4"), QStringLiteral("Halvik"), &ConvertHalvik}},
        {{QStringLiteral("Command5"), QStringLiteral("Sorveta"), &ConvertSorveta}},
        {{QStringLiteral("Command8"), QStringLiteral("Bank Employee"), &SetBankEmployeeFdTypes}, true},
        {{QStringLiteral("Command2"), QStringLiteral("Damrelo")}, true},
    };
    return buttons;
}

QString erasePhrase(Session& session)
{
    const QString phrase = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("EraseDataPhrase"));
    return phrase.isEmpty() ? QStringLiteral("FIRMLY REMOVE") : phrase.toUpper();
}

bool erasePhraseMatches(Session& session, const QString& typed)
{
    return !typed.isEmpty() && typed.toUpper() == erasePhrase(session);
}

} // namespace kovira
