#include "app/kolvar/OrderCommands.h"

#include "app/kolvar/MainWindow.h"
#include "engdata/SettingsSave.h"
#include "orders/ui/FrmCostSum.h"
#include "orders/ui/FrmIndent.h"
#include "uikit/ui/QtDateLocale.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::app {

namespace {

// What the order book and the cost report reach of the main window: its message box, the
// production sheet's Text2 and Text3, the customer box txtCtm and the settings save.
class OrderWindowHost : public orders::OrderBookHost, public orders::CostReportHost {
public:
    explicit OrderWindowHost(MainWindow& w) : w_(w) {}
    MessageBoxSeam& messageBox() override { return w_.messageBox(); }
    void setMainBoxText(orders::MainBox box, const std::string& text) override {
        const char* name = box == orders::MainBox::Text2   ? "Text2"
                           : box == orders::MainBox::Text3 ? "Text3"
                                                           : "txtCtm";
        if (uikit::InputBox* b = w_.box(QString::fromUtf8(name))) b->setText(QString::fromStdString(text));
    }
    bool SaveSettings() override { return saveSettings(w_.ctx(), w_.messageBox()); }

private:
    MainWindow& w_;
};

}  // namespace

void bindOrderCommands(MainWindow& w) {
    w.bindCommand(QStringLiteral("mnuTaskIndent"), [&w] {
        OrderWindowHost host(w);
        const uikit::QtDateLocale dates;
        orders::FrmIndent::showModal(w.ctx(), host, dates, &w);
    });
    w.bindCommand(QStringLiteral("mnuViewCost"), [&w] {
        OrderWindowHost host(w);
        orders::FrmCostSum::showModal(w.ctx(), host, &w);
    });
}

}  // namespace kolvar::app
