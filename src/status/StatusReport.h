#pragma once

#include <QString>

class DBConnection;
class QWidget;

// The printed current status of every system in use: printer choice, then the report.
void PrintCurrentStatus(DBConnection &db, QWidget *parent);
