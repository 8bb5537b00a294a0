#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database engine: cannot open, not a database, a statement that fails.
// Window handlers catch it and turn it into a Greek message; it never escapes to the event loop.
class DbError : public std::runtime_error
{
public:
    enum class Kind { CannotOpen, NotADatabase, MissingTables, Busy, Statement };

    DbError(Kind kind, const QString &detail)
        : std::runtime_error(detail.toStdString()), m_kind(kind), m_detail(detail)
    {
    }

    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_detail;
};
