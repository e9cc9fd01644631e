/*
 * Builds the frame the editor dialogs share and the steps common to all of them. The constructor
 * sizes the dialog in twips and lays out the heading. Form_Load runs once after construction: it
 * checks the program folder, sets the stay-on-top flag and positions the window, and only then
 * calls the subclass's loadEditor. Closing through the button, the title bar or Escape goes
 * through closeEvent, which consults the subclass's editsPending. saveOrTell and tellRefusedByRule
 * turn the exceptions a save throws into messages, calling back into the subclass through
 * tellOwnBreak, tellDamage and the reload it passes in.
 */
#include "tabulo/ui/EditorWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "tabulo/PositionalSave.h"
#include "tabulo/StartChecks.h"
#include "tabulo/TabuloCatalog.h"
#include "uikit/Colors.h"
#include "uikit/ui/Fonts.h"
#include "uikit/ui/QtColors.h"
#include "uikit/ui/TwipsGeometry.h"

namespace kolvar::tabulo {

using uikit::twipsRect;
using uikit::twipsToPixels;

namespace {
// Distance from the screen's top to the window's top, in twips; converted to pixels when Form_Load
// moves the window.
constexpr int kTopTwips = 1500;
}

EditorWindow::EditorWindow(const EditorEnv& env, const QString& heading, int headingWidth, int clientWidth,
                           int clientHeight, bool topmost, QWidget* parent)
    : QDialog(parent), env_(env), topmost_(topmost) {
    setWindowTitle(QString::fromUtf8(kCaption));
    // CustomizeWindowHint drops the default title-bar buttons, leaving only the title, the system
    // menu and the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Width and height arrive in twips, and the dialog cannot be resized afterwards.
    setFixedSize(uikit::twipsSize(clientWidth, clientHeight));
    lblName_ = new QLabel(heading, this);
    lblName_->setObjectName(QStringLiteral("lblName"));
    lblName_->setFont(uikit::headingFont());
    QPalette pal = lblName_->palette();
    pal.setColor(QPalette::WindowText, uikit::fromBgr(uikit::kTitleBlue));
    lblName_->setPalette(pal);
    lblName_->setAlignment(Qt::AlignCenter);
    // The label is placed at left 0 here; Form_Load moves it sideways once the dialog has its
    // final width.
    lblName_->setGeometry(twipsRect(0, 60, headingWidth, 360));
}

bool EditorWindow::Form_Load() {
    // 1. Kolvar must still stand beside the program.
    if (!mainProgramPresent(env_.programDir)) {
        // endProgram is called only when set; either way the caller gets false and loadEditor
        // never runs.
        if (env_.endProgram) env_.endProgram();
        return false;
    }
    // 2. Topmost, except where the editor stays a normal window.
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost_);
    // 3. Centred across the screen, 1500 twips from its top.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame width is used so the title bar and borders count: a 1920-pixel screen with a
        // 480-pixel frame gives an offset of 720.
        const int left = (screen->geometry().width() - frameGeometry().width()) / 2;
        move(screen->geometry().left() + left, screen->geometry().top() + twipsToPixels(kTopTwips));
    }
    // 4. The heading centred over the window.
    lblName_->move((width() - lblName_->width()) / 2, lblName_->y());
    loadEditor();
    return true;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // box() is dereferenced only when edits are pending. Ignoring the event keeps the dialog open
    // with its edits intact.
    if (editsPending() && !askLeaveUnsaved(*env_.box)) {
        event->ignore();
        return;
    }
    event->accept();
}

void EditorWindow::reject() {
    // QDialog::reject would hide the dialog through done() without any close event, skipping the
    // question in closeEvent.
    close();
}

void EditorWindow::setNavButtons(QPushButton* first, QPushButton* previous, QPushButton* next,
                                 QPushButton* last, int count, int current) {
    if (count == 0) {
        // With no records, current is never consulted.
        for (QPushButton* b : {first, previous, next, last}) b->setEnabled(false);
        return;
    }
    // With count 1 and current 1, atFirst holds, so atLast is false and next and last stay
    // enabled.
    const bool atFirst = current == 1, atLast = !atFirst && current == count;
    first->setEnabled(!atFirst);
    previous->setEnabled(!atFirst);
    next->setEnabled(!atLast);
    last->setEnabled(!atLast);
}

bool EditorWindow::saveOrTell(const std::function<void()>& save, const std::function<void()>& reload) {
    try {
        // Only a save that returns without throwing yields true. Any exception kind not caught
        // below passes on to the caller.
        save();
        return true;
    } catch (const RowsBreakRule& e) {
        tellRefusedByRule(e, reload);
    } catch (const StoredTableChanged&) {
        // The reload runs only on Yes, and only when one was passed; the default empty function
        // skips it.
        if (askReloadChanged(box()) && reload) reload();
    } catch (const db::DbError& e) {
        // A library in use by another program, one that cannot be opened or written, gone, on a
        // full disk or no database is no fault of the user's rows: told by its cause.
        if (!tellLibraryFault(box(), e)) showNotSaved(box(), e.description());
    } catch (const RuntimeFault& e) {
        // A value that did not fit is reported by the fault's own text.
        showNotSaved(box(), e.what());
    }
    return false;
}

void EditorWindow::tellRefusedByRule(const RowsBreakRule& e, const std::function<void()>& reload) {
    switch (e.cause()) {
        // The damage stood before the save, so no reload is offered; reloading would only find it
        // again.
        case db::BreakCause::Stood:
            tellDamage(e);
            return;
        case db::BreakCause::Written:
            // When the subclass has no message of its own, control falls through to the reload
            // offer below.
            if (tellOwnBreak(e)) return;
            break;
        case db::BreakCause::Met:
            break;
    }
    if (askReloadBroken(box(), e.broken()) && reload) reload();
}

std::string EditorWindow::programFile(const std::string& rel) const {
    return tabulo::programFile(env_.programDir, rel);
}

void EditorWindow::place(QWidget* w, int l, int t, int width, int height) {
    w->setGeometry(twipsRect(l, t, width, height));
}

QPushButton* EditorWindow::button(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                                  int w, int h) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // QDialog makes push buttons auto-default, so Enter would click one; turning that off keeps
    // Enter from clicking any of these.
    b->setAutoDefault(false);
    place(b, l, t, w, h);
    return b;
}

QLabel* EditorWindow::label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w,
                            int h) {
    auto* lb = new QLabel(text, parent);
    lb->setObjectName(name);
    place(lb, l, t, w, h);
    return lb;
}

QLineEdit* EditorWindow::lineBox(QWidget* parent, const QString& name, int l, int t, int w, int h) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    e->setTextMargins(0, 0, 0, 0);
    place(e, l, t, w, h);
    return e;
}

QGroupBox* EditorWindow::frame(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                               int w, int h) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    place(f, l, t, w, h);
    return f;
}

}  // namespace kolvar::tabulo
