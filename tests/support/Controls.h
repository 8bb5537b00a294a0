#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <memory>

// A window's control found by its name: the product's control name, which every window gives its
// controls as their object names ("Command4", "MSFlexGrid1"). A control that is not there stops the
// test with its name.
template <typename T> T *Control(const QObject *window, const char *name)
{
    T *control = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!control)
        qFatal("no control %s", name);
    return control;
}

template <typename T> T *Control(const QObject &window, const char *name)
{
    return Control<T>(&window, name);
}

template <typename T, typename Window> T *Control(const std::unique_ptr<Window> &window, const char *name)
{
    return Control<T>(window.get(), name);
}
