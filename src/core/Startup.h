#pragma once

class DBConnection;
class QWidget;

// Finds the database (asking the user where needed) and opens the connection.
// Returns false when the user chose to end the program.
namespace Startup {
bool connectDatabase(DBConnection &db, QWidget *parent);
}
