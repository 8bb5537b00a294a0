#pragma once

#include <QFont>
#include <QString>

// Checks that a name shown inside a longer text cannot reorder or break that text.

// The visible characters of one line in the order they stand on the page, left to right, as Qt
// lays the line out in a left-to-right paragraph (as the window and the reports draw it).
// Direction controls and other invisible format characters are left out.
QString VisualText(const QString &line, const QFont &font = QFont(QStringLiteral("Arial")));

// True when text holds no control character, line separator, direction mark, embedding or
// override, and every isolate it opens is closed again.
bool BidiSafe(const QString &text);
