#pragma once

#include "StatusValues.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <optional>

class DBConnection;

// The texts the main window shows, so that the window and its tests agree on every letter. The
// words for a system's state that others show too are SystemStateTexts'.
namespace StatusTexts {
inline QString pointsHeader0() { return QString(59, QLatin1Char(' ')) + QStringLiteral("ΣΗΜΕΙΟ"); }
inline QString pointsHeader1() { return QStringLiteral("  ΕΝΔΕΙΞΗ"); }
inline QString pointsHeader2() { return QStringLiteral("ΕΛΑΧ. ΟΡΙΟ"); }
inline QString pointsHeader3() { return QStringLiteral("ΜΕΓ. ΟΡΙΟ"); }
inline QString powerHeader0()
{
    return QString(13, QLatin1Char(' ')) + QStringLiteral("ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ") + QString(15, QLatin1Char(' '));
}
inline QString powerHeader1() { return QStringLiteral(" ΚΑΤΑΣΤΑΣΗ"); }

inline QString labelSeparator() { return QStringLiteral("  /  "); }
inline QString notPowered() { return QStringLiteral("ΕΚΤΟΣ Λ."); }
inline QString powerOk() { return QStringLiteral("OK"); } // Latin O and K

inline QString online() { return QStringLiteral("ΣΕ ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ"); }
inline QString hasFaults()
{
    return QStringLiteral("ΥΠΑΡΧΟΥΝ ΠΡΟΒΛΗΜΑΤΑ ΣΤΟ ΣΥΣΤΗΜΑ\r\nΔΕΙΤΕ ΝΕΑ ΜΗΝΥΜΑΤΑ ΓΙΑ ΛΕΠΤΟΜΕΡΕΙΕΣ");
}
inline QString statusOk() { return QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΣΤΗΜΑΤΟΣ ΟΚ"); } // Greek Omicron and Kappa
inline QString databaseUnreadable() { return QStringLiteral("ΑΔΥΝΑΜΙΑ ΑΝΑΓΝΩΣΗΣ ΤΗΣ ΒΑΣΗΣ ΔΕΔΟΜΕΝΩΝ"); }
// In place of the connection state while the database cannot be read.
inline QString connectionUnknown() { return QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΝΔΕΣΗΣ ΑΓΝΩΣΤΗ"); }
} // namespace StatusTexts

// One row of a status grid: the label in column 0, then the state columns, one background.
struct StatusRow {
    QStringList cells;
    QColor background;

    bool operator==(const StatusRow &) const = default;
};

// The panel of the chosen system.
struct SystemPanel {
    QString connectionText;
    QColor connectionColour;
    bool buttonsShown = false;
    QString notificationCaption;
    QColor notificationColour;
    QString switchCaption;
    QColor switchColour;
    QString clockText;
    QString statusText;
    QColor statusColour;

    bool operator==(const SystemPanel &) const = default;
};

// Everything one refresh puts on the main window.
struct MainStatus {
    QList<StatusRow> points; // every used point of every connected system
    QList<StatusRow> power;  // every used power input of every connected system
    QStringList systemEntries; // systems in use, by location number
    QStringList systemSerials; // serial number of each entry
    int selectedIndex = 0;     // the entry the panel shows
    std::optional<SystemPanel> panel; // none when no system is in use
};

// Whether a failed refresh is shown as a failure now. The Server holds the file for milliseconds
// at a time, so a refresh that finds the database busy (a lock held by another program) is not
// reported: the window keeps what it shows and the next tick, ten seconds later, tries again. Only
// when that one finds it busy as well (kBusyRefreshesShown in a row) is the failure shown. Any
// other failure is shown at once. A good refresh starts the count again.
class RefreshFailures
{
public:
    static constexpr int kBusyRefreshesShown = 2;

    void succeeded() { m_busyInARow = 0; }
    // True when the failure is to be shown.
    bool failed(const std::exception &e);

private:
    int m_busyInARow = 0;
};

// Reads the current condition of every system in use and turns it into the main window's texts
// and colours. The window only puts the result on screen.
class MainStatusModel
{
public:
    explicit MainStatusModel(DBConnection &db, const QLocale &locale = QLocale::system());

    void setLocale(const QLocale &locale) { m_locale = locale; }
    const QLocale &locale() const { return m_locale; }

    // The panel shows the system chosenSerial when it is still in use; otherwise the entry at
    // selectedIndex, or entry 0 when that index is past the end. Throws DbError, also when the
    // database file has gone from its place (DBConnection::reopenIfReplaced).
    MainStatus read(int selectedIndex, const QString &chosenSerial);

private:
    SystemPanel readPanel(const QString &serial, StatusValues::Connection connection);

    DBConnection &m_db;
    QLocale m_locale;
};
