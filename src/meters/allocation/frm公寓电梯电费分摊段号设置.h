// The apartment allocation settings of an office: its elevator segments with their coefficients,
// and the charge items, apartment house nature and pump floor the allocations use.
#pragma once
#include "data/register/OfficeData.h"
#include "platform/ListControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <vector>

class FlexGrid;

class frm公寓电梯电费分摊段号设置 : public QWidget {
public:
    explicit frm公寓电梯电费分摊段号设置(QWidget* parent = nullptr);

    ComboBox* Combo1;          // office
    ComboBox* Combo3;          // house nature
    FlexGrid* MSFlexGrid1;     // segments
    QLineEdit* Text1;          // the cell editor
    QLabel* Picture1;          // the current row's marker
    ComboBox* Combo2;          // elevator item
    QPushButton* Command1;     // 保存 (segments)
    QPushButton* Command2;     // 删除
    QLineEdit* Text2;          // pump floor
    ComboBox* Combo4;          // pump item
    QPushButton* Command4;     // 保存 (pump)
    ComboBox* Combo5;          // lighting item
    QPushButton* Command5;     // 保存 (lighting)
    QPushButton* Command3;     // 关闭

    void Form_Load();
    void Combo1_Click();
    void MSFlexGrid1_Click();
    void Text1_Change();
    void Text1_KeyPress(int& keyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();
    bool 重复() const;

    enum Column : int { kNo = 0, kCode = 1, kCoefficient = 2, kRemark = 3, kId = 4 };

private:
    // The settings of each office entry, in list order.
    std::vector<data::registry::ApartmentSettings> 管理处设置信息;
    QStringList 房屋性质代号列表;
    QString office() const;
    data::registry::ApartmentSettings* settings();
    void appendNewRow();
    void goToNewRow();
};
