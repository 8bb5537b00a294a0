#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class DBConnection;

// One entry of the point or power network list offered for renaming.
struct RenameChoice {
    QString serial;
    std::int64_t number = 0; // the point or network number as stored
    QString text;   // "[3] Ψυγείο | [2] Θάλαμος"
};

// Used points of every connected system, by location number and point number. An entry whose
// number is no whole number (Null, text, a fraction) is left out.
QList<RenameChoice> PointChoices(DBConnection &db);
// Used mains networks of every connected system; the system's own supply (number 1) is not
// renamed from here.
QList<RenameChoice> NetworkChoices(DBConnection &db);
