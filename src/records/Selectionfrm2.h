#pragma once

#include "PeriodSelection.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

// What the period dialog answers on OK: the chosen line of its source list (the row of the
// caller's own list) and the ten date and time choices, judged by the caller.
struct PeriodAnswer {
    int sourceLine = -1;
    PeriodChoices choices;
    bool operator==(const PeriodAnswer &) const = default;
};

// The period dialog: a source and the ends "ΑΠΟ" and "ΕΩΣ", each picked as day, month, year, hour
// and minute from fixed lists. Every date and time list starts with no line selected. The dialog
// stays with the user's choices between showings, so the caller can show it again after a message.
class Selectionfrm2 final : public QDialog
{
    Q_OBJECT

public:
    explicit Selectionfrm2(QWidget *parent = nullptr);

    void setCallerTexts(const PeriodCallerTexts &texts);
    // The caller's source list with its selected line. With no line selected there the first is
    // offered, so an OK always names a source the user saw.
    void setSources(const QStringList &lines, int selectedLine);

    // Shows the dialog modally: the answer on OK; none on Cancel, Escape or the window's close box,
    // and none when the source list is empty (there is nothing to report on).
    std::optional<PeriodAnswer> showModal();

private:
    PeriodAnswer answer() const;
    void addRow(std::size_t row, QWidget *parent, QGridLayout *grid);

    QLabel *Label1 = nullptr;          // the caller's instruction, across the top
    QComboBox *SensorSelect = nullptr; // the caller's source list
    // Element k of each pair: 0 the upper row ("ΑΠΟ"), 1 the lower row ("ΕΩΣ").
    std::array<QComboBox *, 2> DaySelect{};
    std::array<QComboBox *, 2> MonthSelect{};
    std::array<QComboBox *, 2> YearSelect{};
    std::array<QComboBox *, 2> HourSelect{};
    std::array<QComboBox *, 2> MinuteSelect{};
    // 0 to 2 the upper row's separators ("/", "/", ":"), 3 to 5 the lower row's, 6 "ΑΠΟ:", 7 "ΕΩΣ:".
    std::array<QLabel *, 8> Label2{};
    QPushButton *cmdOK = nullptr;     // "OK": answers with the choices
    QPushButton *cmdCancel = nullptr; // "Άκυρο": answers nothing
};

// The period as a caller takes it: the source line and From..To.
struct ChosenPeriod {
    int sourceLine = -1;
    ReportPeriod period;
    bool operator==(const ChosenPeriod &) const = default;
};

// One showing of the period dialog; none on Cancel.
using ShowPeriodDialog = std::function<std::optional<PeriodAnswer>()>;

// The caller protocol around any showing: shows, judges the choices, tells the user what is
// missing or out of order (exclamation, OK, under messageTitle) and shows again, the choices kept,
// until a valid period or Cancel. Cancel ends quietly.
std::optional<ChosenPeriod> RunPeriodProtocol(QWidget *parent, const QString &messageTitle, const ShowPeriodDialog &show);

// The period dialog with the caller's source list, selection and texts, under the protocol.
std::optional<ChosenPeriod> AskPeriod(QWidget *parent, const QStringList &sourceLines, int selectedLine,
                                      const PeriodCallerTexts &texts);
