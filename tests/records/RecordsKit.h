#pragma once

#include "FixtureDb.h"
#include "NaiveDateTime.h"

#include <QList>

// A point that has records: its memory counter is set and its records get running numbers
// 1, 2, ... in the order given, one minute apart from 05/01/2007 14:00.
struct RecordsKit {
    static QDateTime recordTime(qint64 sn) { return NaiveDateTime::make(2007, 1, 5, 14).addSecs(60 * sn); }

    static void addPoint(FixtureDb &fx, FixtureDb::Sensor s, const QList<int> &types, const QList<double> &values)
    {
        if (s.recordBytes == 0 && s.recordLastPage == 0)
            s.recordBytes = 8 * qMax<qint64>(1, values.size());
        fx.addSensor(s);
        for (qsizetype i = 0; i < values.size(); ++i)
            fx.addRecord(s.serial, s.number, recordTime(i + 1), values[i], types.value(i, s.type), i + 1);
    }

    static FixtureDb::System system(const QString &serial, int location, const QString &name = {})
    {
        FixtureDb::System s;
        s.serial = serial;
        s.location = location;
        s.name = name;
        return s;
    }
};
