// The household meter links: the meters of an office and kind with their current links, the
// buildings, rooms and current households of the office, and the terms of one link; links are
// made, saved, ended and deleted here.
#pragma once
#include "data/meters/MeterLinkData.h"
#include "platform/DragPanel.h"
#include "meters/KindPicture.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class frm业户对应表具设置 : public QWidget {
public:
    explicit frm业户对应表具设置(QWidget* parent = nullptr);

    ComboBox* Combo1;          // 表具类别
    PictureBox* Image1;
    ComboBox* Combo2;          // 管理处(项目)
    KeyedTree* TreeView1;      // the meters
    QPushButton* Command1;     // 业户设置
    QPushButton* Command2;     // 业户终止
    QPushButton* Command3;     // 退出
    QLabel* Label2;            // the chosen household's room
    QLabel* Label1_14;         // hint
    QGroupBox* Frame1;
    QLineEdit* Text3;          // the attribute
    // 0 起始抄见数, 1 起始年月, 2 固定单价, 3 固定补贴金额, 4 附加费费率, 5 倍率, 6 终止日期, 7 备注, 8 谷时
    std::array<QLineEdit*, 9> Text1{};
    ComboBox* Combo3;          // 对应收费项目
    ComboBox* Combo4;          // 计费方式
    ComboBox* Combo5;          // 附加费对应项目
    QCheckBox* Check1;         // 按耗量分摊补贴
    QCheckBox* Check2;         // 收取附加费
    QPushButton* Command6;     // end-date calendar
    QPushButton* Command8;     // 保存关联
    QPushButton* Command9;     // 删除关联
    QCalendarWidget* MonthView1;
    DragPanel* Picture1;       // 选择业户
    KeyedTree* TreeView2;      // buildings and rooms
    QPushButton* Command4;     // 确定
    QPushButton* Command5;     // 关闭
    DragPanel* Picture2;       // 业户终止关联操作
    QLineEdit* Text2;
    QDateEdit* DTPicker1;
    QPushButton* Command10;    // 确定终止
    QPushButton* Command11;    // 取消终止
    std::array<ClickLabel*, 2> Image2{};
    StatusBar* StatusBar1;

    // Screen state: the chosen household (0 for none), the current meter, the chosen room's
    // text and the attribute number of the link or meter shown.
    qint64 chosenHousehold() const { return household_; }
    const QString& currentMeter() const { return currentMeter_; }
    const QString& chosenRoomText() const { return roomText_; }
    const QString& attributeNumber() const { return attributeNumber_; }

    void Form_Load();
    void LoadKindList();
    void LoadOfficeList();
    void LoadChargeItemLists();
    void LoadHouseholdTree(const QString& officeCode);
    void AddRoomNodes(qint64 L_ID);
    void ClearLinkFields();
    void ShowLink(qint64 ZH_ID, const QString& meter);
    void ShowMeter(const QString& meter);
    bool HouseholdHasLinks() const;

    void Combo1_Click();
    void Combo2_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void TreeView2_NodeClick(TreeNode* node);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Image2_Click(int index);
    void MonthView1_DateClick(const QDate& date);
    void Text1_Enter(int index);

private:
    QString officeCode() const;
    QString kindName() const;
    QString selectedMeterText() const;
    struct LinkAmounts {
        Money initial, offPeakInitial, price, subsidy, surchargeRate, multiplier;
    };
    std::optional<LinkAmounts> linkChecksPass();

    qint64 household_ = 0;
    QString currentMeter_;
    QString roomText_;
    QString attributeNumber_ = QStringLiteral("0000");
    QHash<qint64, std::vector<data::meters::RoomHouseholdRow>> roomsByBuilding_;
};
