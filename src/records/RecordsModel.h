#pragma once

#include "RecordPoint.h"
#include "RecordSet.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class DBConnection;

// A point as the records window reads it from its row of the point list.
struct RecordsPoint {
    QString serial;
    int number = 0;
    std::uint8_t type = 0; // sensor type; a code outside a byte reads as 255, a type with no unit
    float maxLimit = 0;
    float minLimit = 0;
    bool maxUsed = false;
    bool minUsed = false;
    QString name;
};

// Colour of a record by the point's limits, compared at single precision. Only a record of the
// point's own type is compared, and never a door's; a reading equal to a limit is inside it.
RecordBand RecordBandOf(float value, std::uint8_t recordType, const RecordsPoint &point);

// The limit texts of a point: with the unit for the window's labels, the number alone for the
// graph. All empty for a door or a limit not in force.
struct RecordLimitTexts {
    QString maxBound;     // RecsMaxbound
    QString minBound;     // RecsMinbound
    QString maxLimitText; // MaxLimitText
    QString minLimitText; // MinLimitText
};
RecordLimitTexts LimitTextsOf(const RecordsPoint &point, const QLocale &locale);

// The point `number` of system `serial` when the records window offers it (its record memory is
// not empty), read as the window reads its row of the point list; none otherwise. Throws DbError.
std::optional<RecordsPoint> FindRecordsPoint(DBConnection &db, const QString &serial, std::int64_t number);

// The records of a point, newest first (the Server's running number Rec_SensRecSN descending),
// each with its row colour. Throws DbError.
RecordPoints ReadPointRecords(DBConnection &db, const RecordsPoint &point);

// The read model of the records window: the point list (PointCursor, kept while the window lives),
// and the records, grid rows and limit texts of the point chosen last.
class RecordsModel
{
public:
    explicit RecordsModel(DBConnection &db, const QLocale &locale = QLocale::system());

    DBConnection &database() const { return m_db; }
    void setLocale(const QLocale &locale) { m_locale = locale; }
    const QLocale &locale() const { return m_locale; }

    // Opens PointCursor over the points that have records, in serial and point number order, and
    // gives the line of each ("[3] ΨΥΓΕΙΟ | [2] ΘΑΛΑΜΟΣ"). Each system is read once. Throws DbError;
    // the list is then empty.
    QStringList openPointCursor();
    void closePointCursor();
    int pointCount() const { return m_pointCursor.recordCount(); }
    // The point of list line `line`, read from its row of PointCursor. Throws DbError.
    RecordsPoint pointAt(int line);

    // Reads the records of the point of `line`. After it the grid rows and the limit texts describe
    // that point; RecordPoints is replaced only when the point has records. On a failure (DbError
    // or any std::exception, passed on) the grid has no rows and the limit texts are empty.
    void choosePoint(int line);

    int rowCount() const { return m_rows; } // data rows of the grid (the header row not counted)
    // RecordPoints: element i describes grid row i + 1. Kept across a choice without records.
    const RecordPoints &recordPoints() const { return m_points; }
    const RecordLimitTexts &limitTexts() const { return m_limits; }

    // Cells of data row `row` (from 0), formatted when asked for.
    QString dateText(int row) const;
    QString readingText(int row) const;
    RecordBand band(int row) const { return static_cast<RecordBand>(m_points[static_cast<std::size_t>(row)].band); }

private:
    DBConnection &m_db;
    QLocale m_locale;
    RecordSet m_pointCursor;
    RecordPoints m_points;
    int m_rows = 0;
    RecordLimitTexts m_limits;
};
