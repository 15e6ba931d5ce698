// The hits of the household search; "确定" brings the household screen to the chosen room.
#pragma once
#include "data/register/HouseholdData.h"
#include "platform/StatusBar.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <vector>

class FlexGrid;
class frm业主及使用人信息管理;

class Frm业户查询 : public QWidget {
public:
    explicit Frm业户查询(frm业主及使用人信息管理& households, QWidget* parent = nullptr);

    FlexGrid* Grid1;
    QPushButton* Command2;   // 确定
    QPushButton* Command1;   // 退出
    StatusBar* StatusBar1;

    // Lists the hits; the columns widen to their texts and never shrink.
    void showHits(const std::vector<data::registry::HouseholdHit>& hits);
    void Command2_Click();
    void Command1_Click();

private:
    QPointer<frm业主及使用人信息管理> households_;
    // The hits beside Grid1's rows after the heading; 确定 takes the room and building from
    // these, never from the cells.
    std::vector<data::registry::HouseholdHit> hits_;
};
