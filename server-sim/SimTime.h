#pragma once

#include <QDateTime>
#include <cstdint>

// The Server writes naive local times; the stand-in keeps them as seconds and text.
namespace SimTime {

// The local wall-clock time, whole seconds, as a naive time.
std::int64_t nowSeconds();
QDateTime toDateTime(std::int64_t seconds);

// Writes "yyyy-MM-dd HH:mm:ss" (19 characters, no terminator) into out; fast enough for
// millions of records.
void formatStorage(std::int64_t seconds, char *out);

} // namespace SimTime
