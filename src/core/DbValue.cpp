#include "DbValue.h"

#include "NaiveDateTime.h"

#include <cmath>

std::int64_t DbValue::toInt64() const
{
    switch (m_type) {
    case Type::Integer:
    case Type::DateTime:
        return m_int;
    case Type::Real:
        return std::isfinite(m_real) ? static_cast<std::int64_t>(std::llround(m_real)) : 0;
    case Type::Text: {
        bool ok = false;
        const qlonglong v = m_text.trimmed().toLongLong(&ok);
        if (ok)
            return v;
        const double d = m_text.trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? static_cast<std::int64_t>(std::llround(d)) : 0;
    }
    case Type::Null:
        break;
    }
    return 0;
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
        return QString::number(m_real, 'g', 17);
    case Type::Text:
        return m_text;
    case Type::DateTime:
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
