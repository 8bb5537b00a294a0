-- Schema of the SORNAVEX Server's monitoring database.
-- Owned by the Server: the monitor reads these tables and writes only Terminal_Requests.
-- Yes/No columns are integers (true is any non-zero value, the Server writes -1);
-- date-times are naive local times written as 'yyyy-MM-dd HH:mm:ss'.

CREATE TABLE Systems_Info (
    SyI_Serialnumber TEXT NOT NULL PRIMARY KEY,
    SyI_Locationnumber INTEGER NOT NULL DEFAULT 0,
    SyI_Systemname TEXT NOT NULL DEFAULT '',
    SyI_Model TEXT NOT NULL DEFAULT '',
    SyI_Softver TEXT NOT NULL DEFAULT '',
    SyI_Used INTEGER NOT NULL DEFAULT 0,
    SyI_Online INTEGER NOT NULL DEFAULT 0,
    SyI_EventsTable_Pagebyteswritten INTEGER NOT NULL DEFAULT 0,
    SyI_EventsTable_Lastpagesn INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Systems_Info_Location ON Systems_Info (SyI_Locationnumber);

CREATE TABLE Sensors_Info (
    SeI_SyI_Serialnumber TEXT NOT NULL,
    SeI_Sensornumber INTEGER NOT NULL,
    SeI_Sensorname TEXT NOT NULL DEFAULT '',
    SeI_Sensortype INTEGER NOT NULL DEFAULT 0,
    SeI_Used INTEGER NOT NULL DEFAULT 0,
    SeI_Minlimit REAL NOT NULL DEFAULT 0,
    SeI_Maxlimit REAL NOT NULL DEFAULT 0,
    SeI_Minlimitused INTEGER NOT NULL DEFAULT 0,
    SeI_Maxlimitused INTEGER NOT NULL DEFAULT 0,
    SeI_RecordsTable_Pagebyteswritten INTEGER NOT NULL DEFAULT 0,
    SeI_RecordsTable_Lastpagesn INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (SeI_SyI_Serialnumber, SeI_Sensornumber)
);

CREATE TABLE Powermonitoring_Info (
    PmI_SyI_Serialnumber TEXT NOT NULL,
    PmI_Powernumber INTEGER NOT NULL,
    PmI_Powername TEXT NOT NULL DEFAULT '',
    PmI_Used INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (PmI_SyI_Serialnumber, PmI_Powernumber)
);

CREATE TABLE Systems_Current_Condition (
    SyCC_SyI_Serialnumber TEXT NOT NULL PRIMARY KEY,
    SyCC_Alarmcondition INTEGER NOT NULL DEFAULT 0,
    SyCC_RelayBcondition INTEGER NOT NULL DEFAULT 0,
    SyCC_Rtc DATETIME
);

CREATE TABLE Sensors_Current_Condition (
    SeCC_SyI_Serialnumber TEXT NOT NULL,
    SeCC_Sensornumber INTEGER NOT NULL,
    SeCC_Currvalue REAL NOT NULL DEFAULT 0,
    SeCC_Outofbounds INTEGER NOT NULL DEFAULT 0,
    SeCC_Notpowered INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (SeCC_SyI_Serialnumber, SeCC_Sensornumber)
);

CREATE TABLE Powermonitoring_Current_Condition (
    PmCC_SyI_Serialnumber TEXT NOT NULL,
    PmCC_Powernumber INTEGER NOT NULL,
    PmCC_Powercondition INTEGER NOT NULL DEFAULT 0,
    PmCC_Powerfault INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (PmCC_SyI_Serialnumber, PmCC_Powernumber)
);

CREATE TABLE Systems_Faults (
    SyF_Id INTEGER PRIMARY KEY AUTOINCREMENT,
    SyF_SyI_Serialnumber TEXT NOT NULL,
    SyF_Faulttype INTEGER NOT NULL DEFAULT 0,
    SyF_Faultinfo TEXT NOT NULL DEFAULT ''
);
CREATE INDEX Systems_Faults_System ON Systems_Faults (SyF_SyI_Serialnumber);

CREATE TABLE Sensors_Events (
    SeE_Id INTEGER PRIMARY KEY AUTOINCREMENT,
    SeE_SyI_Serialnumber TEXT NOT NULL,
    SeE_Sensornumber INTEGER NOT NULL,
    SeE_Eventnumber INTEGER NOT NULL,
    SeE_Eventtype INTEGER NOT NULL DEFAULT 0,
    SeE_Recordedvalue REAL NOT NULL DEFAULT 0,
    SeE_Recordeddatetime DATETIME,
    SeE_Recipients INTEGER NOT NULL DEFAULT 0,
    SeE_BeforeCounter INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Sensors_Events_System ON Sensors_Events (SeE_SyI_Serialnumber, SeE_Sensornumber, SeE_Eventnumber);

CREATE TABLE Powermonitoring_Events (
    PmE_Id INTEGER PRIMARY KEY AUTOINCREMENT,
    PmE_SyI_Serialnumber TEXT NOT NULL,
    PmE_Eventnumber INTEGER NOT NULL,
    PmE_Eventpowercondition INTEGER NOT NULL DEFAULT 0,
    PmE_Recordeddatetime DATETIME,
    PmE_Recipients INTEGER NOT NULL DEFAULT 0,
    PmE_BeforeCounter INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Powermonitoring_Events_System ON Powermonitoring_Events (PmE_SyI_Serialnumber, PmE_Eventnumber);

CREATE TABLE Records (
    Rec_SyI_Serialnumber TEXT NOT NULL,
    Rec_SeI_Sensornumber INTEGER NOT NULL,
    Rec_Datetime DATETIME NOT NULL,
    Rec_Value REAL NOT NULL,
    Rec_Sensortype INTEGER NOT NULL,
    Rec_SensRecSN INTEGER NOT NULL
);
CREATE INDEX Records_Point ON Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_SensRecSN);

CREATE TABLE Events (
    Event_SyI_Serialnumber TEXT NOT NULL,
    Event_SystemEventSN INTEGER NOT NULL,
    Event_EventSource INTEGER NOT NULL,
    Event_Datetime DATETIME,
    Event_Condition INTEGER NOT NULL DEFAULT 0,
    Event_SeI_Sensortype INTEGER NOT NULL DEFAULT 0,
    Event_Value REAL NOT NULL DEFAULT 0
);
CREATE INDEX Events_System ON Events (Event_SyI_Serialnumber, Event_SystemEventSN);

CREATE TABLE Terminal_Requests (
    TrmReq_Id INTEGER PRIMARY KEY AUTOINCREMENT,
    TrmReq_SyI_Serialnumber TEXT NOT NULL,
    TrmReq_Requesttype INTEGER NOT NULL,
    TrmReq_Attributes TEXT NOT NULL DEFAULT '',
    TrmReq_Requestcompleted INTEGER NOT NULL DEFAULT 0,
    TrmReq_Requestreply INTEGER NOT NULL DEFAULT 0
);
