// The order book (task command F3, toolbar "订单") and the cost report (view command F4,
// toolbar "成本"): their commands in the main window's command table and the window side of
// the two windows' host interfaces.
#pragma once

namespace kolvar::app {

class MainWindow;

// Binds mnuTaskIndent and mnuViewCost; the toolbar buttons follow the two commands.
void bindOrderCommands(MainWindow& w);

}  // namespace kolvar::app
