#pragma once

#include <QString>

// What stands at a path, so that a program can say why it will not read or write there.
enum class FileKind { Missing, Regular, Directory, Fifo, CharacterDevice, BlockDevice, Socket, SymbolicLink, Unknown };

// The kind of what path names; symbolic links are followed unless followLinks is false (then a
// link is reported as SymbolicLink). A path that cannot be examined (no permission, a loop of
// links) is Unknown.
FileKind KindOfPath(const QString &path, bool followLinks = true);

// Why a path is not a file to work with, for messages on the command line: "no such file",
// "it is a directory", "it is a FIFO (named pipe)", ...
QString FileKindProblem(FileKind kind);
