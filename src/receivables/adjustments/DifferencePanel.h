// The difference receivables: an office's current households in a tree with tick boxes, a month
// range and one charge item; the search lists each ticked household's months whose billed sum of
// the item differs from its standard in force, and the generation writes each listed difference as
// a receivable "差额". One widget in two variants:
//
// - HouseholdTab, the second tab ("差额单据生成") of the household adjustment screen. To embed it,
//   once the screen has filled its office list:
//       auto* panel = new DifferencePanel(DifferencePanel::HouseholdTab, screen.differencePage());
//       screen.differencePage()->layout()->addWidget(panel);
//       panel->OfficeDepartmentChosen = [&screen](const QString& dept) { screen.setOfficeDepartment(dept); };
//       panel->setOfficeEntries(screen.officeEntries());
//   The panel fills its item list (Combo4) itself when it is made. Choosing an office hands its
//   department code to the callback first (empty when it has none); the panel itself then shows
//   "管理处对应的部门没有设置，请检查！" for an empty one.
// - Screen, the content of the window frm应收差额生成: its own office list, texts and rules, and
//   its progress texts through ShowProgress.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "receivables/DifferenceReceivables.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

class FlexGrid;

class DifferencePanel : public QWidget {
public:
    enum Variant { HouseholdTab, Screen };

    explicit DifferencePanel(Variant variant, QWidget* parent = nullptr);

    Variant variant() const { return variant_; }

    QLabel* Label2[4];         // HouseholdTab: 1 "收费项目", 2 "年月范围", 3 "管理项目"; Screen: 0 "项目", 1 "年月范围", 2 "选择项目"
    QLabel* Label7;            // HouseholdTab: "地址列表"; Screen: none (hidden)
    ComboBox* Combo7;          // offices, "code name"
    QLineEdit* Text2[2];       // the first and the last month, "yyyymm"
    KeyedTree* TreeView2;      // "ID" + L_ID buildings, ZH_ID + "Z" households
    QCheckBox* Check2;         // "选择全部"
    ComboBox* Combo4;          // charge items, "code name"
    QPushButton* SSCommand6;   // "搜索"
    QPushButton* SSCommand1;   // "生成差额单据"
    FlexGrid* Grid3;

    // Replaces the office list's entries; no office is chosen.
    void setOfficeEntries(const QStringList& entries);
    // HouseholdTab: the chosen office's department code (empty when it has none), whenever an
    // office is chosen.
    std::function<void(const QString& deptCode)> OfficeDepartmentChosen;
    // Screen: the progress text (the window's status panel 7).
    std::function<void(const QString& text)> ShowProgress;

    void Combo7_Click();
    void TreeView2_NodeCheck(TreeNode* node);
    void Check2_Click();
    void SSCommand6_Click();
    void Grid3_Click();
    void Grid3_DblClick();
    void Grid3_KeyUp(int keyCode);
    // HouseholdTab: offers to drop the list's current row.
    void DCE();
    void SSCommand1_Click();

    // The number of rows the search found that are still listed.
    int differenceCount() const { return int(listed_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadItems();
    void resetGrid();
    // The building's address as this place shows it, and a listed row's household.
    QString addressText(const QStringList& addressParts) const;
    QString rowCaption(const DifferenceRow& row) const;
    // The title of the panel's own boxes: the program's file name on the tab, its name on the screen.
    QString boxTitle() const;

    Variant variant_;
    // The rows listed under the heading, in grid order, and the search that found them.
    std::vector<DifferenceRow> listed_;
    DifferenceSearch searched_;
};
