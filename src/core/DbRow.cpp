/*
 * Presents a fully fetched RecordSet through the streamed DbRow interface, so an engine without
 * its own streaming read can still serve readEach. ForEachRow reuses one RecordSetRow for the
 * whole walk and moves its row index before each callback.
 */
#include "DbRow.h"

#include "RecordSet.h"

#include <QByteArray>

namespace {

class RecordSetRow final : public DbRow
{
public:
    explicit RecordSetRow(const RecordSet &rows) : m_rows(rows) {}
    void moveTo(std::size_t row) { m_row = row; }

    bool isNull(int column) const override { return m_rows.typeAt(m_row, column) == DbValue::Type::Null; }
    std::int64_t integer(int column) const override { return m_rows.value(m_row, column).toInt64(); }
    double real(int column) const override { return m_rows.value(m_row, column).toDouble(); }
    std::string_view text(int column) const override
    {
        // The UTF-8 bytes are kept in m_text so the returned view outlives this call, but the next
        // text() call on the same row overwrites them, so a view must be used before another
        // column is read.
        m_text = m_rows.value(m_row, column).toString().toUtf8();
        return {m_text.constData(), static_cast<std::size_t>(m_text.size())};
    }
    bool dateTime(int column, std::int64_t &secondsOut) const override
    {
        if (m_rows.typeAt(m_row, column) != DbValue::Type::DateTime)
            return false;
        secondsOut = m_rows.integerAt(m_row, column);
        return true;
    }

private:
    const RecordSet &m_rows;
    std::size_t m_row = 0;
    mutable QByteArray m_text;
};

} // namespace

void ForEachRow(const RecordSet &rows, const DbRowCallback &onRow)
{
    RecordSetRow row(rows);
    for (std::size_t r = 0; r < rows.rowCount(); ++r) {
        row.moveTo(r);
        onRow(row);
    }
}
