#include "app/kolvar/CommandTable.h"

#include <QAction>
#include <stdexcept>

#include "shell/CommandGuard.h"

namespace kolvar::app {

CommandTable::CommandTable(QObject& window, MessageBoxSeam& box) : QObject(&window), box_(box) {
    setObjectName(QStringLiteral("commandTable"));
}

void CommandTable::add(QAction* action) {
    const QString name = action->objectName();
    if (actions_.count(name)) throw std::logic_error("two actions named " + name.toStdString());
    actions_[name] = action;
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, name] { run(name); });
}

QAction* CommandTable::action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QStringList CommandTable::boundNames() const {
    QStringList names;
    for (const auto& [name, command] : commands_) names << name;
    return names;
}

void CommandTable::bindCommand(const QString& actionName, std::function<Problem()> command) {
    QAction* a = action(actionName);
    if (!a) throw std::logic_error("the window has no action named " + actionName.toStdString());
    commands_[actionName] = std::move(command);
    a->setEnabled(true);
}

bool CommandTable::run(const QString& actionName) {
    const auto it = commands_.find(actionName);
    if (it == commands_.end()) return false;
    const std::function<Problem()> command = it->second;  // a command may rebind itself
    runCommandGuarded(box_, [this, &command] {
        if (prelude_) prelude_();
        struct Running {
            int& n;
            explicit Running(int& count) : n(++count) {}
            ~Running() { --n; }
        };
        Problem problem;
        {
            const Running running(running_);
            problem = command();
        }
        if (postlude_) postlude_();
        return problem;
    });
    return true;
}

}  // namespace kolvar::app
