#include "app/kolvar/OrderCommands.h"

#include "engdata/DesignChange.h"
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

// A saved order hands its customer, quantity and completion date to the design.
void OrderWindowHost::showOrderBook() {
    const uikit::QtDateLocale dates;
    const DesignWatch watch(ctx_);
    orders::FrmIndent::showModal(ctx_, *this, dates, &window_);
    watch.mark(ctx_);
}

// The opening takes the library's prices into the design as the program's own step; what
// "计算(&C)" and a save that went through take from the boxes is the user's change.
void OrderWindowHost::showCostReport() {
    orders::FrmCostSum report(ctx_, *this, &window_);
    report.Form_Load();
    const DesignWatch watch(ctx_);
    report.exec();
    watch.mark(ctx_);
}

}  // namespace kolvar::app
