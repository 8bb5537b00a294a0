#pragma once

#include <QLabel>
#include <QMouseEvent>

// A label that answers a double-click (the heading of the selected-system panel renames the system).
class DblClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        emit doubleClicked();
    }
};
