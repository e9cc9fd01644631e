// A QApplication for the widget tests of this program, made once on first use, and mouse
// presses sent straight to a widget (the tests link no Qt test library).
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace kolvar::test {

inline QApplication& uiApp() {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, const QPoint& pos) {
    const QPointF local(pos);
    const QPointF global(w->mapToGlobal(pos));
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A press and a release of one button at a point of the widget (in pixels).
inline void mouseClick(QWidget* w, Qt::MouseButton button, const QPoint& pos) {
    sendMouse(w, QEvent::MouseButtonPress, button, pos);
    sendMouse(w, QEvent::MouseButtonRelease, button, pos);
}

}  // namespace kolvar::test
