#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The text of a PDF as pdftotext lays it out, each line with its runs of blanks taken as one: text
// extraction guesses the width of blanks from the glyph positions, so only single blanks compare
// reliably. Pages are separated by form feeds; an empty text when pdftotext fails.
inline QString PdfLayoutText(const QString &path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return {};
    QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = l.simplified();
    return lines.join(QLatin1Char('\n'));
}
