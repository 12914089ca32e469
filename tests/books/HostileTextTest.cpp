// Texts that no engine stores alike (a NUL, a tab or another control
// character, half of a character, more characters than the column holds):
// refused in words naming the column, with nothing written, the same way on
// both engines, whichever writer they come through: the ledger's (a
// journal), the record screens' (the cash book) and a plain one (the
// counter scroll).

#include "BooksFixture.h"

#include "books/JournalVoucher.h"
#include "books/ScrollRegister.h"
#include "books/frmCashBook.h"

#include <QLabel>
#include "ledger/HeadDayTotals.h"
#include "platform/db/BoundText.h"

using namespace kovira;
using namespace kovira::test;

namespace {

struct Hostile {
    const char* what;
    QString text;
    const char* refusal;  // a word of the refusal; nullptr: stored as given
};

QList<Hostile> hostileTexts()
{
    return {
        {"a NUL", QStringLiteral("Fees") + QChar(0) + QStringLiteral("'; DROP TABLE TranMast; --"), "NUL"},
        {"a tab", QStringLiteral("Fees\tpaid"), "tab"},
        {"an escape sequence", QStringLiteral("Fees \x1b[31mred"), "escape"},
        {"a backspace", QStringLiteral("Fees\bX"), "backspace"},
        {"DEL", QStringLiteral("Fees") + QChar(0x7f), "control character"},
        {"a lone high surrogate", QStringLiteral("Fees ") + QChar(0xD83D), "half of a character"},
        {"a lone low surrogate", QChar(0xDE00) + QStringLiteral(" Fees"), "half of a character"},
        {"too long", QString(251, QLatin1Char('x')), "at most 250 characters"},
        {"the longest", QString(250, QLatin1Char('x')), nullptr},
        {"a whole character beyond the first plane", QStringLiteral("Fees ") + QString::fromUcs4(U"\U0001F600"),
         nullptr},
        {"quotes and a line break", QStringLiteral("O'Brien \"fees\"\r\nsecond line"), nullptr},
        {"Gujarati display-font text", QStringLiteral("SEiVmG DIPOjIt ") + QChar(0xC1) + QChar(0xDA), nullptr},
    };
}

class HostileTextTest : public BooksTest {
protected:
    int ledgerRows() { return count("SELECT COUNT(*) FROM TranMast"); }
    void expectTotalsFollowTheLedger()
    {
        EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());
    }
    QString storedNarration()
    {
        return value("SELECT Narration FROM TranMast ORDER BY Rno DESC").toString();
    }
};

TEST_P(HostileTextTest, TheCharacterRule)
{
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.what);
        if (QString(h.refusal).startsWith("at most"))
            continue;
        EXPECT_EQ(textFault(h.text).isEmpty(), h.refusal == nullptr) << textFault(h.text).toStdString();
    }
    EXPECT_EQ(boundColumns("INSERT INTO T (A, B, C) VALUES (?, 0, ?)"), (QStringList{"A", "C"}));
    EXPECT_EQ(boundColumns("UPDATE T SET Name = ?, x.Narration = COALESCE(?, '') WHERE Rno = ? AND N LIKE ?"),
              (QStringList{"Name", "", "Rno", "N"}));
    EXPECT_EQ(boundColumns("SELECT '?' FROM T WHERE A = ? -- ?\n AND B <> ?"), (QStringList{"A", "B"}));
    // Every list of an insert of many rows writes the columns.
    EXPECT_EQ(boundColumns("INSERT INTO T (A, B) VALUES (?, ?), (?, 0),(?, ?) ON CONFLICT (A) DO UPDATE SET B = ?"),
              (QStringList{"A", "B", "A", "A", "B", "B"}));

    // A refusal names the column as the schema spells it, whatever spelling
    // the statement carries (a row's names come in small letters from
    // PostgreSQL), so that both engines say the same.
    for (const char* sql : {"UPDATE TranMast SET narration = ? WHERE Rno = 1",
                            "INSERT INTO TranMast (NARRATION) VALUES (?)",
                            "INSERT INTO TranMast (NARRATION) VALUES (?), (?)"}) {
        SCOPED_TRACE(sql);
        try {
            const QString tooLong(251, QLatin1Char('x'));
            checkBoundTexts(sql, QString(sql).count('?') == 1 ? QVariantList{tooLong} : QVariantList{"Fits", tooLong});
            ADD_FAILURE() << "not refused";
        } catch (const ValueRefused& e) {
            EXPECT_EQ(e.column(), "Narration");
            EXPECT_TRUE(e.description().startsWith("\"Narration\" holds at most 250 characters"))
                << e.description().toStdString();
        }
    }
}

TEST_P(HostileTextTest, AJournalNarrationIsRefusedWholeOrStoredAsGiven)
{
    qint64 recNo = 0;
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.what);
        const int before = ledgerRows();
        const JournalVoucher v{++recNo, QDate(2024, 6, 10),
                               {{"SHARE FEES", h.text, 100, 0}, {"OFFICE RENT", "rent", 0, 100}}};
        QString refusal;
        try {
            SaveJournalVoucher(session(), v, true, false);
        } catch (const ValueRefused& e) {
            refusal = e.description();
            EXPECT_EQ(e.column(), "Narration");
        }
        if (h.refusal) {
            EXPECT_TRUE(refusal.contains(h.refusal)) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains("\"Narration\"")) << refusal.toStdString();
            EXPECT_EQ(ledgerRows(), before) << "the voucher lands whole or not at all";
        } else {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_EQ(ledgerRows(), before + 2);
            EXPECT_EQ(value("SELECT Narration FROM TranMast WHERE Cr_Ac = 'SHARE FEES' ORDER BY Rno DESC").toString(),
                      h.text);
        }
        expectTotalsFollowTheLedger();
    }
}

TEST_P(HostileTextTest, TheCashBookSaysWhichFieldItRefusesAndWritesNothing)
{
    auto f = open<frmCashBook>();
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.what);
        // The field itself holds no more than its column: a longer text
        // never reaches the save from here.
        if (h.text.size() > 250)
            continue;
        const int before = ledgerRows();
        click(*f, "cmdAdd");
        type(*f, "dtpTranDate", "10/06/2024");
        choose(*f, "cboPayment", "Received");
        type(*f, "txtSub_Ac", "SHARE FEES");
        type(*f, "txtAmt", "25");
        edit(*f, "txtNarration")->setText(h.text);  // pasted
        dialogs().clear();
        f->doCommand("Update");
        if (h.refusal) {
            // Refused in words naming the field by its caption, before the
            // database is asked.
            EXPECT_TRUE(dialogs().errors.isEmpty());
            ASSERT_EQ(dialogs().messages.size(), 1);
            EXPECT_TRUE(dialogs().messages[0].text.contains(h.refusal)) << dialogs().messages[0].text.toStdString();
            const QString caption = f->findChild<QLabel*>("lblNarration")->text().remove('&').simplified();
            EXPECT_TRUE(dialogs().messages[0].text.startsWith(caption + ": ")) << dialogs().messages[0].text.toStdString();
            EXPECT_EQ(ledgerRows(), before);
            EXPECT_EQ(f->state(), QtMasterForm::State::Add) << "the voucher stays as typed";
            click(*f, "cmdCancel");
        } else {
            EXPECT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
            EXPECT_EQ(ledgerRows(), before + 1);
            EXPECT_EQ(storedNarration(), h.text);
        }
        expectTotalsFollowTheLedger();
    }
}

TEST_P(HostileTextTest, AScrollLineIsRefusedBeforeItIsWritten)
{
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.what);
        const int before = count("SELECT COUNT(*) FROM ScrollMast");
        ScrollLine line;
        line.tranDate = QDate(2024, 6, 10);
        line.scrollType = "Receive";
        line.mType = "OTHR";
        line.crAmt = 100;
        line.crAc = "SHARE FEES";
        line.narration = h.text;
        QString refusal;
        try {
            SaveScrollLine(session(), line, 0);
        } catch (const ValueRefused& e) {
            refusal = e.description();
        }
        EXPECT_EQ(refusal.isEmpty(), h.refusal == nullptr) << refusal.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast"), before + (h.refusal ? 0 : 1));
        if (!h.refusal)
            EXPECT_EQ(value("SELECT Narration FROM ScrollMast ORDER BY Rno DESC").toString(), h.text);
    }
}

TEST_P(HostileTextTest, ASearchWithANulIsRefusedInWordsNotByTheEngine)
{
    QString refusal;
    try {
        db().query("SELECT Name FROM Acc_Mast WHERE Name LIKE ?", {QStringLiteral("CASH") + QChar(0)});
    } catch (const ValueRefused& e) {
        refusal = e.description();
    }
    EXPECT_TRUE(refusal.contains("\"Name\" holds a NUL character")) << refusal.toStdString();
}

TEST_P(HostileTextTest, ASettingKeptWholeMayHoldATabButNeverANul)
{
    const QString insert = "INSERT INTO SocietySettings (FileName, SectionName, KeyName, KeyValue, SectionMatch, "
                           "KeyMatch) VALUES ('Policy.ini', 'GENERAL', ?, ?, 'general', ?)";
    db().exec(insert, {"Heading", "Name\tAmount", "heading"});
    EXPECT_EQ(value("SELECT KeyValue FROM SocietySettings WHERE KeyMatch = 'heading'").toString(), "Name\tAmount");
    EXPECT_THROW(db().exec(insert, {"Other", QStringLiteral("a") + QChar(0) + "b", "other"}), ValueRefused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SocietySettings WHERE KeyMatch = 'other'"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(HostileTextTest);

} // namespace
