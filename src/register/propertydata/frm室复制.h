// The older register editor's room copy: picked rooms of the building the main window showed are
// copied within that building, once each ("*" before the number) or onto a range of floors, with
// their facilities, optionally their house nature, and the office's takeover defaults.
#pragma once
#include "platform/ListControls.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <vector>

class Frm产业信息管理;
struct RoomCopyOrder;

class frm室复制 : public QDialog {
public:
    explicit frm室复制(Frm产业信息管理& main, QWidget* parent = nullptr);

    std::array<ListBox*, 2> lstSCopy{};       // 0 the building's rooms, 1 the picked rooms
    std::array<QPushButton*, 2> cmdSCopy{};   // 0 ">", 1 "<"
    QRadioButton* Option1;                    // 简单复制
    QRadioButton* Option2;                    // 自动复制
    QFrame* Frame2;
    std::array<QLineEdit*, 3> txtSCopy{};     // 0 first floor, 1 last floor, 2 kept characters
    QCheckBox* Check1;                        // 复制房屋性质
    std::array<QPushButton*, 2> cmdSCopy3d{}; // 0 确定, 1 取消

    // A room of the main window's room grid: its number with the suffix and its S_ID.
    struct SourceRoom {
        QString text;
        qint64 S_ID = 0;
    };
    // Lists the building's rooms afresh; the picks stay while the building is the same.
    void prepare(qint64 buildingId, const std::vector<SourceRoom>& rooms);
    qint64 buildingId() const { return buildingId_; }

    void 简单复制();
    void 自动复制();
    void cmdSCopy_Click(int Index);
    void cmdSCopy3d_Click(int Index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<qint64> pickedRooms() const;
    void copy(const std::function<std::vector<RoomCopyOrder>()>& makeOrders);

    Frm产业信息管理& main_;
    qint64 buildingId_ = 0;
};
