// The collection summary bench's database, apart from its timing code so that the kept
// database's key follows only what generates it.
#pragma once
#include "platform/db/Db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The sizes multiply: 30 offices × 10 buildings × 30 rooms give 9,000 households, and 400,000
// receipts × 3 give 1,200,000 receipt lines.
constexpr int kOffices = 30;
constexpr int kDepartments = 10;
constexpr int kItems = 40;
constexpr int kReceipts = 400000;
constexpr int kLinesPerReceipt = 3;
constexpr int kReceivables = 2000000;
constexpr int kWithoutReceiptEvery = 20;   // 3 of every 20 receivables carry no receipt
constexpr int kBuildingsPerOffice = 10;
constexpr int kRoomsPerBuilding = 30;
const QDate kFirstDay(2023, 1, 1);
const QStringList kMethods = {"现金", "转账", "银行卡", "微信支付"};

// The index is zero-based and the code one-based, so 0 gives "01" and 29 gives "30". The width
// pads but does not cut: index 99 would give "100", which sorts as text before "11".
inline QString OfficeCode(int i) { return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
inline QString DepartmentCode(int i) { return QStringLiteral("D%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
inline QString ItemCode(int i) { return QStringLiteral("I%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
// Indexes wrap after 730 days, so the dates run from 2023-01-01 (0) to 2024-12-30 (729), and 730
// is the first day again.
inline QString Day(int i) { return kFirstDay.addDays(i % 730).toString("yyyy-MM-dd"); }

// Values come from loop indexes alone, with no clock or random source, so the same constants
// produce the same rows.
inline void Generate(Db& db)
{
    Transaction t(db);
    // Shared by the small tables; without the clear after each insert, one table's rows would go
    // into the next.
    std::vector<QVariantList> rows;
    for (int d = 0; d < kDepartments; ++d) rows.push_back({DepartmentCode(d), QStringLiteral("部门%1").arg(d + 1)});
    db.insertRows("职能部门new", {"职能部门编号", "职能部门名称"}, rows);
    rows.clear();
    for (int o = 0; o < kOffices; ++o)
        rows.push_back({OfficeCode(o), QStringLiteral("管理处%1").arg(o + 1), 0, DepartmentCode(o % kDepartments)});
    db.insertRows("设置管理处", {"GYD_DH", "GYD_Name", "商用物业", "对应部门代号"}, rows);
    rows.clear();
    for (int i = 0; i < kItems; ++i) rows.push_back({ItemCode(i), QStringLiteral("项目%1").arg(i + 1), QStringLiteral("类别%1").arg(i % 5)});
    db.insertRows("SETUPSFXM", {"DH", "XM", "收费类别"}, rows);
    rows.clear();
    for (const QString& m : kMethods) rows.push_back({m});
    db.insertRows("收款方式列表", {"收款方式"}, rows);

    // Buildings, rooms and one household a room, ids from 1 in order.
    std::vector<QVariantList> buildings, rooms, households;
    // Both counters run on across offices. room ends at 9,000 and is the modulus for the
    // receivables' household ids below.
    int building = 0, room = 0;
    for (int o = 0; o < kOffices; ++o)
        for (int b = 0; b < kBuildingsPerOffice; ++b) {
            ++building;
            buildings.push_back({building, OfficeCode(o), QString::number(b + 1), "号楼"});
            for (int r = 0; r < kRoomsPerBuilding; ++r) {
                ++room;
                rooms.push_back({room, building, QString::number(101 + r)});
                households.push_back({room, room, QStringLiteral("业主%1").arg(room)});
            }
        }
    db.insertRows("楼表", {"L_ID", "管理处", "地址1", "字1"}, buildings);
    db.insertRows("室表", {"S_ID", "L_ID", "室"}, rooms);
    db.insertRows("业主表", {"ZH_ID", "S_ID", "姓名"}, households);

    // Receipts of every department, half naming one of its offices, a few refunded or issued in exchange.
    std::vector<QVariantList> receipts, lines;
    for (int i = 0; i < kReceipts; ++i) {
        const int department = i % kDepartments;
        // Offices were assigned to departments by o % kDepartments, so adding 0, 10 or 20 to the
        // department index stays within that department. Receipt i = 15 has department 5 and 7 % 3
        // = 1, giving office index 15, code "16". The largest index, 29, needs all 30 offices.
        const QVariant office = i % 2 ? QVariant(OfficeCode(department + kDepartments * (i / 2 % 3))) : QVariant();
        // Receipt numbers restart every 500, so only number and batch together identify one: i =
        // 1234 is "00000234" in "B2".
        receipts.push_back({i + 1, QStringLiteral("%1").arg(i % 500, 8, 10, QLatin1Char('0')), QStringLiteral("B%1").arg(i / 500),
                            DepartmentCode(department), office, Day(i) + " 10:00:00", Day(i), kMethods[i % 4],
                            QStringLiteral("%1号楼").arg(i % 10 + 1), QStringLiteral("付款人%1").arg(i), "收款员", "开票员",
                            i % 50 == 0 ? QVariant(Day(i)) : QVariant(), i % 97 == 0 ? QVariant("00000001") : QVariant()});
        for (int l = 0; l < kLinesPerReceipt; ++l)
            lines.push_back({i + 1, ItemCode((i * 7 + l) % kItems), QStringLiteral("项目"), QStringLiteral("202301,202302"),
                             QStringLiteral("%1.25").arg(50 + (i + l) % 200), l == 0 ? QVariant("3.00") : QVariant()});
    }
    db.insertRows("票据", {"ID", "票据编号", "入库单编号", "开票部门编号", "管理处", "收款日期", "开票日期", "收款方式", "地址", "付款人",
                          "收款人", "开票人", "退票日期", "被换票票据编号"},
                  receipts);
    db.insertRows("票据开票数据", {"票据ID", "收费项目代号", "项目", "摘要", "金额", "税额"}, lines);

    std::vector<QVariantList> receivables;
    receivables.reserve(kReceivables);
    for (int i = 0; i < kReceivables; ++i) {
        const bool withReceipt = i % kWithoutReceiptEvery >= 3;
        // Since 40, 12 and 300 all divide 9,000, a household's lines repeat the same item, month
        // and amount. For i = 9005 that is household 6, I06, 202306, 25.50 and 收入 23.00; 收入 is
        // Null when i divides by 3.
        receivables.push_back({i % room + 1, ItemCode(i % kItems), QStringLiteral("2023%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                               QStringLiteral("%1.50").arg(20 + i % 300), i % 3 ? QVariant(QStringLiteral("%1.00").arg(18 + i % 300)) : QVariant(),
                               Day(i / 7) + " 09:00:00", kMethods[i % 4], withReceipt ? QVariant("B1") : QVariant(), "收款员"});
    }
    db.insertRows("WYZJ", {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "收入", "ZJ_SKRQ", "收款方式", "票据入库单编号", "收款人"}, receivables);
    t.commit();
    // Runs once the rows are committed, so the query planner's statistics describe the full
    // tables.
    db.exec("ANALYZE");
}
