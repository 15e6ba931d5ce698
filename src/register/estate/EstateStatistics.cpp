/*
 * Gathers one office's figures for three statistics tables and turns them into rows of text. The
 * work is split in pairs: one function queries the database by office code and returns plain
 * counts or flags, and its partner formats them without touching the database. The caller passes
 * the result of the first to the second. Shares go through ShareText, so a table whose whole is 0
 * shows blank shares instead of dividing by zero.
 */
#include "register/estate/EstateStatistics.h"

#include "platform/Money.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"

const QStringList kMoreStatistics = {"收缴率统计", "报修统计", "投诉统计", "欠缴户数统计"};

std::vector<NatureCount> RoomsPerNature(const QString& officeCode)
{
    std::vector<NatureCount> out;
    // The LEFT JOIN keeps rooms whose 房屋性质 has no match in FWXZK. They gather in one group with an
    // empty name, which NatureTable then labels.
    for (const Row& r : db().query("SELECT COUNT(s.S_ID) AS MM, n.FWXZ_XZ FROM 室表 s "
                                   "JOIN 楼表 l ON l.L_ID = s.L_ID "
                                   "LEFT JOIN FWXZK n ON s.房屋性质 = n.FWXZ_DH "
                                   "WHERE l.管理处 = ? GROUP BY n.FWXZ_XZ",
                                   {officeCode}))
        out.push_back({r.text("FWXZ_XZ"), r.toLongLong("MM")});
    return out;
}

std::vector<QStringList> NatureTable(const std::vector<NatureCount>& counts)
{
    qint64 total = 0;
    for (const NatureCount& c : counts) total += c.rooms;
    std::vector<QStringList> rows;
    for (const NatureCount& c : counts)
        rows.push_back({c.nature.isEmpty() ? "空置房" : c.nature, QString::number(c.rooms), ShareText(c.rooms, total)});
    return rows;
}

std::vector<RoomOccupancy> OccupancyOfOffice(const QString& officeCode)
{
    std::vector<RoomOccupancy> out;
    // The 新进户 test belongs in the ON clause: moved to WHERE it would drop rooms without a current
    // household, and the vacant and not-moved-in counts would fall short.
    for (const Row& r : db().query("SELECT h.ZH_ID, s.S_ID, s.房屋性质, h.出租, h.装修日期, h.装修结束日期, h.进户日期 "
                                   "FROM 楼表 l JOIN 室表 s ON s.L_ID = l.L_ID "
                                   "LEFT JOIN 业主表 h ON h.S_ID = s.S_ID AND h.说明 = '新进户' "
                                   "WHERE l.管理处 = ?",
                                   {officeCode}))
        out.push_back(OccupancyOf(r));
    return out;
}

std::vector<QStringList> OccupancyTable(const std::vector<RoomOccupancy>& rooms)
{
    qint64 vacant = 0, notMovedIn = 0, movedIn = 0, renovating = 0, leased = 0;
    for (const RoomOccupancy& o : rooms) {
        // The two early continues put a room in just one of vacant, not moved in and moved in, so
        // these three add up to the total. Renovating and leased are counted inside moved in and
        // may overlap, unlike RoomStateOf, which settles on a single state.
        if (!o.hasNature) { ++vacant; continue; }
        if (!o.hasHousehold || !o.movedIn) { ++notMovedIn; continue; }
        ++movedIn;
        if (o.renovating) ++renovating;
        if (o.leased) ++leased;
    }
    const qint64 total = qint64(rooms.size());
    auto line = [](const char* label, qint64 count, qint64 whole) {
        return QStringList{label, QString::number(count), ShareText(count, whole)};
    };
    // With 10 rooms, 2 vacant, 3 not moved in, 5 moved in and 1 of those renovating, the shares
    // are 20.00%, 30.00%, 50.00% and, for renovating, 1 of 5 = 20.00%.
    return {line("空置房：", vacant, total), line("未入住户数：", notMovedIn, total), line("已入住户数：", movedIn, total),
            line("正在装修户数：", renovating, movedIn), line("出租户数：", leased, movedIn)};
}

std::vector<GradedGroup> GradedGroupsOfOffice(const QString& officeCode)
{
    std::vector<GradedGroup> out;
    for (const Row& r : db().query("SELECT f.金额, COUNT(d.ID) AS 户数, SUM(s.建筑面积) AS 面积 FROM 业主表 h "
                                   "JOIN WYDJ d ON d.ZH_ID = h.ZH_ID "
                                   "JOIN 分等收费标准 f ON d.分等标准 = f.代号 "
                                   "JOIN 室表 s ON s.S_ID = h.S_ID "
                                   "WHERE f.管理处 = ? GROUP BY f.金额",
                                   {officeCode})) {
        GradedGroup g;
        g.amount = AmountOrZero(r, "分等收费标准", "金额");
        g.households = r.toLongLong("户数");
        // A sum over no areas at all is Null, and the optional keeps that apart from a real 0 so
        // that GradedTable can leave the cell blank.
        g.area = OptionalAmount(r.value("面积"), "室表", "建筑面积");
        out.push_back(g);
    }
    return out;
}

std::vector<QStringList> GradedTable(const std::vector<GradedGroup>& groups)
{
    qint64 households = 0;
    Money area;
    // The totals need a pass of their own, because each row's shares are taken from the complete
    // sums.
    for (const GradedGroup& g : groups) {
        households += g.households;
        if (g.area) area += *g.area;
    }
    std::vector<QStringList> rows;
    for (const GradedGroup& g : groups) {
        const Money groupArea = g.area.value_or(Money());
        // Both raw values carry the same scale, so it cancels in the division and no decimals are
        // lost. A group without area shows a blank area but still takes part with a share of zero.
        rows.push_back({g.amount.format(2), QString::number(g.households), g.area ? g.area->format(2) : QString(),
                        ShareText(g.households, households), ShareText(groupArea.raw(), area.raw())});
    }
    return rows;
}
