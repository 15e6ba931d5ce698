/*
 * Computes where the room card goes and reads the texts it displays. The readers run their queries
 * on the Db they are given and return plain strings, so the window has nothing left to decide but
 * the display. ReadRoomCard takes both a room and a household: name, phones and rates come from
 * the room's current household found by query, while the arrears are summed for the householdId
 * passed in. Values that are missing mostly stay empty strings.
 */
#include "register/estate/RoomCardData.h"

#include "data/charges/HouseholdStandardData.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "register/estate/EstateRooms.h"

QRect PlaceRoomCard(const QRect& marker, const QSize& card, const QSize& inner, int bottomAllowance)
{
    // Left plus width is used because QRect::right() is one pixel less. With a marker at 700, 100
    // wide, a card of 300 and an inner width of 1000, 1100 exceeds 1000, so the card flips to 400,
    // left of the marker.
    const int left = marker.left() + marker.width() + card.width() > inner.width() ? marker.left() - card.width()
                                                                                   : marker.left() + marker.width();
    // When the card would run too low, its bottom edge is aligned with the marker's. A marker at
    // 500, 30 high, with a card of 400, an inner height of 700 and an allowance of 100 gives 930 >
    // 800, so the top becomes 130.
    const int top = marker.top() + marker.height() + card.height() > inner.height() + bottomAllowance
                        ? marker.top() + marker.height() - card.height()
                        : marker.top();
    return QRect(QPoint(left, top), card);
}

RoomCardDetails ReadRoomCard(Db& db, qint64 roomId, qint64 householdId, const QString& month)
{
    RoomCardDetails card;
    std::optional<Money> area;
    // The LEFT JOINs return the room even without a household or a known nature, and the order by
    // ZH_ID fixes which household comes first if there are several.
    if (const auto room = db.queryOne("SELECT s.建筑面积, n.FWXZ_XZ, h.ZH_ID, h.姓名, h.固定电话, h.移动电话 FROM 室表 s "
                                      "LEFT JOIN FWXZK n ON s.房屋性质 = n.FWXZ_DH "
                                      "LEFT JOIN 业主表 h ON h.S_ID = s.S_ID AND h.说明 = '新进户' "
                                      "WHERE s.S_ID = ? ORDER BY h.ZH_ID",
                                      {roomId})) {
        area = OptionalAmount(*room, "室表", "建筑面积");
        if (area) card.area = area->format(2);
        card.nature = room->text("FWXZ_XZ");
        card.name = room->text("姓名");
        // A Null ZH_ID means no household was joined; without this test the card would show a lone
        // " / ".
        if (!room->isNull("ZH_ID"))
            card.phones = room->text("移动电话") + " / " + room->text("固定电话");
    }
    const Rows graded = db.query("SELECT d.ID, d.StDate, d.JE, f.金额 FROM 业主表 h JOIN WYDJ d ON d.ZH_ID = h.ZH_ID "
                                 "JOIN 分等收费标准 f ON d.分等标准 = f.代号 "
                                 "WHERE h.S_ID = ? AND h.说明 = '新进户' AND d.分等标准 <> ''",
                                 {roomId});
    const Row* standard = data::charges::HoldingRow(graded);
    // Without a standard, an area or a nonzero divisor there is nothing to compare, so both rates
    // stay empty and mismatch stays false.
    if (standard && area && area->raw() != 0) {
        card.gradedRate = AmountOrZero(*standard, "分等收费标准", "金额").format(2) + "元";
        const Money amount = AmountOrZero(*standard, "WYDJ", "JE");
        card.actualRate = RatioText(amount.raw(), area->raw(), 2) + "元";
        // The comparison is between the displayed texts, so differences lost in rounding do not
        // count. An amount of 250.40 over an area of 100.00 is 2.504, shown as 2.50元, which
        // matches a standard of 2.50; 251.00 gives 2.51元 and is a mismatch.
        card.mismatch = card.gradedRate != card.actualRate;
    }
    Money arrears;
    // Without a household the query is skipped, the sum stays zero and the card reads 无. A total
    // below zero reads the same.
    if (householdId > 0)
        for (const Row& r : db.query("SELECT ZJ_JE FROM WYZJ WHERE ZH_ID = ? AND "
                                           + data::receivables::OpenReceivableCondition(
                                               data::receivables::OpenReceivable::Unpaid)
                                           + " AND ZJ_CNY <= ?",
                                       {householdId, month}))
            arrears += AmountOrZero(r, "WYZJ", "ZJ_JE");
    card.arrears = arrears > Money() ? "有 (欠 " + arrears.format(2) + " 元)" : "无";
    return card;
}

HouseholdPane ReadHouseholdPane(Db& db, qint64 householdId)
{
    HouseholdPane pane;
    // The loop reads by position, so the order of the SELECT list is the order of the boxes, and
    // the bound of 6 must change with it.
    if (const auto h = db.queryOne("SELECT 姓名, 固定电话, 移动电话, 身份证, 户籍所在地, 进户日期 FROM 业主表 WHERE ZH_ID = ?",
                                   {householdId}))
        for (int i = 0; i < 6; ++i) pane.boxes << h->text(i);
    // This list sets both the query and the column order of the member grid, so reordering it
    // moves the values under other headings. ZL_ID stays last, as the sixteenth.
    static const QStringList columns = {"ZL_xm", "ZL_gx", "ZL_xb", "ZL_csrq", "ZL_csd", "ZL_jg", "ZL_whcd", "ZL_hy",
                                        "ZL_sfz", "ZL_dh", "ZL_yddh", "ZL_fwcs", "ZL_zj", "ZL_mz", "ZL_bz", "ZL_ID"};
    for (const Row& r : db.query("SELECT " + columns.join(", ") + " FROM ZHZL WHERE ZH_ID = ? ORDER BY ZL_ID",
                                 {householdId})) {
        QStringList member;
        for (int i = 0; i < columns.size(); ++i) member << r.text(i);
        pane.members.push_back(member);
    }
    return pane;
}

std::vector<QStringList> ReadRepairOrders(Db& db, qint64 householdId)
{
    std::vector<QStringList> rows;
    for (const Row& r : db.query("SELECT 报修时间, 报修内容, 派工日期, 维修完成, 未完成原因, 销单日期 FROM PG派工单 "
                                 "WHERE ZH_ID = ? ORDER BY 报修时间 DESC",
                                 {householdId})) {
        // The state stays blank until the order is dispatched. After that an empty 销单日期 means
        // unfinished whatever 维修完成 says; the flag and the reason count only once the order is
        // closed.
        QString state;
        if (!r.text("派工日期").isEmpty()) {
            if (r.text("销单日期").isEmpty())
                state = "未完成";
            else if (r.toBool("维修完成"))
                state = "完成";
            else
                state = "由于" + r.text("未完成原因") + "的原因未完成";
        }
        rows.push_back({r.text("报修时间"), r.text("报修内容"), r.text("派工日期"), state});
    }
    return rows;
}

ComplaintPane ReadComplaints(Db& db, qint64 roomId)
{
    ComplaintPane pane;
    for (const Row& r : db.query("SELECT * FROM 投诉信息 WHERE S_ID = ? ORDER BY 投诉时间 DESC", {roomId})) {
        QString acceptance;
        // Satisfaction is read only for handled complaints, so accepted cannot exceed handled, and
        // an open complaint has a blank acceptance.
        if (!r.text("处理时间").isEmpty()) {
            ++pane.handled;
            const bool accepted = r.toBool("结果满意度");
            if (accepted) ++pane.accepted;
            acceptance = accepted ? "认可" : "不认可";
        }
        pane.rows.push_back({r.text("投诉时间"), r.text("投诉内容"), r.text("处理时间"), acceptance});
    }
    return pane;
}
