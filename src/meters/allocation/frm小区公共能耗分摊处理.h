// The estate public energy allocation screen: one month's quantity of an estate category (outdoor
// lighting, water for cleaning and greenery) over every room of the office by floor area.
#pragma once
#include "meters/allocation/AllocationScreen.h"

class frm小区公共能耗分摊处理 : public AllocationScreen {
public:
    explicit frm小区公共能耗分摊处理(QWidget* parent = nullptr);

    // The estate screen numbers its controls apart from the shop and apartment screens: these name
    // the same widgets as the base's members (Command5 is the base's Command8, Command7 and Command8
    // are page 0's 确定 and 取消, Picture3 and Picture4 its information box and input panel).
    ComboBox* Combo2;           // 能耗类别
    QPushButton* Command5;      // 生成应收
    QPushButton* Command7;      // 确定
    QPushButton* Command8;      // 取消
    QWidget* Picture3;          // 分摊信息
    QFrame* Picture4;           // the input panel

    void Command5_Click();
    void Command7_Click();
    void Command8_Click();

protected:
    const allocation::AllocationKind& recordKind(int kind) const override;
    void loadOffices() override;
    void allocate(int kind) override;
    // New receivable rows take each line's own nature.
    QString billingNature() const override { return {}; }

private:
    // Each office entry's 小区能耗项目, read at opening.
    QStringList OfficeEstateItems;
};
