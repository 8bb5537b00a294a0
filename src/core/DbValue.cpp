#include "DbValue.h"

#include "NaiveDateTime.h"
#include "SinglePrecision.h"

#include <cmath>
#include <limits>

namespace {
// 2^63: the first double past the int64 range (every double below it rounds into the range).
constexpr double kInt64End = 9223372036854775808.0;

// The nearest whole number, when it is an int64.
std::optional<std::int64_t> rounded(double d)
{
    const double r = std::round(d);
    // The range is checked after rounding and after rejecting NaN and infinities: -2^63 is still a
    // valid int64, but anything that rounds to 2^63 or beyond is refused.
    if (!std::isfinite(r) || r >= kInt64End || r < -kInt64End)
        return std::nullopt;
    return static_cast<std::int64_t>(r);
}
} // namespace

std::int64_t DbValue::toInt64() const
{
    switch (m_type) {
    case Type::Integer:
    case Type::DateTime:
        return m_int;
    case Type::Real:
        // A real beyond the int64 range reads as 0, e.g. 1e30 gives 0, while 2.5 rounds away from
        // zero to 3.
        return rounded(m_real).value_or(0);
    case Type::Text: {
        bool ok = false;
        // The integer parse comes first, so a long text such as "9007199254740993" keeps every
        // digit. Only when that fails is the text read as a double, so " 12.6 " gives 13.
        const qlonglong v = m_text.trimmed().toLongLong(&ok);
        if (ok)
            return v;
        const double d = m_text.trimmed().toDouble(&ok);
        return ok ? rounded(d).value_or(0) : 0;
    }
    case Type::Null:
        break;
    }
    return 0;
}

int DbValue::toInt() const
{
    const std::int64_t v = toInt64();
    // A value outside the int range gives 0, not a truncated number: 3000000000 reads as 0.
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? 0 : static_cast<int>(v);
}

float DbValue::toFloat() const
{
    return ToSingle(toDouble());
}

std::optional<double> DbValue::toNumber() const
{
    switch (m_type) {
    case Type::Integer:
        return static_cast<double>(m_int);
    case Type::Real:
        return m_real;
    case Type::Text: {
        bool ok = false;
        const double d = m_text.trimmed().toDouble(&ok);
        if (ok)
            return d;
        break;
    }
    case Type::DateTime:
    case Type::Null:
        break;
    }
    return std::nullopt;
}

std::optional<std::int64_t> DbValue::toInteger() const
{
    switch (m_type) {
    case Type::Integer:
        return m_int;
    case Type::Real:
        break;
    case Type::Text: {
        bool ok = false;
        const qlonglong v = m_text.trimmed().toLongLong(&ok);
        if (ok)
            return v;
        break;
    }
    case Type::DateTime:
    case Type::Null:
        return std::nullopt;
    }
    // A real, or a text such as "1.0": whole and within range, or nothing.
    const std::optional<double> d = toNumber();
    // A fraction is refused, e.g. 1.5 gives nothing, while "1.0" passes and becomes 1. rounded()
    // still refuses a whole number beyond int64, such as 1e19.
    if (!d || std::trunc(*d) != *d)
        return std::nullopt;
    return rounded(*d);
}

std::optional<int> DbValue::toIntInRange() const
{
    const std::optional<std::int64_t> v = toInteger();
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

double DbValue::toDouble() const
{
    switch (m_type) {
    case Type::Integer:
    case Type::DateTime:
        return static_cast<double>(m_int);
    case Type::Real:
        return m_real;
    case Type::Text: {
        bool ok = false;
        const double d = m_text.trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    case Type::Null:
        break;
    }
    return 0.0;
}

QString DbValue::toString() const
{
    switch (m_type) {
    case Type::Integer:
        return QString::number(m_int);
    case Type::Real:
        // 17 significant digits give the same double back when the text is read again, e.g. 0.1
        // prints as 0.10000000000000001.
        return QString::number(m_real, 'g', 17);
    case Type::Text:
        return m_text;
    case Type::DateTime:
        // Seconds 0 are shown as "1970-01-01 00:00:00".
        return NaiveDateTime::toStorageText(NaiveDateTime::fromSeconds(m_int));
    case Type::Null:
        break;
    }
    return {};
}

QDateTime DbValue::toDateTime() const
{
    if (m_type == Type::DateTime)
        return NaiveDateTime::fromSeconds(m_int);
    if (m_type == Type::Text) {
        // Only the stored date format parses. Any other text gives an invalid QDateTime.
        const QByteArray u = m_text.toUtf8();
        std::int64_t s = 0;
        if (NaiveDateTime::parse(u.constData(), static_cast<int>(u.size()), s))
            return NaiveDateTime::fromSeconds(s);
    }
    return {};
}

QVariant DbValue::toVariant() const
{
    switch (m_type) {
    case Type::Integer:
        return QVariant::fromValue<qlonglong>(m_int);
    case Type::Real:
        return m_real;
    case Type::Text:
        return m_text;
    case Type::DateTime:
        return toDateTime();
    case Type::Null:
        break;
    }
    return {};
}
