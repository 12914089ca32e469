// The main of every test binary: a QApplication on the offscreen platform, so
// that screens can be built and driven without a display, and one temporary
// folder for the whole process, under which every test makes its own. A
// text put together with a marker missing (Qt's "QString::arg: Argument
// missing" warning) fails the test that made it: the text came out other than
// its writer meant, even where the result happens to read right.

#include "support/TestFolders.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

QtMessageHandler previousHandler = nullptr;

void failOnMissingArgument(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("QString::arg: Argument missing")))
        ADD_FAILURE() << "Qt warned: " << message.toStdString();
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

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
    previousHandler = qInstallMessageHandler(failOnMissingArgument);
    return RUN_ALL_TESTS();
}
