#include "LocaleFixture.h"

#include "core/Messages.h"
#include "forms/frmMsg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

TEST(ShowMessage, YesNoAnswersOneOrZeroWithCaptionsOfTheLanguage)
{
    struct Case {
        QString language;
        QString text, yes, no, font;
    };
    const Case cases[] = {
        {"English", "Do you want to delete this record?", "Yes", "No", "DejaVu Sans"},
        {"Gujarati", guj("\xd3\xe7\xd7\xcd \xc5\xc4\xe0 \xd1\xe0\xc8\xe7 ?"), guj("\xc8\xcd"), guj("\xd1\xe0"),
         "Kovira Gujarati"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        auto ts = localeSession(c.language);
        ts->dialogs.answers << Answer::Yes << Answer::No;
        EXPECT_EQ(ShowMessage(ts->session, 13, MsgYesNo, "Confirmation", MsgQue), 1);
        EXPECT_EQ(ShowMessage(ts->session, 13, MsgYesNo, "Confirmation", MsgQue), 0);

        ASSERT_EQ(ts->dialogs.messages.size(), 2);
        const MessageRequest& shown = ts->dialogs.messages[0];
        EXPECT_EQ(shown.number, 13);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.title, "Confirmation");
        EXPECT_EQ(shown.buttons, MessageButtons::YesNo);
        EXPECT_EQ(shown.icon, MessageIcon::Question);
        EXPECT_EQ(shown.captions, QStringList({c.yes, c.no}));
        ASSERT_TRUE(shown.hasFont);
        EXPECT_EQ(shown.font.family(), c.font);
    }
}

TEST(ShowMessage, ButtonsTitleAndMissingTexts)
{
    auto ts = localeSession("Gujarati");
    auto& shown = ts->dialogs.messages;

    // OK answers 1; an empty title becomes "Error...".
    ts->dialogs.answers << Answer::Ok;
    EXPECT_EQ(ShowMessage(ts->session, 13, MsgOk, QString(), MsgCrit), 1);
    EXPECT_EQ(shown.last().title, "Error...");
    EXPECT_EQ(shown.last().buttons, MessageButtons::Ok);
    EXPECT_EQ(shown.last().icon, MessageIcon::Critical);

    // Message 0 is always OK only.
    EXPECT_EQ(ShowMessage(ts->session, 0, MsgYesNo, "Confirmation", MsgQue), 1);
    EXPECT_EQ(shown.last().buttons, MessageButtons::Ok);

    // No Gujarati text for 7: the English one, in English.
    ShowMessage(ts->session, 7);
    EXPECT_EQ(shown.last().text, "This number already exists.");
    EXPECT_FALSE(shown.last().hasFont);
    EXPECT_EQ(shown.last().captions, QStringList());

    // No text in either language: an empty line, no error.
    ShowMessage(ts->session, 44, MsgYesNo, "Confirmation", MsgQue);
    EXPECT_EQ(shown.last().text, "");
    EXPECT_EQ(shown.last().buttons, MessageButtons::YesNo);

    // A picture that does not exist: the text of message 6.
    ShowMessage(ts->session, 13, MsgOk, QString(), 9);
    EXPECT_EQ(shown.last().text, guj("\xd1\xe7\xc7\xd1\xe0"));

    // Without a script answer a question is answered No.
    EXPECT_EQ(ShowMessage(ts->session, 13, MsgYesNo, "Confirmation", MsgQue), 0);
}

TEST(ShowMessage, DefaultEnglishTextsFillOnlyMissingKeys)
{
    auto ts = localeSession("English");
    clsINI& ini = ts->session.LenguageIni;
    ini.WriteValue("ERRENG", "13", "Delete it?");
    ini.WriteValue("ERRENG", "16", "");

    const int written = WriteDefaultMessages(ini);
    EXPECT_GT(written, 0);
    EXPECT_EQ(ini.GetValue("ERRENG", "13"), "Delete it?");
    EXPECT_EQ(ini.GetValue("ERRENG", "16"), "");
    EXPECT_EQ(ini.GetValue("ERRENG", "43"), "The date cannot be later than the working date.");
    EXPECT_EQ(ini.GetValue("ERRGUJ", "43"), "");
    EXPECT_EQ(WriteDefaultMessages(ini), 0);

    // The numbers the screens name all have a text.
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                  30, 31, 34, 35, 38, 40, 41, 43, 44, 45})
        EXPECT_FALSE(ini.GetValue("ERRENG", QString::number(n)).isEmpty()) << n;
}

namespace {

MessageRequest request(const QString& text, MessageButtons buttons)
{
    MessageRequest r;
    r.number = 13;
    r.text = text;
    r.buttons = buttons;
    r.icon = MessageIcon::Question;
    r.title = "Confirmation";
    return r;
}

} // namespace

TEST(frmMsg, SizesItselfToTheTextAndCentresTheButtons)
{
    frmMsg dialog;
    auto* ok = dialog.findChild<QPushButton*>("cmdOk");
    auto* cancel = dialog.findChild<QPushButton*>("cmdCancel");
    ASSERT_TRUE(ok && cancel);

    // A short question: two buttons 240 twips apart, 500 twips to spare.
    dialog.Getmsg(request("Sure?", MessageButtons::YesNo));
    const int gap = frmMsg::twips(240);
    EXPECT_EQ(dialog.width(), ok->width() + cancel->width() + gap + frmMsg::twips(500));
    EXPECT_EQ(cancel->x() - (ok->x() + ok->width()), gap);
    EXPECT_NEAR(ok->x(), dialog.width() - (cancel->x() + cancel->width()), 1);
    EXPECT_EQ(ok->text(), "Yes");
    EXPECT_EQ(cancel->text(), "No");
    EXPECT_EQ(dialog.windowTitle(), "Confirmation");

    // A long line widens the dialog to it.
    frmMsg wide;
    const QString text(50, QChar('W'));
    wide.Getmsg(request(text, MessageButtons::Ok));
    auto* label = wide.findChild<QLabel*>("lblMsg");
    EXPECT_EQ(wide.width(), label->x() + label->fontMetrics().horizontalAdvance(text) + frmMsg::twips(700));
    EXPECT_TRUE(wide.findChild<QPushButton*>("cmdCancel")->isHidden());

    // A text wider than the display wraps at its width, every word shown.
    frmMsg wider;
    const QString words = QStringList(60, QStringLiteral("withdrawal")).join(QLatin1Char(' '));
    wider.Getmsg(request(words, MessageButtons::Ok));
    auto* lines = wider.findChild<QLabel*>("lblMsg");
    EXPECT_LE(wider.width(), QGuiApplication::primaryScreen()->availableGeometry().width());
    EXPECT_GT(lines->height(), lines->fontMetrics().height());
    EXPECT_GE(lines->height(), lines->heightForWidth(lines->width()));
}

TEST(frmMsg, EnterPressesTheFirstButtonEscapeDoesNothing)
{
    frmMsg dialog;
    MessageRequest r = request("Sure?", MessageButtons::YesNo);
    r.captions = {guj("\xc8\xcd"), guj("\xd1\xe0")};
    dialog.Getmsg(r);
    dialog.show();
    auto* ok = dialog.findChild<QPushButton*>("cmdOk");
    EXPECT_EQ(ok->text(), guj("\xc8\xcd"));

    QTest::keyClick(ok, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.answer(), 1);
    EXPECT_EQ(dialog.answerFor(r), Answer::Yes);

    // Closing through the window frame answers No.
    frmMsg other;
    other.Getmsg(r);
    other.show();
    other.close();
    EXPECT_EQ(other.answerFor(r), Answer::No);
}
