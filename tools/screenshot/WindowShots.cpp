// Developer tool: pictures of the windows, drawn as on a desktop.
//
//   window-shots records DATABASE OUT.png [LINE]
//       The records window, one point chosen. Without LINE the point and the screenful of its rows
//       with the most rows outside the limits (both colours counting double) are chosen, so the
//       picture shows the row colours.
//   window-shots graph OUT.png
//       The graph window of a demo refrigerator point (two days of readings every five minutes,
//       both limits in use, three marked points).
//   window-shots events DATABASE OUTDIR
//       OUTDIR/events-point.png (the first source) and events-power.png (the power log with the
//       longest descriptions, to show the taller rows).
//   window-shots messages DATABASE OUTDIR
//       OUTDIR/messages-new.png and messages-archive.png.
//   window-shots period OUT.png
//       The period dialog as the records report asks for a period, a period chosen.
#include "DBConnection.h"
#include "DbError.h"
#include "Eventsfrm.h"
#include "FakePeerNavigation.h"
#include "GraphFrm.h"
#include "GraphState.h"
#include "Msgsfrm.h"
#include "NaiveDateTime.h"
#include "Recordsfrm.h"
#include "Selectionfrm2.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableView>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

bool save(QWidget &window, const QString &path)
{
    QCoreApplication::processEvents();
    const bool ok = window.grab().save(path);
    std::printf("%s%s\n", qPrintable(path), ok ? "" : " (not written)");
    return ok;
}

// The arguments of one picture: the database first when the window reads one.
struct Shot {
    bool readsDatabase = true;
    qsizetype fewest = 1; // arguments after the database
    qsizetype most = 1;
    std::function<int(DBConnection &db, const QStringList &args)> take;
};

// --- records ---

constexpr int kScreenRows = 25;

struct Screenful {
    int score = -1;
    int firstRow = 0;
};

// The run of kScreenRows rows that shows the most coloured rows, both colours preferred.
Screenful bestScreenful(const RecordsModel &model)
{
    Screenful best;
    for (int first = 0; first == 0 || first + kScreenRows <= model.rowCount(); ++first) {
        int red = 0, blue = 0;
        for (int r = first; r < qMin(first + kScreenRows, model.rowCount()); ++r) {
            red += model.band(r) == RecordBand::AboveMax;
            blue += model.band(r) == RecordBand::BelowMin;
        }
        const int score = red + blue + (red && blue ? red + blue : 0);
        if (score > best.score)
            best = {score, first};
    }
    return best;
}

int recordsShot(DBConnection &db, const QStringList &args)
{
    FakePeerNavigation navigation;
    Recordsfrm window(db, navigation);
    // Some graph window, so that the button shows as it does in the program.
    window.setGraphOpener([](QWidget *, const GraphSelection &) {});
    window.Form_Load();
    auto *select = window.findChild<QComboBox *>(QStringLiteral("SensorSelect"));
    auto *grid = window.findChild<QTableView *>(QStringLiteral("MSFlexGrid1"));
    const auto choose = [&](int line) {
        select->setCurrentIndex(line);
        emit select->activated(line);
    };

    int line = args.size() > 1 ? args[1].toInt() : -1;
    if (line < 0) {
        int most = -1;
        for (int i = 0; i < select->count(); ++i) {
            choose(i);
            const int score = bestScreenful(window.recordsModel()).score;
            if (score > most) {
                most = score;
                line = i;
            }
        }
    }
    choose(qBound(0, line, select->count() - 1));
    const Screenful shown = bestScreenful(window.recordsModel());
    if (shown.firstRow > 0)
        grid->scrollTo(grid->model()->index(shown.firstRow, 0), QAbstractItemView::PositionAtTop);
    std::printf("%s\n", qPrintable(select->currentText()));
    return save(window, args[0]) ? 0 : 1;
}

// --- graph ---

RecordPoints demoRecords()
{
    // A cabinet held near 4.5 °C: slow swings of the compressor cycle, a defrost every eight hours
    // and one long door opening in the afternoon of the second day.
    const std::int64_t start = NaiveDateTime::toSeconds(NaiveDateTime::make(2024, 5, 14, 8, 0));
    constexpr int kCount = 2 * 24 * 12;
    RecordPoints newestFirst(kCount);
    for (int k = 0; k < kCount; ++k) {
        const double hours = k / 12.0;
        double v = 4.5 + 0.8 * std::sin(hours * 2.1) + 0.25 * std::sin(hours * 13.7);
        const double sinceDefrost = std::fmod(hours, 8.0);
        if (sinceDefrost < 0.5)
            v += 4.6 * std::sin(sinceDefrost / 0.5 * 3.14159);
        if (hours > 31 && hours < 32.2)
            v += 5.2 * std::sin((hours - 31) / 1.2 * 3.14159);
        if (hours > 40 && hours < 40.5)
            v -= 3.1 * std::sin((hours - 40) / 0.5 * 3.14159);
        RecordPoint &p = newestFirst[static_cast<std::size_t>(kCount - 1 - k)];
        p.value = static_cast<float>(std::round(v * 10) / 10);
        p.time = start + k * 300;
    }
    return newestFirst;
}

void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QWidget *plotOf(GraphFrm &form)
{
    return form.findChild<QWidget *>(QStringLiteral("GraphPict"));
}

void clickAt(GraphFrm &form, double minute)
{
    QWidget *plot = plotOf(form);
    const QPointF pos(std::floor(form.plotScale().mapX(minute)), plot->height() / 2.0);
    sendMouse(plot, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    sendMouse(plot, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    sendMouse(plot, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

int graphShot(DBConnection &, const QStringList &args)
{
    const RecordPoints points = demoRecords();
    GraphSelection sel;
    sel.points = &points;
    sel.row = 1;
    sel.rowSel = static_cast<int>(points.size());
    sel.maxLimitText = QStringLiteral("8.0");
    sel.minLimitText = QStringLiteral("2.0");
    sel.sensorText = QStringLiteral("[3] ΨΥΓΕΙΟ ΓΑΛΑΚΤΟΚΟΜΙΚΩΝ | [2] ΘΑΛΑΜΟΣ");
    const GraphOpening opening = OpenGraph(sel);
    const auto *state = std::get_if<GraphState>(&opening);
    if (!state) {
        std::fputs("window-shots: the demo selection was refused\n", stderr);
        return 1;
    }
    GraphFrm form(points, *state);
    form.show();
    QApplication::processEvents();
    for (double minute : {455.0, 1880.0, 2450.0})
        clickAt(form, minute);
    // Leave the cursor over the last marked point, so its time and value show.
    QWidget *plot = plotOf(form);
    const QPointF last(std::floor(form.plotScale().mapX(2450.0)), plot->height() / 3.0);
    sendMouse(plot, QEvent::MouseMove, last, Qt::NoButton, Qt::NoButton);
    return save(form, args[0]) ? 0 : 1;
}

// --- event log and messages ---

int eventsShot(DBConnection &db, const QStringList &args)
{
    const QDir out(args[0]);
    FakePeerNavigation navigation;
    Eventsfrm events(db, navigation);
    events.Form_Load();
    bool ok = save(events, out.filePath(QStringLiteral("events-point.png")));
    int widest = -1;
    qsizetype widestLength = -1;
    for (int i = 0; i < events.sources().size(); ++i) {
        const EventSourceEntry &e = events.sources()[i];
        if (e.source != kPowerEventSource)
            continue;
        const EventLog log = EventLog::read(db, e.serial, e.source);
        for (std::size_t r = 0; r < log.size(); ++r) {
            if (log.description(r).size() > widestLength) {
                widestLength = log.description(r).size();
                widest = i;
            }
        }
    }
    if (widest >= 0) {
        events.findChild<QComboBox *>(QStringLiteral("SensorSelect"))->setCurrentIndex(widest);
        events.SensorSelect_Click(widest);
        ok = save(events, out.filePath(QStringLiteral("events-power.png"))) && ok;
    }
    return ok ? 0 : 1;
}

int messagesShot(DBConnection &db, const QStringList &args)
{
    const QDir out(args[0]);
    FakePeerNavigation navigation;
    Msgsfrm messages(db, navigation);
    messages.Form_Load();
    bool ok = save(messages, out.filePath(QStringLiteral("messages-new.png")));
    messages.Command5_Click();
    ok = save(messages, out.filePath(QStringLiteral("messages-archive.png"))) && ok;
    return ok ? 0 : 1;
}

// --- period dialog ---

int periodShot(DBConnection &, const QStringList &args)
{
    Selectionfrm2 dialog;
    dialog.setCallerTexts(PeriodCallers::recordsReport());
    dialog.setSources({QStringLiteral("[1] Ψυγείο 1 | [1] Θάλαμος συντήρησης"),
                       QStringLiteral("[1] Ψυγείο 1 | [2] Υγρασία")},
                      0);
    // A choice in every list, as a user leaves it before OK: 1 December 08:00 to 12 December 18:30.
    const std::array<std::array<QString, 5>, 2> chosen{{{"01", "12", "2026", "08", "00"}, {"12", "12", "2026", "18", "30"}}};
    const std::array<const char *, 5> lists{"DaySelect", "MonthSelect", "YearSelect", "HourSelect", "MinuteSelect"};
    for (std::size_t row = 0; row < chosen.size(); ++row) {
        for (std::size_t k = 0; k < lists.size(); ++k) {
            const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(lists[k])).arg(row);
            if (auto *box = dialog.findChild<QComboBox *>(name))
                box->setCurrentIndex(box->findText(chosen[row][k]));
        }
    }
    dialog.show();
    return save(dialog, args[0]) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const std::map<QString, Shot> shots = {
        {QStringLiteral("records"), {true, 1, 2, recordsShot}},
        {QStringLiteral("graph"), {false, 1, 1, graphShot}},
        {QStringLiteral("events"), {true, 1, 1, eventsShot}},
        {QStringLiteral("messages"), {true, 1, 1, messagesShot}},
        {QStringLiteral("period"), {false, 1, 1, periodShot}},
    };
    QStringList args = QCoreApplication::arguments().mid(1);
    const auto shot = args.isEmpty() ? shots.end() : shots.find(args.takeFirst());
    DBConnection db;
    if (shot != shots.end() && shot->second.readsDatabase && !args.isEmpty()) {
        try {
            db.open(args.takeFirst());
        } catch (const DbError &e) {
            std::fprintf(stderr, "window-shots: %s\n", e.what());
            return 1;
        }
    }
    if (shot == shots.end() || args.size() < shot->second.fewest || args.size() > shot->second.most ||
        (shot->second.readsDatabase && !db.isOpen())) {
        std::fputs("usage: window-shots records DATABASE OUT.png [LINE] | graph OUT.png | events DATABASE OUTDIR | "
                   "messages DATABASE OUTDIR | period OUT.png\n",
                   stderr);
        return 2;
    }
    return shot->second.take(db, args);
}
