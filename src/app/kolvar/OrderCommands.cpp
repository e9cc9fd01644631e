#include "app/kolvar/OrderCommands.h"

#include "engdata/SettingsSave.h"
#include "entry/ui/RequirementPanel.h"
#include "orders/ui/FrmCostSum.h"
#include "orders/ui/FrmIndent.h"
#include "sheets/ui/MakeSheet.h"
#include "uikit/ui/QtDateLocale.h"
#include "uikit/ui/SheetWidgets.h"

namespace kolvar::app {

OrderWindowHost::OrderWindowHost(AppContext& ctx, MessageBoxSeam& box, entry::RequirementPanel& requirements,
                                 sheets::MakeSheet& makeSheet, QWidget& window)
    : ctx_(ctx), box_(box), requirements_(requirements), makeSheet_(makeSheet), window_(window) {}

void OrderWindowHost::setMainBoxText(orders::MainBox box, const std::string& text) {
    uikit::InputBox* b = box == orders::MainBox::Text2   ? makeSheet_.quantityBox()
                         : box == orders::MainBox::Text3 ? makeSheet_.finishDateBox()
                                                         : requirements_.box(entry::InputBox::Customer);
    if (b) b->setText(QString::fromStdString(text));
}

bool OrderWindowHost::SaveSettings() {
    return saveSettings(ctx_, box_);
}

void OrderWindowHost::showOrderBook() {
    const uikit::QtDateLocale dates;
    orders::FrmIndent::showModal(ctx_, *this, dates, &window_);
}

void OrderWindowHost::showCostReport() {
    orders::FrmCostSum::showModal(ctx_, *this, &window_);
}

}  // namespace kolvar::app
