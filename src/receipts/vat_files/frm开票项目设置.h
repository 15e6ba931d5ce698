// Invoicing settings of each estate: the invoicing item of every current charge item (one row
// of 税控盘收费项目设置 each), the interface folders of the tax-control program's files and the
// numbering of its import files. Not modal; the front desk opens it.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "receipts/vat_files/InvoicingItemData.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <array>

class FlexGrid;

class frm开票项目设置 : public QWidget {
public:
    explicit frm开票项目设置(QWidget* parent = nullptr);

    ComboBox* Combo1;
    FlexGrid* MSFlexGrid1;
    QLineEdit* Text1;                      // in-cell editor
    QToolButton* Command3;                 // "…" on the account column
    QPushButton* Command1;                 // 保存
    QPushButton* Command2;                 // 退出
    std::array<QPushButton*, 3> Label2;    // 应用到其他项目, 接口文件目录设置, 接口文件编号设置

    QGroupBox* Picture1;                   // 应用到其他项目
    ListBox* List1;
    QPushButton* Command4;                 // 应用
    QToolButton* Image1;

    QGroupBox* Picture5;                   // 应税科目选择
    KeyedTree* TreeView1;
    QLineEdit* Text6;
    QPushButton* Command11;                // 确定
    QToolButton* Image5;

    QGroupBox* Picture2;                   // 接口文件目录设置
    std::array<QLineEdit*, 4> Text2;       // export, result, backup, manual export folder
    std::array<QPushButton*, 4> Command6;  // browse
    QPushButton* Command5;                 // 保存
    QToolButton* Image2;

    QGroupBox* Picture3;                   // folder chooser
    QLabel* Label1_7;                      // its title
    ComboBox* Drive1;                      // the platform's roots
    ListBox* Dir1;                         // ".." and the folders inside Text3
    QLineEdit* Text3;                      // the chosen folder
    QPushButton* Command9;                 // 新建文件夹
    QLineEdit* Text4;                      // renames the new folder
    QPushButton* Command7;                 // 确定
    QPushButton* Command8;                 // 取消
    QToolButton* Image3;

    QGroupBox* Picture4;                   // 接口文件编号设置
    std::array<QLineEdit*, 2> Text5;       // 编号字, 起始编号
    QLabel* Label1_11;                     // preview
    QPushButton* Command10;                // 确定
    QToolButton* Image4;

    // The estate chosen, "" before a choice.
    QString estateCode() const;

    void 科目列表();
    void Form_Load();
    void Combo1_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void Text1_KeyPress(int& keyAscii);
    void Command3_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Command11_Click();
    void Command1_Click();
    void Label2_Click(int index);
    void Command4_Click();
    void Image1_Click();
    void Image5_Click();
    void Command2_Click();

    void 获取编号();
    void Command6_Click(int index);
    void Drive1_Change();
    void Dir1_Change(const QString& path);
    void Command9_Click();
    void Text4_KeyPress(int& keyAscii);
    void Command7_Click();
    void Command8_Click();
    void Command5_Click();
    void Text5_Change();
    void Text5_KeyPress(int index, int& keyAscii);
    void Command10_Click();

private:
    void buildSettingPanels();
    void connectSettingPanels();
    void showFolderPanel();
    void showNumberingPanel();
    void fillDir1();

    void buildControls();
    void hideEditor();
    void hidePanels();
    void openEditor(bool proposeName);
    void enterInEditor();
    bool readGrid(std::vector<vat_files::ItemSettingWrite>& rows, bool savedOnly);

    std::vector<QString> defaultAccounts_;
    int chooserBox_ = 0;                    // the folder box the chooser fills
    QString newFolderPath_;                 // the folder Text4 renames  // column 3 of each item row as the catalogue gives it
};
