// The equipment configuration editor of public rental housing: an office's standard and rental
// configurations in a tree with the panel that creates and renames them, the items of the chosen
// configuration edited cell by cell, and the office's look-up lists (categories and forms, owner
// and maintenance units) in list panels laid over the screen.
#pragma once
#include "charges/rental/RentalConfigurationData.h"
#include "charges/rental/RentalLookupData.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>

class FlexGrid;

class frm公租房套内设备设施及家俱设置 : public QWidget {
public:
    explicit frm公租房套内设备设施及家俱设置(QWidget* parent = nullptr);

    ComboBox* Combo1;              // offices: "code name"
    KeyedTree* TreeView1;          // kinds "B" and "Z", configurations "P<配套编号>"
    QPushButton* Command5;         // 配套类别编辑
    QCheckBox* Check1;             // 显示已终止的配套类别 (no action)
    QPushButton* Command3;         // 关闭
    StatusBar* StatusBar1;

    // The configuration panel.
    QFrame* Picture1;
    QLineEdit* Text4;              // 类别编号, read-only
    QLineEdit* Text5;              // 类别名称
    QLineEdit* Text6;              // 对应房型
    QLineEdit* Text10;             // 配套形式, read-only
    QPushButton* Command6;         // 新增 / 取消新增: the panel's mode
    QPushButton* Command7;         // 确定
    QPushButton* Command8;         // 终止 (no action)
    QPushButton* Command9;         // 关闭

    // The items pane.
    QWidget* Picture2;
    QLineEdit* Text1;              // 编号
    QLineEdit* Text2;              // 名称
    QLineEdit* Text3;              // 对应房型
    QPushButton* Command10;        // 类别设置
    QPushButton* Command12;        // 产权设置
    QPushButton* Command13;        // 维修设置
    FlexGrid* MSFlexGrid1;         // the items; column 9 the ID
    ComboBox* Combo2;              // categories, over column 1
    ComboBox* Combo4;              // owners with their ID, over column 6
    ComboBox* Combo5;              // maintenance units with their ID, over column 7
    QLineEdit* Text9;              // over columns 2, 3, 4, 5 and 8
    QPushButton* Command1;         // 新增 / 取消新增: the item mode
    QPushButton* Command2;         // 确定

    // The category (or form) list panel.
    QFrame* Picture3;
    QLabel* Label1_8;              // 类别设置 / 形式设置: the panel's mode
    FlexGrid* MSFlexGrid2;         // name, ID; no heading
    QLineEdit* Text7;
    QPushButton* Command16;        // 新增 / 取消: the adding flag
    QPushButton* Command15;        // 确定
    QPushButton* Command14;        // 终止
    QPushButton* Command17;        // 关闭

    // The owner and maintenance-unit list panel.
    QFrame* Picture4;
    QLabel* Label1_9;              // 产权设置 / 维修设置: the panel's mode
    FlexGrid* MSFlexGrid3;         // 序, 单位名称, 联系电话, 联系人, ID
    QLineEdit* Text8;
    QPushButton* Command19;        // 新增 / 取消: the adding flag
    QPushButton* Command20;        // 确定
    QPushButton* Command21;        // 终止
    QPushButton* Command18;        // 关闭

    void Form_Load();
    void Combo1_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void 配套类别新增();
    void Command9_Click();
    void Command3_Click();

    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void Combo2_Click();
    void Combo4_Click();
    void Combo5_Click();
    void Text9_Change();
    void Text9_KeyPress(int& keyAscii);
    void Command1_Click();
    void Command2_Click();

    void Command10_Click();
    // The same list panel for the office's equipment forms; no control of the screen opens it.
    void 形式设置();
    void MSFlexGrid2_Click();
    void Command16_Click();
    void Command15_Click();
    void Command14_Click();
    void Command17_Click();

    void Command12_Click();
    void Command13_Click();
    void MSFlexGrid3_Click();
    void Text8_Change();
    void Text8_KeyPress(int& keyAscii);
    void Command19_Click();
    void Command20_Click();
    void Command21_Click();
    void Command18_Click();

    // The configuration last clicked or created ("P" + 配套编号), empty for none.
    const QString& chosenConfiguration() const { return chosenKey_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildItemsPane();
    QFrame* buildCategoryPanel();
    QFrame* buildUnitPanel();
    void connectHandlers();
    QString officeCode() const;

    // Configuration panel.
    bool newMode() const;
    void setPanelMode(bool newMode);
    void showChosenInPanel();
    TreeNode* addConfigurationNode(const rental::RentalConfiguration& c);
    static QString nodeText(const rental::RentalConfiguration& c);

    // Items.
    bool newItemMode() const;
    void hideItemEditors();
    void hideOverlays();
    void loadChoiceLists();
    void loadItems();
    void openItemRow();
    void placeChoiceList(ComboBox& list, bool cellWidth);
    void choicePicked(ComboBox& list);
    void choiceActivated(ComboBox& list);

    // Look-up panels.
    void openCategoryPanel(rental::LookupKind kind);
    rental::LookupKind categoryKind() const;
    void openUnitPanel(rental::UnitKind kind);
    rental::UnitKind unitKind() const;
    void placeUnitEditor();

    std::map<QString, rental::RentalConfiguration> configurations_;   // by node key
    QString chosenKey_;
    // Set when a choice list's selection changed, so that the activation that follows a user's
    // pick is not handled twice; a pick of the entry already selected comes as activation only.
    bool choiceChangeHandled_ = false;
};
