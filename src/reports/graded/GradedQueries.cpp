#include "reports/graded/GradedQueries.h"

#include "data/reference/ListSql.h"
#include "platform/Messages.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <QByteArray>
#include <QHash>

namespace reports::graded {

using comprehensive::ReportQuery;
using comprehensive::SelectionRefusal;

std::optional<GradedRefusal> CheckGradedSelection(const GradedSelection& s)
{
    if (s.estateCode.isEmpty())
        return GradedRefusal{GradedCheck::Estate, {QStringLiteral("请确定小区（项目）"), vb::vbInformation, false}};
    if (s.itemCode.isEmpty())
        return GradedRefusal{GradedCheck::Item, {QStringLiteral("请确定收费项目"), vb::vbInformation, false}};
    if (!comprehensive::IsStatisticsMonth(s.month))
        return GradedRefusal{GradedCheck::Month, {QStringLiteral("统计年月非法"), vb::vbOKOnly, true}};
    if (s.natureCodes.isEmpty())
        return GradedRefusal{GradedCheck::Natures, {QStringLiteral("请确定房屋性质!"), vb::vbInformation, false}};
    return std::nullopt;
}

namespace {

// The households of the estate with their item standards and its parts.
const char* kGradedJoins = "FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID "
                           "INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID "
                           "INNER JOIN WYDJ ON 业主表.ZH_ID = WYDJ.ZH_ID "
                           "INNER JOIN 分等收费标准明细 ON WYDJ.分等标准 = 分等收费标准明细.分等代号 "
                           "WHERE 楼表.管理处 = ? AND WYDJ.DH = ?";

int gradedMonthValue(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

} // namespace

GradeParts LoadGradeParts(Db& db, const GradedSelection& s)
{
    GradeParts out;
    // Households of one standard hold equal parts: each distinct list of parts is kept once and the
    // spans of its households share it, so the parts held follow the standards, not the households.
    QHash<QByteArray, std::pair<int, int>> lists;
    std::vector<GradePart> pending;
    QByteArray signature;
    qint64 household = 0;
    const auto finishHousehold = [&] {
        if (pending.empty()) return;
        auto it = lists.constFind(signature);
        if (it == lists.constEnd()) {
            const int first = int(out.parts.size());
            out.parts.insert(out.parts.end(), pending.begin(), pending.end());
            it = lists.insert(signature, {first, int(out.parts.size()) - 1});
        }
        out.spans.push_back({household, it->first, it->second});
        pending.clear();
        signature.clear();
    };
    ResultReader r = db.read(
        QStringLiteral("SELECT DISTINCT 业主表.ZH_ID, 分等收费标准明细.项目编号, 分等收费标准明细.项目名称, "
                       "分等收费标准明细.金额, 分等收费标准明细.比例, 分等收费标准明细.执行年月, "
                       "分等收费标准明细.取消年月 ") +
            kGradedJoins + " AND " + comprehensive::SqlMonthOf("WYDJ.StDate") +
            " <= ? ORDER BY 业主表.ZH_ID, 分等收费标准明细.项目编号, 分等收费标准明细.执行年月, "
            "分等收费标准明细.取消年月, 分等收费标准明细.金额, 分等收费标准明细.比例",
        {s.estateCode, s.itemCode, s.month.trimmed()});
    // A part's row as its texts: the estate's households hold a few standards' parts, each row
    // read into a part once.
    QHash<QByteArray, GradePart> partOf;
    QByteArray row;
    while (r.next()) {
        const qint64 zh = r.value(0).toLongLong();
        if (zh != household) finishHousehold();
        household = zh;
        row.clear();
        for (int c : {1, 3, 4, 5, 6}) row.append(r.utf8(c)).append('\x1f');
        signature += row;
        auto part = partOf.constFind(row);
        if (part == partOf.constEnd()) {
            GradePart p;
            p.itemCode = r.text(1);
            p.amount = AmountOrZero(r.value(3), "分等收费标准明细", "金额");
            const Decimal percent = Decimal::fromVariant(r.value(4)).value_or(Decimal());
            p.ratio = percent.dividedBy(100, std::min(percent.scale() + 2, Decimal::MaxScale), Rounding::HalfAwayFromZero);
            p.startMonth = gradedMonthValue(r.value(5));
            p.endMonth = gradedMonthValue(r.value(6));
            part = partOf.insert(row, p);
        }
        pending.push_back(*part);
    }
    finishHousehold();
    if (out.spans.empty()) {
        out.spans.push_back({0, 0, -1});
        out.parts.push_back({});
    }
    return out;
}

ReportQuery GradeRowQuery(const GradedSelection& s)
{
    ReportQuery q;
    q.sql = QStringLiteral("SELECT DISTINCT 分等收费标准明细.项目编号, 分等收费标准明细.项目名称 ") + kGradedJoins +
            " ORDER BY 分等收费标准明细.项目编号, 分等收费标准明细.项目名称";
    q.params = {s.estateCode, s.itemCode};
    return q;
}

ReportQuery GradedLineQuery(const GradedSelection& s)
{
    // A household's current graded standard is tested, not joined: a line counts once however
    // many such rows the household holds. Tested on the household, once for all its lines.
    ReportStatement body;
    body.add("FROM WYZJ INNER JOIN 业主表 ON WYZJ.ZH_ID = 业主表.ZH_ID "
             "INNER JOIN 室表 ON 室表.S_ID = 业主表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID "
             "INNER JOIN 设置管理处 ON 设置管理处.GYD_DH = 楼表.管理处 "
             "WHERE 楼表.管理处 = ? AND WYZJ.ZJ_LX = ?",
             {s.estateCode, s.itemCode});
    QVariantList natures;
    for (const QString& n : s.natureCodes) natures << n;
    body.add(" AND WYZJ.FWXZ_DH IN (" + data::reference::Placeholders(natures.size()) + ")", natures);
    body.add(" AND 业主表.ZH_ID IN (SELECT WYDJ.ZH_ID FROM WYDJ WHERE WYDJ.DH = ? "
             "AND WYDJ.分等标准 IS NOT NULL AND WYDJ.Histroy = 0)",
             {s.itemCode});
    body.add(" AND ").add(comprehensive::LineMonthWindow(s.month));
    ReportQuery q;
    // The household's own id, equal to the line's: the engine reads the households in its order and
    // sorts no line.
    q.key = "业主表.ZH_ID";
    q.label = "''";
    q.body = body.sql;
    q.params = body.params;
    q.order = {q.key};
    q.office = "楼表.管理处";
    q.sql = "SELECT WYZJ.ZH_ID, WYZJ.ZJ_CNY, WYZJ.ZJ_SKRQ, WYZJ.ZJ_JZRQ, WYZJ.ZJ_TZRQ, WYZJ.ZJ_TKRQ, WYZJ.ZJ_BDRQ, "
            "WYZJ.ZJ_JE " + body.sql + " ORDER BY WYZJ.ZH_ID, WYZJ.ZJ_ID";
    return q;
}

} // namespace reports::graded
