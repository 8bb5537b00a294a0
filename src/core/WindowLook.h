#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QObject;
class QPushButton;
class QWidget;

// How the windows draw their controls alike.

// The program's face ("Arial", which fontconfig maps to a metric-compatible face with Greek
// letters) at the size of `base`, and its bold form.
QFont ArialFont(const QFont &base);
QFont BoldFont(const QFont &base);

// The background of a button, the text and the background of a label or panel.
void PaintButton(QPushButton *button, const QColor &colour);
void PaintText(QWidget *widget, const QColor &colour);
void PaintBackground(QWidget *widget, const QColor &colour);

// A sunken horizontal line between two parts of a window.
QFrame *SeparatorLine(QWidget *parent, const char *name);

// The header row of the windows' grids: white, blue text, grey lines.
QString GridHeaderStyleSheet();

// Labels and text boxes break lines at LF; the program's texts keep CR LF for the printed reports.
QString ScreenText(const QString &text);

// Gives a control its name, the one tests and tools find it by.
template <typename T> T *Named(T *object, const char *name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}
