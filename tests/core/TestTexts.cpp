/*
 * Checks the helpers that turn stored values into Greek display texts: sensor readings and limits
 * by type and locale, labels of systems, points and power inputs, firmware version strings as
 * numbers, single bits, dates, elapsed times and a system's fault lines. Each _data slot lists
 * inputs with the exact expected text, and its slot passes them through one free function and
 * compares. The fault slots build a FixtureDb holding two systems so one system's faults must stay
 * out of the other's text, and a dropped table shows read errors reaching the caller as DbError.
 */
#include "DBConnection.h"
#include "DbError.h"
#include "FaultTexts.h"
#include "FixtureDb.h"
#include "GreekDateText.h"
#include "Labels.h"
#include "SensorTexts.h"

#include <QtTest>

#include <limits>

namespace {

// el and en give locales with a decimal comma and a decimal point; any other name gives the C
// locale, with a point.
QLocale localeNamed(const QString &name)
{
    if (name == QLatin1String("el"))
        return QLocale(QLocale::Greek, QLocale::Greece);
    if (name == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale::c();
}

// UTC, so the fields stay as given whatever the local zone, summer time included.
QDateTime naive(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// One stored fault of the system under test: type 0 rows carry a code, type 1 rows a sensor name,
// as the expected lines show.
struct FaultRow {
    int type;
    QString info;
};
using FaultRows = QList<FaultRow>;

// Closing line expected after most fault lists; battery and clock lines alone go without it.
const QString kAdvice = QStringLiteral("* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *\r\n");

} // namespace

// Lets a QTest column hold FaultRows.
Q_DECLARE_METATYPE(FaultRows)

class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void sensorValueText_data();
    void sensorValueText();
    void sensorLimitText_data();
    void sensorLimitText();
    void labels_data();
    void labels();
    void firmwareVersionNumber_data();
    void firmwareVersionNumber();
    void isBitClear_data();
    void isBitClear();
    void greekDateText_data();
    void greekDateText();
    void elapsedTimeText_data();
    void elapsedTimeText();
    void systemFaults_data();
    void systemFaults();
    void faultReadFailureReachesCaller();
};

void TestTexts::sensorValueText_data()
{
    QTest::addColumn<double>("reading");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    // Type 0 gives one decimal and °C, with the locale's decimal sign.
    QTest::newRow("temperature, comma") << 5.0 << 0 << "el" << QStringLiteral("5,0\u00B0C");
    QTest::newRow("temperature, point") << 5.0 << 0 << "c" << QStringLiteral("5.0\u00B0C");
    // -18.26 is rounded to one decimal, -18,3.
    QTest::newRow("negative temperature") << -18.26 << 0 << "el" << QStringLiteral("-18,3\u00B0C");
    // Humidity and pressure units follow a blank; the temperature unit does not.
    QTest::newRow("humidity") << 55.64 << 1 << "el" << QStringLiteral("55,6 %RH");
    QTest::newRow("bar") << 2.5 << 3 << "c" << QStringLiteral("2.5 bar");
    QTest::newRow("mbar") << 1013.0 << 4 << "el" << QStringLiteral("1013,0 mbar");
    // No thousands grouping, even in locales that group.
    QTest::newRow("no grouping, comma") << 12345.67 << 4 << "el" << QStringLiteral("12345,7 mbar");
    QTest::newRow("no grouping, point") << 12345.67 << 4 << "en" << QStringLiteral("12345.7 mbar");
    // Outside the known types only the number is shown.
    QTest::newRow("unknown type") << 12.0 << 7 << "el" << QStringLiteral("12,0");
    QTest::newRow("negative type") << 12.0 << -1 << "c" << QStringLiteral("12.0");
    // 1.05 as a double rounds up, as the stored single (1.0499999...) it rounds down.
    QTest::newRow("single precision") << 1.05 << 0 << "c" << QStringLiteral("1.0\u00B0C");
    // Type 2 is a door: any positive reading, even 0.001, is closed; zero and below are open.
    QTest::newRow("door closed") << 1.0 << 2 << "el" << QStringLiteral("ΚΛΕΙΣΤΗ");
    QTest::newRow("door barely closed") << 0.001 << 2 << "el" << QStringLiteral("ΚΛΕΙΣΤΗ");
    QTest::newRow("door open") << 0.0 << 2 << "el" << QStringLiteral("ΑΝΟΙΧΤΗ");
    QTest::newRow("door negative") << -1.0 << 2 << "c" << QStringLiteral("ΑΝΟΙΧΤΗ");
}

void TestTexts::sensorValueText()
{
    QFETCH(double, reading);
    QFETCH(int, type);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(SensorValueText(reading, type, localeNamed(locale)), expected);
}

void TestTexts::sensorLimitText_data()
{
    QTest::addColumn<bool>("used");
    QTest::addColumn<double>("limit");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    // Limits use the same formatting as readings.
    QTest::newRow("used") << true << -20.0 << 0 << QStringLiteral("-20,0\u00B0C");
    QTest::newRow("humidity used") << true << 85.0 << 1 << QStringLiteral("85,0 %RH");
    // An unused limit is empty text, and so is any limit of a door.
    QTest::newRow("not used") << false << -20.0 << 0 << QString();
    QTest::newRow("door never shows limits") << true << 1.0 << 2 << QString();
}

void TestTexts::sensorLimitText()
{
    QFETCH(bool, used);
    QFETCH(double, limit);
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(SensorLimitText(used, limit, type, QLocale(QLocale::Greek, QLocale::Greece)), expected);
}

void TestTexts::labels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // 2^31 = 2147483648, one more than the largest 32-bit int.
    const qint64 past32Bits = qint64(1) << 31;
    const qint64 least = std::numeric_limits<qint64>::min();
    // With a name: number in brackets, then the name; without one: the kind's word, then the
    // number.
    QTest::newRow("system") << "system" << qint64(3) << QStringLiteral("Ψυγείο") << QStringLiteral("[3] Ψυγείο");
    QTest::newRow("system, no name") << "system" << qint64(3) << QString() << QStringLiteral("ΣΥΣΤΗΜΑ [3]");
    QTest::newRow("point") << "point" << qint64(2) << QStringLiteral("Θάλαμος") << QStringLiteral("[2] Θάλαμος");
    QTest::newRow("point, no name") << "point" << qint64(2) << QString() << QStringLiteral("ΣΗΜΕΙΟ [2]");
    // Power input 1 is always the system's own supply, whatever its name; input n above it shows
    // as network n-1, so 2 gives [1] and 4 gives [3].
    QTest::newRow("own supply") << "power" << qint64(1) << QStringLiteral("Κτίριο") << QStringLiteral("ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ");
    QTest::newRow("network 1") << "power" << qint64(2) << QStringLiteral("Κτίριο Α") << QStringLiteral("[1] Κτίριο Α");
    QTest::newRow("network 3, no name") << "power" << qint64(4) << QString() << QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [3]");
    // Numbers are shown as stored, whatever their size.
    QTest::newRow("system beyond 32 bits") << "system" << (qint64(1) << 32) + 3 << QString()
                                           << QStringLiteral("ΣΥΣΤΗΜΑ [4294967299]");
    QTest::newRow("point 2^31") << "point" << past32Bits << QString() << QStringLiteral("ΣΗΜΕΙΟ [2147483648]");
    // 2^31 shows as 2147483647, one less.
    QTest::newRow("network 2^31") << "power" << past32Bits << QString() << QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [2147483647]");
    // The least qint64 minus one, -9223372036854775809, lies below what qint64 holds, so the
    // subtraction must not wrap.
    QTest::newRow("network at the least number") << "power" << least << QStringLiteral("Χ")
                                                 << QStringLiteral("[-9223372036854775809] Χ");
    // 0 shows as -1.
    QTest::newRow("network 0") << "power" << qint64(0) << QString() << QStringLiteral("ΤΑΣΗ ΔΙΚΤΥΟΥ [-1]");
    // Stored names that would break or reorder the text around them.
    QTest::newRow("override taken out") << "point" << qint64(2) << QStringLiteral("\u202EΘάλαμος\u202C") << QStringLiteral("[2] Θάλαμος");
    QTest::newRow("isolate taken out") << "system" << qint64(3) << QStringLiteral("Ψυγείο\u2067") << QStringLiteral("[3] Ψυγείο");
    // CR and LF each become a blank, so CRLF leaves two.
    QTest::newRow("line break becomes a blank") << "power" << qint64(2) << QStringLiteral("Κτίριο\r\nΑ") << QStringLiteral("[1] Κτίριο  Α");
    // A name made only of controls counts as no name.
    QTest::newRow("nothing but controls: no name") << "point" << qint64(2) << QStringLiteral("\u202E\u200F") << QStringLiteral("ΣΗΜΕΙΟ [2]");
    // Right-to-left text, and Arabic-Indic digits too, are wrapped in U+2068 and U+2069 so they
    // cannot reorder the bracketed number.
    QTest::newRow("right-to-left name isolated") << "point" << qint64(2) << QStringLiteral("מקרר")
                                                 << QStringLiteral("[2] \u2068מקרר\u2069");
    QTest::newRow("Arabic-Indic digits isolated") << "system" << qint64(3) << QStringLiteral("\u0663")
                                                  << QStringLiteral("[3] \u2068\u0663\u2069");
}

void TestTexts::labels()
{
    QFETCH(QString, kind);
    QFETCH(qint64, number);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString label = kind == QLatin1String("system") ? SystemLabel(number, name)
        : kind == QLatin1String("point")                   ? PointLabel(number, name)
                                                           : PowerInputLabel(number, name);
    QCOMPARE(label, expected);
}

void TestTexts::firmwareVersionNumber_data()
{
    QTest::addColumn<QString>("softver");
    QTest::addColumn<int>("expected");

    // With a point, the major digits are followed by at most two minor digits: 1.22 gives 122, 1.5
    // gives 15, 1.234 gives 123; without a point the major is multiplied by 100, so 2 gives 200.
    QTest::newRow("1.22") << "1.22" << 122;
    QTest::newRow("1.21") << "1.21" << 121;
    QTest::newRow("1.5") << "1.5" << 15;
    QTest::newRow("2.05") << "2.05" << 205;
    QTest::newRow("only two minor characters") << "1.234" << 123;
    QTest::newRow("no point") << "2" << 200;
    // Surrounding blanks are ignored.
    QTest::newRow("blanks") << " 1.22 " << 122;
    // Anything else yields 0: letters, a missing part, a sign, non-ASCII digits, or a number too
    // long to fit.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("letter in minor") << "1.x2" << 0;
    QTest::newRow("no major") << ".22" << 0;
    QTest::newRow("no minor") << "1." << 0;
    QTest::newRow("sign") << "-1.22" << 0;
    QTest::newRow("other digits") << QStringLiteral("\u0661.\u0662\u0662") << 0;
    QTest::newRow("absurd length") << "99999999999999999999.22" << 0;
}

void TestTexts::firmwareVersionNumber()
{
    QFETCH(QString, softver);
    QFETCH(int, expected);
    QCOMPARE(FirmwareVersionNumber(softver), expected);
}

void TestTexts::isBitClear_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("expected");

    // True when the bit is not set: 10 is binary 1010, so bit 2 is clear and bit 3 set.
    QTest::newRow("0, bit 0") << 0 << 0 << true;
    QTest::newRow("1, bit 0") << 1 << 0 << false;
    QTest::newRow("2, bit 0") << 2 << 0 << true;
    QTest::newRow("2, bit 1") << 2 << 1 << false;
    QTest::newRow("10, bit 2") << 10 << 2 << true;
    QTest::newRow("10, bit 3") << 10 << 3 << false;
    QTest::newRow("255, bit 7") << 255 << 7 << false;
    // A bit outside the int's bits counts as clear, even in -1 where every bit is set.
    QTest::newRow("bit beyond the word") << -1 << 40 << true;
    QTest::newRow("negative bit") << 1 << -1 << true;
}

void TestTexts::isBitClear()
{
    QFETCH(int, value);
    QFETCH(int, bit);
    QFETCH(bool, expected);
    QCOMPARE(IsBitClear(value, bit), expected);
}

void TestTexts::greekDateText_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<QString>("expected");

    // Weekday, day, month and year, then a 12-hour time with πμ or μμ.
    QTest::newRow("afternoon") << naive(2007, 1, 5, 14, 7) << true << QStringLiteral("Παρασκευή 5 Ιανουαρίου 2007 2:07 μμ");
    // Hour 0 shows as 12 πμ and hour 12 as 12 μμ.
    QTest::newRow("after midnight") << naive(2008, 6, 1, 0, 5) << true << QStringLiteral("Κυριακή 1 Ιουνίου 2008 12:05 πμ");
    QTest::newRow("after noon") << naive(2008, 12, 31, 12, 30) << true << QStringLiteral("Τετάρτη 31 Δεκεμβρίου 2008 12:30 μμ");
    // The two-line form puts the time after CRLF.
    QTest::newRow("two lines") << naive(2007, 3, 12, 9, 45) << false << QStringLiteral("Δευτέρα 12 Μαρτίου 2007\r\n9:45 πμ");
    QTest::newRow("midnight") << naive(2009, 2, 3, 0, 0) << true << QStringLiteral("Τρίτη 3 Φεβρουαρίου 2009 12:00 πμ");
    QTest::newRow("noon") << naive(2010, 4, 15, 12, 0) << true << QStringLiteral("Πέμπτη 15 Απριλίου 2010 12:00 μμ");
    QTest::newRow("last minute") << naive(2011, 5, 21, 23, 59) << true << QStringLiteral("Σάββατο 21 Μαΐου 2011 11:59 μμ");
    // Seconds are dropped, not rounded: 00:00:59 stays 12:00.
    QTest::newRow("seconds dropped") << naive(2012, 7, 4, 0, 0, 59) << true << QStringLiteral("Τετάρτη 4 Ιουλίου 2012 12:00 πμ");
    QTest::newRow("one o'clock") << naive(2013, 8, 9, 1, 0) << true << QStringLiteral("Παρασκευή 9 Αυγούστου 2013 1:00 πμ");
    QTest::newRow("eleven") << naive(2014, 9, 30, 11, 9) << false << QStringLiteral("Τρίτη 30 Σεπτεμβρίου 2014\r\n11:09 πμ");
    QTest::newRow("one in the afternoon") << naive(2015, 10, 10, 13, 10) << true << QStringLiteral("Σάββατο 10 Οκτωβρίου 2015 1:10 μμ");
    QTest::newRow("november") << naive(2016, 11, 29, 18, 0) << true << QStringLiteral("Τρίτη 29 Νοεμβρίου 2016 6:00 μμ");
    // An hour that the clocks of Athens skip in spring is still a valid reading.
    QTest::newRow("skipped hour") << naive(2007, 3, 25, 3, 30) << true << QStringLiteral("Κυριακή 25 Μαρτίου 2007 3:30 πμ");
    // The fields are used as they stand: a +2 h offset is not converted.
    QTest::newRow("fields as they stand") << QDateTime(QDate(2007, 1, 5), QTime(14, 7), Qt::OffsetFromUTC, 7200) << true
                                          << QStringLiteral("Παρασκευή 5 Ιανουαρίου 2007 2:07 μμ");
    // An invalid moment gives empty text.
    QTest::newRow("no moment") << QDateTime() << true << QString();
}

void TestTexts::greekDateText()
{
    QFETCH(QDateTime, moment);
    QFETCH(bool, oneLine);
    QFETCH(QString, expected);
    QCOMPARE(GreekDateText(moment, oneLine), expected);
}

void TestTexts::elapsedTimeText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");

    // Every text ends with a blank; at most two units are shown, the largest that is not zero and
    // the next one only when it is not zero.
    QTest::newRow("0") << 0 << QStringLiteral("ΠΡΙΝ 0 ΔΕΥΤΕΡΟΛΕΠΤΑ ");
    QTest::newRow("59") << 59 << QStringLiteral("ΠΡΙΝ 59 ΔΕΥΤΕΡΟΛΕΠΤΑ ");
    QTest::newRow("60") << 60 << QStringLiteral("ΠΡΙΝ 1 ΛΕΠΤΑ ");
    QTest::newRow("330") << 330 << QStringLiteral("ΠΡΙΝ 5 ΛΕΠΤΑ ΚΑΙ 30 ΔΕΥΤΕΡΟΛΕΠΤΑ ");
    QTest::newRow("3600") << 3600 << QStringLiteral("ΠΡΙΝ 1 ΩΡΕΣ ");
    // 3659 is 1 hour, 0 minutes and 59 seconds: the zero minutes are left out and seconds never
    // follow hours.
    QTest::newRow("3659") << 3659 << QStringLiteral("ΠΡΙΝ 1 ΩΡΕΣ ");
    QTest::newRow("7500") << 7500 << QStringLiteral("ΠΡΙΝ 2 ΩΡΕΣ ΚΑΙ 5 ΛΕΠΤΑ ");
    // 14399 is 3 h 59 min 59 s; the seconds are dropped.
    QTest::newRow("14399") << 14399 << QStringLiteral("ΠΡΙΝ 3 ΩΡΕΣ ΚΑΙ 59 ΛΕΠΤΑ ");
    QTest::newRow("86399") << 86399 << QStringLiteral("ΠΡΙΝ 23 ΩΡΕΣ ΚΑΙ 59 ΛΕΠΤΑ ");
    QTest::newRow("86400") << 86400 << QStringLiteral("ΠΡΙΝ 1 ΗΜΕΡΕΣ ");
    QTest::newRow("90000") << 90000 << QStringLiteral("ΠΡΙΝ 1 ΗΜΕΡΕΣ ΚΑΙ 1 ΩΡΕΣ ");
    QTest::newRow("31535999") << 31535999 << QStringLiteral("ΠΡΙΝ 364 ΗΜΕΡΕΣ ΚΑΙ 23 ΩΡΕΣ ");
    // A year counts as 365 days, 31536000 seconds.
    QTest::newRow("31536000") << 31536000 << QStringLiteral("ΠΡΙΝ 1 ΧΡΟΝΙΑ ");
    // 32000000 - 31536000 = 464000 seconds, 5 whole days.
    QTest::newRow("32000000") << 32000000 << QStringLiteral("ΠΡΙΝ 1 ΧΡΟΝΙΑ ΚΑΙ 5 ΗΜΕΡΕΣ ");
    // 2147483647 is 68 years of 31536000 s, leaving 3035647 s, 35 whole days.
    QTest::newRow("largest") << std::numeric_limits<int>::max() << QStringLiteral("ΠΡΙΝ 68 ΧΡΟΝΙΑ ΚΑΙ 35 ΗΜΕΡΕΣ ");
    // Negative counts are shown as seconds.
    QTest::newRow("negative") << -5 << QStringLiteral("ΠΡΙΝ -5 ΔΕΥΤΕΡΟΛΕΠΤΑ ");
    QTest::newRow("smallest") << std::numeric_limits<int>::min() << QStringLiteral("ΠΡΙΝ -2147483648 ΔΕΥΤΕΡΟΛΕΠΤΑ ");
}

void TestTexts::elapsedTimeText()
{
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    QCOMPARE(ElapsedTimeText(seconds), expected);
}

void TestTexts::systemFaults_data()
{
    QTest::addColumn<FaultRows>("faults");
    QTest::addColumn<bool>("hasFaults");
    QTest::addColumn<QString>("lines");

    const QString code10 = QStringLiteral("ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 10\r\n");
    const QString code50 = QStringLiteral("ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 50\r\n");
    const QString code70 = QStringLiteral("ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 70\r\n");
    const QString battery = QStringLiteral("ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ\r\n");
    const QString clock = QStringLiteral("ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ\r\n");

    // No fault rows: no faults and no text.
    QTest::newRow("none") << FaultRows{} << false << QString();
    // Codes are ordered by their stored text, so 0 comes before 8, and each has its own line.
    QTest::newRow("codes 8 and 0, by code text") << FaultRows{{0, "8"}, {0, "0"}} << true << code10 + code50 + kAdvice;
    QTest::newRow("code 7 shows 70") << FaultRows{{0, "8"}, {0, "7"}} << true << code70 + code50 + kAdvice;
    // Battery and clock lines alone get no service line.
    QTest::newRow("battery alone, no advice") << FaultRows{{0, "3"}} << true << battery;
    QTest::newRow("battery and clock, no advice") << FaultRows{{0, "4"}, {0, "3"}} << true << battery + clock;
    // A code without a line still counts as a fault but adds no text, not even the service line.
    QTest::newRow("unknown code") << FaultRows{{0, "9"}} << true << QString();
    // Codes are matched as exact text: 03, a leading blank or 3.0 are not 3.
    QTest::newRow("codes are text") << FaultRows{{0, "03"}, {0, " 3"}, {0, "3.0"}} << true << QString();
    // Sensor lines come before code lines.
    QTest::newRow("sensor before codes")
        << FaultRows{{0, "4"}, {1, QStringLiteral("Θάλαμος")}} << true
        << QStringLiteral("ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ Θάλαμος\r\n") + clock + kAdvice;
    // Sensor names are ordered as text, so [10] comes before [2].
    QTest::newRow("sensors by text")
        << FaultRows{{1, "[2] B"}, {1, "[10] A"}} << true
        << QStringLiteral("ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ [10] A\r\nΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ [2] B\r\n") + kAdvice;
}

void TestTexts::systemFaults()
{
    QFETCH(FaultRows, faults);
    QFETCH(bool, hasFaults);
    QFETCH(QString, lines);

    FixtureDb fx;
    // A serial with an apostrophe, so the queries must cope with a quote in the value.
    const QString serial = QStringLiteral("O'Brien-1");
    fx.addSystem({.serial = serial, .location = 1});
    fx.addSystem({.serial = QStringLiteral("O'Brien-2"), .location = 2});
    // Another system's faults must never show.
    fx.addFault(QStringLiteral("O'Brien-2"), 0, QStringLiteral("0"));
    fx.addFault(QStringLiteral("O'Brien-2"), 1, QStringLiteral("Άλλο"));
    for (const FaultRow &f : faults)
        fx.addFault(serial, f.type, f.info);

    DBConnection db;
    db.open(fx.path());
    // hasFaults is true for any fault row of this serial, even one that yields no text.
    QCOMPARE(SystemHasFaults(db, serial), hasFaults);
    QCOMPARE(SystemFaultLines(db, serial), lines);
}

void TestTexts::faultReadFailureReachesCaller()
{
    FixtureDb fx;
    fx.addFault(QStringLiteral("A1"), 0, QStringLiteral("0"));
    DBConnection db;
    db.open(fx.path());
    // The table is dropped after the connection opened, so the failure comes at read time.
    fx.exec(QStringLiteral("DROP TABLE Systems_Faults"));
    // Both helpers throw DbError rather than report no faults.
    QVERIFY_THROWS_EXCEPTION(DbError, SystemHasFaults(db, QStringLiteral("A1")));
    QVERIFY_THROWS_EXCEPTION(DbError, SystemFaultLines(db, QStringLiteral("A1")));
}

QTEST_GUILESS_MAIN(TestTexts)
#include "TestTexts.moc"
