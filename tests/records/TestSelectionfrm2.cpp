// The period dialog on real widgets, and the caller protocol around it: the protocol as a table
// over scripted showings, then the dialog itself answered through ModalDriver.
#include "ModalDriver.h"
#include "NaiveDateTime.h"
#include "RecordingPrompts.h"
#include "Selectionfrm2.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using Showing = std::optional<PeriodAnswer>;
// Showing is an optional answer: an empty one means the user cancelled that showing, a filled one
// means OK was pressed with these choices. Both declarations let QTest data columns and QFETCH
// carry these types.
Q_DECLARE_METATYPE(QList<Showing>)
Q_DECLARE_METATYPE(std::optional<ChosenPeriod>)

namespace {

// The exact text, "\r\n" included, that every row leaving one of the ten date/time fields empty
// expects as its only or first message.
const QString kNotFilled = QStringLiteral("Δέν έχετε συμπληρώσει κάποιο πεδίο ημερομηνίας/ώρας.\r\nΠαρακαλώ ξαναπροσπαθήστε.");
// Expected when the end of the period is earlier than its start. Equal ends pass without it, as
// the "equal ends" row shows.
const QString kOrder =
    QStringLiteral("Η ημερομηνία/ώρα 'ΕΩΣ' πρέπει να είναι ίση ή μεταγενέστερη της 'ΑΠΟ'.\r\nΠαρακαλώ ξαναπροσπαθήστε.");
// Title handed to RunPeriodProtocol. The protocol test requires every message it raises to carry
// this same title.
const QString kTitle = QStringLiteral("Εκτύπωση αρχείου καταγραφών");
// The three source lines handed to AskPeriod. loadsEmpty checks that SensorSelect lists them in
// this order.
const QStringList kSources = {QStringLiteral("[3] ΨΥΓΕΙΟ | [1] ΘΑΛΑΜΟΣ"), QStringLiteral("[3] ΨΥΓΕΙΟ | [2] ΠΟΡΤΑ"),
                              QStringLiteral("ΣΥΣΤΗΜΑ [4] | ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ")};

// Builds the expected ends of a ChosenPeriod through NaiveDateTime::make. The seconds default to
// 0, so only the expected end of a period needs to pass s.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return NaiveDateTime::make(y, mo, d, h, mi, s);
}

// Converts a calendar date and time into the list indices the dialog stores. Day and month become
// zero-based, the year counts from 2000, and hour and minute stay as they are. For example, row(5,
// 3, 2024, 14, 30) gives {4, 2, 24, 14, 30}.
PeriodRowChoice row(int day, int month, int year, int hour, int minute)
{
    return {day - 1, month - 1, year - 2000, hour, minute};
}

// A showing answered with OK and both ends filled. line is the chosen source index and is expected
// back unchanged in the ChosenPeriod.
Showing ok(PeriodRowChoice from, PeriodRowChoice to, int line = 1)
{
    return PeriodAnswer{line, {from, to}};
}

std::optional<ChosenPeriod> chosen(int line, const QDateTime &from, const QDateTime &to)
{
    return ChosenPeriod{line, {from, to}};
}

// Pointers to the five optional fields of a row, so protocol_data can blank each field in turn.
// std::nullopt is how a field with nothing chosen is written.
const QList<QPair<const char *, std::optional<int> PeriodRowChoice::*>> kFields = {
    {"day", &PeriodRowChoice::day},   {"month", &PeriodRowChoice::month},   {"year", &PeriodRowChoice::year},
    {"hour", &PeriodRowChoice::hour}, {"minute", &PeriodRowChoice::minute},
};

template <typename T>
T *control(QWidget *dialog, const QString &name)
{
    // Looks the control up by objectName. A missing control calls qFatal, which ends the whole run
    // rather than failing one check, because every later call would dereference the null pointer.
    T *c = dialog->findChild<T *>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

QComboBox *list(QWidget *dialog, const char *name, int element)
{
    // Dialog lists are named like "DaySelect(0)". The results show that element 0 gives the start
    // of the period and element 1 its end.
    return control<QComboBox>(dialog, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(element));
}

// The order here fixes the meaning of the five entries given to pick and returned by picked: day,
// month, year, hour, minute.
const char *const kLists[] = {"DaySelect", "MonthSelect", "YearSelect", "HourSelect", "MinuteSelect"};

// Picks a row's five lines by their texts.
void pick(QWidget *dialog, int element, const QStringList &texts)
{
    // texts must hold five entries. An empty entry leaves that list as it is, so a list the dialog
    // loaded with no selection stays unselected.
    for (int i = 0; i < 5; ++i) {
        if (!texts.at(i).isEmpty())
            list(dialog, kLists[i], element)->setCurrentText(texts.at(i));
    }
}

QStringList picked(QWidget *dialog, int element)
{
    // A list with no current item gives an empty currentText, so a field left blank reads back as
    // "".
    QStringList texts;
    for (const char *name : kLists)
        texts << list(dialog, name, element)->currentText();
    return texts;
}

} // namespace

class TestSelectionfrm2 : public QObject
{
    Q_OBJECT

private slots:
    void protocol_data();
    void protocol();
    void loadsEmpty();
    void choicesKeptAfterAMessage();
    void closingIsCancel_data();
    void closingIsCancel();
};

// Each row scripts the user's answer at each successive showing, the message texts expected in
// order, and the final result of the protocol.
void TestSelectionfrm2::protocol_data()
{
    QTest::addColumn<QList<Showing>>("showings"); // what the user answers at each showing
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<std::optional<ChosenPeriod>>("result");

    const PeriodRowChoice from = row(5, 3, 2024, 14, 30);
    const PeriodRowChoice to = row(6, 3, 2024, 9, 5);
    // A default-constructed Showing holds no answer, which the protocol treats as the user
    // cancelling.
    const Showing cancel;

    QTest::newRow("cancel at the first showing") << QList<Showing>{cancel} << QStringList{} << std::optional<ChosenPeriod>();
    // The expected end lies one second past the chosen minute: 6/3/2024 09:05 becomes 09:05:01,
    // while the start keeps second 0. The source index 2 passes through to the result.
    QTest::newRow("a period") << QList<Showing>{ok(from, to, 2)} << QStringList{}
                              << chosen(2, at(2024, 3, 5, 14, 30), at(2024, 3, 6, 9, 5, 1));
    QTest::newRow("equal ends") << QList<Showing>{ok(from, from)} << QStringList{}
                                << chosen(1, at(2024, 3, 5, 14, 30), at(2024, 3, 5, 14, 30, 1));
    // Day 31 of April is accepted and lands on 1 May, so both ends fall on 1/5/2024 00:00 and the
    // period is valid.
    QTest::newRow("31/04") << QList<Showing>{ok(row(31, 4, 2024, 0, 0), row(1, 5, 2024, 0, 0))} << QStringList{}
                           << chosen(1, at(2024, 5, 1, 0, 0), at(2024, 5, 1, 0, 0, 1));
    // The start at 14:31 is one minute after the end at 14:30. That gives the order message, and
    // the following cancel leaves no result.
    QTest::newRow("reversed ends, then cancel") << QList<Showing>{ok(row(5, 3, 2024, 14, 31), from), cancel}
                                                << QStringList{kOrder} << std::optional<ChosenPeriod>();
    QTest::newRow("reversed ends, then mended") << QList<Showing>{ok(to, from), ok(from, to)} << QStringList{kOrder}
                                                << chosen(1, at(2024, 3, 5, 14, 30), at(2024, 3, 6, 9, 5, 1));
    // Adds ten rows: each of the five fields emptied at the start and at the end in turn. Each row
    // expects only the not-filled message before the cancel.
    for (const auto &[name, field] : kFields) {
        for (int end = 0; end < 2; ++end) {
            PeriodAnswer a{1, {from, to}};
            PeriodRowChoice &emptied = end == 0 ? a.choices.from : a.choices.to;
            emptied.*field = std::nullopt;
            QTest::addRow("%s of %s empty, then cancel", name, end == 0 ? "ΑΠΟ" : "ΕΩΣ")
                << QList<Showing>{a, cancel} << QStringList{kNotFilled} << std::optional<ChosenPeriod>();
        }
    }
    // Both faults at once: an empty hour at the end and reversed ends. The expected messages show
    // that emptiness is judged first, and the order is complained about only at the next showing
    // once all fields are filled. The last answer's source 0 is kept in the result.
    PeriodAnswer unfilledReversed{1, {to, from}};
    unfilledReversed.choices.to.hour = std::nullopt;
    QTest::newRow("empty field of a reversed period, then both mended")
        << QList<Showing>{unfilledReversed, ok(to, from), ok(from, to, 0)} << QStringList{kNotFilled, kOrder}
        << chosen(0, at(2024, 3, 5, 14, 30), at(2024, 3, 6, 9, 5, 1));
}

void TestSelectionfrm2::protocol()
{
    QFETCH(QList<Showing>, showings);
    QFETCH(QStringList, messages);
    QFETCH(std::optional<ChosenPeriod>, result);

    RecordingPrompts prompts;
    int shown = 0;
    // Each call of the callback stands for one showing of the dialog and returns the next scripted
    // answer. Asking more often than the script allows stops the run through qFatal.
    const std::optional<ChosenPeriod> got = RunPeriodProtocol(nullptr, kTitle, [&]() -> Showing {
        if (shown >= showings.size())
            qFatal("the dialog was shown once more than the user answered");
        return showings.at(shown++);
    });

    // The protocol must stop exactly after the last scripted showing. Fewer calls would mean it
    // returned before the script ran out.
    QCOMPARE(shown, showings.size());
    QCOMPARE(got, result);
    QStringList texts;
    // Every message raised during the run must be a plain OK-only exclamation message titled with
    // the caller's title. Only the texts are compared as a list.
    for (const RecordingPrompts::Prompt &p : prompts.prompts) {
        texts << p.text;
        QCOMPARE(p.kind, QStringLiteral("message"));
        QCOMPARE(p.title, kTitle);
        QCOMPARE(p.icon, Prompts::Icon::Exclamation);
        QCOMPARE(p.buttons, Prompts::Buttons::Ok);
    }
    QCOMPARE(texts, messages);
}

void TestSelectionfrm2::loadsEmpty()
{
    RecordingPrompts prompts;
    ModalDriver driver;
    // The handler checks the dialog as it first appears, then presses Άκυρο so that AskPeriod
    // returns.
    driver.answer(ModalDriver::of<Selectionfrm2>(), [](QWidget *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Εκτύπωση αρχείου συμβάντων"));
        QCOMPARE(control<QLabel>(w, "Label1")->text(), QStringLiteral("Παρακαλώ επιλέξτε τη πυγή συμβάντων και χρονική περίοδο"));
        auto *sources = control<QComboBox>(w, "SensorSelect");
        QStringList lines;
        for (int i = 0; i < sources->count(); ++i)
            lines << sources->itemText(i);
        QCOMPARE(lines, kSources);
        // Index 2 is the source AskPeriod was called with below.
        QCOMPARE(sources->currentIndex(), 2);
        // All ten date/time lists start with nothing selected.
        for (int element = 0; element < 2; ++element) {
            for (const char *name : kLists)
                QCOMPARE(list(w, name, element)->currentIndex(), -1);
        }
        QCOMPARE(list(w, "DaySelect", 1)->count(), 31);
        QCOMPARE(list(w, "YearSelect", 0)->itemText(0), QStringLiteral("2000"));
        // Year item 0 is 2000 and item 255 is 2255, the range that row() maps by subtracting 2000.
        QCOMPARE(list(w, "YearSelect", 1)->itemText(255), QStringLiteral("2255"));
        const QStringList labels = {"/", "/", ":", "/", "/", ":", "ΑΠΟ:", "ΕΩΣ:"};
        for (int k = 0; k < labels.size(); ++k)
            QCOMPARE(control<QLabel>(w, QStringLiteral("Label2(%1)").arg(k))->text(), labels.at(k));
        QCOMPARE(control<QPushButton>(w, "cmdOK")->text(), QStringLiteral("OK"));
        QCOMPARE(control<QPushButton>(w, "cmdCancel")->text(), QStringLiteral("Άκυρο"));
        control<QPushButton>(w, "cmdCancel")->click();
    });
    // AskPeriod returns only once the dialog has been answered by the handler registered above.
    // Cancelling gives no result and raises no message.
    const std::optional<ChosenPeriod> got = AskPeriod(nullptr, kSources, 2, PeriodCallers::eventsReport());
    // Checks made inside the handlers are reported through the driver, so its failures are turned
    // into a failure of this test here.
    QVERIFY2(driver.ok(), qPrintable(driver.failures()));
    QVERIFY(!got);
    QVERIFY(prompts.prompts.isEmpty());
}

// OK with the lower minute left empty: the message, then the dialog again with the other nine
// choices and the source as the user left them.
void TestSelectionfrm2::choicesKeptAfterAMessage()
{
    RecordingPrompts prompts;
    ModalDriver driver;
    const QStringList upper = {"05", "03", "2024", "14", "30"};
    // The end's minute is left empty, so OK at the first showing must bring up the not-filled
    // message and a second showing.
    const QStringList lower = {"06", "03", "2024", "09", ""};
    QStringList seenUpper, seenLower;
    int seenSource = -1;
    // Handlers are registered in the order of the showings. The first fills nine fields, switches
    // the source to 1 and presses OK.
    driver.answer(ModalDriver::of<Selectionfrm2>(), [&](QWidget *w) {
        pick(w, 0, upper);
        pick(w, 1, lower);
        control<QComboBox>(w, "SensorSelect")->setCurrentIndex(1);
        control<QPushButton>(w, "cmdOK")->click();
    });
    // The second handler records what the dialog shows on reappearing, then fills only the missing
    // minute and presses OK.
    driver.answer(ModalDriver::of<Selectionfrm2>(), [&](QWidget *w) {
        seenUpper = picked(w, 0);
        seenLower = picked(w, 1);
        seenSource = control<QComboBox>(w, "SensorSelect")->currentIndex();
        list(w, "MinuteSelect", 1)->setCurrentText(QStringLiteral("05"));
        control<QPushButton>(w, "cmdOK")->click();
    });
    const std::optional<ChosenPeriod> got = AskPeriod(nullptr, kSources, 0, PeriodCallers::recordsReport());
    QVERIFY2(driver.ok(), qPrintable(driver.failures()));

    QCOMPARE(seenUpper, upper);
    QCOMPARE(seenLower, lower);
    QCOMPARE(seenSource, 1);
    QCOMPARE(got, chosen(1, at(2024, 3, 5, 14, 30), at(2024, 3, 6, 9, 5, 1)));
    // Only the one not-filled message may appear; the completed second showing raises none.
    QCOMPARE(prompts.prompts.size(), 1);
    QCOMPARE(prompts.prompts.at(0).text, kNotFilled);
    QCOMPARE(prompts.prompts.at(0).title, kTitle);
}

void TestSelectionfrm2::closingIsCancel_data()
{
    // How the dialog is closed: 0 presses Άκυρο, 1 closes the window, 2 presses Escape.
    QTest::addColumn<int>("how");
    QTest::newRow("Άκυρο") << 0;
    QTest::newRow("the window's close box") << 1;
    QTest::newRow("Escape") << 2;
}

void TestSelectionfrm2::closingIsCancel()
{
    QFETCH(int, how);
    RecordingPrompts prompts;
    ModalDriver driver;
    driver.answer(ModalDriver::of<Selectionfrm2>(), [how](QWidget *w) {
        // A valid period with equal ends is filled first, so an empty result shows that closing
        // discards the choices rather than being refused by validation.
        pick(w, 0, {"05", "03", "2024", "14", "30"});
        pick(w, 1, {"05", "03", "2024", "14", "30"});
        if (how == 0)
            control<QPushButton>(w, "cmdCancel")->click();
        else if (how == 1)
            w->close();
        else
            QTest::keyClick(w, Qt::Key_Escape);
    });
    const std::optional<ChosenPeriod> got = AskPeriod(nullptr, kSources, 0, PeriodCallers::recordsExport());
    QVERIFY2(driver.ok(), qPrintable(driver.failures()));
    QVERIFY(!got);
    QVERIFY(prompts.prompts.isEmpty());
}

QTEST_MAIN(TestSelectionfrm2)
#include "TestSelectionfrm2.moc"
