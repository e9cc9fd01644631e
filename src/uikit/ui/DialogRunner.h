// How a part shows a modal dialog: the program runs it (exec); a test drives the dialog it is
// given and closes it.
#pragma once

#include <QDialog>

namespace kolvar::uikit {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Shows the dialog modally and returns its result.
    virtual int run(QDialog& dialog) = 0;
};

}  // namespace kolvar::uikit
