// The older move-in summary: per household of one office ("收款汇总") and per office ("综合表") of
// the WYZF items collected in a period, the combined table with its column tools and printout.
#pragma once
#include "platform/FontChoiceDialog.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>

class FlexGrid;

class frm进户收费汇总 : public QWidget {
public:
    explicit frm进户收费汇总(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    std::array<QLabel*, 15> Label1{};
    // 收款汇总
    ComboBox* Combo1;
    std::array<QLineEdit*, 2> MaskedEdit1{};
    ListBox* List1;                   // item names, ticked to count
    FlexGrid* Grid1;
    QPushButton* Command1;            // 刷新
    QPushButton* Command2;            // 打印
    QPushButton* Command3;            // 打印机设置
    // 综合表
    ListBox* List2;                   // offices, ticked to count
    ListBox* List3;                   // item names, ticked to count
    std::array<QLineEdit*, 2> MaskEdBox1{};
    QPushButton* Command4;            // 刷新
    QPushButton* Command5;            // 打印
    FlexGrid* Grid2;
    QLineEdit* Text2;                 // 数据输入
    QPushButton* Command9;            // 修正确定
    QPushButton* Command10;           // 生成合计行
    QLineEdit* Text1;                 // the new column's title
    QPushButton* Command6;            // 确定 (新增一列)
    std::array<QLineEdit*, 3> Text3{};   // 从第, 列合并到, 标题
    QPushButton* Command8;            // 确定 (合并列)
    QLineEdit* Text4;                 // 列号
    QPushButton* Command7;            // 删除一列
    StatusBar* StatusBar1;

    int DetailLastRow = 0;
    int DetailLastCol = 0;
    int CombinedLastRow = 0;
    int CombinedLastCol = 0;
    FontChoice Dialog1Font{QStringLiteral("宋体"), 8};   // the font the print dialogs chose last

    void Form_Load();
    void Combo1_Click();
    void List2_Click();
    void Command1_Click();
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Grid_MouseUp(FlexGrid& grid, Qt::MouseButton button);
    void Grid2_Click();
    void Command9_Click();
    void Command6_Click();
    void Command8_Click();
    void Command7_Click();
    void Command10_Click();

    void TongJiChuLi();
    void TongJiChuLi_ZHB();
    void Remove_COL(int& ColNo, FlexGrid& Grid);
    void ZongHeBiaoDaYin();

    // The ticked entries of a check-box list, in list order.
    static QStringList TickedEntries(const ListBox& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int itemColumnWidth(const QString& name) const;
    void renumberCombinedColumns();
    // The font dialog preset to "宋体" 8; the window takes the chosen name and size.
    void takePrintFont();
};
