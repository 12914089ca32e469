#include "printing/DefaultReportLayouts.h"
#include "platform/Errors.h"
#include "platform/input/KeySimulator.h"
#include "printing/PrinterSwitch.h"
#include "core/clsINI.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kovira;

namespace {

TEST(PrinterSwitchTest, ChoosesAnInstalledPrinterForTheJobAndLeavesTheDefaultAlone)
{
    test::ScriptedDialogs dialogs;
    dialogs.printers = {"A", "B", "C"};
    dialogs.defaultPrinter = "A";
    {
        cSetDfltPrinter job(dialogs);
        EXPECT_EQ(job.rememberedDefault(), "A");
        EXPECT_TRUE(job.SetPrinterAsDefault("A"));
        EXPECT_TRUE(job.SetPrinterAsDefault("B"));
        EXPECT_EQ(job.printerName(), "B");
        EXPECT_TRUE(job.SetPrinterAsDefault("C"));
        // Not installed, another spelling, or no name: the choice stays.
        EXPECT_FALSE(job.SetPrinterAsDefault("D"));
        EXPECT_FALSE(job.SetPrinterAsDefault("c"));
        EXPECT_FALSE(job.SetPrinterAsDefault(""));
        EXPECT_EQ(job.printerName(), "C");
        EXPECT_TRUE(job.SetPrinterAsDefault("A"));
        EXPECT_EQ(job.printerName(), "A");
    }
    EXPECT_EQ(dialogs.defaultPrinterName(), "A");

    dialogs.defaultPrinter.clear();
    cSetDfltPrinter none(dialogs);
    EXPECT_TRUE(none.printerName().isEmpty());
    EXPECT_TRUE(none.SetPrinterAsDefault("B"));
}

// Records the key events a widget receives.
class KeyRecorder : public QLineEdit {
public:
    QStringList seen;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        seen << QStringLiteral("+%1%2").arg(e->key(), 0, 16).arg(e->modifiers() & Qt::ShiftModifier ? "S" : "");
        QLineEdit::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        seen << QStringLiteral("-%1%2").arg(e->key(), 0, 16).arg(e->modifiers() & Qt::ShiftModifier ? "S" : "");
        QLineEdit::keyReleaseEvent(e);
    }
};

class KeySimulatorTest : public ::testing::Test {
protected:
    KeyRecorder box;
    void SetUp() override
    {
        box.show();
        box.activateWindow();
        box.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        ASSERT_EQ(QGuiApplication::focusObject(), &box);
    }
    static void deliver() { QCoreApplication::processEvents(); }
};

TEST_F(KeySimulatorTest, TypesTextIntoTheFocusedWidgetWithShiftWhereNeeded)
{
    clsKeyboard keyboard;
    keyboard.PressString("Ab1!");
    deliver();
    EXPECT_EQ(box.text(), "Ab1!");

    box.seen.clear();
    keyboard.PressKey("Q");
    deliver();
    const QString shift = QString::number(Qt::Key_Shift, 16);
    const QString q = QString::number(Qt::Key_Q, 16);
    EXPECT_EQ(box.seen, QStringList({"+" + shift + "S", "+" + q + "S", "-" + q + "S", "-" + shift}));

    // Held down, then released by a later call.
    box.seen.clear();
    keyboard.PressKey("Z", true, false);
    deliver();
    EXPECT_EQ(box.seen.size(), 2);
    keyboard.PressKey("Z", false, true);
    deliver();
    EXPECT_EQ(box.seen.size(), 4);
    EXPECT_TRUE(box.seen.last().startsWith("-"));

    box.seen.clear();
    keyboard.PressString("");
    keyboard.PressKey("");
    deliver();
    EXPECT_TRUE(box.seen.isEmpty());
}

TEST_F(KeySimulatorTest, VirtualKeyCodesPressTheirKeys)
{
    clsKeyboard keyboard;
    keyboard.PressKeyVK(0x41);
    keyboard.PressKeyVK(0x39, false, false, true);
    deliver();
    EXPECT_EQ(box.text(), "a9");
    keyboard.PressKeyVK(0x08);   // backspace
    deliver();
    EXPECT_EQ(box.text(), "a");
    EXPECT_THROW(keyboard.PressKeyVK(256), KoviraError);

    bool caps = true, num = true, scroll = true;
    keyboard.GetLockStatus(caps, num, scroll);
    EXPECT_FALSE(caps || num || scroll);
}

TEST(DefaultReportLayoutsTest, WritesMissingKeysOnlyAndKeepsTheSocietys)
{
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("Rept_INIEng.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\r\nBCF=Carried over\r\nTOT=\r\n[optSavingR3]\r\nFields=AcNo,\r\n");
        QFile r(dir.filePath("Cust_Rept_INI.INI"));
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write("[Receipt]\r\nFooter=Thank you\r\n");
    }
    writeDefaultReportLayouts(dir.path());
    writeDefaultReportLayouts(dir.path());

    const clsINI eng(dir.filePath("Rept_INIEng.ini"));
    const clsINI guj(dir.filePath("Rept_INIGuj.ini"));
    EXPECT_EQ(eng.GetValue("General", "BCF"), "Carried over");
    EXPECT_EQ(eng.GetValue("General", "TOT"), "");
    EXPECT_EQ(eng.GetValue("General", "BBF"), "Balance B/F");
    EXPECT_EQ(eng.GetValue("General", "TotRecords"), "Tot.Record :");
    EXPECT_EQ(eng.GetValue("optSavingR3", "Fields"), "AcNo,");
    EXPECT_EQ(guj.GetValue("General", "TOT"), "Total");
    for (const clsINI* ini : {&eng, &guj}) {
        const QStringList sections = ini->GetAllSections();
        for (const char* s : {"General", "DayBook", "PLedger", "Ledger", "BalanceSheet", "Balance Sheet", "Tarij",
                              "ClStock", "Notice", "VOUCHER", "LOANClosing", "SAVEClosing", "PIPGClosing",
                              "FIXDClosing"})
            EXPECT_TRUE(sections.contains(s)) << s;
        EXPECT_EQ(ini->GetAllSections().count("General"), 1);
    }
    EXPECT_EQ(eng.GetValue("DayBook", "DevidrStyle"), ".");
    EXPECT_EQ(eng.GetValue("LOANClosing", "TopMargin"), "720");

    // The counter receipt prints its ten lines; the society's footer stays,
    // and DirectPrint is left for the first print to write.
    const clsINI receipt(dir.filePath("Cust_Rept_INI.INI"));
    EXPECT_EQ(receipt.GetValue("Receipt", "TotalField"), "10");
    EXPECT_EQ(receipt.GetValue("Receipt", "Footer"), "Thank you");
    EXPECT_FALSE(receipt.HasKey("Receipt", "DirectPrint"));
}

} // namespace
