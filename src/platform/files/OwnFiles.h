#pragma once
// The society's own files, which nothing the program writes may replace or
// write over: the database and its -wal, -shm and -journal files (whether or
// not they exist yet), and the settings, language and layout files the
// program reads from its data folder. A file is held while an object below
// lives (the database's for as long as a connection has it open, the data
// folder's for as long as the session runs), by every part of the process.
//
// Every file written to a path a person chose or typed (a backup and the
// files beside it, a PDF, settings written out to a folder) is first given
// to ownFileRefusal, which compares it with each file held by identity (the
// device and inode, through hard and symbolic links) and by its canonical
// path (through "..", symbolic links and differences of letter case), so that
// no other name leads to a file held.

#include <QList>
#include <QString>

namespace kovira {

class OwnFiles {
public:
    struct File {
        QString path;
        QString what;  // in words: "the society's database", "a settings file the program reads"
    };

    OwnFiles() = default;
    // Holds the files until the object is destroyed or reset.
    explicit OwnFiles(const QList<File>& files);
    ~OwnFiles();
    OwnFiles(OwnFiles&& other) noexcept;
    OwnFiles& operator=(OwnFiles&& other) noexcept;
    OwnFiles(const OwnFiles&) = delete;
    OwnFiles& operator=(const OwnFiles&) = delete;

    // The database file and its companions, each described.
    static QList<File> databaseFiles(const QString& databaseFile);

private:
    void release();
    QList<int> m_ids;
};

// The file a path names at the end of its symbolic links (a dangling one: the
// path it points to), as an absolute path.
QString fileLinkedTo(const QString& path);

// Why `path` may not be written: it is, or leads to, a file held, named with
// what it is; empty when the program may write it.
QString ownFileRefusal(const QString& path);

// Throws KoviraError with ownFileRefusal's words when `path` may not be
// written.
void refuseOwnFile(const QString& path);

} // namespace kovira
