#pragma once

#include "FileKind.h"

#include <QString>
#include <memory>

class QTemporaryFile;

// An output file (report, export) written so that nothing is spoiled on the way: the writer fills
// a new temporary file beside the target, and only a complete result is renamed over it.
//
// The target may be absent or a regular file. A symbolic link is followed to the file it finally
// names, which is the one written (the link stays a link). Anything else at the path (a directory,
// FIFO, device, socket) is refused and left untouched. A replaced file keeps its permission bits;
// a new one gets those a newly created file would get.
//
//     SafeOutputFile out(path);
//     if (!out.open()) fail(out.errorString());
//     write(out.temporaryPath());
//     if (!out.commit()) fail(out.errorString());
//
// Dropped without commit(), the temporary file is removed and the target never touched.
class SafeOutputFile
{
public:
    explicit SafeOutputFile(QString path);
    ~SafeOutputFile();
    SafeOutputFile(const SafeOutputFile &) = delete;
    SafeOutputFile &operator=(const SafeOutputFile &) = delete;

    // Checks the target and makes the temporary file; false (with errorString()) when the target
    // may not be written.
    bool open();
    // Where the writer writes, after a successful open().
    QString temporaryPath() const;
    // The file that commit() replaces or creates (the end of any symbolic links).
    QString targetPath() const { return m_target; }
    // Checks the target again and renames the temporary file over it.
    bool commit();
    // Removes the temporary file (also done on destruction without commit()).
    void discard();

    QString errorString() const { return m_error; }
    // What stood at the target when it was refused for not being a regular file; Missing when the
    // failure was another.
    FileKind refusedKind() const { return m_refusedKind; }

private:
    bool resolveTarget();
    bool targetStillWritable();

    QString m_path;
    QString m_target;
    bool m_replacesFile = false;
    unsigned m_mode = 0;
    std::unique_ptr<QTemporaryFile> m_temp;
    QString m_error;
    FileKind m_refusedKind = FileKind::Missing;
};
