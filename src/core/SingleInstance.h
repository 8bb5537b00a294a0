#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Keeps a second copy of the program (same user) from running. The lock is held by a file
// that names the owning process, so a copy that crashed does not block the next start.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &name = QStringLiteral("sornavex-durovuz-plus"));
    bool isFirst() const { return m_first; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};
