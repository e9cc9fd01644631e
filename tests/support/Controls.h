// Window tests reach a control by its control name (its objectName), searched through every
// child of a window or dialog. A name that finds nothing fails the test where it is asked for,
// naming the control, and gives nullptr. A grid cell and a box are clicked with the mouse, as the
// user does.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QString>
#include <QToolBar>
#include <QWidget>
#include <QtTest/QTest>
#include <stdexcept>

#include "uikit/ui/FlexGrid.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::test {

template <class T>
T* control(const QObject& root, const QString& name) {
    T* c = root.findChild<T*>(name, Qt::FindChildrenRecursively);
    if (!c) ADD_FAILURE() << "no control " << name.toStdString() << " of the type asked for";
    return c;
}

inline uikit::InputBox* box(const QObject& root, const QString& name) {
    return control<uikit::InputBox>(root, name);
}
inline uikit::FlexGrid* grid(const QObject& root, const QString& name) {
    return control<uikit::FlexGrid>(root, name);
}
inline QAction* action(const QObject& root, const QString& name) {
    return control<QAction>(root, name);
}
inline QMenu* popup(const QObject& root, const QString& name) {
    return control<QMenu>(root, name);
}

// The button of the main window's toolbar ("tbToolBar") whose key (the action's data) is `key`.
inline QAction* toolButton(const QObject& root, const QString& key) {
    QToolBar* bar = control<QToolBar>(root, QStringLiteral("tbToolBar"));
    if (!bar) return nullptr;
    for (QAction* a : bar->actions())
        if (a->data().toString() == key) return a;
    ADD_FAILURE() << "no toolbar button " << key.toStdString();
    return nullptr;
}

// The text of status-bar panel 1..4 ("sbStatusBar_Panel<n>").
inline QString panelText(const QObject& root, int panel) {
    const QLabel* label = control<QLabel>(root, QStringLiteral("sbStatusBar_Panel%1").arg(panel));
    return label ? label->text() : QString();
}

// A click of the mouse on a grid cell.
inline void clickCell(uikit::FlexGrid* g, int row, int col, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(g, b, Qt::NoModifier, g->cellRect(row, col).center());
}

// A mouse move to x pixels of a box and a click there, as the user does (a pick-list box opens
// its list on a click at its right edge).
inline void clickBoxAt(uikit::InputBox* b, int x) {
    const QPoint p(x, b->height() / 2);
    QTest::mouseMove(b, p);
    QMouseEvent move(QEvent::MouseMove, QPointF(p), b->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(b, &move);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, p);
}
inline void clickRightEdge(uikit::InputBox* b) {
    clickBoxAt(b, b->width() - 3);
}

// A part or helper of a window (a child object of that type), for the tests that act on it
// directly. A window without one ends the test.
template <class T>
T& part(const QObject& root) {
    T* p = root.findChild<T*>(QString(), Qt::FindChildrenRecursively);
    if (!p) throw std::runtime_error("the window has no part of the type asked for");
    return *p;
}

}  // namespace kolvar::test
