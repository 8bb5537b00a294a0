/*
 * Classifies what a path names with stat or lstat, returning Missing or Unknown when the call
 * fails. FileKindProblem turns each kind into a short English reason for command-line messages.
 */
#include "FileKind.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

FileKind KindOfPath(const QString &path, bool followLinks)
{
    if (path.isEmpty())
        return FileKind::Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // lstat reports a link as itself, while stat reports what it points to.
    const int rc = followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
    if (rc != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
    if (S_ISREG(st.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(st.st_mode))
        return FileKind::Directory;
    if (S_ISFIFO(st.st_mode))
        return FileKind::Fifo;
    if (S_ISCHR(st.st_mode))
        return FileKind::CharacterDevice;
    if (S_ISBLK(st.st_mode))
        return FileKind::BlockDevice;
    if (S_ISSOCK(st.st_mode))
        return FileKind::Socket;
    // Reached only through lstat, since stat has already followed the link.
    if (S_ISLNK(st.st_mode))
        return FileKind::SymbolicLink;
    return FileKind::Unknown;
}

QString FileKindProblem(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing: return QStringLiteral("no such file");
    case FileKind::Regular: return QStringLiteral("it is a file");
    case FileKind::Directory: return QStringLiteral("it is a directory");
    case FileKind::Fifo: return QStringLiteral("it is a FIFO (named pipe)");
    case FileKind::CharacterDevice: return QStringLiteral("it is a character device");
    case FileKind::BlockDevice: return QStringLiteral("it is a block device");
    case FileKind::Socket: return QStringLiteral("it is a socket");
    case FileKind::SymbolicLink: return QStringLiteral("it is a symbolic link");
    case FileKind::Unknown: break;
    }
    // Unknown, and any value outside the enum, ends here.
    return QStringLiteral("it cannot be examined");
}
