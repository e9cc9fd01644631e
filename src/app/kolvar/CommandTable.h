// The window's command table: every menu item, popup item, key and toolbar button runs its
// command through here. MainWindow binds each action name to a typed handler once, in its
// bindCommands; an action nobody binds stays visible and disabled. Naming an action the window
// does not have is a programming error and stops the binding at once (std::logic_error), so a
// misspelt name cannot pass unseen.
//
// Every command runs guarded: a run-time fault (or any other exception) that ends it is logged
// on the standard error stream and told to the user in a message box (1338); the command is
// abandoned where it stood and the program goes on.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QAction;

namespace kolvar {
class MessageBoxSeam;

namespace app {

class CommandTable : public QObject {
    Q_OBJECT

public:
    // `window` holds the actions (found by their object names among its children).
    CommandTable(QObject& window, MessageBoxSeam& box);

    // Binds (or rebinds) the command of an action and enables the action. Throws
    // std::logic_error when the window has no action of that name.
    void bind(const QString& actionName, std::function<void()> command);
    // Runs the command of an action, guarded; false when none is bound.
    bool run(const QString& actionName);
    bool isBound(const QString& actionName) const { return commands_.count(actionName) > 0; }

    // Runs any window event the same guarded way (used for events that are not actions).
    void runGuarded(const std::function<void()>& work);

private:
    QAction* action(const QString& name) const;

    QObject& window_;
    MessageBoxSeam& box_;
    std::map<QString, std::function<void()>> commands_;
};

}  // namespace app
}  // namespace kolvar
