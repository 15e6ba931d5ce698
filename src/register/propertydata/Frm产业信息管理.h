// The older register editor's main window: the buildings of an office and the rooms of the chosen
// building, the room detail window, and the takeover defaults that new rooms get. Reached only
// through a hidden menu item; its dialogs write their saved rows into its grids through the
// public row methods below. The grids are drawn from the rows the window lists; its writes and
// its dialogs take ids from those rows, never from the cells.
#pragma once
#include "data/register/BuildingData.h"
#include "data/register/RoomData.h"
#include "platform/GridHelpers.h"
#include "platform/ListControls.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <vector>

class FlexGrid;
class StatusBar;
class frm楼数据输入;
class frm室数据输入;
class frm室复制;
class frm单元复制;

// The parts and facilities of one room, as text; one window at a time.
class Frm室详细信息 : public QDialog {
public:
    explicit Frm室详细信息(QWidget* parent = nullptr);
    QPlainTextEdit* Text1;
    QPushButton* Command1;   // 确定
    void Command1_Click();
};

struct RoomDetail;
// The detail window's text: a line break, then each row's name, a tab, its size and two line breaks.
QString RoomDetailText(const std::vector<RoomDetail>& details);

class Frm产业信息管理 : public QWidget {
public:
    explicit Frm产业信息管理(QWidget* parent = nullptr);
    ~Frm产业信息管理() override;

    QTabWidget* SSTab1;
    QLabel* Label1_0;            // 管理项目
    ComboBox* Combo1;            // offices: "code name"
    FlexGrid* Grid1;             // buildings; column 11 shows L_ID
    QWidget* Picture1;
    QPushButton* Command2;       // 新增数据(&A)
    QPushButton* Command1;       // 修改数据(&U)
    QPushButton* Command9;       // 楼删除(&D)
    QPushButton* Command3;       // 楼复制(&C)
    QPushButton* Command4;       // 打印楼表
    QLineEdit* Text2_0;          // the chosen building's address
    FlexGrid* Grid2;             // rooms; column 9 shows S_ID
    QWidget* Picture2;
    QPushButton* Command6;       // 新增数据(&N)
    QPushButton* Command7;       // 修改数据(&M)
    QPushButton* Command10;      // 室删除(&G)
    QPushButton* Command5;       // 室复制(&F)
    QPushButton* Command13;      // 室打印(&V)
    QPushButton* Command8;       // 总面积计算(&J)
    StatusBar* StatusBar1;

    // Window state the dialogs read.
    QString officeCode() const;
    int officeListIndex() const { return Combo1->ListIndex(); }
    bool EditAllowed() const { return editAllowed_; }
    const QString& DefaultHouseholdName() const { return defaultName_; }
    const QString& DefaultHouseNature() const { return defaultNature_; }
    int BuildingCount() const { return buildingCount_; }
    int RoomCount() const { return roomCount_; }
    // The building shown on the room tab (Text2(0)'s tag); 0 before one was chosen.
    qint64 currentBuildingId() const { return currentBuildingId_; }
    // A room the room grid lists: as stored, and whether the window's own fill drew it (areas
    // formatted, a null part of the number left out) or a dialog's write.
    struct ListedRoom {
        data::registry::RoomGridRow stored;
        bool ownFill = true;
    };
    // The rows listed beside the grids' data rows, in the grids' order.
    const std::vector<data::registry::BuildingGridRow>& listedBuildings() const { return buildings_; }
    const std::vector<ListedRoom>& listedRooms() const { return rooms_; }
    // The id of the row listed at a data row; 0 beyond the listed rows.
    qint64 buildingIdAt(int gridRow) const;
    qint64 roomIdAt(int gridRow) const;
    // The grid row that lists the room; -1 when none does.
    int roomGridRow(qint64 roomId) const;
    Frm室详细信息* detailWindow() const { return detail_; }

    // Gives a room just created the office's takeover defaults; a failure shows its box and
    // returns.
    void 生成默认业主(qint64 roomId);
    // Fills the room grid with the building's rooms.
    void ShiShuJu(qint64 buildingId);

    // The dialogs' writes into the grids: the row's cells as stored, column 0 its row number, the
    // columns widened for the row. Appending adds a row at the end and returns its number.
    void writeBuildingRow(int gridRow, const data::registry::BuildingGridRow& building);
    int appendBuildingRow(const data::registry::BuildingGridRow& building);
    void writeRoomRow(int gridRow, const data::registry::RoomGridRow& room);
    int appendRoomRow(const data::registry::RoomGridRow& room);
    // Makes the row current and selects it whole.
    static void selectWholeRow(FlexGrid& grid, int gridRow);

    void Form_Load();
    void Form_Resize();
    void Combo1_Click();
    void Grid1_Click();
    void Grid2_Click();
    void SSTab1_Click();
    void Command4_Click() {}
    void Command13_Click() {}

    // The six commands that open a dialog: change, add and copy a building; copy, add and change
    // a room. New modes are modal; the others leave the main window usable beside the dialog.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    // Area totals, building delete, room delete.
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();

    // The one instance of each dialog, made on first use; null before.
    frm楼数据输入* buildingEntryWindow() const;
    frm室数据输入* roomEntryWindow() const;
    frm室复制* roomCopyWindow() const;
    frm单元复制* buildingCopyWindow() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lists the row at a data row (the next after the listed ones, or one listed) and draws it.
    void fillBuildingRow(int gridRow, const data::registry::BuildingGridRow& building);
    void fillRoomRow(int gridRow, const ListedRoom& room);
    void drawBuildingRow(int gridRow);
    void clearBuildings();
    void clearRooms();
    void growColumns(FlexGrid& grid, int gridRow, int lastCol);
    template <class Dialog>
    Dialog& dialog(QPointer<Dialog>& slot);

    bool editAllowed_ = true;
    QString defaultName_;
    QString defaultNature_;
    int buildingCount_ = 0;
    int roomCount_ = 0;
    qint64 currentBuildingId_ = 0;
    std::vector<data::registry::BuildingGridRow> buildings_;   // beside Grid1's rows after the header
    std::vector<ListedRoom> rooms_;                            // beside Grid2's rows after the header
    QPointer<Frm室详细信息> detail_;
    QPointer<frm楼数据输入> buildingEntry_;
    QPointer<frm室数据输入> roomEntry_;
    QPointer<frm室复制> roomCopy_;
    QPointer<frm单元复制> buildingCopy_;
    TextMeasure measure_;
};
