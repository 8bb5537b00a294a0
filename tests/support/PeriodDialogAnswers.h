#pragma once

#include "ModalDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

// Answers the period dialog (Selectionfrm2) of a command through its real controls, and keeps what
// the dialog offered: its caption, instruction, source lines and the line it offered first.
struct PeriodDialogAnswers {
    struct Seen {
        QString caption;
        QString instruction;
        QStringList lines;
        int offeredLine = -1;
    };
    QList<Seen> seen; // one per showing

    static ModalDriver::Match dialog()
    {
        return [](QWidget *w) { return w->objectName() == QLatin1String("Selectionfrm2"); };
    }

    // Chooses the source line and both rows ({"05", "01", "2007", "14", "02"}; an empty text
    // leaves that list as it is), then OK.
    void ok(ModalDriver &driver, int line, const QStringList &from, const QStringList &to)
    {
        driver.answer(dialog(), [this, line, from, to](QWidget *w) {
            note(w);
            w->findChild<QComboBox *>(QStringLiteral("SensorSelect"))->setCurrentIndex(line);
            pick(w, 0, from);
            pick(w, 1, to);
            w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
    }

    void cancel(ModalDriver &driver)
    {
        driver.answer(dialog(), [this](QWidget *w) {
            note(w);
            w->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
    }

private:
    void note(QWidget *w)
    {
        Seen s;
        s.caption = w->windowTitle();
        s.instruction = w->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        const auto *sources = w->findChild<QComboBox *>(QStringLiteral("SensorSelect"));
        for (int i = 0; i < sources->count(); ++i)
            s.lines << sources->itemText(i);
        s.offeredLine = sources->currentIndex();
        seen << s;
    }

    static void pick(QWidget *w, int element, const QStringList &texts)
    {
        static const char *const lists[] = {"DaySelect", "MonthSelect", "YearSelect", "HourSelect", "MinuteSelect"};
        for (int i = 0; i < 5 && i < texts.size(); ++i) {
            if (texts.at(i).isEmpty())
                continue;
            const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(lists[i])).arg(element);
            w->findChild<QComboBox *>(name)->setCurrentText(texts.at(i));
        }
    }
};
