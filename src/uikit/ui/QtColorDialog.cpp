#include "uikit/ui/QtColorDialog.h"

#include <QColorDialog>

#include "uikit/ui/QtColors.h"

namespace kolvar::uikit {

std::optional<uint32_t> QtColorDialog::chooseColor(uint32_t initial) {
    const QColor c = QColorDialog::getColor(fromBgr(initial), owner_, QStringLiteral("颜色"));
    if (!c.isValid()) return std::nullopt;
    return toBgr(c);
}

}  // namespace kolvar::uikit
