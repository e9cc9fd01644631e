#include "app/kolvar/CommandTable.h"

#include <QAction>
#include <stdexcept>

#include "shell/CommandGuard.h"

namespace kolvar::app {

CommandTable::CommandTable(QObject& window, MessageBoxSeam& box)
    : QObject(&window), window_(window), box_(box) {
    setObjectName(QStringLiteral("commandTable"));
}

QAction* CommandTable::action(const QString& name) const {
    return window_.findChild<QAction*>(name);
}

void CommandTable::bindCommand(const QString& actionName, std::function<Problem()> command) {
    QAction* a = action(actionName);
    if (!a) throw std::logic_error("no action named " + actionName.toStdString() + " to bind a command to");
    commands_[actionName] = std::move(command);
    a->setEnabled(true);
}

bool CommandTable::run(const QString& actionName) {
    const auto it = commands_.find(actionName);
    if (it == commands_.end()) return false;
    const std::function<Problem()> command = it->second;  // a command may rebind itself
    Problem problem;
    runGuarded([&] { problem = command(); });
    tell(box_, problem);
    return true;
}

void CommandTable::runGuarded(const std::function<void()>& work) {
    runCommandGuarded(box_, work);
}

}  // namespace kolvar::app
