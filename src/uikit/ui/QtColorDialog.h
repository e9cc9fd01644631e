// The platform's colour dialog behind the colour-dialog seam: opened in full (with its custom
// colours), modal to the window given.
#pragma once

#include <QPointer>
#include <QWidget>

#include "shell/ColorDialogSeam.h"

namespace kolvar::uikit {

class QtColorDialog : public ColorDialogSeam {
public:
    explicit QtColorDialog(QWidget* owner) : owner_(owner) {}
    std::optional<uint32_t> chooseColor(uint32_t initial) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace kolvar::uikit
