#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// Date-times in the database are naive local times. They are carried as QDateTime in UTC
// so that no time-zone rule can shift or reject them (02:30 on a spring-forward night stays valid).
namespace NaiveDateTime {

QDateTime fromSeconds(std::int64_t secondsSinceEpoch);
std::int64_t toSeconds(const QDateTime &dt);

// "yyyy-MM-dd HH:mm:ss" as stored; returns false on anything else, and on a day that does not
// exist (30 February, 31 April, year 0).
bool parse(const char *text, int length, std::int64_t &secondsOut);
QString toStorageText(const QDateTime &dt);

QDateTime make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The zero date of the stored data (30/12/1899 00:00), which means "never set".
bool isZeroDate(const QDateTime &dt);

// The calendar fields of naive seconds since the epoch: proleptic Gregorian, astronomical years
// (year 0 before year 1), any year the seconds reach.
struct Fields {
    std::int64_t year = 1970;
    unsigned month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
Fields fieldsOf(std::int64_t secondsSinceEpoch);

// Minute boundaries crossed from a to b (both truncated to the minute).
std::int64_t wholeMinutesBetween(const QDateTime &a, const QDateTime &b);

} // namespace NaiveDateTime
