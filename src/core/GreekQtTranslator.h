#pragma once

#include <QTranslator>

// Qt's own dialogs (print, page setup, file, message and input boxes) ask their texts from the
// installed translators. Debian's Qt ships no Greek for them, so the program carries the few
// hundred texts a user actually reads there. Anything not known stays Qt's English.
class GreekQtTranslator : public QTranslator
{
    Q_OBJECT

public:
    explicit GreekQtTranslator(QObject *parent = nullptr);

    // The Greek text for Qt's (context, source), or a null string when there is none.
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    // Never empty: an empty translator would not make Qt retranslate open windows.
    bool isEmpty() const override { return false; }

    // Installs one translator for the running application (owned by it); calling again does nothing.
    static void install();
};
