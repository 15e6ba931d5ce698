/*
 * Supplies the lists behind the designer's panels from three sources: the column names of queries,
 * fixed lists in the code and the charge items in the database. The queries carry WHERE 1 = 0, so
 * they yield no rows and only their aliases matter; renaming an alias changes what a panel offers.
 * Format codes are packed into the display text and taken out again by PrintFormatCode.
 */
#include "receivables/layout/NoticeFieldLists.h"

#include "data/reference/ChargeItems.h"
#include "platform/db/Db.h"

namespace notice_layout {

QStringList NoticeDataFields(Db& db, const QString& operatorName)
{
    // The bound name only fills the 操作员 column; the cast gives the parameter a type, and with no
    // rows its value goes nowhere.
    return db.columnNames(
        "SELECT COALESCE(楼表.地址1, '') || COALESCE(楼表.字1, '') || COALESCE(楼表.地址2, '') || "
        "COALESCE(楼表.字2, '') || COALESCE(楼表.地址3, '') || COALESCE(楼表.字3, '') || "
        "COALESCE(楼表.地址4, '') || COALESCE(楼表.字4, '') || 室表.室 || '室' AS 地址, "
        "室表.建筑面积 AS 建筑面积, 业主表.姓名 AS 客户名称, WYZJ.ZJ_CNY AS 单据年月, "
        "WYZJ.本次抄见数 AS 本月抄见数, WYZJ.ZJ_DX AS 大写, WYZJ.备注 AS 备注, WYZJ.上次抄见数 AS 上月抄见数, "
        "WYZJ.单价 AS 单价, WYZJ.实耗数 AS 实耗数, WYZJ.ZJ_JE AS 本月应收, 单元表具设置.倍率 AS 倍率, "
        "业主表.车牌号 AS 车牌号, CAST(? AS VARCHAR(50)) AS 操作员 "
        "FROM 楼表 INNER JOIN 室表 ON 楼表.L_ID = 室表.L_ID INNER JOIN 业主表 ON 室表.S_ID = 业主表.S_ID "
        "INNER JOIN WYZJ ON 业主表.ZH_ID = WYZJ.ZH_ID INNER JOIN 单元表具设置 ON WYZJ.ZH_ID = 单元表具设置.ZH_ID "
        "WHERE 1 = 0",
        {operatorName});
}

QStringList OfficeFields(Db& db)
{
    return db.columnNames("SELECT GYD_Name AS 名称, GYD_DZ AS 地址 FROM 设置管理处 WHERE 1 = 0");
}

QStringList MeterReadingFields(Db& db)
{
    return db.columnNames(
        "SELECT 单元表具设置.表具编号 AS 表具编号, 单元表具设置.倍率 AS 倍率, WYZJ.ZH_ID AS 收费项目, "
        "WYZJ.本次抄见数 AS 本月抄见数, WYZJ.备注 AS 备注, WYZJ.上次抄见数 AS 上月抄见数, WYZJ.单价 AS 单价, "
        "WYZJ.实耗数 AS 实耗数, WYZJ.ZJ_JE AS 本月应收, WYZJ.抄表日期 AS 抄表日期 "
        "FROM WYZJ INNER JOIN 单元表具设置 ON WYZJ.ZH_ID = 单元表具设置.ZH_ID WHERE 1 = 0");
}

QStringList DetailFields()
{
    return {"明细项目代号", "明细项目名称", "明细应收年月", "明细本月应收", "明细日期范围", "表具种类",
            "表具编号", "上月抄见数", "本月抄见数", "实耗数", "单价", "倍率", "固定补贴金额", "附加费率",
            "附加费", "分摊数", "备注", "说明", "车位编号", "车库编号", "牌照号", "停车证编号", "账期"};
}

QStringList PrintFormatEntries()
{
    return {"T      字符", "YYYY   年份", "MM     月份", "DD     日期", "N      数字",
            "C      货币", "L4     前四位", "R2     后两位", "XZ     房屋性质"};
}

// Four characters hold the longest code in PrintFormatEntries: "YYYY   年份" gives "YYYY" and "T
// 字符" gives "T".
QString PrintFormatCode(const QString& entry) { return entry.left(4).trimmed(); }

std::vector<ChargeItemEntry> ChargeItemEntries(Db& db)
{
    // ChargeItemForTag answers with a position in the list it is given, so a panel showing these
    // entries has to keep their order.
    std::vector<ChargeItemEntry> entries;
    for (const data::reference::ChargeItem& item :
         data::reference::ChargeItems(db, {false, {}, false, data::reference::ListOrder::ById}))
        entries.push_back({item.code + '\t' + item.name, item.id});
    return entries;
}

} // namespace notice_layout
