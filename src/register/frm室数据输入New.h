// The room editor: the rooms (室表) of one building, one at a time, with the frame "收费标准设置"
// (Frame3) that maintains the loaded room's charge standards (WYZJ_TZ). Updates rooms and inserts
// new ones; deletes no room. The frame's part is in frm室数据输入NewFrame3.cpp.
#pragma once
#include "data/reference/ChargeItems.h"
#include "platform/ListControls.h"
#include "register/RegisterData.h"
#include "register/RoomSaving.h"
#include "register/RoomStandardRows.h"
#include "register/RoomStandards.h"
#include "register/RoomStandardsData.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>
#include <vector>

class FlexGrid;

class frm室数据输入New : public QDialog {
public:
    explicit frm室数据输入New(QWidget* parent = nullptr);

    // True when the room's areas and charge standards may be edited; keeps its value from one
    // opening to the next.
    static bool CanEdit;

    QLineEdit* Text3;            // title: which room is being edited
    QPushButton* Command11;      // shows or hides the room list
    ListBox* List1;              // the building's rooms; item data S_ID
    QGroupBox* Frame1;           // 基本信息
    // 0 室, 1 产业编号, 2 所处层次, 3 房型, 4 建筑面积, 5 住房面积, 6 车位面积, 7 字, 8 室号(英文), 9 its word.
    std::array<QLineEdit*, 10> Text1{};
    ComboBox* Combo3;            // 段号
    ComboBox* Combo1;            // 房屋性质
    ComboBox* Combo2;            // 分等收费标准
    QLabel* lblGradedInfo;       // the graded-standard information line
    std::array<QPushButton*, 2> Command3{};   // 0 next, 1 previous
    QPushButton* Command9;       // 输入新的数据
    QPushButton* Command1;       // 确定(&R)
    QPushButton* Command8;       // 修改门牌数据
    QPushButton* Command2;       // 关闭

    // The standards frame.
    QGroupBox* Frame3;           // 收费标准设置
    FlexGrid* MSFlexGrid1;
    QLineEdit* Text2;            // cell editor
    ListBox* List2;              // daily charge items
    QPushButton* Command7;       // "…"
    QPushButton* Command4;       // 新增 / 取消新增
    QPushButton* Command5;       // 保存
    QPushButton* Command6;       // 删除

    // Opened from the house-number editor: the building's rooms, none loaded, ready for new rooms.
    // Editing is granted while the office is not locked.
    void prepareForBuilding(qint64 buildingId, const QString& officeCode, const std::vector<RoomEntry>& rooms);
    // Opened from the estate dashboard on one room (selectedIndex in rooms) of a building.
    void prepareForDashboard(const QString& buildingAddress, const std::vector<RoomEntry>& rooms, int selectedIndex,
                             qint64 buildingId, const QString& officeCode, bool canEdit);

    QString officeCode() const { return officeCode_; }
    qint64 buildingId() const { return buildingId_; }
    // The list index of the loaded room; -1 while a new room is being entered.
    int loadedIndex() const { return loadedIndex_; }
    // The monthly amount last computed from a graded standard, as shown.
    QString gradedMonthlyAmount() const { return gradedAmount_; }
    const std::vector<GradedStandard>& gradedStandards() const { return gradedStandards_; }

    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click(int Index);
    void Command8_Click();
    void Command9_Click();
    void Command11_Click();
    void List1_Click();
    void Combo2_Click();

    void MSFlexGrid1_Click();
    void Text2_KeyPress(int& KeyAscii);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void List2_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void titleChanged();
    void areaChanged();
    void setRoomBoxes(const QStringList& texts);
    void loadSelectedRoom();
    void fillGradedStandards();
    void fillSections();
    void applyEditRight(bool canEdit);
    // Reads the controls into a room of the building; false (after telling the user) when a typed
    // number cannot be saved.
    bool readRoom(data::registry::RoomRecord& room);
    void saveLoadedRoom(qint64 roomId);
    void insertRoom();
    std::optional<QString> chosenNature() const;
    std::optional<QString> chosenGradedStandard() const;
    std::optional<QString> chosenSection() const;

    // The standards frame.
    void setupStandardsFrame();
    void listStandards(qint64 roomId, bool shade);
    void clearStandards();
    void hideCellEditor();
    void editCell();
    void appendStandardRow();
    // The typed row behind a grid row; null for the header or a row beyond them.
    RoomStandardDraft* standardAt(int row);
    void showStandardRow(int row);
    // Takes the amount typed in the cell editor into the row; false (after telling the user) when
    // the text is not an amount the column keeps.
    bool takeTypedAmount(RoomStandardDraft& standard);
    void widenColumns(int row);
    qint64 loadedRoomId() const;

    QString officeCode_;
    QString buildingAddress_;    // shown before the room in the title, when the dashboard opened it
    qint64 buildingId_ = 0;      // 0: none handed over
    int preselectedIndex_ = -1;  // the room to load on activation
    int loadedIndex_ = -1;
    bool activated_ = false;
    bool filling_ = false;
    std::vector<QString> natureCodes_;          // beside Combo1's entries after "无"
    std::vector<GradedStandard> gradedStandards_;   // beside Combo2's entries after "无"
    std::vector<data::reference::ChargeItem> chargeItems_;   // beside List2's entries
    std::vector<RoomStandardDraft> standardRows_;   // beside MSFlexGrid1's rows after the header
    QString gradedAmount_;
    // A stored 段 or 分等收费标准 that is not among the office's entries; kept by a save while "无"
    // shows in its place.
    std::optional<QString> unlistedSection_;
    std::optional<QString> unlistedGradedStandard_;
};
