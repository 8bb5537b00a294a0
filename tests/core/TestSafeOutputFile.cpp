// Output files (reports, exports) replace only what they may: an absent or regular file, or the
// file a symbolic link names; anything else at the path is refused and left as it was.
#include "FileKind.h"
#include "SafeOutputFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Returns true only when the open succeeded and the number of bytes written equals the data size;
// opening write-only truncates an existing file first.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A missing or unreadable file gives an empty array, which then fails any comparison with "old" or
// "new" instead of stopping the test.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The target is stored exactly as given, so a relative target such as "sub/hop" is later resolved
// from the folder holding the link, not from the working directory; fails if anything already
// stands at the link path.
bool makeLink(const QString &target, const QString &link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// Leaves a socket node at path by binding a Unix-domain socket there; closing the descriptor
// afterwards does not remove the node, which is all the test needs.
bool makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The zero-initialised address keeps its terminating zero only if the name is strictly shorter
    // than sun_path, so a name of exactly that size is refused too.
    if (fd < 0 || std::size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return ok;
}

// Follows links, as stat does, and keeps the permission bits with the setuid, setgid and sticky
// bits, e.g. 0604 after the chmod of the "file" row; a path that cannot be resolved gives 0.
unsigned modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode) & 07777U : 0U;
}

// The umask can only be read by setting it, so it is set to 0 and put back at once; the result is
// what a file created with 0666 gets, e.g. a mask of 022 gives 0644.
unsigned newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666U & ~unsigned(mask);
}

// Also lists hidden entries and special files such as FIFOs, sockets and devices, sorted by name
// and without . and .., so any stray temporary file or node shows up when listings are compared.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each row of targets builds a fresh folder, so rows never see each other's files; the other two
// slots cover a target changed between open and commit, and an object dropped without commit.
class TestSafeOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void targets_data();
    void targets();
    void targetReplacedWhileWriting();
    void droppedWithoutCommit();
};

// setup makes what stands at "out" (and around it) in an empty folder; written names the file
// that must then hold the output, or is empty when the output must be refused.
void TestSafeOutputFile::targets_data()
{
    QTest::addColumn<QString>("setup");
    // path is what SafeOutputFile receives, relative to the temporary folder; problem is a phrase
    // the error text must contain when the output is refused.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("problem");

    QTest::newRow("absent") << "" << "out" << "out" << "";
    QTest::newRow("regular file keeps its mode") << "file" << "out" << "out" << "";
    // For links the output lands in the file the link names, so written is the link's target
    // rather than out.
    QTest::newRow("link to a file") << "link-file" << "out" << "sub/target" << "";
    // out names sub/hop and sub/hop names target, each resolved from its own folder, ending at
    // sub/target.
    QTest::newRow("chain of relative links") << "link-chain" << "out" << "sub/target" << "";
    // The link's target does not exist yet, so the output is expected to create sub/new.
    QTest::newRow("link to an absent file") << "link-absent" << "out" << "sub/new" << "";
    QTest::newRow("directory") << "dir" << "out" << "" << "it is a directory";
    // A trailing slash names the folder itself; the error must still start with the path as given,
    // slash included.
    QTest::newRow("folder given with a slash") << "dir" << "out/" << "" << "it is a directory";
    QTest::newRow("FIFO") << "fifo" << "out" << "" << "it is a FIFO (named pipe)";
    QTest::newRow("link to a FIFO") << "link-fifo" << "out" << "" << "it is a FIFO (named pipe)";
    QTest::newRow("socket") << "socket" << "out" << "" << "it is a socket";
    QTest::newRow("character device") << "device" << "out" << "" << "it is a character device";
    // out and loop name each other, so resolving the link never reaches a file.
    QTest::newRow("loop of links") << "loop" << "out" << "" << "too many levels of symbolic links";
    // The folder none is never created, so the output's parent is missing.
    QTest::newRow("folder that does not exist") << "" << "none/out" << "" << "does not exist";
}

void TestSafeOutputFile::targets()
{
    QFETCH(QString, setup);
    QFETCH(QString, path);
    QFETCH(QString, written);
    QFETCH(QString, problem);

    // Removed with all it holds when it goes out of scope at the end of the row.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    // sub/target holds "old" in every row: link rows point at it and refused rows check that it
    // was not touched.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString target = dir.filePath(QStringLiteral("sub/target"));
    QVERIFY(writeFile(target, "old"));
    if (setup == QLatin1String("file")) {
        QVERIFY(writeFile(out, "old"));
        // An uncommon mode, so that under usual umasks a kept mode is told apart from the mode a
        // new file would get.
        QVERIFY(::chmod(QFile::encodeName(out).constData(), 0604) == 0);
    } else if (setup == QLatin1String("link-file")) {
        QVERIFY(makeLink(target, out));
    } else if (setup == QLatin1String("link-chain")) {
        // Both targets are relative: "sub/hop" is resolved from the temporary folder, "target"
        // from sub.
        QVERIFY(makeLink(QStringLiteral("sub/hop"), out));
        QVERIFY(makeLink(QStringLiteral("target"), dir.filePath(QStringLiteral("sub/hop"))));
    } else if (setup == QLatin1String("link-absent")) {
        QVERIFY(makeLink(QStringLiteral("sub/new"), out));
    } else if (setup == QLatin1String("dir")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    } else if (setup == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(out).constData(), 0600) == 0);
    } else if (setup == QLatin1String("link-fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("sub/pipe"))).constData(), 0600) == 0);
        // The FIFO sits in sub and only a link stands at out, so the refusal must come from what
        // the link leads to.
        QVERIFY(makeLink(QStringLiteral("sub/pipe"), out));
    } else if (setup == QLatin1String("socket")) {
        QVERIFY(makeSocket(out));
    } else if (setup == QLatin1String("device")) {
        // A node of its own with the numbers of /dev/null: only this copy is ever at risk.
        if (::mknod(QFile::encodeName(out).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
    } else if (setup == QLatin1String("loop")) {
        // out names loop and loop names out.
        QVERIFY(makeLink(QStringLiteral("loop"), out));
        QVERIFY(makeLink(QStringLiteral("out"), dir.filePath(QStringLiteral("loop"))));
    }
    // Recorded before the attempt so a refusal can be shown to leave the same kind at out.
    const FileKind kindBefore = KindOfPath(out, false);
    // Both folders' names, concatenated in this order, before and after the attempt.
    const QStringList before = entries(dir.path()) + entries(dir.filePath(QStringLiteral("sub")));
    // Only the "file" row uses this; it is 0 wherever stat fails.
    const unsigned modeBefore = modeOf(out);

    SafeOutputFile file(dir.filePath(path));
    // Data goes to the temporary file and reaches the target only through commit.
    const bool opened = file.open();
    if (opened) {
        QVERIFY(writeFile(file.temporaryPath(), "new"));
        QVERIFY2(file.commit(), qPrintable(file.errorString()));
    }

    // A refused row must fail at open, name the path and the problem, and leave the kind at out,
    // sub/target and both folders as they were.
    if (written.isEmpty()) {
        QVERIFY(!opened);
        QVERIFY2(file.errorString().contains(problem), qPrintable(file.errorString()));
        QVERIFY2(file.errorString().startsWith(dir.filePath(path)), qPrintable(file.errorString()));
        QCOMPARE(KindOfPath(out, false), kindBefore);
        QCOMPARE(readFile(target), QByteArray("old"));
        QCOMPARE(entries(dir.path()) + entries(dir.filePath(QStringLiteral("sub"))), before);
        return;
    }
    QVERIFY2(opened, qPrintable(file.errorString()));
    QCOMPARE(readFile(dir.filePath(written)), QByteArray("new"));
    // targetPath is the resolved, canonical place of the output, so link rows give sub/target or
    // sub/new rather than out; canonicalFilePath needs the file to exist, which it does after
    // commit.
    QCOMPARE(file.targetPath(), QFileInfo(dir.filePath(written)).canonicalFilePath());
    // A link stays a link; nothing else is left beside the output.
    QCOMPARE(KindOfPath(out, false), setup.startsWith(QLatin1String("link")) ? FileKind::SymbolicLink : FileKind::Regular);
    // Only a replaced regular file keeps its old mode; every other row expects the umask mode,
    // since absent targets are created new and sub/target was itself made by writeFile.
    QCOMPARE(modeOf(dir.filePath(written)), setup == QLatin1String("file") ? modeBefore : newFileMode());
    // The only name that may appear is the written file's own, added when it was not there before:
    // "out" in the absent row, "new" in the link-to-absent row.
    QStringList expected = before;
    if (!before.contains(QFileInfo(written).fileName()))
        expected << QFileInfo(written).fileName();
    QStringList after = entries(dir.path()) + entries(dir.filePath(QStringLiteral("sub")));
    // Both lists are sorted because the new name is appended at the end, while a listing puts it
    // in name order.
    std::sort(expected.begin(), expected.end());
    std::sort(after.begin(), after.end());
    QCOMPARE(after, expected);
}

// Something put in the target's place while the output was written is not replaced.
void TestSafeOutputFile::targetReplacedWhileWriting()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    SafeOutputFile file(out);
    QVERIFY(file.open());
    QVERIFY(writeFile(file.temporaryPath(), "new"));
    // A FIFO is put at out after the data is written and before commit.
    QVERIFY(::mkfifo(QFile::encodeName(out).constData(), 0600) == 0);
    // commit checks again what stands at the path and refuses to replace the FIFO.
    QVERIFY(!file.commit());
    QVERIFY2(file.errorString().contains(QStringLiteral("it is a FIFO (named pipe)")), qPrintable(file.errorString()));
    QCOMPARE(KindOfPath(out, false), FileKind::Fifo);
    // Only the FIFO remains, so the temporary file was removed after the failed commit.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out")});
}

void TestSafeOutputFile::droppedWithoutCommit()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(writeFile(out, "old"));
    {
        // Goes out of scope at the closing brace without a commit.
        SafeOutputFile file(out);
        QVERIFY(file.open());
        QVERIFY(writeFile(file.temporaryPath(), "half"));
    }
    // The half-written data never reached the target, and the temporary file is gone.
    QCOMPARE(readFile(out), QByteArray("old"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("out")});
}

QTEST_GUILESS_MAIN(TestSafeOutputFile)
#include "TestSafeOutputFile.moc"
