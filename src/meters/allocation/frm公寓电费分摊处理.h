// The apartment electricity allocation screen: for an office and a year the records of one kind
// (elevator, pump, lighting) under their months, a record's header and lines, a new allocation
// of the kind, its deletion and its receivables.
#pragma once
#include "data/register/OfficeData.h"
#include "meters/allocation/AllocationPage.h"
#include "meters/allocation/AllocationRecordData.h"
#include "platform/StatusBar.h"

#include <QStackedWidget>
#include <array>
#include <vector>

class frm公寓电费分摊处理 : public QWidget {
public:
    explicit frm公寓电费分摊处理(QWidget* parent = nullptr);

    ComboBox* Combo1;                       // office
    KeyedTree* TreeView1;
    QLineEdit* Text1;                       // year
    std::array<QRadioButton*, 3> Option1{}; // 电梯电费, 水泵电费, 公共照明电费
    QPushButton* Command1;                  // 新分摊
    QPushButton* Command8;                  // 生成应收
    QPushButton* Command2;                  // 删除
    QPushButton* Command3;                  // 导出到Excel
    QPushButton* Command4;                  // 关闭
    StatusBar* StatusBar1;
    // The value labels by their indices; 25 is the record number.
    std::array<QLabel*, 70> Label1{};
    std::array<QRadioButton*, 9> Option2{};
    // Per kind: 0 elevator, 1 pump, 2 lighting.
    std::array<AllocationPage, 3> pages;
    FlexGrid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3;
    QLineEdit *Text2, *Text3, *Text4, *Text5;          // elevator: buildings, month, kWh, price
    QLineEdit *Text9, *Text8, *Text7, *Text6;          // pump
    QLineEdit *Text13, *Text10, *Text11, *Text12;      // lighting
    ListBox *List1, *List2, *List3;
    QFrame *Picture3, *Picture6, *Picture10;           // input panels
    QPushButton *Command6, *Command10, *Command13;     // 确定
    QPushButton *Command7, *Command9, *Command14;      // 取消
    QPushButton *Command5, *Command11, *Command12;     // arrow buttons
    QPushButton *Command15, *Command17, *Command16;    // 选定

    void Form_Load();
    void Combo1_Click();
    void Option1_Click(int kind);
    void 刷新列表(int kind);
    void 楼栋列表();
    void arrowClick(int kind);
    void chooseClick(int kind);
    void cancelClick(int kind);
    void TreeView1_NodeClick(TreeNode* node);
    void Command1_Click();                  // 新分摊
    bool 获取段设置信息();
    bool 获取分摊面积信息();
    void Command6_Click();                  // elevator 确定
    void Command10_Click();                 // pump 确定
    void Command13_Click();                 // lighting 确定
    void 分摊记录详细列表(int kind, const QString& number);
    void Command2_Click();                  // 删除
    void Command8_Click();                  // 生成应收
    void Command3_Click();                  // 导出到Excel
    void Command4_Click();                  // 关闭

    // The kind chosen in Option1; -1 for none.
    int kind() const;
    QString 当前管理处;

protected:
    // Opens maximised in its child frame.
    void showEvent(QShowEvent* event) override;

private:
    bool shownOnce_ = false;
    struct ItemInfo {
        QString DH, XM, 科目代号, 科目名称;
    };
    struct SegmentInfo {
        QString 段号, 分摊系数;
    };
    struct AreaInfo {
        QString 段, 分摊系数, 面积;
    };
    std::vector<data::registry::ApartmentSettings> 管理处设置信息;
    std::vector<ItemInfo> 收费项目信息;
    std::vector<SegmentInfo> 段设置信息;
    std::vector<AreaInfo> 分摊面积信息;

    const data::registry::ApartmentSettings* settings() const;
    // The record lists of a kind under the month nodes of the year box.
    void 分摊记录列表(int kind);
    // The common checks and the year switch of a 确定; false when refused.
    bool checkAllocationInputs(int kind);
    void allocate(int kind);
    // Stores the record, shows it in the tree and its lines in the grid; false after an error box.
    bool storeAllocation(int kind, const allocation::AllocationHeader& header,
                         const std::vector<allocation::AllocationLine>& lines);
    void showRecord(const QString& number);
    void setRecordButtons(bool enabled);
};
