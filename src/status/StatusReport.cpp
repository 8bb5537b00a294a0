#include "StatusReport.h"

void PrintCurrentStatus(DBConnection &, QWidget *) {}
