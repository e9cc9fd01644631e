// The window's command table: every menu item, popup item, key and toolbar button runs its
// command through here. The window adds each of its actions (its own and its parts' popup items)
// and binds each action name to a typed handler once, in its bindCommands; an action nobody binds
// stays visible and disabled. Naming an action the table does not hold is a programming error
// and stops the binding at once (std::logic_error), so a misspelt name cannot pass unseen.
//
// Every command runs guarded: a run-time fault (or any other exception) that ends it is logged
// on the standard error stream and told to the user in a message box (1338); the command is
// abandoned where it stood and the program goes on.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <type_traits>

#include "shell/Problem.h"

class QAction;

namespace kolvar {
class MessageBoxSeam;

namespace app {

class CommandTable : public QObject {
    Q_OBJECT

public:
    CommandTable(QObject& window, MessageBoxSeam& box);

    // Takes an action into the table under its object name: it stays disabled until a command
    // is bound to it, and choosing it runs the command.
    void add(QAction* action);
    // Binds (or rebinds) the command of an action and enables the action. A command may return
    // the Problem that ended it; the table tells it to the user. Throws std::logic_error when
    // the window has no action of that name.
    template <class Command>
    void bind(const QString& actionName, Command command) {
        if constexpr (std::is_same_v<std::invoke_result_t<Command&>, Problem>) {
            bindCommand(actionName, std::function<Problem()>(std::move(command)));
        } else {
            bindCommand(actionName, [command = std::move(command)]() mutable {
                command();
                return kNoProblem;
            });
        }
    }
    // What every command does first, inside its guard.
    void setPrelude(std::function<void()> prelude) { prelude_ = std::move(prelude); }
    // What every command does last, inside its guard, whatever the command.
    void setPostlude(std::function<void()> postlude) { postlude_ = std::move(postlude); }
    // Runs the command of an action, guarded; false when none is bound.
    bool run(const QString& actionName);
    bool isBound(const QString& actionName) const { return commands_.count(actionName) > 0; }
    // The names of the actions that have a command, in the order of their names.
    QStringList boundNames() const;
    // Whether a command's own body is running (a dialog it opened may be taking events).
    bool busy() const { return running_ > 0; }
    // The action of a name (nullptr: the window has none).
    QAction* action(const QString& name) const;

private:
    void bindCommand(const QString& actionName, std::function<Problem()> command);

    MessageBoxSeam& box_;
    std::map<QString, QAction*> actions_;
    std::map<QString, std::function<Problem()>> commands_;
    std::function<void()> prelude_;
    std::function<void()> postlude_;
    int running_ = 0;
};

}  // namespace app
}  // namespace kolvar
