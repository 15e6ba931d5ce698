// What the dashboard's room card shows of a room: its first tab's details, and the household,
// repair and complaint panes.
#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

// The card beside the marked cell: right of it unless it would pass the window's right edge,
// top-aligned with it unless it would pass the bottom edge by more than the allowance.
QRect PlaceRoomCard(const QRect& marker, const QSize& card, const QSize& inner, int bottomAllowance);

struct RoomCardDetails {
    QString area;          // "0.00"; empty when the room has none
    QString nature;        // FWXZ_XZ
    QString name;          // the current household's; empty without one
    QString phones;        // mobile " / " fixed; empty without a household
    QString gradedRate;    // "2.50元"; empty when not comparable
    QString actualRate;    // the household's amount over the area, "2.51元"
    bool mismatch = false;
    QString arrears;       // "无" or "有 (欠 12.00 元)"
};
// month: the current month "yyyyMM"; receivables of later months are not arrears.
RoomCardDetails ReadRoomCard(Db& db, qint64 roomId, qint64 householdId, const QString& month);

struct HouseholdPane {
    QStringList boxes;                  // 姓名, 固定电话, 移动电话, 身份证, 户籍所在地, 进户日期; empty when not found
    std::vector<QStringList> members;   // the member grid's columns 1 to 16
};
HouseholdPane ReadHouseholdPane(Db& db, qint64 householdId);

// Columns 1 to 4 of a repair row: 报修时间, 报修内容, 派工日期 and the order's state.
std::vector<QStringList> ReadRepairOrders(Db& db, qint64 householdId);

struct ComplaintPane {
    std::vector<QStringList> rows;   // 投诉时间, 投诉内容, 处理时间, acceptance text
    int handled = 0;
    int accepted = 0;
};
ComplaintPane ReadComplaints(Db& db, qint64 roomId);
