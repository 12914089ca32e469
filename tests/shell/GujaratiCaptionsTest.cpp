// Captions written in the Gujarati display font's letters: on every screen of
// a Gujarati desk they stand in that font (marked with its tag); an English
// desk shows the English caption its language file gives the control, else
// the program's own, in an ordinary font, and never the font's bare letters.

#include "core/Language.h"
#include "forms/QtLanguage.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>

using namespace kovira;
using namespace kovira::test;

namespace {

QString captionOf(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return QString();
}

class GujaratiCaptions : public ShellTest {};

TEST(GujaratiCaptionText, IsToldFromEnglish)
{
    for (const char* english : {"ExtDetail", "Change AcNo", "UpTo Date", "Secu.AcNo", "deSelect All", "DR A/c",
                                "Opening Balance", "Rate of Interest", "Daily Depo.AcNo", "YearEnd", "Reg.PgNo"})
        EXPECT_FALSE(LooksLikeGujaratiFontText(QString::fromLatin1(english))) << english;
    for (const char* gujarati : {"SEt pLEJ DItE{L", "FKT MUdT PURI XYEL kaTa BTaVO", "NaM", "FON NmBR",
                                 "HpTaNI RKM Na 50 % RKM bRELI cE RIKVRI CaJ\u00B7 CDaVVO ?"})
        EXPECT_TRUE(LooksLikeGujaratiFontText(QString::fromUtf8(gujarati))) << gujarati;
}

TEST_P(GujaratiCaptions, StandInTheDisplayFontOnEveryScreenOfAGujaratiDesk)
{
    ts->setLanguage("Gujarati");
    session().CurrentUser = "Clerk";
    const QString family = GujaratiDisplayFont(session(), 0).family();
    ScreenRegistry registry;
    registerProgramScreens(registry);
    installNamedScreens(session(), registry);
    QStringList names = registry.names();
    names.sort();
    int seen = 0;
    for (const QString& name : names) {
        QWidget* screen = registry.create(name, session());
        ASSERT_NE(screen, nullptr) << name.toStdString();
        screen->show();
        QApplication::processEvents();
        for (const QWidget* w : screen->findChildren<QWidget*>()) {
            const QString caption = captionOf(w);
            if (caption.isEmpty() || !LooksLikeGujaratiFontText(caption))
                continue;
            // A caption of the program's (a heading it composes aside) is
            // marked with the display font's tag.
            if (!w->objectName().startsWith("lblHead")) {
                ++seen;
                EXPECT_EQ(w->property("Tag").toString(), kGujaratiCaptionTag)
                    << name.toStdString() << " " << w->objectName().toStdString() << ": " << caption.toStdString();
            }
            EXPECT_EQ(w->font().family(), family)
                << name.toStdString() << " " << w->objectName().toStdString() << ": " << caption.toStdString();
        }
        screen->close();
        delete screen;
        QApplication::processEvents();
    }
    EXPECT_GE(seen, 10);
}

// An English desk reads English: no caption of any screen (shown or kept
// hidden until the society's settings call for it) and no message a screen
// asks as it opens stands in the legacy font's letters.
TEST_P(GujaratiCaptions, NoneShowsOnAnEnglishDesk)
{
    session().CurrentUser = "Clerk";
    ASSERT_EQ(session().Language, "English");
    session().PolicyIni.WriteValue("GENERAL", "LoanPleg", "Y");
    ScreenRegistry registry;
    registerProgramScreens(registry);
    installNamedScreens(session(), registry);
    QStringList names = registry.names();
    names.sort();
    for (const QString& name : names) {
        dialogs().clear();
        std::unique_ptr<QWidget> screen(registry.create(name, session()));
        ASSERT_NE(screen, nullptr) << name.toStdString();
        screen->show();
        QApplication::processEvents();
        for (const QWidget* w : screen->findChildren<QWidget*>()) {
            const QString caption = captionOf(w);
            EXPECT_FALSE(LooksLikeGujaratiFontText(caption))
                << name.toStdString() << " " << w->objectName().toStdString() << ": " << caption.toStdString();
        }
        for (const MessageRequest& m : dialogs().messages)
            EXPECT_FALSE(LooksLikeGujaratiFontText(m.text)) << name.toStdString() << " asks: " << m.text.toStdString();
        screen->close();
        screen.reset();
        QApplication::processEvents();
    }
}

TEST_P(GujaratiCaptions, AnEnglishCaptionOfTheLanguageFileShowsInAnOrdinaryFont)
{
    const QString family = GujaratiDisplayFont(session(), 0).family();
    ScreenRegistry registry;
    registerProgramScreens(registry);
    installNamedScreens(session(), registry);
    session().LenguageIni.WriteValue("English", "cmdSetPledged", "Set Pledge Detail");
    session().LenguageIni.WriteValue("English", "Check3", "Only the accounts past their term");
    session().PolicyIni.WriteValue("GENERAL", "LoanPleg", "Y");
    for (const auto& [screenName, control, english] :
         {std::tuple{"frmLoanMast", "cmdSetPledged", "Set Pledge Detail"},
          std::tuple{"frmLoanOutStanding", "Check3", "Only the accounts past their term"}}) {
        std::unique_ptr<QWidget> screen(registry.create(screenName, session()));
        ASSERT_NE(screen, nullptr) << screenName;
        auto* w = screen->findChild<QAbstractButton*>(control);
        ASSERT_NE(w, nullptr) << control;
        EXPECT_EQ(w->text(), english);
        EXPECT_NE(w->font().family(), family) << control;
    }

    // A Gujarati desk shows its own caption in the display font.
    session().Language = "Gujarati";
    session().LenguageIni.WriteValue("Gujarati", "Check3", "FKT MUdT PURI XYEL kaTa BTaVO");
    std::unique_ptr<QWidget> screen(registry.create("frmLoanOutStanding", session()));
    auto* check = screen->findChild<QAbstractButton*>("Check3");
    EXPECT_EQ(check->font().family(), family);
}

INSTANTIATE_TEST_SUITE_P(Engines, GujaratiCaptions, ::testing::ValuesIn(testEngines()), engineName);

} // namespace
