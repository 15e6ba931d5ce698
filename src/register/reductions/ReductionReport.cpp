/*
 * Reads the fee reductions of the chosen offices, kinds and dates, and turns them into report
 * lines with a subtotal for each office and a grand total. ReductionLines depends on the order
 * ReductionsByDocument delivers: it starts a new subtotal whenever the office name changes, so the
 * rows of one office must stand together.
 */
#include "register/reductions/ReductionReport.h"

#include "data/reference/ListSql.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <QSet>
#include <array>

namespace {
const std::array<QString, 3> kReductionAmountColumns{QStringLiteral("OLD应收金额"), QStringLiteral("应收金额"),
                                                     QStringLiteral("减免金额")};
} // namespace

std::vector<ReductionRow> ReductionsByDocument(Db& db, const ReductionSelection& s)
{
    using data::reference::Placeholders;
    // The set drops repeated codes. Its order is arbitrary, which does no harm because the codes
    // only feed an IN list and ORDER BY sorts the result.
    const QStringList codes(QSet<QString>(s.officeCodes.begin(), s.officeCodes.end()).values());
    // With nothing chosen, an IN list would have no placeholders, so the answer is an empty result
    // without a query.
    if (codes.isEmpty() || s.kinds.isEmpty()) return {};
    QString sql =
        "SELECT 设置管理处.GYD_Name, "
        "COALESCE(楼表.地址1, '') || COALESCE(楼表.字1, '') || COALESCE(楼表.地址2, '') || COALESCE(楼表.字2, '') || "
        "COALESCE(楼表.地址3, '') || COALESCE(楼表.字3, '') || COALESCE(楼表.地址4, '') || COALESCE(楼表.字4, '') || "
        "室表.室 || '室 ' || 业主表.姓名 AS owner, "
        "签报减免信息.文号, 签报情况表.签报类型, 签报情况表.类型详细, 签报情况表.签报性质, 签报减免信息.项目名称, "
        "签报减免信息.减免开始日期, 签报减免信息.减免结束日期, 签报减免信息.OLD应收金额, 签报减免信息.应收金额, "
        "签报减免信息.减免金额 "
        "FROM 签报减免信息 "
        "INNER JOIN 业主表 ON 签报减免信息.ZH_ID = 业主表.ZH_ID "
        "INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID "
        "INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID "
        "INNER JOIN 签报情况表 ON 签报减免信息.文号 = 签报情况表.文号字 "
        "INNER JOIN 设置管理处 ON 楼表.管理处 = 设置管理处.GYD_DH "
        "WHERE 设置管理处.GYD_DH IN (" + Placeholders(codes.size()) + ") "
        "AND 签报情况表.数据修改日期 IS NOT NULL "
        "AND 签报减免信息.减免日期 BETWEEN ? AND ? "
        "AND (" + QString(s.withoutKind ? "签报情况表.签报性质 IS NULL OR " : "")
        + "签报情况表.签报性质 IN (" + Placeholders(s.kinds.size()) + ")) "
        "ORDER BY 设置管理处.GYD_DH, 签报减免信息.文号";
    // The values must follow the question marks in the text: office codes, the two dates, then the
    // kinds. Two offices and three kinds make seven values.
    QVariantList params;
    for (const QString& c : codes) params << c;
    params << s.from.toString("yyyy-MM-dd") << s.to.toString("yyyy-MM-dd");
    for (const QString& k : s.kinds) params << k;

    std::vector<ReductionRow> out;
    ResultReader r = db.read(sql, params);
    while (r.next()) {
        ReductionRow row;
        row.officeName = r.text(0);
        row.owner = r.text(1);
        row.documentNo = r.text(2);
        row.type = r.text(3);
        row.typeDetail = r.text(4);
        row.kind = r.text(5);
        row.item = r.text(6);
        row.start = r.text(7);
        row.end = r.text(8);
        // The amounts are result columns 9 to 11, in the same order as kReductionAmountColumns.
        for (int i = 0; i < 3; ++i)
            row.amounts[size_t(i)] = OptionalAmount(r.value(9 + i), QStringLiteral("签报减免信息"), kReductionAmountColumns[size_t(i)]);
        out.push_back(std::move(row));
    }
    return out;
}

namespace {

// Puts the label in the office name's cell and the sums in cells 10 to 12, under the amounts they
// add up; the other cells stay empty.
ReductionLine reductionSumLine(ReductionLine::Kind kind, const QString& label, const std::array<Money, 3>& sums)
{
    ReductionLine line;
    line.kind = kind;
    line.cells[1] = label;
    for (int i = 0; i < 3; ++i) line.cells[size_t(10 + i)] = sums[size_t(i)].format(2);
    return line;
}

} // namespace

std::vector<ReductionLine> ReductionLines(const std::vector<ReductionRow>& rows)
{
    std::vector<ReductionLine> lines;
    std::array<Money, 3> office{}, total{};
    // Being optional, it tells the start of the list apart from an office whose name is empty.
    std::optional<QString> officeName;
    for (const ReductionRow& row : rows) {
        if (officeName && *officeName != row.officeName) {
            lines.push_back(reductionSumLine(ReductionLine::Kind::Subtotal, "小计", office));
            office = {};
        }
        officeName = row.officeName;
        ReductionLine line;
        // The number is the position among all lines, subtotals included: after two rows and their
        // subtotal, the next row gets 4.
        line.cells = {QString::number(lines.size() + 1), row.officeName, row.owner, row.documentNo, row.type,
                      row.typeDetail, row.kind, row.item, row.start, row.end};
        for (size_t i = 0; i < 3; ++i) {
            // A missing amount leaves its cell blank and adds nothing to the sums, while a stored
            // zero is printed.
            if (!row.amounts[i]) continue;
            line.cells[10 + i] = row.amounts[i]->format(2);
            office[i] = office[i] + *row.amounts[i];
            total[i] = total[i] + *row.amounts[i];
        }
        lines.push_back(std::move(line));
    }
    // No change of office follows the last one, so its subtotal is written here. Empty input gives
    // no lines at all, not even a total.
    if (officeName) {
        lines.push_back(reductionSumLine(ReductionLine::Kind::Subtotal, "小计", office));
        lines.push_back(reductionSumLine(ReductionLine::Kind::Total, "合计", total));
    }
    return lines;
}
