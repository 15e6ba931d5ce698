/*
 * Reads the user print formats and their items from the database and copies the rows, column by
 * column, into plain records. A department and window name select the formats; the ID of one
 * format then selects its items. The copying goes by column name, so a new field has to be added
 * to the record, to the SELECT list and to the copy loop together.
 */
#include "output/print_formats/PrintFormatData.h"

#include "data/reference/ListSql.h"
#include "platform/db/Db.h"

namespace {

// Narrows the stored number to float, the type of the measures in both records, so about seven
// significant digits survive.
float printFormatSingle(const Row& row, const QString& column)
{
    return float(row.value(column).toDouble());
}

} // namespace

std::vector<PrintFormat> FindPrintFormats(Db& db, const QString& deptCode, const QString& deptName, const QString& windowName)
{
    // The department must match as a whole: code, one blank, name, so code 12 and name X look for
    // "12 X". The escape character named in the SQL has to be the one LikeContainsPattern writes
    // into the window pattern.
    const Rows rows = db.query(
        "SELECT ID, 格式名称, 使用部门, 窗体名称, Sql, LSql, LOrder, 预览条件, 说明, PaperHeight, PaperWidth, 头部, 列表, 底部"
        " FROM 自定义打印格式 WHERE 使用部门 = ? AND 窗体名称 LIKE ? ESCAPE '!' ORDER BY 格式名称",
        {deptCode + " " + deptName, data::reference::LikeContainsPattern(windowName)});
    std::vector<PrintFormat> formats;
    formats.reserve(rows.size());
    for (const Row& row : rows) {
        PrintFormat f;
        f.ID = row.text("ID");
        f.格式名称 = row.text("格式名称");
        f.使用部门 = row.text("使用部门");
        f.窗体名称 = row.text("窗体名称");
        f.Sql = row.text("Sql");
        f.LSql = row.text("LSql");
        f.LOrder = row.text("LOrder");
        f.预览条件 = row.text("预览条件");
        f.说明 = row.text("说明");
        f.PaperHeight = printFormatSingle(row, "PaperHeight");
        f.PaperWidth = printFormatSingle(row, "PaperWidth");
        f.头部 = printFormatSingle(row, "头部");
        f.列表 = printFormatSingle(row, "列表");
        f.底部 = printFormatSingle(row, "底部");
        formats.push_back(std::move(f));
    }
    return formats;
}

std::vector<PrintItem> LoadPrintItems(Db& db, qint32 formatId)
{
    const Rows rows = db.query(
        "SELECT ID, 格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, FormatString, 对齐, 内容"
        " FROM 自定义打印格式详细 WHERE 格式ID = ?",
        {formatId});
    std::vector<PrintItem> items;
    items.reserve(rows.size());
    for (const Row& row : rows) {
        PrintItem item;
        item.ID = row.text("ID");
        item.类别 = row.text("类别");
        item.名称 = row.text("名称");
        item.T = printFormatSingle(row, "T");
        item.L = printFormatSingle(row, "L");
        item.W = printFormatSingle(row, "W");
        item.H = printFormatSingle(row, "H");
        item.字体 = row.text("字体");
        item.字号 = row.text("字号");
        item.粗体 = row.toBool("粗体");
        item.斜体 = row.toBool("斜体");
        item.下划线 = row.toBool("下划线");
        item.删除线 = row.toBool("删除线");
        item.换行 = row.toBool("换行");
        item.行间距 = printFormatSingle(row, "行间距");
        item.FormatString = row.text("FormatString");
        // Kept in 16 bits, so the stored number has to lie within -32768..32767.
        item.对齐 = qint16(row.toInt("对齐"));
        item.内容 = row.text("内容");
        items.push_back(std::move(item));
    }
    return items;
}
