// The cost report window: rows 1 to 28 of wires, core, bobbin and other costs in a frame, the
// summary boxes beside it and the three buttons, over the rules of CostReport.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "orders/CostReport.h"

class QLabel;
class QLineEdit;

namespace kolvar::orders {

class FrmCostSum : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 8265;  // twips
    static constexpr int kHeight = 6135;

    FrmCostSum(AppContext& ctx, CostReportHost& host, QWidget* owner);
    ~FrmCostSum() override;

    void Form_Load();

    CostReport& report() { return *report_; }
    // Text1..Text4 (column 1..4) of a row, Text5 of a summary index; nullptr where none.
    QLineEdit* cell(int column, int row) const;
    QLineEdit* summary(int index) const { return text5_[index]; }

private:
    MessageBoxSeam& box_;  // where what a command returns, or a fault that ends it, is told
    void build();
    void run(const std::function<Problem()>& command);
    // "保存单价(&S)": a save refused because the bobbin changed under the report asks (1350)
    // whether to read the bobbin again; the boxes keep what was typed either way but for the
    // bobbin's, which a Yes shows as read.
    Problem Command3_Click();
    void readBoxes();
    void showBoxes();

    std::unique_ptr<CostReport> report_;
    std::array<std::array<QLineEdit*, kCostRows + 1>, 4> cells_{};
    std::array<QLineEdit*, 10> text5_{};
    QLabel* weightHeading_ = nullptr;
};

}  // namespace kolvar::orders
