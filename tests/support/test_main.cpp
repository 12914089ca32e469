// The main of every test binary: a QApplication on the offscreen platform, so
// that screens can be built and driven without a display, and one temporary
// folder for the whole process, under which every test makes its own.

#include "support/TestFolders.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The offscreen display is as large as the smallest desk's: 1024x768.
    QTemporaryFile display(QDir::tempPath() + QStringLiteral("/kovira-display-XXXXXX.json"));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "offscreen") && display.open()) {
        display.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        display.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + display.fileName().toLocal8Bit());
    } else if (platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Static, so that it is removed on std::exit too (a test that runs a part
    // of itself in a process of its own ends that process so).
    static kovira::test::ProcessTempFolder temporaryFolder;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
