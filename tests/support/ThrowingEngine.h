#pragma once

#include "DbEngine.h"

#include <QString>
#include <memory>
#include <stdexcept>

// A real engine that fails on demand with an exception that is not a DbError (as a fault inside a
// read would), for statements whose text contains a chosen part.
class ThrowingEngine final : public DbEngine
{
public:
    explicit ThrowingEngine(std::unique_ptr<DbEngine> engine) : m_engine(std::move(engine)) {}

    // Statements containing `part` throw std::out_of_range from now on (empty: none).
    void failOn(const QString &part) { m_part = part; }

    RecordSet query(const QString &sql, const QVariantList &params) override
    {
        check(sql);
        return m_engine->query(sql, params);
    }
    std::int64_t execute(const QString &sql, const QVariantList &params) override
    {
        check(sql);
        return m_engine->execute(sql, params);
    }
    std::int64_t insert(const QString &sql, const QVariantList &params, const QString &keyColumn) override
    {
        check(sql);
        return m_engine->insert(sql, params, keyColumn);
    }
    void close() override { m_engine->close(); }

private:
    void check(const QString &sql) const
    {
        if (!m_part.isEmpty() && sql.contains(m_part))
            throw std::out_of_range("a field the read could not hand over");
    }

    std::unique_ptr<DbEngine> m_engine;
    QString m_part;
};
