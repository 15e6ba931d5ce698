// The shop energy allocation settings of an office: the charge items of the elevator, water and
// lighting kinds and the house nature of the shop rooms.
#pragma once
#include "data/register/OfficeData.h"
#include "platform/ListControls.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <vector>

class frm商铺能耗分摊设置 : public QWidget {
public:
    explicit frm商铺能耗分摊设置(QWidget* parent = nullptr);

    ComboBox* Combo1;          // office
    ComboBox* Combo3;          // house nature
    ComboBox* Combo2;          // elevator item
    QPushButton* Command1;     // 保存 (elevator item and nature)
    ComboBox* Combo4;          // water item
    QPushButton* Command4;     // 保存 (water)
    ComboBox* Combo5;          // lighting item
    QPushButton* Command5;     // 保存 (lighting)
    QPushButton* Command3;     // 关闭

    void Form_Load();
    void Combo1_Click();
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();

private:
    // The settings of each office entry, in list order.
    std::vector<data::registry::ShopSettings> 管理处设置信息;
    QStringList 房屋性质代号列表;
    QString office() const;
    data::registry::ShopSettings* settings();
};
