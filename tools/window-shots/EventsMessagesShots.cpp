// Saves pictures of the event log window and the messages window on a database file:
//   events-messages-shots DATABASE OUTDIR
// OUTDIR/events-point.png (the first source), events-power.png (the power log with the longest
// descriptions, to show the taller rows),
// messages-new.png and messages-archive.png. Runs on the offscreen platform unless told otherwise.
#include "DBConnection.h"
#include "Eventsfrm.h"
#include "Msgsfrm.h"
#include "PeerNavigation.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {
// StayNavigation reports every peer window as available but its go does nothing, and it never ends
// the program or reports closing by code, so each form stays open while it is captured.
class StayNavigation final : public PeerNavigation
{
public:
    bool isAvailable(PeerWindow) const override { return true; }
    void go(QWidget *, PeerWindow) override {}
    bool closingByCode(const QWidget *) const override { return false; }
    void endProgram() override {}
    bool ending() const override { return false; }
};

bool save(QWidget &window, const QString &path)
{
    // Pending events are processed first so that the grab shows the form's latest state rather
    // than an unpainted one.
    QCoreApplication::processEvents();
    const bool ok = window.grab().save(path);
    std::printf("%s%s\n", qPrintable(path), ok ? "" : " (not written)");
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    // Offscreen is only set when the variable is unset or empty, so a caller's choice wins. It
    // must be set before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // arguments() includes the program name, so 3 means DATABASE plus OUTDIR; a usage error exits
    // with 2.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: events-messages-shots DATABASE OUTDIR\n");
        return 2;
    }
    const QDir out(args[2]);
    DBConnection db;
    db.open(args[1]);
    StayNavigation nav;
    bool ok = true;

    Eventsfrm events(db, nav);
    events.Form_Load();
    // save comes before && ok so every picture is still attempted after a failure, while ok stays
    // false once any save fails.
    ok = save(events, out.filePath(QStringLiteral("events-point.png"))) && ok;
    // Starting both at -1 lets even an empty description (length 0) claim the first row. widest
    // stays -1 only if no power source has rows. With a strict >, two sources of length 10 keep
    // the earlier one.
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
        events.SensorSelect->setCurrentIndex(widest);
        events.SensorSelect_Click(widest);
        ok = save(events, out.filePath(QStringLiteral("events-power.png"))) && ok;
    }
    events.hide();

    Msgsfrm messages(db, nav);
    messages.Form_Load();
    ok = save(messages, out.filePath(QStringLiteral("messages-new.png"))) && ok;
    messages.Command5_Click();
    ok = save(messages, out.filePath(QStringLiteral("messages-archive.png"))) && ok;
    // The exit code is 0 only when every picture was written, otherwise 1.
    return ok ? 0 : 1;
}
