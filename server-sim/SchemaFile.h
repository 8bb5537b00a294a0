#pragma once

#include <QString>

class SqlCipherEngine;

// The Server's schema, shared by the stand-in and the test fixtures.
namespace SchemaFile {
QString text();
// Creates a new protected database file with the empty schema (replacing any file there: the
// caller decides whether one may be replaced).
void createDatabase(const QString &path);
// Applies the schema on an open, empty database.
void apply(SqlCipherEngine &engine);
} // namespace SchemaFile
