#include "SingleInstance.h"

#include <QDir>
#include <unistd.h>

SingleInstance::SingleInstance(const QString &name)
{
    // One lock per user: another user's copy on the same machine does not count.
    m_lock = std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + name + QLatin1Char('-') +
                                         QString::number(getuid()) + QStringLiteral(".lock"));
    // Only a dead owner makes the lock stale, never its age: a copy may run for months.
    m_lock->setStaleLockTime(0);
    m_first = m_lock->tryLock(0);
}
