// The main of every test binary: a QApplication on the offscreen platform, so
// that screens can be built and driven without a display, and one temporary
// folder for the whole process, under which every test makes its own.

#include "support/TestFolders.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Static, so that it is removed on std::exit too (a test that runs a part
    // of itself in a process of its own ends that process so).
    static kovira::test::ProcessTempFolder temporaryFolder;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
