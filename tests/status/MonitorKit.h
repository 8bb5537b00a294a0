#pragma once

#include "CommandDialogs.h"
#include "Controls.h"
#include "DBConnection.h"
#include "DblClickLabel.h"
#include "Mainfrm.h"
#include "PeerWindowSwitcher.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <memory>

// The main window on a database file, as the program runs it: one connection, the program's
// navigation (no other peer window registered), the window shown (which runs the first refresh).
// Readings are written with a pinned locale.
struct Monitor {
    explicit Monitor(const QString &path, const QLocale &locale = QLocale::c(), bool showNow = true)
    {
        db.open(path);
        window = std::make_unique<Mainfrm>(db, navigation);
        navigation.setMainWindow(window.get());
        navigation.setBeforeEnd([this] { window->resolveWaitingCommand(); });
        window->statusModel().setLocale(locale);
        if (showNow)
            window->show();
    }

    // One tick of the refresh timer, as the timer itself delivers it.
    void tick() { QMetaObject::invokeMethod(Control<QTimer>(window, "UpdateMainfrm"), "timeout"); }

    Mainfrm &w() { return *window; }

    DBConnection db;
    PeerWindowSwitcher navigation{db};
    std::unique_ptr<Mainfrm> window;
};

inline QColor buttonColour(const QPushButton *b)
{
    return b->palette().color(QPalette::Button);
}
inline QColor textColour(const QLabel *l)
{
    return l->palette().color(QPalette::WindowText);
}
inline QColor backgroundColour(const QLabel *l)
{
    return l->palette().color(QPalette::Window);
}
inline QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Keeps the caption of every code and list dialog a command opens, and cancels it.
class CancellingDialogs final : public CommandDialogs
{
public:
    CancellingDialogs() { CommandDialogs::install(this); }
    ~CancellingDialogs() override { CommandDialogs::install(nullptr); }

    std::optional<QString> askCode(QWidget *, const QString &caption, const QString &) override
    {
        captions << caption;
        return std::nullopt;
    }
    std::optional<int> askChoice(QWidget *, const QString &caption, const QString &, const QList<Entry> &, int) override
    {
        captions << caption;
        return std::nullopt;
    }

    QStringList captions;
};
