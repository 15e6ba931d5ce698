// The older register editor's room entry: adds rooms to the building chosen in the main window or
// changes the rooms its room grid listed when the window opened, keeps each room's parts and
// facilities (室详细), gives new rooms the office's takeover defaults, and jumps to the
// house-nature, household and ownership-change screens on the room.
#pragma once
#include "platform/ListControls.h"
#include "register/propertydata/RoomDetailData.h"
#include "shell/RoomJumpHandOff.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <vector>

class FlexGrid;
class Frm产业信息管理;

class frm室数据输入 : public QDialog {
public:
    explicit frm室数据输入(Frm产业信息管理& main, QWidget* parent = nullptr);

    // Whether the jumps are allowed; the opener sets it from the main window's EditAllowed, and
    // it keeps its value from one opening to the next.
    static bool CanEdit;

    QGroupBox* Frame1;           // 基本信息
    // 0 室号, 1 产业编号, 2 所处层次, 3 房型, 4 建筑面积, 5 住房面积, 6 车位面积, 7 the word after 室号.
    std::array<QLineEdit*, 8> Text1{};
    QPushButton* Command9;       // 输入新的数据
    std::array<QPushButton*, 2> Command3{};   // 0 next (downward), 1 previous (upward)
    QPushButton* Command1;       // 确定(&R)
    QPushButton* Command2;       // 取消(&C)
    QGroupBox* Frame3;           // 房间及设施信息
    FlexGrid* MSFlexGrid1;       // drawn from the rows it lists; column 4 shows 室详细.ID
    QPushButton* Command4;       // 新增 / 取消新增
    QPushButton* Command5;       // 保存
    QPushButton* Command6;       // 删除
    QLineEdit* Text2;            // the cell editor
    QGroupBox* Frame2;           // 关联处理
    QPushButton* Command7;       // 转到房屋性质设置
    QPushButton* Command8;       // 转到进户处理
    QPushButton* Command10;      // 转到业户变更处理

    // A new room of the building; modal.
    void prepareNew(qint64 buildingId, const QString& buildingText);
    // The room of the main window's room grid row; the window keeps to the building and to the
    // rooms that grid lists now, whatever it shows later. Modeless.
    void prepareChange(int gridRow, qint64 roomId, qint64 buildingId, const QString& buildingText, bool areasReadOnly);

    bool adding() const { return adding_; }
    int gridRow() const { return gridRow_; }
    // The room the facilities belong to (the one changed, or the one saved last); 0 before.
    qint64 roomId() const { return roomId_; }
    qint64 buildingId() const { return buildingId_; }
    bool newDetailPending() const { return pending_; }

    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click(int Index);
    void Command9_Click();
    void MSFlexGrid1_Click();
    void Text2_KeyPress(int& KeyAscii);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command10_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadRoom(qint64 roomId);
    void listDetails(bool widen);
    void appendPendingRow();
    // The row behind a grid row; null for the header or a row beyond them.
    RoomDetail* detailAt(int row);
    void drawDetail(int row);
    void clearDetails();
    void editCell();
    void jump(RoomJumpTarget target, const QString& menuItem);

    Frm产业信息管理& main_;
    bool adding_ = true;
    int gridRow_ = 0;
    qint64 roomId_ = 0;
    qint64 buildingId_ = 0;
    std::vector<qint64> listedRooms_;   // the rooms the main window listed when this opened for changes
    std::vector<RoomDetail> details_;   // beside MSFlexGrid1's rows after the header; saves take these
    bool pending_ = false;
    bool activated_ = false;
};
