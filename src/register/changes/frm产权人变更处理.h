// The household change screen: an office's buildings and rooms with their current households,
// and the chosen room's household change history, kept through the change dialog.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "register/changes/frm产权人变更数据输入.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <vector>

class FlexGrid;

class frm产权人变更处理 : public QWidget, public ChangeListTarget {
public:
    explicit frm产权人变更处理(QWidget* parent = nullptr);

    static constexpr int kColumns = 14;
    static constexpr int kIdColumn = 13;

    QLabel* Label1;
    ComboBox* Combo1;        // offices
    KeyedTree* TreeView1;    // buildings "ID<L_ID>", rooms "<S_ID>S" with the household's ZH_ID as tag
    FlexGrid* Grid1;         // the room's change history
    QWidget* Picture1;
    QPushButton* Command6;   // 更名处理
    QPushButton* Command4;   // 输入历史数据
    QPushButton* Command1;   // 修改变更信息
    QPushButton* Command3;   // 删除变更记录
    QPushButton* Command5;   // 退出
    StatusBar* StatusBar1;

    void Form_Load();
    void Combo1_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Grid1_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    void Command5_Click();

    // Positions the screen on a room as the legacy register editor does; false when the office,
    // building or room is not listed.
    bool positionOnRoom(const QString& officeCode, qint64 L_ID, qint64 S_ID);

    // The non-modal dialog of 修改变更信息 and 输入历史数据 while it is open.
    frm产权人变更数据输入* changeDialog() const { return dialog_; }
    // The room whose history the list shows.
    std::optional<qint64> roomShown() const { return roomShown_; }

    void appendChange(const HouseholdChange& change) override;
    void rewriteChange(const HouseholdChange& change) override;
    void renameRoom(qint64 roomId, qint64 householdId, const QString& name) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addRoomNodes(TreeNode* building);
    void emptyList();
    // Keeps the change as the grid row's and draws it; the row after the last one adds it.
    void writeRow(int row, const HouseholdChange& change);
    // The change listed in the grid row; nullptr for the heading or a row past the list.
    const HouseholdChange* listedChange(int row) const;
    void widenColumnsTo(int row);
    frm产权人变更数据输入& openDialog();

    QPointer<frm产权人变更数据输入> dialog_;
    std::optional<qint64> roomShown_;
    // The room's history beside Grid1's rows after the heading; corrections, deletes and rewrites
    // take these, never the cells.
    std::vector<HouseholdChange> changes_;
};
