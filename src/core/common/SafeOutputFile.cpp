/*
 * Writes output through a temporary file beside the target and renames it over the target only
 * when the write is complete. open() resolves the path, following links by hand, and refuses
 * anything but a regular file or nothing. It then creates the temporary file in the target's
 * folder, and the caller writes to temporaryPath(). commit() flushes that file to disk, checks the
 * target again, gives the file its mode and renames it. The order is open, write, commit;
 * discard() and the destructor remove a temporary file that was not committed.
 */
#include "SafeOutputFile.h"

#include "FileKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

QString systemError()
{
    // Must be called before anything else can change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

unsigned newFileMode()
{
    // The mask can be read only by setting it, so it is set to 0 and put straight back; a mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666U & ~unsigned(mask);
}

// The text of a symbolic link, or an empty text when it cannot be read.
QString linkText(const QString &link)
{
    QByteArray buffer(4096, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), buffer.data(), std::size_t(buffer.size()));
    // A result filling the whole buffer may be cut short, so it is treated as unreadable, like a
    // failure.
    if (n <= 0 || n >= buffer.size())
        return {};
    buffer.truncate(n);
    return QFile::decodeName(buffer);
}

// The written data reaches the disk before the rename makes it the target.
bool flushToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // errno is kept across close so the caller's message reports the fsync failure.
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

// The folder part of an absolute path, as written ("/" for a file at the root).
QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // For example "/a/b" gives "/a" and "/b" gives "/".
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

SafeOutputFile::SafeOutputFile(QString path) : m_path(std::move(path)) {}

SafeOutputFile::~SafeOutputFile()
{
    discard();
}

// Paths are joined as text and left to the system to resolve: cleaning "a/../b" as text would
// be wrong when "a" is itself a link.
bool SafeOutputFile::resolveTarget()
{
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("no file name given");
        return false;
    }
    // A relative name is taken from the current folder.
    QString current = QDir::isAbsolutePath(m_path) ? m_path : QDir::currentPath() + QLatin1Char('/') + m_path;
    FileKind kind = KindOfPath(current, false);
    // Each step uses lstat, so a link that points to another link is followed too; after 40 links
    // the path is refused.
    for (int hops = 0; kind == FileKind::SymbolicLink; ++hops) {
        if (hops == kMaxLinks) {
            m_error = QStringLiteral("%1: too many levels of symbolic links").arg(m_path);
            return false;
        }
        const QString text = linkText(current);
        if (text.isEmpty()) {
            m_error = QStringLiteral("%1: the symbolic link cannot be read").arg(m_path);
            return false;
        }
        // Relative link text is joined to the link's own folder: /data/out.db pointing to
        // ../x/out.db gives /data/../x/out.db, left for the system to resolve.
        current = QDir::isAbsolutePath(text) ? text : folderOf(current) + QLatin1Char('/') + text;
        kind = KindOfPath(current, false);
    }
    // Nothing at the path is accepted, since the output then makes a new file.
    if (kind != FileKind::Missing && kind != FileKind::Regular) {
        m_error = QStringLiteral("%1: %2; only a regular file is replaced").arg(m_path, FileKindProblem(kind));
        m_refusedKind = kind;
        return false;
    }
    const QString name = current.mid(current.lastIndexOf(QLatin1Char('/')) + 1);
    // canonicalFilePath is empty when the folder does not exist.
    const QString folder = QFileInfo(folderOf(current)).canonicalFilePath();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        m_error = QStringLiteral("%1: no file name given").arg(m_path);
        return false;
    }
    if (folder.isEmpty() || KindOfPath(folder) != FileKind::Directory) {
        m_error = QStringLiteral("%1: the folder %2 does not exist").arg(m_path, folderOf(current));
        return false;
    }
    // The root needs no extra slash, so the result is "/name", not "//name".
    m_target = folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
    m_replacesFile = kind == FileKind::Regular;
    m_mode = newFileMode();
    struct stat st {};
    // A replaced file keeps its permission bits, special bits included; a new file gets the mode
    // from the umask.
    if (m_replacesFile && ::stat(QFile::encodeName(m_target).constData(), &st) == 0)
        m_mode = unsigned(st.st_mode) & 07777U;
    return true;
}

bool SafeOutputFile::open()
{
    // Any earlier temporary file and error are cleared, so open() can be called again.
    discard();
    m_error.clear();
    m_refusedKind = FileKind::Missing;
    if (!resolveTarget())
        return false;
    const QString folder = folderOf(m_target);
    const QString name = m_target.mid(m_target.lastIndexOf(QLatin1Char('/')) + 1);
    // The temporary file sits in the target's folder because rename cannot move a file to another
    // filesystem.
    m_temp = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX").arg(name)));
    if (!m_temp->open()) {
        m_error = QStringLiteral("cannot create a file in %1: %2").arg(folder, m_temp->errorString());
        m_temp.reset();
        return false;
    }
    // The handle is closed at once; the file remains, and the caller writes it by its path.
    m_temp->close();
    return true;
}

QString SafeOutputFile::temporaryPath() const
{
    return m_temp ? m_temp->fileName() : QString();
}

// Something may have been put in the target's place while the output was written.
bool SafeOutputFile::targetStillWritable()
{
    // lstat is used so a link now standing at the target counts as SymbolicLink and is refused.
    const FileKind kind = KindOfPath(m_target, false);
    if (kind == FileKind::Missing || kind == FileKind::Regular)
        return true;
    m_error = QStringLiteral("%1: %2; only a regular file is replaced").arg(m_target, FileKindProblem(kind));
    m_refusedKind = kind;
    return false;
}

bool SafeOutputFile::commit()
{
    if (!m_temp) {
        m_error = QStringLiteral("%1: nothing was written").arg(m_path);
        return false;
    }
    const QByteArray temp = QFile::encodeName(m_temp->fileName());
    if (!flushToDisk(m_temp->fileName())) {
        m_error = QStringLiteral("cannot write %1: %2").arg(m_path, systemError());
        discard();
        return false;
    }
    if (!targetStillWritable()) {
        discard();
        return false;
    }
    ::chmod(temp.constData(), mode_t(m_mode));
    // rename replaces the target in one step, so readers see either the old file or the complete
    // new one.
    if (std::rename(temp.constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QStringLiteral("cannot write %1: %2").arg(m_path, systemError());
        discard();
        return false;
    }
    // Auto-removal is turned off first; otherwise deleting the QTemporaryFile would remove the
    // name that is now the target.
    m_temp->setAutoRemove(false);
    m_temp.reset();
    return true;
}

void SafeOutputFile::discard()
{
    m_temp.reset(); // removes the file it made
}
