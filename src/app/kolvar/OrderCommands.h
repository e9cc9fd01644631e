// The window side of the order book (task command F3, toolbar "订单") and the cost report (view
// command F4, toolbar "成本"): what the two windows reach of the main window, and their commands.
#pragma once

#include <QWidget>

#include "orders/CostReport.h"
#include "orders/OrderBook.h"

namespace kolvar {
struct AppContext;
class MessageBoxSeam;

namespace entry {
class RequirementPanel;
}  // namespace entry
namespace sheets {
class MakeSheet;
}  // namespace sheets

namespace app {

// The message box, the production sheet's Text2 and Text3, the customer box txtCtm and the
// settings save.
class OrderWindowHost : public orders::OrderBookHost, public orders::CostReportHost {
public:
    OrderWindowHost(AppContext& ctx, MessageBoxSeam& box, entry::RequirementPanel& requirements,
                    sheets::MakeSheet& makeSheet, QWidget& window);

    MessageBoxSeam& messageBox() override { return box_; }
    void setMainBoxText(orders::MainBox box, const std::string& text) override;
    bool SaveSettings() override;

    // The two commands: the modal order book and cost report over the window.
    void showOrderBook();
    void showCostReport();

private:
    AppContext& ctx_;
    MessageBoxSeam& box_;
    entry::RequirementPanel& requirements_;
    sheets::MakeSheet& makeSheet_;
    QWidget& window_;
};

}  // namespace app
}  // namespace kolvar
