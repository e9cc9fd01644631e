// The platform side of the message-box seam: a modal QMessageBox with Chinese button texts.
#pragma once

#include <QPointer>
#include <QWidget>

#include "shell/MessageBoxSeam.h"

namespace kolvar::uikit {

class QtMessageBox : public MessageBoxSeam {
public:
    explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MessageAnswer showMessageBox(const MessageBoxRequest& request) override;

private:
    QPointer<QWidget> parent_;
};

// The box's text as Qt shows it: "\r\n" line breaks become "\n".
QString messageBoxText(const std::string& text);

}  // namespace kolvar::uikit
