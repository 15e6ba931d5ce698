// The service acceptance screen: the repair half (office list and address tree, date-time
// picker, repair-order entry, list, dispatch, void, equipment and printing) and the complaint
// half, two pages in one place.
#pragma once
#include "data/reference/Offices.h"
#include "platform/GridHelpers.h"
#include "service/ServiceAddresses.h"
#include "service/complaints/ComplaintData.h"
#include "service/repairs/RepairOrderData.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class ComboBox;
class DateTimePanel;
class FlexGrid;
class KeyedTree;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ServiceTextBox;
class StatusBar;
class TreeNode;

// The list row height after a save: a content text wider than its column makes the row as many
// header rows high as it needs; the row never becomes lower.
int RepairRowHeight(double textWidth, int columnWidth, int headerHeight, int currentHeight);
// The 25 list cells of an order in list row `row`.
QStringList RepairListCells(const service::RepairOrder& order, int row);

class frm服务受理 : public QWidget {
public:
    explicit frm服务受理(QWidget* parent = nullptr);
    ~frm服务受理() override;

    // Top row.
    QPushButton* Command14;   // "报修接待"
    QPushButton* Command15;   // "客户投诉"
    QPushButton* Command16;   // "延伸服务"
    QPushButton* Command6;    // "退出"
    QWidget* Picture10;       // the repair half
    QWidget* Picture11;       // the complaint half

    // Repair half: query row and list.
    std::array<QRadioButton*, 4> Option1{};
    std::array<QDateEdit*, 2> DTPicker1{};
    ComboBox* Combo1;
    QLineEdit* Text2;
    QPushButton* Command2;
    FlexGrid* MSFlexGrid1;
    StatusBar* StatusBar2;

    // Repair half: entry.
    QGroupBox* Frame1;
    std::array<ServiceTextBox*, 9> Text1{};
    std::array<QString, 9> Text1Tag;   // 1: household key, 2: room key, 7: equipment key
    QPushButton* Command1;    // the household picker's button
    QPushButton* Command9;    // "…" report time
    QPushButton* Command10;   // "…" appointment
    QPushButton* Command17;   // "…" equipment
    std::array<QRadioButton*, 2> Option2{};
    std::array<QRadioButton*, 2> Option3{};
    ComboBox* Combo2;         // receiver
    QCheckBox* Check1;        // "保修期内"
    QPushButton* Command3;    // "新报修" / "取消"
    QPushButton* Command4;    // "确定"
    QPushButton* Command5;    // "打印"
    QPushButton* Command11;   // "打印任务单"
    QPushButton* Command12;   // "派工"
    QPushButton* Command13;   // "作废派工单"

    // Repair half: pickers.
    QFrame* Picture3;         // household picker
    ComboBox* Combo3;
    KeyedTree* TreeView1;
    DateTimePanel* Picture4;  // date-time picker
    QFrame* Picture5;         // equipment picker
    KeyedTree* TreeView2;

    // Complaint half.
    std::array<QRadioButton*, 4> Option10{};   // 0, 1 and 3; there is no index 2
    std::array<QDateEdit*, 2> DTPicker10{};
    QLineEdit* Text20;        // complainant searched
    QPushButton* Command20;   // "确定"
    FlexGrid* MSFlexGrid11;
    QGroupBox* Frame10;
    std::array<ServiceTextBox*, 6> Text10{};
    ComboBox* Combo20;        // receiver
    ComboBox* Combo30;        // offices
    ComboBox* Combo40;        // categories
    ComboBox* Combo50;        // channels
    KeyedTree* TreeView10;
    QPushButton* Command30;   // "新投诉" / "取消"
    QPushButton* Command40;   // "确定"
    QPushButton* Command130;  // "投诉作废"
    QPushButton* Command90;   // "…" complaint time
    StatusBar* StatusBar20;
    QPushButton* Command100;  // the complaint half's household picker button
    QFrame* Picture30;        // its household picker
    DateTimePanel* Picture40; // its date-time picker
    QPushButton* Command80;   // "取消" of that picker

    // The offices of Combo3, one record per entry, in step with it.
    std::vector<data::reference::Office> mOffices;

    void Form_Load();
    void Form_Activate();
    void Command14_Click();
    void Command15_Click();
    void Command6_Click();
    void Combo3_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Command1_Click();
    void Text1_GotFocus(int index);
    void Command9_Click();
    void Command10_Click();
    void Command7_Click();
    void Option2_Click(int index);
    void Option3_Click(int index);
    void Command100_Click();
    void Command80_Click();

    void Command3_Click();
    void Command4_Click();
    void SaveData();
    void UpdateData();

    void FillGrid1();
    void Command2_Click();
    void MSFlexGrid1_Click();
    void Command12_Click();
    void Command13_Click();
    void Command17_Click();
    void TreeView2_NodeClick(TreeNode* node);

    void Command5_Click();
    void Command11_Click();

    // The complaint half.
    void LoadComplaintOffices();
    void Combo30_Click();
    void TreeView10_NodeClick(TreeNode* node);
    void FillComplaintGrid();
    void Command20_Click();
    void MSFlexGrid11_Click();
    void Command30_Click();
    void Command40_Click();
    void SaveDataTS();
    void UpdateDataTS();
    void Command130_Click();
    void Command90_Click();

    // The order the entry shows, kept from its row click or its save; none after a fill.
    struct LoadedOrder {
        qint64 id = 0;
        QString number;
        int row = 0;   // its list row
    };
    const std::optional<LoadedOrder>& loadedOrder() const { return loaded_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildRepairHalf();
    void buildComplaintHalf();
    void FillOfficeList();
    void FillBuildingTree();
    void openTimePicker(DateTimePanel* panel, const QString& text, int field, QPushButton* button);
    void placeAbove(QWidget* panel, QWidget* button);
    // The entry as a record to store; throws when a time text is no date-time.
    service::RepairOrderRecord entryRecord(bool insert) const;
    void writeListRow(int row, const service::RepairOrder& order, bool whole);
    void applyRowHeight(int row);
    // The window's measure of the list's texts, through widths kept from earlier fills.
    TextMeasure listMeasure(const QWidget& grid);
    void clearLoadedOrder();
    void staleOrder();
    void showTaskSheet(bool blank);
    void FillComplaintBuildingTree();
    void writeComplaintRow(int row, const service::Complaint& complaint, bool whole);
    service::ComplaintRecord complaintRecord(bool insert) const;

    QHash<QString, service::ServiceRoom> rooms_;   // the room nodes' households by node key
    std::optional<LoadedOrder> loaded_;
    QString equipmentHousehold_;                    // the household TreeView2 was built for
    std::optional<qint64> complaintRoom_;           // the room of the household picked for the complaint
    bool activated_ = false;
    static constexpr qsizetype kKeptListWidths = 100000;
    QHash<QString, double> listWidths_;   // text widths in twips in the lists' font
    QString listWidthsFont_;
};
