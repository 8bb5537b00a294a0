#pragma once

#include "DbRow.h"
#include "RecordSet.h"

#include <QVariant>
#include <QVariantList>
#include <cstdint>

// One database engine behind the connection. SQLite/SQLCipher now; a PostgreSQL engine can
// take its place without any window noticing, because windows only see RecordSet and DbError.
//
// Statements use '?' placeholders; every value is bound, never spliced into the text.
// Parameters: QString, integers, double/float, bool (bound as 0/1), QDateTime (naive), null QVariant.
class DbEngine
{
public:
    virtual ~DbEngine() = default;

    virtual RecordSet query(const QString &sql, const QVariantList &params) = 0;
    // Runs a query and hands each row to onRow as it is stepped, keeping nothing. An exception
    // thrown by onRow ends the read and passes on. This fallback fetches everything first.
    virtual void readEach(const QString &sql, const QVariantList &params, const DbRowCallback &onRow)
    {
        ForEachRow(query(sql, params), onRow);
    }
    // Runs a statement that returns no rows; gives the number of rows changed.
    virtual std::int64_t execute(const QString &sql, const QVariantList &params) = 0;
    // Runs an INSERT and gives the key of the new row.
    virtual std::int64_t insert(const QString &sql, const QVariantList &params, const QString &keyColumn) = 0;
    virtual void close() = 0;
};
