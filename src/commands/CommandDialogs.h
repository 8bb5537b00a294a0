#pragma once

#include "Installable.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;
class RealCommandDialogs;

// The small modal dialogs of the commands, behind one seam so that tests can answer them. The real
// ones (Passwordfrm, Selectionfrm) unless a test installed its own.
class CommandDialogs : public Installable<CommandDialogs, RealCommandDialogs>
{
public:
    struct Entry {
        QString text;
        int value = 0;
    };

    virtual ~CommandDialogs() = default;

    // Code entry (Passwordfrm): the code typed, or nothing when cancelled.
    virtual std::optional<QString> askCode(QWidget *parent, const QString &caption, const QString &prompt) = 0;
    // List choice (Selectionfrm): the index of the entry chosen, or nothing when cancelled.
    virtual std::optional<int> askChoice(QWidget *parent, const QString &caption, const QString &prompt,
                                         const QList<Entry> &entries, int preselected) = 0;
};

// Shows Passwordfrm and Selectionfrm.
class RealCommandDialogs final : public CommandDialogs
{
public:
    std::optional<QString> askCode(QWidget *parent, const QString &caption, const QString &prompt) override;
    std::optional<int> askChoice(QWidget *parent, const QString &caption, const QString &prompt,
                                 const QList<Entry> &entries, int preselected) override;
};
