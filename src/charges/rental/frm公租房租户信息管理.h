// The tenant screen of public rental housing: an office's buildings and rooms in a tree, and
// over it the tenant card with the move-out form, and the equipment panel of the tenant's flat
// with its choosers and its return and exchange panels.
#pragma once
#include "charges/rental/EquipmentRows.h"
#include "data/register/HouseholdData.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "register/RegisterData.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <vector>

class FlexGrid;

class frm公租房租户信息管理 : public QWidget {
public:
    explicit frm公租房租户信息管理(QWidget* parent = nullptr);

    QLabel* Label1_4;              // "公租房租户信息     请选择项目"
    ComboBox* Combo1;              // offices: "code name"
    KeyedTree* TreeView1;          // buildings "ID<L_ID>", rooms "<S_ID>S", households "Z<ZH_ID>"
    QWidget* Picture2;             // bottom bar
    QPushButton* Command16;        // 批量引用标准配置
    QPushButton* Command15;        // 租赁变动情况
    QPushButton* Command9;         // 关闭
    StatusBar* StatusBar1;

    // The tenant card.
    QWidget* Picture3;
    QLabel* Label1_28;             // building and room
    QLabel* Label1_1;              // 建筑面积：
    QFrame* Shape1;                // the stamp's frame
    QLabel* Label1_5;              // 已入住 / 已退租
    QWidget* Text2[18];            // line edits; Text2(10) is multi-line
    QCheckBox* Check1;             // 允许短信通知
    QCheckBox* Check2;             // 承租人签字确认
    FlexGrid* MSFlexGrid1;         // the flat's equipment, read-only
    QPushButton* Command3;         // 确定(&T)
    QPushButton* Command10;        // 套内设施设备家俱管理
    QPushButton* Command2;         // 退租处理 / 退租信息
    QPushButton* Command5;         // 关闭(&E)

    // The move-out form inside the card.
    QWidget* Picture9;
    QWidget* Text1[10];            // Text1(6) and Text1(9) are multi-line
    QCheckBox* Check3;             // 承租人签字确认
    QPushButton* Command4;         // 确定
    QPushButton* Command8;         // 关闭

    // The equipment panel, over the card.
    QWidget* Picture4;
    QLabel* Label1_22;             // its title; its tag is the inspection lock
    FlexGrid* MSFlexGrid2;
    QLineEdit* Text3;              // cell editor of 编号, 数量, 备注
    QPushButton* Command1;         // 引用标准配置
    QPushButton* Command7;         // 租赁
    QPushButton* Command6;         // 保存
    QPushButton* Command18;        // 删除
    QPushButton* Command11;        // 调换
    QPushButton* Command13;        // 还回
    QPushButton* Command12;        // 关闭
    QWidget* Picture5;             // 标准配置
    KeyedTree* TreeView2;
    QPushButton* Command14;        // 选择
    QPushButton* Command17;        // 关闭
    QWidget* Picture6;             // 物品租赁
    KeyedTree* TreeView3;
    QPushButton* Command20;        // 选择
    QPushButton* Command19;        // 关闭
    QWidget* Picture7;             // 租赁物品归还处理
    QDateEdit* DTPicker1;
    QPlainTextEdit* Text5;         // 归还说明
    QPushButton* Command22;        // 确定
    QPushButton* Command21;        // 关闭
    QWidget* Picture8;             // 标配物品调换处理
    QDateEdit* DTPicker2;
    QLineEdit* Text7;              // 调换物品编号
    QPlainTextEdit* Text6;         // 调换说明
    QPushButton* Command23;        // 确定
    QPushButton* Command24;        // 关闭

    // The bulk application of a standard configuration.
    QWidget* Picture1;             // 请选择标准配置
    KeyedTree* TreeView4;
    QPushButton* Command25;        // 确定
    QPushButton* Command26;        // 关闭
    QToolButton* Image1;           // the close picture
    QWidget* Picture10;            // 批量引用标准配置
    KeyedTree* TreeView5;          // buildings and rooms with check boxes
    QLineEdit* Text4[3];           // 类别编号, 类别名称, 对应房型
    FlexGrid* MSFlexGrid3;
    QPushButton* Command28;        // 确定引用
    QPushButton* Command27;        // 关闭

    // The card's and the form's boxes by index, whatever their kind.
    QString text2(int index) const;
    void setText2(int index, const QString& text);
    QString text1(int index) const;
    void setText1(int index, const QString& text);

    void Form_Load();
    void Combo1_Click();
    void ClearCol();
    void 设备资料();
    // The key code to keep (0 drops it): digits, Backspace and a first decimal point.
    static int KeyNum(int keyAscii, const QString& boxText);
    void 标配列表();
    void 租赁列表();
    bool 检查标配() const;
    void 显示历史数据(const QString& roomKey);
    void TreeView1_NodeClick(TreeNode* node);
    void 显示租户资料(const QString& householdKey);
    // A rental set ticked or unticked gives its items the same tick.
    void TreeView3_NodeCheck(TreeNode* node);

    void Command3_Click();
    void Command2_Click();
    void Command4_Click();
    void Command8_Click();
    void Command15_Click();
    void Command5_Click();
    void Command9_Click();
    void Command10_Click();
    void MSFlexGrid2_Click();
    void Command11_Click();
    void Command13_Click();
    void Command1_Click();
    void Command7_Click();
    void Command14_Click();
    void Command20_Click();
    void Command6_Click();
    void Command18_Click();
    void Command22_Click();
    void Command23_Click();
    void Command12_Click();
    void Command16_Click();
    void 批量标配列表();
    void Command25_Click();
    void 标配明细列表(const QString& nodeText);
    void 批量楼列表();
    void TreeView5_NodeCheck(TreeNode* node);
    void 勾选下级节点(TreeNode* node);
    void TreeView5_NodeClick(TreeNode*) {}
    void Command28_Click();
    void Command26_Click();
    void Command27_Click();

    // Screen state.
    const QString& picture3Tag() const { return picture3Tag_; }   // the card's household
    const QString& label22Tag() const { return label22Tag_; }     // the inspection lock
    const QString& grid2Tag() const { return grid2Tag_; }         // the highlighted panel row
    qint64 currentRoom() const { return roomId_; }
    const std::vector<qint64>& removedStandardIds() const { return removedStandardIds_; }

    // The 备注 columns take the width the others leave, at least 2070 and 1800 twips.
    void fitRemarkColumns();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildCard();
    QWidget* buildMoveOutForm(QWidget* card);
    QWidget* buildEquipmentPanel();
    // A panel's bold title.
    static QLabel* panelTitle(const QString& text, QWidget* parent);
    void buildBulkPanels();
    void 批量室列表(TreeNode* building, const std::vector<RoomWithHousehold>& rooms);
    void connectHandlers();
    void placeInnerPanels();
    void addRoomNodes(TreeNode* building);
    void lockInspection(bool locked);
    // The household as a tenant; the card's boxes are cleared and an error thrown when it is gone.
    data::registry::Tenant tenantOf(qint64 householdId);
    // Fills the card from the tenant (empty readings as "0"), makes it the card's household with
    // no inspection mark, locks the name and the inspection boxes as told, and shows the card.
    void showTenantCard(const data::registry::Tenant& tenant, bool nameLocked, bool inspectionLocked);
    void showFront(QWidget* panel);
    void registerSteps();
    void moveOutSteps();
    void fillEquipmentPanel();
    void renumberPanel();
    void dropPanelRows(int firstRow);
    void placeEditor(int row, int col);
    void editorChanged(const QString& text);
    // Adds the row to the panel's rows and draws it as the grid's last row.
    int appendPanelRow(rental::EquipmentRow row);
    void drawPanelRow(int row);
    // The panel row behind a grid row; null outside the data rows.
    rental::EquipmentRow* panelRow(int row);
    QString officeCode() const;

    QString picture3Tag_;
    QString label22Tag_;
    QString grid2Tag_;
    QString text3Tag_;
    qint64 roomId_ = 0;
    std::vector<QString> roomAreaTexts_{QStringLiteral("0")};
    std::vector<qint64> removedStandardIds_;
    std::vector<rental::EquipmentRow> panelRows_;            // the panel's rows, by grid row - 1
    QHash<QString, rental::ConfigurationItem> rentalItems_;   // the rental tree's items by node key
    std::vector<rental::FlatEquipmentItem> bulkItems_;       // the rows the bulk application writes
    QString bulkTreeOffice_;       // the office whose buildings TreeView5 holds
};
