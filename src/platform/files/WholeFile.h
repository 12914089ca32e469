#pragma once
// Every file the program writes is written whole or not at all: into a
// temporary file beside it (in the same folder, so that the move is one
// rename on one file system), which takes the file's name only once every
// byte of it is written and on the disk. Until then, and whenever a write
// fails (a full disk, an error of the device), a file of that name stays byte
// for byte as it was, the temporary file is removed, and the failure is told
// in words that name the file.
//
// A file written to a path a person chose or typed (a PDF, a backup and the
// settings copies beside it, the society's settings written to a folder) is
// first given to the guard of the society's own files (ownFileRefusal); the
// program's own files in its data folder (the desk's settings and layouts)
// are written without it, since they are the files the guard holds.
//
//     WholeFile pdf(path, QStringLiteral("The PDF file"));
//     QPdfWriter writer(&pdf.device());   // or: a writer given pdf.temporaryPath()
//     ...
//     pdf.commit();                        // throws KoviraError naming the file

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace kovira {

class WholeFile {
public:
    enum class Whose {
        Chosen,   // a path a person chose or typed: refused when it leads to one of the society's own files
        Program,  // one of the program's own files in its data folder
    };

    // Refuses the path (a file of the society's own, a folder that does not
    // exist) and makes the temporary file beside it. `what` names the kind
    // of file in the words of a failure: "The PDF file", "The backup".
    // Throws KoviraError.
    WholeFile(const QString& path, const QString& what, Whose whose = Whose::Chosen);
    // Removes the temporary file unless it was put in place.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // The file as it was named, and the one whose place the file takes (the
    // file a symbolic link of that name leads to).
    const QString& path() const { return m_path; }
    const QString& target() const { return m_target; }

    // The temporary file open for writing, for a writer of bytes.
    QIODevice& device();
    // The temporary file's path, for a writer that writes a file by its name
    // (the engine's online backup, pg_dump): the device is then closed, and
    // the writer writes the file itself.
    QString temporaryPath();

    // The temporary file whole and on the disk: throws KoviraError naming
    // the file when a write failed (the temporary file is then removed).
    void finish();
    // finish(), then the temporary file takes the file's name. Throws
    // KoviraError naming the file; a file of that name stays as it was.
    void commit();

    // The words of a failure to write the file: `why` as the system said it.
    QString failureText(const QString& why) const;

private:
    class Device;
    void remove();
    [[noreturn]] void fail(const QString& why);

    QString m_path;
    QString m_target;
    QString m_what;
    QString m_temporary;
    // A lock on the temporary file for as long as it is being written
    // (clearLeftovers leaves a file so held alone); -1 for none.
    int m_held = -1;
    bool m_existed = false;
    bool m_finished = false;
    bool m_placed = false;
    std::unique_ptr<Device> m_device;
};

// Several files that land together (a backup and the settings files beside
// it): each written whole beside its name, and moved over the names only
// once every one of them is whole.
class WholeFiles {
public:
    WholeFile& add(const QString& path, const QString& what, WholeFile::Whose whose = WholeFile::Whose::Chosen);
    // Every file finished, then each put in place. Throws KoviraError naming
    // the file that failed; when one fails to finish, none is put in place.
    void commit();

private:
    std::vector<std::unique_ptr<WholeFile>> m_files;
};

// Removes the temporary files of `path` (WholeFile's, "name.xxxxxx.part"
// beside it) that no writer holds any longer: the leftovers of a program
// killed as it wrote the file. Every WholeFile clears its file's before it
// makes its own, so that the next backup of a name, or the next write of a
// settings file, leaves none; the start clears the data folder's.
void clearLeftovers(const QString& path);

// Writes `bytes` as the whole file `path` (WholeFile).
void writeWholeFile(const QString& path, const QByteArray& bytes, const QString& what,
                    WholeFile::Whose whose = WholeFile::Whose::Chosen);

// For the tests of a full disk: from now on, every write through WholeFile
// fails as on a full disk once the files written since hold `bytes` bytes in
// all; a negative number gives the disk its room back.
void limitRoomOnDisk(qint64 bytes);

} // namespace kovira
