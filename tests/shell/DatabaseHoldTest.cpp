// The embedded database stays the session's for as long as it runs: a file
// dialog that reads the files of the data folder, another program reading
// the database, a second copy of the program opened and closed at the same
// desk, and nothing saved meanwhile is lost.

#include "forms/QtDialogs.h"
#include "shell/DefaultSettings.h"
#include "shell/Main.h"
#include "support/ScriptedDialogs.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <sqlite3.h>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kDay(2024, 6, 15);

// Another program that opens the database, reads it and closes it (as the
// sqlite3 shell or a backup tool does). Run by the tests below in a process
// of its own.
TEST(DatabaseHoldProcess, AnotherProgramReadsTheDatabase)
{
    const QString file = qEnvironmentVariable("KOVIRA_HOLD_READ_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "started by DatabaseHold";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM TranMast", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    std::printf("rows: %lld\n", static_cast<long long>(sqlite3_column_int64(count, 0)));
    sqlite3_finalize(count);
    ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
}

// A second copy of the program at the same desk: it opens the society of the
// data folder as the program's start does, says so, saves an entry of its
// own beside the first copy, and ends.
TEST(DatabaseHoldProcess, ASecondCopyOfTheProgramOpensTheSociety)
{
    const QString folder = qEnvironmentVariable("KOVIRA_HOLD_COPY_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "started by DatabaseHold";
    ScriptedDialogs dialogs;
    Session session;
    session.dialogs = &dialogs;
    session.DataFolder = folder;
    prepareSettingsFiles(session.DataFolder);
    session.openSettings();
    session.setFinancialYear(2024);
    session.WorkingDate = kDay;
    ASSERT_TRUE(ConnectDatabase(session))
        << (dialogs.errors.isEmpty() ? std::string() : dialogs.errors.first().description.toStdString());
    std::printf("opened\n");
    std::fflush(stdout);
    postRow(session.db(), QStringLiteral("SAVE"), QStringLiteral("COPY"), kDay, 1, 0);
    session.DbConnection.reset();
}

// The first copy runs a long write (an interest run, an import: here a
// transaction it holds until the second copy has opened, at most a minute).
// The second opens the society without waiting for it, and its first save
// waits for the write to end and then lands.
TEST(SecondCopy, OpensWhileTheFirstHoldsALongWriteAndItsSaveLandsAfterIt)
{
    TestSession ts;
    prepareSocietySettings(ts.session);
    postRow(ts.db(), QStringLiteral("SAVE"), QStringLiteral("S1"), kDay, 100, 0);
    auto longWrite = std::make_unique<Transaction>(ts.db());
    postRow(ts.db(), QStringLiteral("SAVE"), QStringLiteral("LONG"), kDay, 50, 0);

    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOVIRA_HOLD_COPY_FOLDER"), ts.folder());
    other.setProcessEnvironment(env);
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DatabaseHoldProcess.ASecondCopyOfTheProgramOpensTheSociety")});
    QByteArray said;
    const QDeadlineTimer limit(60000);
    while (!said.contains("opened\n") && other.state() != QProcess::NotRunning && !limit.hasExpired()) {
        other.waitForReadyRead(50);
        said += other.readAll();
    }
    const bool opened = said.contains("opened\n");
    longWrite->commit();
    longWrite.reset();
    ASSERT_TRUE(other.waitForFinished(60000));
    said += other.readAll();
    EXPECT_TRUE(opened) << said.toStdString();
    EXPECT_EQ(other.exitCode(), 0) << said.toStdString();
    EXPECT_EQ(ts.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE AcNo IN ('LONG', 'COPY')")).toInt(), 2);
}

enum class Between { AnotherProgram, SecondCopy };

class DatabaseHold : public ::testing::TestWithParam<Between> {
protected:
    void runBetween(TestSession& ts)
    {
        QProcess other;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QString test;
        if (GetParam() == Between::AnotherProgram) {
            env.insert(QStringLiteral("KOVIRA_HOLD_READ_DB"), ts.path(QStringLiteral("Kovira.db")));
            test = QStringLiteral("DatabaseHoldProcess.AnotherProgramReadsTheDatabase");
        } else {
            env.insert(QStringLiteral("KOVIRA_HOLD_COPY_FOLDER"), ts.folder());
            test = QStringLiteral("DatabaseHoldProcess.ASecondCopyOfTheProgramOpensTheSociety");
            ++m_copies;
        }
        other.setProcessEnvironment(env);
        other.setProcessChannelMode(QProcess::MergedChannels);
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
        ASSERT_TRUE(other.waitForFinished(120000));
        const QString said = QString::fromLocal8Bit(other.readAll());
        ASSERT_EQ(other.exitCode(), 0) << said.toStdString();
        if (GetParam() == Between::AnotherProgram) {
            // It reads what this desk has saved so far: one database, one outcome.
            const QRegularExpression rows(QStringLiteral("rows: (\\d+)"));
            const QRegularExpressionMatch m = rows.match(said);
            ASSERT_TRUE(m.hasMatch()) << said.toStdString();
            EXPECT_EQ(m.captured(1).toInt(), ts.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toInt());
        }
    }
    int m_copies = 0;
};

// Shows the program's file dialog of the kind on the folder until it has
// read what it lists, then closes it as a clerk would.
void showFileDialog(FileChoice kind, const QString& folder)
{
    QtDialogs dialogs;
    FileRequest request;
    request.kind = kind;
    request.title = QStringLiteral("Choose");
    request.folder = kind == FileChoice::Save ? QDir(folder).filePath(QStringLiteral("report.pdf")) : folder;
    request.filter = kind == FileChoice::Save ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("All files (*)");
    QDeadlineTimer shown(2000);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!shown.hasExpired())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                d->reject();
    });
    closer.start(50);
    dialogs.chooseFile(request);
}

// Each file dialog of the program, shown on the data folder, leaves the
// session holding its database (the end of every test checks it).
TEST(DatabaseHeld, AfterEveryFileDialogOfTheProgramOnTheDataFolder)
{
    for (const FileChoice kind : {FileChoice::Open, FileChoice::Save, FileChoice::Folder}) {
        TestSession ts;
        postRow(ts.db(), QStringLiteral("SAVE"), QStringLiteral("S1"), kDay, 100, 0);
        showFileDialog(kind, ts.folder());
    }
}

TEST_P(DatabaseHold, EntriesSavedAroundFileDialogsAndAnotherUserAreAllKept)
{
    auto ts = std::make_unique<TestSession>();
    int mine = 0;
    auto save = [&] {
        postRow(ts->db(), QStringLiteral("SAVE"), QStringLiteral("S%1").arg(++mine), kDay, 100, 0);
    };
    save();
    for (const FileChoice kind : {FileChoice::Open, FileChoice::Save, FileChoice::Folder}) {
        showFileDialog(kind, ts->folder());
        save();
        runBetween(*ts);
        save();
    }

    // The program ends; its database, opened again, holds every entry.
    ts->session.DbConnection.reset();
    ConnectionSettings settings;
    settings.engine = Engine::SQLite;
    settings.sqliteFile = ts->path(QStringLiteral("Kovira.db"));
    ts->session.DbConnection = Database::open(settings);
    EXPECT_EQ(ts->db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE AcNo <> 'COPY'")).toInt(), mine);
    EXPECT_EQ(ts->db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'COPY'")).toInt(), m_copies);
}

INSTANTIATE_TEST_SUITE_P(Between, DatabaseHold, ::testing::Values(Between::AnotherProgram, Between::SecondCopy),
                         [](const ::testing::TestParamInfo<Between>& info) {
                             return info.param == Between::AnotherProgram ? "AnotherProgram" : "SecondCopy";
                         });

} // namespace
