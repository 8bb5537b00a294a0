#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// One field of a fetched row. Null stays distinct from 0 and from "".
class DbValue
{
public:
    enum class Type : std::uint8_t { Null, Integer, Real, Text, DateTime };

    DbValue() = default;
    static DbValue integer(std::int64_t v) { DbValue d; d.m_type = Type::Integer; d.m_int = v; return d; }
    static DbValue real(double v) { DbValue d; d.m_type = Type::Real; d.m_real = v; return d; }
    static DbValue text(const QString &v) { DbValue d; d.m_type = Type::Text; d.m_text = v; return d; }
    static DbValue dateTime(std::int64_t secs) { DbValue d; d.m_type = Type::DateTime; d.m_int = secs; return d; }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    // Conversions follow the loose rules the stored data relies on: a number stored as text
    // still reads as a number, and Null reads as 0 or "" where a plain value is asked for.
    // A number that does not fit the type asked for reads as 0 too, never as another number.
    std::int64_t toInt64() const;
    int toInt() const;
    double toDouble() const;
    float toFloat() const; // beyond float range: an infinity of the same sign

    // Strict readings, for values that must not be mistaken: nothing when the field is Null,
    // holds no number, or (for the whole numbers) holds a fraction or a number out of range.
    std::optional<double> toNumber() const;
    std::optional<std::int64_t> toInteger() const;
    std::optional<int> toIntInRange() const;
    bool toBool() const { return toInt64() != 0 || (m_type == Type::Real && m_real != 0.0); }
    QString toString() const;
    QDateTime toDateTime() const; // invalid for Null or for text that is not a date
    QVariant toVariant() const;

private:
    Type m_type = Type::Null;
    union {
        std::int64_t m_int = 0;
        double m_real;
    };
    QString m_text;
};
