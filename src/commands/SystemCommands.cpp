#include "SystemCommands.h"

#include "CommandHost.h"
#include "DBConnection.h"

SystemCommands::SystemCommands(DBConnection &db, CommandHost &host) : m_db(db), m_host(host) {}

SystemCommands::~SystemCommands() = default;

void SystemCommands::Command4_Click() {}
void SystemCommands::Command5_Click() {}
void SystemCommands::Label9_DblClick() {}
void SystemCommands::MSFlexGrid1_DblClick() {}
void SystemCommands::MSFlexGrid2_DblClick() {}

bool SystemCommands::isBusy() const
{
    return m_busy;
}
