// The house-number picker of the comprehensive report: buildings chosen from a list, handed to the
// report screen as building ids (never as filter text).
#pragma once
#include "platform/ListControls.h"
#include "reports/comprehensive/ComprehensiveSelection.h"

#include <QDialog>
#include <QPushButton>
#include <optional>
#include <vector>

namespace reports::comprehensive {

// A building of the list: its L_ID and its house number as shown.
struct HouseNumber {
    qint64 id = 0;
    QString text;
};

} // namespace reports::comprehensive

class frm选择门牌 : public QDialog {
public:
    explicit frm选择门牌(QWidget* parent = nullptr);

    ListBox* List1;
    QPushButton* Command1;   // 确定
    QPushButton* Command2;   // 取消
    QPushButton* Command3;   // 选择全部 / 取消选择

    // Fills List1, one entry per building with its L_ID as item data.
    void prepare(const std::vector<reports::comprehensive::HouseNumber>& buildings);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // What the picker hands the report screen: the pick after "确定", an empty pick after "取消",
    // nothing when the window was closed otherwise.
    const std::optional<reports::comprehensive::BuildingPick>& result() const { return result_; }

private:
    std::optional<reports::comprehensive::BuildingPick> result_;
};
