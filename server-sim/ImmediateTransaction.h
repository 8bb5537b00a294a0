#pragma once

#include "SqlCipherEngine.h"

// A short write transaction that takes the write lock at once (waiting at most the busy
// timeout), so readers in WAL mode never see half a change. Rolls back unless committed.
class ImmediateTransaction
{
public:
    explicit ImmediateTransaction(SqlCipherEngine &engine) : m_engine(engine)
    {
        m_engine.executeScript(QStringLiteral("BEGIN IMMEDIATE;"));
    }
    ~ImmediateTransaction()
    {
        if (m_open) {
            try {
                m_engine.executeScript(QStringLiteral("ROLLBACK;"));
            } catch (...) {
                // The engine already ended the transaction; nothing is left to undo.
            }
        }
    }
    ImmediateTransaction(const ImmediateTransaction &) = delete;
    ImmediateTransaction &operator=(const ImmediateTransaction &) = delete;

    void commit()
    {
        m_engine.executeScript(QStringLiteral("COMMIT;"));
        m_open = false;
    }

private:
    SqlCipherEngine &m_engine;
    bool m_open = true;
};
