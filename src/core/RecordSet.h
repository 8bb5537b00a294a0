#pragma once

#include "DbValue.h"
#include "PodBuffer.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

// A fully fetched, read-only result set with a client-side cursor.
//
// Storage is by column: one type byte and one 8-byte payload per cell, texts in one UTF-8 pool
// per column (a text equal to the one above it is stored once). A million records of a point
// therefore take well under 64 bytes a row.
//
// A text longer than a cell can hold (kMaxTextBytes) is refused for its field alone: the field
// reads as Null and refusedTexts() counts it, so one absurd value cannot hide every other row.
class RecordSet
{
public:
    static constexpr std::size_t kMaxTextBytes = (std::size_t{1} << 24) - 1;

    RecordSet() = default;
    explicit RecordSet(QStringList columnNames);

    // --- filling (used by the engines) ---
    void appendNull(int column);
    void appendInteger(int column, std::int64_t v);
    void appendReal(int column, double v);
    void appendText(int column, const char *utf8, std::size_t length);
    void appendDateTime(int column, std::int64_t secondsSinceEpoch);
    void finishRow() { ++m_rows; }
    void finishFetch(); // releases the slack of the growing buffers

    // --- shape ---
    int columnCount() const { return static_cast<int>(m_names.size()); }
    QStringList columnNames() const { return m_names; }
    int columnIndex(const QString &name) const; // -1 when absent (case-insensitive)
    // The index of a column, looked up once before a loop over the rows; throws DbError for an
    // unknown name.
    int column(const QString &name) const;
    int recordCount() const { return static_cast<int>(m_rows); }
    std::size_t rowCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    // Texts over kMaxTextBytes that were stored as Null.
    std::size_t refusedTexts() const { return m_refusedTexts; }

    // Stable ascending sort by the listed columns (Null first, numbers before texts).
    // Throws DbError for an unknown column name. The cursor goes to the first row.
    void sort(const QStringList &columns);

    // --- cursor ---
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = static_cast<std::int64_t>(m_rows) - 1; }
    void moveNext() { if (m_pos < static_cast<std::int64_t>(m_rows)) ++m_pos; }
    void movePrevious() { if (m_pos >= 0) --m_pos; }
    void move(std::int64_t steps);
    bool eof() const { return m_rows == 0 || m_pos >= static_cast<std::int64_t>(m_rows); }
    bool bof() const { return m_rows == 0 || m_pos < 0; }
    std::int64_t position() const { return m_pos; }

    // Field of the current row by column name; throws DbError at EOF/BOF or for an unknown name.
    DbValue field(const QString &name) const;
    DbValue field(int column) const;
    bool isNull(const QString &name) const;

    // Direct access by (sorted) row index, for models that show every row.
    DbValue value(std::size_t row, int column) const;
    DbValue::Type typeAt(std::size_t row, int column) const;
    std::int64_t integerAt(std::size_t row, int column) const;
    double realAt(std::size_t row, int column) const;

private:
    struct Column {
        PodBuffer<std::uint8_t> types;
        PodBuffer<std::int64_t> payload; // integer, date-time seconds, real bits, or text (offset<<24 | length)
        std::string pool;
        std::int64_t lastTextPayload = -1;
    };

    std::size_t physicalRow(std::size_t row) const { return m_order.empty() ? row : m_order[row]; }
    std::size_t requireCurrent() const;
    DbValue cell(std::size_t physical, int column) const;
    int compareCells(std::size_t a, std::size_t b, int column) const;

    QStringList m_names;
    std::vector<Column> m_columns;
    std::vector<std::uint32_t> m_order; // empty: rows in fetch order
    std::size_t m_rows = 0;
    std::int64_t m_pos = 0;
    std::size_t m_refusedTexts = 0;
};
