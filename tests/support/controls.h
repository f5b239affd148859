#pragma once
// Reaching a window's controls in tests: by object name, else by accessible name (the name screen
// readers announce). Windows need no getters for their tests.
#include <QString>
#include <QWidget>
#include <type_traits>

namespace kavendro::test {

// The child of type T (at any depth) whose object name, or else accessible name, is `name`;
// nullptr when there is none.
template <class T> T* findControl(const QObject& parent, const QString& name)
{
    if (T* c = parent.findChild<T*>(name))
        return c;
    for (T* c : parent.findChildren<T*>()) {
        const QWidget* w = nullptr;
        if constexpr (std::is_base_of_v<QWidget, T>)
            w = c;
        else
            w = qobject_cast<const QWidget*>(c);
        if (w && w->accessibleName() == name)
            return c;
    }
    return nullptr;
}

// The same for a control the test needs: stops the test run, naming the control, when it is missing.
template <class T> T* child(const QObject& parent, const QString& name)
{
    T* c = findControl<T>(parent, name);
    if (!c)
        qFatal("no control \"%s\" of type %s", qPrintable(name), T::staticMetaObject.className());
    return c;
}

} // namespace kavendro::test
