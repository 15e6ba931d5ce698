// The room history ledger: an office, a building in the tree, then a room; the room's house-nature
// changes and household changes side by side in one grid, written to a workbook or printed.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <memory>

namespace reports {
class ReportRun;
}

class FlexGrid;

class frm楼室台帐 : public QWidget {
public:
    explicit frm楼室台帐(QWidget* parent = nullptr);
    ~frm楼室台帐() override;

    QLabel* Label1;          // 选择管理处
    ComboBox* Combo1;
    QWidget* Frame2;         // 选择门牌
    KeyedTree* TreeView1;    // "*"+office, "L"+L_ID+"*"+office, "S"+S_ID
    QTabWidget* SSTab1;      // 台帐输出
    FlexGrid* Grid2;
    QCheckBox* Check1;       // 启动Excel
    QPushButton* Command1;   // 输出至Excel
    QPushButton* Command3D2; // 打印(&P)
    QPushButton* Command2;   // 退出
    StatusBar* StatusBar1;
    ListBox* List1;          // hidden: the house natures, "code name"

    QString GridFontName;
    QString GridFontSize;

    void Form_Load();
    void Combo1_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Liebiao(const QString& roomId);
    bool To_Execl(const QString& path);
    void Command1_Click();
    void Command3D2_Click();
    // Built, invoked by nothing on the screen.
    void ShowPrinterSetup();
    void ChooseGridFont();
    void PrintRoomLedgerPages(const QString& title, const QString& subtitle);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The selected node when it is a room.
    TreeNode* selectedRoom() const;

    // A room's reads, in a worker while the window stays live.
    std::unique_ptr<reports::ReportRun> run_;
};
