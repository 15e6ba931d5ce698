// The selection panel of the comprehensive report: estates, house natures, charge items, the
// building and room pop-up, the garages and the grouping options, with the "全部" boxes and the
// estate list's click. The window that holds it fills the lists and adds the grouping handlers.
#pragma once
#include "reports/comprehensive/ComprehensiveSelection.h"

#include <QWidget>
#include <array>

class KeyedTree;
class TreeNode;
class ListBox;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace reports::comprehensive {

class ComprehensiveSelectionPanel : public QWidget {
public:
    // A window that places the frames itself passes windowLayout: the panel then lays out only
    // what each frame holds.
    explicit ComprehensiveSelectionPanel(QWidget* parent = nullptr, bool windowLayout = false);

    QGroupBox *Frame5, *Frame6, *Frame4, *Frame1, *Frame8, *Frame2;
    QWidget* Picture2;
    ListBox* Combo1;
    QCheckBox* Check3;
    ListBox* List1;
    QCheckBox* Check7;
    KeyedTree* TreeView2;
    QCheckBox* Check6;
    ListBox* List2;
    KeyedTree* TreeView1;
    QCheckBox* Check8;
    ListBox* List3;
    QCheckBox* Check5;
    std::array<QRadioButton*, 2> Option3;
    std::array<QRadioButton*, 4> Option1;
    std::array<QRadioButton*, 3> Option6;
    std::array<QRadioButton*, 3> Option4;
    std::array<QRadioButton*, 3> Option2;
    QCheckBox* Check4;
    QPushButton* Command5;
    QPushButton* Command1;
    QPushButton* Command9;                    // "选择车库" / "选择确定"
    std::array<QPushButton*, 2> Command6;     // the pop-up's "确定" and "取消"
    // Which list the pop-up shows: "2" the buildings, "3" the room tree.
    QString Frame2Tag;
    // "OK" keeps the pop-up's choice when it opens again; empty starts it afresh.
    QString Command5Tag;
    // "1" while the estate grouping shows its sub-choice Option6, "0" after another grouping.
    QString Picture2Tag;

    void Check3_Click();
    void Check4_Click();
    void Check5_Click();
    void Check6_Click();
    void Check7_Click();
    void Check8_Click();
    void Combo1_Click();
    void Command5_Click();
    void Command6_Click(int index);
    void Command9_Click();
    void List1_Click();
    void Option1_Click(int index);
    void Option3_Click(int index);
    void Option4_Click(int index);
    void TreeView1_NodeCheck(TreeNode* node);
    void TreeView1_NodeClick(TreeNode* node);
    void TreeView2_NodeCheck(TreeNode* node);
    // Loads a building node's rooms when it has none; errors go to the shared box naming
    // RoomLoaderName.
    void LoadRoomNodes(TreeNode* building);
    QString RoomLoaderName = QStringLiteral("Form_Load");

    // The house-number picker's buildings, cleared by the grouping click. An empty pick (the
    // picker's "取消") also clears Check4.
    const BuildingPick& buildingPick() const { return buildingPick_; }
    void setBuildingPick(const BuildingPick& pick);

    // The panel's choices as a selection.
    ComprehensiveSelection readSelection() const;
    // The name of a charge item as the item tree shows it; empty when it has no node.
    QString itemText(const QString& code) const;

    // Selects or clears an option from code; a cleared one leaves its group without a choice.
    static void setOption(QRadioButton* option, bool on);

private:
    void buildLayout(bool windowLayout);
    BuildingPick buildingPick_;
};

} // namespace reports::comprehensive
