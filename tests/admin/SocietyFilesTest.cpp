// Nothing the program writes to a path a clerk chose replaces or writes over
// the society's own files: every writer of a chosen path, pointed at each of
// them (by its own name, through a link, a hard link, "..", another case), is
// refused in words naming the file, and the database, still in use, keeps
// every row saved before and after and passes its own check.
//
// And every file the program writes is whole or not written: on a full disk
// each writer, over earlier files of the same names, says so in words naming
// the file, and leaves the folder as it was, byte for byte, with nothing of
// its own left behind.

#include "admin/DatabaseBackup.h"
#include "admin/frmBackUp.h"
#include "core/Session.h"
#include "platform/files/OwnFiles.h"
#include "platform/files/WholeFile.h"
#include "shell/DefaultSettings.h"
#include "printing/runtime/QtReportPreview.h"
#include "printing/runtime/ReportPainter.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace kovira::test {

namespace {

const QDate kDay(2024, 6, 15);

// One writer of a chosen path: writes to `path` as the clerk named it;
// gives the words the clerk was shown (empty when it wrote).
struct Writer {
    const char* name;
    std::function<QString(TestSession&, const QString& path)> write;
};

QString failureOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const KoviraError& e) {
        return e.description();
    }
    return QString();
}

ReportDocument onePage()
{
    ReportDocument doc;
    doc.title = QStringLiteral("Day book");
    doc.pages.append(ReportPage{});
    return doc;
}

const QList<Writer>& writers()
{
    static const QList<Writer> list{
        {"the backup",
         [](TestSession& ts, const QString& path) {
             return failureOf([&] { BackupDatabase(*ts, QFileInfo(path).path(), QFileInfo(path).fileName()); });
         }},
        {"the backup screen",
         [](TestSession& ts, const QString& path) {
             ts->PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("BackupPath"),
                                      QFileInfo(path).path() + QLatin1Char('/'));
             frmBackUp screen(*ts);
             screen.findChild<QLineEdit*>(QStringLiteral("txtBackupName"))->setText(QFileInfo(path).fileName());
             ts.dialogs.messages.clear();
             screen.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
             const QString said = ts.dialogs.messages.isEmpty() ? QString() : ts.dialogs.messages.last().text;
             return said == QLatin1String("Backup Process Complited") ? QString() : said;
         }},
        {"the database's online copy",
         [](TestSession& ts, const QString& path) { return failureOf([&] { ts.db().backupTo(path); }); }},
        {"a report written to PDF",
         [](TestSession&, const QString& path) { return failureOf([&] { writeReportPdf(onePage(), path); }); }},
        {"the preview's Export PDF",
         [](TestSession& ts, const QString& path) {
             QtReportPreview preview(onePage(), ts.dialogs);
             ts.dialogs.errors.clear();
             ts.dialogs.files.enqueue(path);
             preview.findChild<QPushButton*>(QStringLiteral("cmdExport"))->click();
             return ts.dialogs.errors.isEmpty() ? QString() : ts.dialogs.errors.last().description;
         }},
        // Its names are its own (Policy.ini, CompInfo.ini): the folder holds
        // them as the way to the file.
        {"the society's settings written to a folder",
         [](TestSession& ts, const QString& path) {
             QString folder = QFileInfo(path).path();
             if (QFileInfo(path).fileName().compare(QLatin1String("Policy.ini"), Qt::CaseInsensitive) != 0) {
                 static int n = 0;
                 folder = QDir(ts.folder()).filePath(QStringLiteral("settings-out-%1").arg(++n));
                 QDir().mkpath(folder);
                 QFile::link(path, QDir(folder).filePath(QStringLiteral("Policy.ini")));
             }
             return failureOf([&] { writeSocietySettingsFiles(*ts, folder); });
         }},
    };
    return list;
}

// The ways a clerk may name one of the society's files.
enum class Way { ItsName, Link, HardLink, UpAndDown, OtherCase };

const char* wayName(Way way)
{
    switch (way) {
    case Way::ItsName: return "by its name";
    case Way::Link: return "through a link";
    case Way::HardLink: return "through a hard link";
    case Way::UpAndDown: return "through ..";
    case Way::OtherCase: return "in other letters' case";
    }
    return "";
}

// The path that names `file` in that way; empty when the way cannot name it
// (a hard link to a file that does not exist yet).
QString nameFor(const QString& file, Way way, const QString& scratch)
{
    const QFileInfo info(file);
    static int n = 0;
    const QString elsewhere = QDir(scratch).filePath(QStringLiteral("way-%1").arg(++n));
    QDir().mkpath(elsewhere);
    const QString alias = QDir(elsewhere).filePath(info.fileName());
    switch (way) {
    case Way::ItsName:
        return file;
    case Way::Link:
        return QFile::link(file, alias) ? alias : QString();
    case Way::HardLink:
        if (!info.exists())
            return QString();
        return ::link(QFile::encodeName(file).constData(), QFile::encodeName(alias).constData()) == 0 ? alias
                                                                                                    : QString();
    case Way::UpAndDown:
        QDir(info.path()).mkpath(QStringLiteral("sub"));
        return info.path() + QStringLiteral("/sub/../") + info.fileName();
    case Way::OtherCase:
        return info.path() + QLatin1Char('/') + info.fileName().toUpper();
    }
    return QString();
}

QByteArray digest(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("missing");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

int rowsSaved(Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toInt();
}

// Every file under a folder (its path inside it) with its bytes' digest.
QMap<QString, QByteArray> folderFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(QDir(folder).relativeFilePath(file), digest(file));
    }
    return files;
}

qint64 folderBytes(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

// The disk of the test's writes holds no more than `bytes` more; its room
// comes back when the object goes.
struct FullDisk {
    explicit FullDisk(qint64 bytes) { limitRoomOnDisk(bytes); }
    ~FullDisk() { limitRoomOnDisk(-1); }
};

} // namespace

TEST(SocietyFiles, EveryWriterOfAChosenPathRefusesEachOfTheSocietysOwnFiles)
{
    TestSession ts;
    QTemporaryDir scratch;
    int saved = 0;
    const auto save = [&] {
        postRow(ts.db(), QStringLiteral("SAVE"), QStringLiteral("S%1").arg(++saved), kDay, 100, 0);
    };
    save();
    const QString database = ts.path(QStringLiteral("Kovira.db"));
    ASSERT_TRUE(QFileInfo::exists(database + "-wal"));
    for (const char* file : {"Vasulat.ini", "CamSet.ini"}) {
        QFile f(ts.path(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[GENERAL]\r\nKey=Value\r\n");
    }
    QStringList own{database, database + "-wal", database + "-shm", database + "-journal"};
    for (const char* file : {"Lenguage.ini", "Rept_INIEng.ini", "Rept_INIGuj.ini", "Cust_Rept_INI.INI", "Vasulat.ini",
                             "CamSet.ini"})
        own << ts.path(QString::fromLatin1(file));
    QHash<QString, QByteArray> before;
    for (const QString& file : own)
        if (!file.startsWith(database))
            before[file] = digest(file);
    const auto databaseIdentity = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(database).constData(), &st);
        return std::pair<quint64, quint64>(st.st_dev, st.st_ino);
    };
    const auto identity = databaseIdentity();

    int cases = 0;
    for (const Writer& writer : writers()) {
        for (const QString& file : own) {
            for (const Way way : {Way::ItsName, Way::Link, Way::HardLink, Way::UpAndDown, Way::OtherCase}) {
                const QString path = nameFor(file, way, scratch.path());
                if (path.isEmpty())
                    continue;
                SCOPED_TRACE(QStringLiteral("%1, %2 %3").arg(QString::fromLatin1(writer.name), file,
                                                             QString::fromLatin1(wayName(way)))
                                 .toStdString());
                const QString said = writer.write(ts, path);
                EXPECT_FALSE(said.isEmpty()) << "it wrote";
                EXPECT_TRUE(said.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive)) << said.toStdString();
                ++cases;
                save();
            }
        }
    }
    EXPECT_GT(cases, 250);

    // The database is the one the desk opened, in use, whole, and holds every
    // row; its companions and the settings files are as they were.
    EXPECT_EQ(databaseIdentity(), identity);
    EXPECT_FALSE(QFileInfo::exists(database + "-journal"));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(digest(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(ts.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
    EXPECT_EQ(rowsSaved(ts.db()), saved);
    auto another = ts.openAnother();
    EXPECT_EQ(another->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
    EXPECT_EQ(rowsSaved(*another), saved);
}

// A file of another folder, of a name nobody holds, is written as before.
TEST(SocietyFiles, AFileElsewhereIsWrittenAsBefore)
{
    TestSession ts;
    postRow(ts.db(), QStringLiteral("SAVE"), QStringLiteral("S1"), kDay, 100, 0);
    QTemporaryDir elsewhere;
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const QString folder = QDir(elsewhere.path()).filePath(QString::fromLatin1(writer.name).replace(' ', '_'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const bool settings = QString::fromLatin1(writer.name).contains(QLatin1String("settings"));
        EXPECT_EQ(writer.write(ts, QDir(folder).filePath(settings ? QStringLiteral("Policy.ini") : QStringLiteral("copy.db"))),
                  QString());
    }
}

// A backup (or a settings file) whose writer was killed midway leaves its
// temporary files beside its name: the next backup of that name clears
// them, and the start clears the data folder's, leaving a file still being
// written, and every file of another shape, as they are.
TEST(SocietyFiles, AWriteKilledMidwayLeavesNothingForTheNextBackupOrStart)
{
    TestSession ts;
    postRow(ts.db(), QStringLiteral("SAVE"), QStringLiteral("S1"), kDay, 100, 0);
    QTemporaryDir folder;
    const auto leave = [](const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a file");
    };
    const auto parts = [](const QString& in) {
        return QDir(in).entryList({QStringLiteral("*.part")}, QDir::Files, QDir::Name);
    };
    // Two killed backups of "Society" and their settings copies; a file of
    // the clerk's own that only looks alike.
    for (const char* mark : {"k3x9q1", "00a7zz", "m4m4m4"})
        leave(QDir(folder.path()).filePath(QStringLiteral("Society.%1.part").arg(mark)));
    leave(QDir(folder.path()).filePath(QStringLiteral("Society.notes.part")));
    // A backup of another name being written at this moment.
    WholeFile writing(QDir(folder.path()).filePath(QStringLiteral("Other")), QStringLiteral("The backup"));
    writing.device().write("being written");
    const QString live = QFileInfo(writing.temporaryPath()).fileName();
    leave(QDir(folder.path()).filePath(QStringLiteral("Other.q0q0q0.part")));
    ASSERT_EQ(parts(folder.path()).size(), 6);

    ASSERT_EQ(BackupDatabase(ts.session, folder.path(), QStringLiteral("Society")).file,
              QDir(folder.path()).filePath(QStringLiteral("Society")));
    QStringList kept = {live, QStringLiteral("Other.q0q0q0.part"), QStringLiteral("Society.notes.part")};
    kept.sort();
    EXPECT_EQ(parts(folder.path()), kept) << parts(folder.path()).join(' ').toStdString();
    // The writer still writing is left to finish.
    writing.commit();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("Other"))));

    // The desk's own files, left by a program killed as it wrote them.
    const QString data = ts.session.DataFolder;
    leave(QDir(data).filePath(QStringLiteral("Lenguage.ini.abc123.part")));
    leave(QDir(data).filePath(QStringLiteral("Vasulat.ini.zz9zz9.part")));
    ts.session.openSettings();
    EXPECT_TRUE(parts(data).isEmpty()) << parts(data).join(' ').toStdString();
}

// A settings file held is written anew beside its name and takes it: the
// file it replaced is gone, and the system gives its number to the next file
// made, anywhere on the disk. That file is not the society's: a file is
// known by what its held name leads to now, never by what it led to once.
TEST(SocietyFiles, AFileGivenTheNumberOfAReplacedSettingsFileIsWrittenAsBefore)
{
    QTemporaryDir data, elsewhere;
    const QString held = QDir(data.path()).filePath("Lenguage.ini");
    const auto inode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_ino) : qint64(-1);
    };
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(held, "[GENERAL]\r\n");
    const OwnFiles own({{held, QStringLiteral("a settings file the program reads from its data folder")}});
    const qint64 was = inode(held);
    write(held + ".new", "[GENERAL]\r\nLengType=English\r\n");
    ASSERT_TRUE(::rename(QFile::encodeName(held + ".new").constData(), QFile::encodeName(held).constData()) == 0);
    ASSERT_NE(inode(held), was);

    // The next files made elsewhere: the system gives one of them the number
    // the replaced file had (at once, on the file systems tried here).
    QString reused;
    for (int i = 0; i < 50 && reused.isEmpty(); ++i) {
        const QString path = QDir(elsewhere.path()).filePath(QStringLiteral("notes%1").arg(i));
        write(path, "the society's notes");
        if (inode(path) == was)
            reused = path;
    }
    if (!reused.isEmpty())
        EXPECT_TRUE(ownFileRefusal(reused).isEmpty()) << ownFileRefusal(reused).toStdString();
    EXPECT_FALSE(ownFileRefusal(held).isEmpty());
    const QString first = QDir(elsewhere.path()).filePath("notes0");
    EXPECT_TRUE(ownFileRefusal(first).isEmpty()) << ownFileRefusal(first).toStdString();
}

// On a full disk each writer of a chosen path, over the files it wrote
// there before, stops in words naming a file it could not write; the folder
// then holds what it held, byte for byte, and nothing else; with room again
// the writer writes.
class SocietyFilesOnAFullDisk : public EngineTest {};

TEST_P(SocietyFilesOnAFullDisk, EveryWriterOfAChosenPathKeepsTheEarlierFilesAndLeavesNothingBehind)
{
    TestSession& t = *ts;
    postRow(t.db(), QStringLiteral("SAVE"), QStringLiteral("S1"), kDay, 100, 0);
    QTemporaryDir elsewhere;
    for (const Writer& writer : writers()) {
        const QString name = QString::fromLatin1(writer.name);
        if (t.db().engine() == Engine::PostgreSQL && name.contains(QLatin1String("online copy")))
            continue;  // SQLite's own
        SCOPED_TRACE(writer.name);
        const QString folder = QDir(elsewhere.path()).filePath(QString(name).replace(' ', '_'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const bool settings = name.contains(QLatin1String("settings"));
        const QString path = QDir(folder).filePath(settings ? QStringLiteral("Policy.ini") : QStringLiteral("copy.db"));
        ASSERT_EQ(writer.write(t, path), QString());
        const QMap<QString, QByteArray> before = folderFiles(folder);
        const qint64 bytes = folderBytes(folder);
        // The last room falls short of the earlier files near their end: a
        // little short, since a backup's size moves by a few bytes with the
        // times it holds (a time's fraction drops its trailing zeros).
        const qint64 nearTheEnd = bytes > 1024 ? bytes - 256 : bytes - 1;
        for (const qint64 room : {qint64(0), bytes / 2, nearTheEnd}) {
            SCOPED_TRACE(room);
            QString said;
            {
                const FullDisk full(room);
                said = writer.write(t, path);
            }
            EXPECT_TRUE(said.contains(QLatin1String("could not be written"))) << said.toStdString();
            EXPECT_TRUE(said.contains(QLatin1String("kept as it was"))) << said.toStdString();
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(folder))) << said.toStdString();
            EXPECT_EQ(folderFiles(folder), before);
        }
        EXPECT_EQ(writer.write(t, path), QString());
    }
}

// The program's own files of its data folder (the desk's settings and
// layouts, the first start's files) are written the same way.
TEST_P(SocietyFilesOnAFullDisk, TheDesksOwnFilesAreWrittenWholeOrNotAtAll)
{
    TestSession& t = *ts;
    t->ReptIni.WriteValue(QStringLiteral("DayBook"), QStringLiteral("DevidrStyle"), QStringLiteral("Double"));
    const QMap<QString, QByteArray> before = folderFiles(t.folder());
    {
        const FullDisk full(0);
        for (clsINI* file : {&t->ReptIni, &t->LenguageIni}) {
            EXPECT_FALSE(file->WriteValue(QStringLiteral("DayBook"), QStringLiteral("DevidrStyle"), QStringLiteral("Single")));
            EXPECT_TRUE(file->lastError().contains(QLatin1String("could not be written"))) << file->lastError().toStdString();
            EXPECT_TRUE(file->lastError().contains(QFileInfo(file->FileName()).fileName()))
                << file->lastError().toStdString();
        }
    }
    EXPECT_EQ(folderFiles(t.folder()), before);
    EXPECT_EQ(t->ReptIni.GetValue(QStringLiteral("DayBook"), QStringLiteral("DevidrStyle")), QStringLiteral("Double"));

    // A first start on a full disk makes no file, whole or partial.
    QTemporaryDir fresh;
    {
        const FullDisk full(0);
        try {
            prepareSettingsFiles(fresh.path());
            ADD_FAILURE() << "the first start's files were written on a full disk";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String("could not be written"))) << e.description().toStdString();
        }
    }
    EXPECT_TRUE(folderFiles(fresh.path()).isEmpty()) << folderFiles(fresh.path()).keys().join(' ').toStdString();
    prepareSettingsFiles(fresh.path());
    EXPECT_FALSE(folderFiles(fresh.path()).isEmpty());
}

KOVIRA_INSTANTIATE_ENGINES(SocietyFilesOnAFullDisk);

} // namespace kovira::test
