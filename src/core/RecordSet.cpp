/*
 * Stores fetched rows column by column and reads them back through a cursor or by row index. For
 * each row the engines call one append method per column and then finishRow; they call finishFetch
 * once at the end. Each cell becomes one type byte plus one 64-bit payload, and texts sit in a
 * per-column byte pool addressed by offset and length. sort builds a permutation of physical rows
 * in m_order only when one is needed. physicalRow maps each logical row through it before cell
 * decodes the payload.
 */
#include "RecordSet.h"

#include "DbError.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {
// A text payload keeps its length in the low 24 bits and its pool offset in the bits above. The
// static_assert ties the longest accepted text to this mask.
constexpr std::int64_t kLengthBits = 24;
constexpr std::int64_t kLengthMask = (std::int64_t{1} << kLengthBits) - 1;
static_assert(RecordSet::kMaxTextBytes == static_cast<std::size_t>(kLengthMask));

std::uint8_t tag(DbValue::Type t)
{
    return static_cast<std::uint8_t>(t);
}
} // namespace

// There is one empty Column per name. The append methods index m_columns directly, so column must
// lie in 0..columnCount()-1.
RecordSet::RecordSet(QStringList columnNames) : m_names(std::move(columnNames))
{
    m_columns.resize(static_cast<std::size_t>(m_names.size()));
}

void RecordSet::appendNull(int column)
{
    Column &c = m_columns[static_cast<std::size_t>(column)];
    c.types.push_back(tag(DbValue::Type::Null));
    // A payload entry is pushed even for Null, so that types and payload stay aligned index for
    // index.
    c.payload.push_back(0);
}

void RecordSet::appendInteger(int column, std::int64_t v)
{
    Column &c = m_columns[static_cast<std::size_t>(column)];
    c.types.push_back(tag(DbValue::Type::Integer));
    c.payload.push_back(v);
}

void RecordSet::appendReal(int column, double v)
{
    Column &c = m_columns[static_cast<std::size_t>(column)];
    std::int64_t bits = 0;
    // The double's bits go into the integer payload unchanged. cell copies them back, so the value
    // round-trips exactly, NaN included.
    std::memcpy(&bits, &v, sizeof bits);
    c.types.push_back(tag(DbValue::Type::Real));
    c.payload.push_back(bits);
}

void RecordSet::appendText(int column, const char *utf8, std::size_t length)
{
    if (length > kMaxTextBytes) {
        appendNull(column);
        ++m_refusedTexts;
        return;
    }
    Column &c = m_columns[static_cast<std::size_t>(column)];
    std::int64_t payload = -1;
    // Only the last text stored in this column is compared, not earlier ones. A Null in between
    // does not reset it, so equal texts separated by Nulls still share their bytes.
    if (c.lastTextPayload >= 0) {
        const auto lastLen = static_cast<std::size_t>(c.lastTextPayload & kLengthMask);
        const auto lastOff = static_cast<std::size_t>(c.lastTextPayload >> kLengthBits);
        if (lastLen == length && std::memcmp(c.pool.data() + lastOff, utf8, length) == 0)
            payload = c.lastTextPayload;
    }
    if (payload < 0) {
        // For example, a 5-byte text appended when the pool holds 100 bytes gets the payload (100
        // << 24) | 5 = 1677721605.
        payload = (static_cast<std::int64_t>(c.pool.size()) << kLengthBits) | static_cast<std::int64_t>(length);
        c.pool.append(utf8, length);
        c.lastTextPayload = payload;
    }
    c.types.push_back(tag(DbValue::Type::Text));
    c.payload.push_back(payload);
}

void RecordSet::appendDateTime(int column, std::int64_t seconds)
{
    Column &c = m_columns[static_cast<std::size_t>(column)];
    c.types.push_back(tag(DbValue::Type::DateTime));
    c.payload.push_back(seconds);
}

void RecordSet::finishFetch()
{
    for (Column &c : m_columns) {
        c.types.shrink_to_fit();
        c.payload.shrink_to_fit();
        c.pool.shrink_to_fit();
    }
    m_pos = 0;
}

int RecordSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RecordSet::column(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(DbError::Kind::Statement, QStringLiteral("no column named %1 in the result").arg(name));
    return i;
}

std::size_t RecordSet::requireCurrent() const
{
    // This also throws for an empty set, since eof() and bof() are both true then.
    if (eof() || bof())
        throw DbError(DbError::Kind::Statement, QStringLiteral("no current record (EOF or BOF)"));
    return physicalRow(static_cast<std::size_t>(m_pos));
}

void RecordSet::move(std::int64_t steps)
{
    // The cursor is held between -1 (BOF) and m_rows (EOF). With 10 rows, position 8 moved by 5
    // lands on 10.
    m_pos = std::clamp<std::int64_t>(m_pos + steps, -1, static_cast<std::int64_t>(m_rows));
}

DbValue RecordSet::cell(std::size_t physical, int column) const
{
    const Column &c = m_columns[static_cast<std::size_t>(column)];
    const std::int64_t p = c.payload[physical];
    switch (static_cast<DbValue::Type>(c.types[physical])) {
    case DbValue::Type::Integer:
        return DbValue::integer(p);
    case DbValue::Type::Real: {
        double d = 0;
        std::memcpy(&d, &p, sizeof d);
        return DbValue::real(d);
    }
    case DbValue::Type::Text:
        // The pool offset is the payload shifted right by 24, and the length is its low 24 bits,
        // matching appendText.
        return DbValue::text(QString::fromUtf8(c.pool.data() + (p >> kLengthBits), static_cast<qsizetype>(p & kLengthMask)));
    case DbValue::Type::DateTime:
        return DbValue::dateTime(p);
    case DbValue::Type::Null:
        break;
    }
    return {};
}

DbValue RecordSet::field(const QString &name) const
{
    return cell(requireCurrent(), column(name));
}

DbValue RecordSet::field(int column) const
{
    if (column < 0 || column >= columnCount())
        throw DbError(DbError::Kind::Statement, QStringLiteral("column index %1 out of range").arg(column));
    return cell(requireCurrent(), column);
}

bool RecordSet::isNull(const QString &name) const
{
    const std::size_t r = requireCurrent();
    return m_columns[static_cast<std::size_t>(column(name))].types[r] == tag(DbValue::Type::Null);
}

DbValue RecordSet::value(std::size_t row, int column) const
{
    return cell(physicalRow(row), column);
}

DbValue::Type RecordSet::typeAt(std::size_t row, int column) const
{
    return static_cast<DbValue::Type>(m_columns[static_cast<std::size_t>(column)].types[physicalRow(row)]);
}

std::int64_t RecordSet::integerAt(std::size_t row, int column) const
{
    return value(row, column).toInt64();
}

double RecordSet::realAt(std::size_t row, int column) const
{
    return value(row, column).toDouble();
}

// a and b are physical indices. The ranks put Null before any number and any number before any
// text. Two integers or two date-times compare their payloads exactly; any other numeric pair is
// compared as doubles, so integer 3 against real 2.5 gives 1.
int RecordSet::compareCells(std::size_t a, std::size_t b, int column) const
{
    const Column &c = m_columns[static_cast<std::size_t>(column)];
    const auto ta = static_cast<DbValue::Type>(c.types[a]);
    const auto tb = static_cast<DbValue::Type>(c.types[b]);
    auto rank = [](DbValue::Type t) {
        switch (t) {
        case DbValue::Type::Null: return 0;
        case DbValue::Type::Integer:
        case DbValue::Type::Real:
        case DbValue::Type::DateTime: return 1;
        case DbValue::Type::Text: return 2;
        }
        return 0;
    };
    if (rank(ta) != rank(tb))
        return rank(ta) < rank(tb) ? -1 : 1;
    if (ta == DbValue::Type::Null)
        return 0;
    if (ta == DbValue::Type::Text) {
        const std::int64_t pa = c.payload[a], pb = c.payload[b];
        // Texts compare by their raw UTF-8 bytes, not by locale or case.
        const std::string_view sa(c.pool.data() + (pa >> kLengthBits), static_cast<std::size_t>(pa & kLengthMask));
        const std::string_view sb(c.pool.data() + (pb >> kLengthBits), static_cast<std::size_t>(pb & kLengthMask));
        return sa.compare(sb) < 0 ? -1 : (sa == sb ? 0 : 1);
    }
    if ((ta == DbValue::Type::Integer || ta == DbValue::Type::DateTime) && ta == tb)
        return c.payload[a] < c.payload[b] ? -1 : (c.payload[a] == c.payload[b] ? 0 : 1);
    const double da = cell(a, column).toDouble(), db = cell(b, column).toDouble();
    return da < db ? -1 : (da == db ? 0 : 1);
}

void RecordSet::sort(const QStringList &columns)
{
    std::vector<int> keys;
    keys.reserve(static_cast<std::size_t>(columns.size()));
    for (const QString &name : columns)
        keys.push_back(column(name.trimmed()));
    m_pos = 0;
    if (keys.empty() || m_rows < 2)
        return;

    auto less = [&](std::size_t a, std::size_t b) {
        for (int k : keys) {
            const int c = compareCells(a, b, k);
            if (c != 0)
                return c < 0;
        }
        return false;
    };
    // Rows usually arrive in key order already; then no permutation is kept at all.
    // A new sort starts from the fetch order, as a fresh sort order does on the server side.
    m_order.clear();
    bool sorted = true;
    // The check runs on physical rows in fetch order. When they already ascend by the keys,
    // m_order stays empty and every access skips the permutation.
    for (std::size_t i = 1; i < m_rows && sorted; ++i)
        sorted = !less(i, i - 1);
    if (sorted)
        return;
    std::vector<std::uint32_t> order(m_rows);
    std::iota(order.begin(), order.end(), 0u);
    // stable_sort keeps rows with equal keys in fetch order.
    std::stable_sort(order.begin(), order.end(), less);
    m_order = std::move(order);
}
