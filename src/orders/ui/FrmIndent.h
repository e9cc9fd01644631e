// The order book window: a customer panel, an order panel and a query panel over the rules of
// OrderBook. The window holds the controls and the floating pick list; every command runs the
// book's procedure of the same name, shows what it left in the boxes and returns the code it
// left pending, as a Problem, to be told.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "orders/OrderBook.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kolvar {
class DateLocale;
}  // namespace kolvar

namespace kolvar::uikit {
class SheetFrame;
}  // namespace kolvar::uikit

namespace kolvar::orders {

class FrmIndent : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 11625;  // twips
    static constexpr int kHeight = 6465;

    FrmIndent(AppContext& ctx, OrderBookHost& host, const DateLocale& dates, QWidget* owner);
    ~FrmIndent() override;

    // The load, with what it found told; false when the window closed itself unshown (the file
    // is held elsewhere or cannot be read).
    bool Form_Load();
    // Loads and, unless the load closed it, shows the window modally.
    static void showModal(AppContext& ctx, OrderBookHost& host, const DateLocale& dates, QWidget* owner);

    OrderBook& book() { return *book_; }
    QLineEdit* box(OrderBox b) const { return boxes_[static_cast<int>(b)]; }
    QComboBox* pickList() const { return cboFloat_; }
    // Twips per pixel of the screen (15 on every screen the layouts were drawn for).
    static constexpr int kTwipsPerPixel = 15;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape takes the road of the close box, through the unsaved-data question.
    void reject() override;

private:
    AppContext& ctx_;
    MessageBoxSeam& box_;  // where a command's problem, or a fault that ends it, is told
    void build();
    void placeHeading();
    // Runs a command of the book, shows the boxes and buttons (also when a fault ends it) and
    // returns the code the command left pending. Called inside the guard of an event.
    [[nodiscard]] Problem run(const std::function<void()>& command);
    void showForm();
    void hidePickList();
    void openPickList(OrderBox b);

    std::unique_ptr<OrderBook> book_;
    std::array<QLineEdit*, kOrderBoxCount> boxes_{};
    std::array<QPushButton*, 8> nav_{};
    QLabel* lblFloat_ = nullptr;
    QLabel* lblName_ = nullptr;
    uikit::SheetFrame* picture1_ = nullptr;
    QComboBox* cboFloat_ = nullptr;
    QComboBox* cboQuery_ = nullptr;
    QPushButton* command4_ = nullptr;
    OrderBox served_ = OrderBox::txtOverAddr;
    int mMouseX = 0;
    bool showing_ = false;
};

}  // namespace kolvar::orders
