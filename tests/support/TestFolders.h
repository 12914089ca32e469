#pragma once
// Every temporary folder of a test process lives under one folder of that
// process, so that what a test leaves behind goes away however the test ends:
// the folder is removed when the process exits, and the folders of processes
// that are gone without removing theirs (a crash, a kill, a time-out) are
// removed by the next test process that starts.

#include <QLockFile>
#include <QString>
#include <memory>

namespace kovira::test {

class ProcessTempFolder {
public:
    // Removes what processes that are gone left behind, makes the folder of
    // this process and points the temporary path (TMPDIR) at it, so that every
    // QTemporaryDir and QTemporaryFile of the tests is made inside it.
    ProcessTempFolder();
    ~ProcessTempFolder();
    ProcessTempFolder(const ProcessTempFolder&) = delete;
    ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

    QString path() const { return m_path; }

    // Removes the folders under `root` whose process is no longer running.
    static void removeLeftovers(const QString& root);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
};

// The path of a file of tests/fixtures.
QString fixturePath(const QString& name);

} // namespace kovira::test
