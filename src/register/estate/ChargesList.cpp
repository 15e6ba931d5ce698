/*
 * Reads a household's receivables and lists them in a grid while adding up the arrears.
 * PrepareChargesGrid has to come first, as it sets the columns and the heading row;
 * FillChargesList replaces only the rows below and can be repeated. Merging and tinting both
 * depend on lines of one item being adjacent, which the query's sort by item name provides.
 */
#include "register/estate/ChargesList.h"

#include "platform/FlexGrid.h"
#include "platform/Money.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "register/RegisterData.h"
#include "shell/Globals.h"

std::vector<ChargeLine> HouseholdChargeLines(qint64 householdId)
{
    std::vector<ChargeLine> lines;
    // The outer join keeps receivables that have no parking registration; ZJ_ID settles the order
    // within one item and month.
    for (const Row& r : db().query("SELECT x.XM, z.ZJ_CNY, z.ZJ_JE, z.ZJ_SKRQ, z.DJ_ID, p.车库名, p.车位编号, p.牌照号 "
                                   "FROM WYZJ z JOIN SETUPSFXM x ON z.ZJ_LX = x.DH "
                                   "LEFT JOIN (SELECT a.登记ID, a.车位编号, a.牌照号, g.车库名 FROM 车位申请登记表 a "
                                   "JOIN 车库名 g ON g.管理处 = a.管理处 AND g.车库编号 = a.车库编号) p "
                                   "ON z.DJ_ID = p.登记ID "
                                   "WHERE z.ZH_ID = ? ORDER BY x.XM, z.ZJ_CNY, z.ZJ_ID",
                                   {householdId})) {
        ChargeLine line{r.text("XM"), r.text("ZJ_CNY"), r.value("ZJ_JE"), r.text("ZJ_SKRQ"), QString()};
        if (!r.isNull("DJ_ID"))
            line.parking = r.text("车库名") + " 第" + r.text("车位编号") + "(" + r.text("牌照号") + ")";
        lines.push_back(line);
    }
    return lines;
}

void PrepareChargesGrid(FlexGrid& grid, const ChargesListLook& look)
{
    grid.setCols(int(look.headers.size()));
    grid.setRows(1);
    grid.setFixedRows(1);
    for (int c = 0; c < look.headers.size(); ++c) {
        grid.setTextMatrix(0, c, look.headers[c]);
        grid.setColAlignment(c, c == 3 ? flex::AlignRightCenter : flex::AlignLeftCenter);
    }
    // Neighbouring rows with the same item name share one merged cell in column 1.
    grid.setMergeCells(flex::MergeRestrictColumns);
    grid.setMergeCol(1, true);
}

Money FillChargesList(FlexGrid& grid, const std::vector<ChargeLine>& lines, const ChargesListLook& look,
                      const QString& month, const TextMeasure& measure)
{
    grid.setRows(grid.fixedRows());
    grid.hide();
    Money total;
    QString previousItem;
    bool tinted = false;
    for (const ChargeLine& line : lines) {
        const int row = grid.rows();
        grid.setRows(row + 1);
        const QStringList texts = {QString::number(row), line.item, line.month, PlainNumber(line.amount), line.paidOn,
                                   line.parking};
        for (int c = 0; c < texts.size(); ++c) grid.setTextMatrix(row, c, texts[c]);
        // Comparing as text works because yyyyMM has a fixed width. For month "202403", an unpaid
        // "202312" or "202403" counts, while "202404" and anything paid do not.
        if (line.paidOn.isEmpty() && line.month <= month)
            total += AmountOrZero(line.amount, "WYZJ", "ZJ_JE");
        if (look.tintItemGroups) {
            // The tint flips at each new item: for items A, A, B, C the A rows and C are tinted
            // and B is not. Column 0 stays plain.
            if (line.item != previousItem) {
                tinted = !tinted;
                previousItem = line.item;
            }
            if (tinted)
                for (int c = 1; c < grid.cols(); ++c) grid.setCellBackColor(row, c, kChargesItemTint);
        }
        // Every column but the last (remark) grows: a payment date must not be cut off.
        for (int c = 0; c <= grid.cols() - 2; ++c) {
            // The 90 is room beside the text: a measured 1000 asks for 1090, and a column already
            // wider keeps its width.
            const int wanted = int(measure(grid.textMatrix(row, c))) + 90;
            if (wanted > grid.colWidth(c)) grid.setColWidth(c, wanted);
        }
    }
    grid.show();
    return total;
}
