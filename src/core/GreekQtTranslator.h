#pragma once

#include <QTranslator>

// Qt's own dialogs (print, page setup, file, message and input boxes) ask their texts from the
// installed translators. Debian's Qt ships no Greek for them, so the program carries its own Qt
// Linguist translation (translations/qt_el.ts, compiled by the build with lrelease and kept in the
// program's resources). Anything it does not translate stays Qt's English.
class GreekQtTranslator : public QTranslator
{
    Q_OBJECT

public:
    // Loaded with the Greek texts.
    explicit GreekQtTranslator(QObject *parent = nullptr);

    // Installs one translator for the running application (owned by it); calling again does nothing.
    static void install();
};
