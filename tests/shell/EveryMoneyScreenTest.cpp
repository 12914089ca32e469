// Every screen that saves money by a type of transaction, on a society that
// has one row of each kind: an amount typed before the type stays on the
// side the type takes, whether the type is typed letter by letter or picked
// from the list, and Update with no amount saves nothing and says why.

#include "shell/EveryScreenWalk.h"

#include "forms/QtTranForm.h"
#include "platform/db/Database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

class EveryMoneyScreen : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (IsSkipped())
            return;
        openMainWindowOnOneOfEach();
    }
    qint64 ledgerRows() { return session().db().scalar("SELECT COUNT(*) FROM TranMast").toLongLong(); }
    // The words of the last box shown since the dialogs were cleared.
    QString lastWords()
    {
        if (!dialogs().errors.isEmpty())
            return dialogs().errors.last().description;
        return dialogs().messages.isEmpty() ? QString() : dialogs().messages.last().text;
    }
};

TEST_P(EveryMoneyScreen, KeepsTheAmountTypedAndRefusesAnEntryWithNone)
{
    QStringList faults;
    int checked = 0;
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        auto* types = screen->findChild<QComboBox*>(QStringLiteral("cboTranType"));
        auto* dr = screen->findChild<QLineEdit*>(QStringLiteral("txtDr_Amt"));
        auto* cr = screen->findChild<QLineEdit*>(QStringLiteral("txtCr_Amt"));
        auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
        auto* update = screen->findChild<QAbstractButton*>(QStringLiteral("cmdUpdate"));
        if (!types || !dr || !cr || !add || !update || !add->isEnabled())
            return;
        // The transaction template's screens name their accounts: one of
        // the kind makes the entry whole but for its amount.
        QString account;
        auto* tran = dynamic_cast<QtTranForm*>(screen.data());
        if (tran)
            account = session()
                          .db()
                          .scalar(QStringLiteral("SELECT MIN(%1) FROM %2")
                                      .arg(tran->kind().masterKey, tran->kind().masterTable))
                          .toString()
                          .trimmed();
        const QStringList names = [&] {
            QStringList n;
            for (int i = 0; i < types->count(); ++i)
                n << types->itemText(i);
            return n;
        }();
        for (int i = 0; i < names.size() && screen; ++i) {
            add->click();
            settle();
            if (!screen)
                return;
            dialogs().clear();
            if (auto* acNo = screen->findChild<QLineEdit*>(QStringLiteral("txtAcNo")); acNo && !account.isEmpty())
                acNo->setText(account);
            QLineEdit* typed = cr->isEnabled() ? cr : dr;
            typed->clear();
            QTest::keyClicks(typed, QStringLiteral("700"));
            // The type's name letter by letter, then the same picked.
            if (QLineEdit* edit = types->lineEdit()) {
                edit->clear();
                QTest::keyClicks(edit, names[i]);
            }
            types->setCurrentIndex(i);
            settle();
            const QString where = QStringLiteral("%1, %2").arg(screen->objectName(), names[i]);
            ++checked;
            const bool kept = dr->text().trimmed() == QLatin1String("700") || cr->text().trimmed() == QLatin1String("700");
            if (!kept && lastWords().isEmpty())
                faults << QStringLiteral("%1: the amount typed was emptied without a word").arg(where);

            // Update with no amount.
            dr->setText(QString());
            cr->setText(QString());
            dialogs().clear();
            const qint64 before = ledgerRows();
            update->click();
            settle();
            if (ledgerRows() != before)
                faults << QStringLiteral("%1: an entry with no amount was saved").arg(where);
            else if (lastWords().trimmed().isEmpty())
                faults << QStringLiteral("%1: Update with no amount saved nothing and said nothing").arg(where);
            if (auto* cancel = screen ? screen->findChild<QAbstractButton*>(QStringLiteral("cmdCancel")) : nullptr;
                cancel && cancel->isEnabled())
                cancel->click();
            settle();
            dialogs().clear();
        }
    });
    EXPECT_GT(checked, 10) << "too few money screens with a type list were reached";
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryMoneyScreen, ::testing::ValuesIn(testEngines()), engineName);
