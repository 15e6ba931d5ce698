#include "reports/comprehensive/ComprehensiveQueries.h"

#include "data/reference/ListSql.h"
#include "reports/frame/ReportSql.h"

namespace reports::comprehensive {

namespace {

QString compEmpty(const QString& expression) { return "COALESCE(" + expression + ",'')"; }

// " AND column IN (?, …)" with its values.
void addIn(ReportStatement& st, const QString& column, const QVariantList& values)
{
    st.add(" AND " + column + " IN (" + data::reference::Placeholders(values.size()) + ")", values);
}

QVariantList textValues(const QStringList& list)
{
    QVariantList out;
    for (const QString& s : list) out << s;
    return out;
}

QVariantList idValues(const std::vector<qint64>& ids)
{
    QVariantList out;
    for (qint64 id : ids) out << id;
    return out;
}

QStringList compBuildingOrder(const QString& b)
{
    QStringList items;
    for (int i = 1; i <= 4; ++i) {
        const QString c = QString("%1.地址%2").arg(b).arg(i);
        items << "length(" + c + ")" << c;
    }
    return items;
}

QString compRoomLabel(const QString& b, const QString& s)
{
    return "(" + BuildingAddressSql(b) + "||" + compEmpty(s + ".室") + "||" + compEmpty(s + ".字") + ")";
}

QString bracketLabel(const QString& code, const QString& name)
{
    return "('['||" + compEmpty(code) + "||'] '||" + compEmpty(name) + ")";
}

QString garageLabel(const QString& g)
{
    return "('['||" + compEmpty(g + ".管理处") + "||'管理处] '||" + compEmpty(g + ".车库编号") + "||' '||" +
           compEmpty(g + ".车库名") + ")";
}

QString optionalPart(const QString& prefix, const QString& column)
{
    return "(CASE WHEN " + column + " IS NULL THEN '' ELSE '" + prefix + "'||" + column + " END)";
}

QString registrationLabel(const QString& r)
{
    return "('['||" + compEmpty(r + ".车库编号") + "||'] '||COALESCE(" + r + ".车位编号,'非固定'||CAST(" + r +
           ".登记ID AS VARCHAR(20)))||" + optionalPart(" ", r + ".地址") + "||" + optionalPart(" ", r + ".车主姓名") +
           "||" + optionalPart(" |", r + ".牌照号") + ")";
}

QString ownedSpaceLabel(const QString& p, const QString& c)
{
    return "('['||" + compEmpty(p + ".车库编号") + "||'] '||" + compEmpty(p + ".车位编号") + "||" +
           optionalPart(" ", c + ".产权人") + "||" + optionalPart(" |", c + ".车牌号") + "||' [产权人]')";
}

ReportQuery finish(const QString& key, const QString& label, const ReportStatement& body, const QStringList& order)
{
    ReportQuery q;
    q.key = key;
    q.label = label;
    q.body = body.sql;
    q.params = body.params;
    q.order = order;
    return q;
}

ReportQuery rowQuery(const QString& key, const QString& label, const ReportStatement& body, const QStringList& order)
{
    ReportQuery q = finish(key, label, body, order);
    q.sql = "SELECT " + key + " AS BZ, " + label + " AS DZ " + body.sql + " ORDER BY " + order.join(", ");
    return q;
}

const char* kLineColumns = "WYZJ.ZJ_ID, WYZJ.ZJ_CNY, WYZJ.ZJ_JE, WYZJ.ZJ_SKRQ, WYZJ.ZJ_JZRQ, WYZJ.ZJ_TZRQ, "
                           "WYZJ.ZJ_TKRQ, WYZJ.ZJ_BDRQ, WYZJ.ZJ_LX";

ReportQuery dataQuery(const QString& key, const QString& label, ReportStatement body, const QStringList& order,
                      const QString& month)
{
    body.add(" AND ").add(LineMonthWindow(month));
    ReportQuery q = finish(key, label, body, order);
    q.sql = "SELECT " + key + " AS BZ, " + label + " AS DZ, " + kLineColumns + " " + body.sql + " ORDER BY " +
            order.join(", ") + ", WYZJ.ZJ_ID";
    return q;
}

const char* kDailyFrom = "FROM WYZJ INNER JOIN 业主表 h ON WYZJ.ZH_ID = h.ZH_ID INNER JOIN 室表 s ON s.S_ID = h.S_ID "
                         "INNER JOIN 楼表 b ON s.L_ID = b.L_ID";

ReportQuery dailyDataQuery(const ComprehensiveSelection& sel)
{
    const QVariantList estates = textValues(sel.estateCodes);
    QString key, label, joins;
    QStringList order;
    ReportStatement place;
    const auto estatePlace = [&] { addIn(place, "b.管理处", estates); };
    switch (sel.daily) {
    case DailyGrouping::Estates:
        switch (sel.estateRows) {
        case EstateRows::Estates:
            key = "b.管理处";
            label = bracketLabel("o.GYD_DH", "o.GYD_Name");
            joins = " INNER JOIN 设置管理处 o ON o.GYD_DH = b.管理处";
            order = {"b.管理处"};
            break;
        case EstateRows::Natures:
            key = "WYZJ.FWXZ_DH";
            label = bracketLabel("n.FWXZ_DH", "n.FWXZ_XZ");
            joins = " INNER JOIN FWXZK n ON n.FWXZ_DH = WYZJ.FWXZ_DH";
            order = {"WYZJ.FWXZ_DH"};
            break;
        case EstateRows::Items:
            key = "i.DH";
            label = bracketLabel("i.DH", "i.XM");
            joins = " INNER JOIN SETUPSFXM i ON i.DH = WYZJ.ZJ_LX";
            order = {"i.DH"};
            break;
        }
        estatePlace();
        break;
    case DailyGrouping::Committees:
        key = "c.YWH_ID";
        label = compEmpty("c.YWH_MC");
        joins = " INNER JOIN 设置管理处 o ON o.GYD_DH = b.管理处 INNER JOIN YWH_FW cf ON cf.L_ID = b.L_ID "
                "INNER JOIN YWH c ON cf.YWH_ID = c.YWH_ID";
        order = {"c.YWH_MC", "c.YWH_ID"};
        estatePlace();
        break;
    case DailyGrouping::Buildings:
        key = "b.L_ID";
        label = BuildingAddressSql("b");
        order = compBuildingOrder("b") << "b.L_ID";
        addIn(place, "b.L_ID", idValues(sel.buildingRoomIds));
        break;
    case DailyGrouping::Rooms:
        key = "s.S_ID";
        label = compRoomLabel("b", "s");
        order = compBuildingOrder("b") << "length(s.室)" << "s.室" << "s.S_ID";
        addIn(place, "s.S_ID", idValues(sel.buildingRoomIds));
        break;
    case DailyGrouping::None:
        break;
    }
    ReportStatement body;
    body.add(QString(kDailyFrom) + joins + " WHERE 1=1");
    body.add(place);
    addIn(body, "WYZJ.ZJ_LX", textValues(sel.itemCodes()));
    addIn(body, "WYZJ.FWXZ_DH", textValues(sel.natureCodes));
    return dataQuery(key, label, body, order, sel.month);
}

ReportQuery tenantsQuery(const ComprehensiveSelection& sel)
{
    const QVariantList estates = textValues(sel.estateCodes);
    ReportStatement body;
    body.add("FROM WYZJ INNER JOIN 车位申请登记表 r ON r.登记ID = WYZJ.DJ_ID");
    QString key, label;
    QStringList order;
    switch (sel.parking) {
    case ParkingGrouping::Estates:
        body.add(" INNER JOIN 车库名 g ON r.车库编号 = g.车库编号 AND r.管理处 = g.管理处 "
                 "INNER JOIN 设置管理处 o ON g.管理处 = o.GYD_DH WHERE 1=1");
        addIn(body, "o.GYD_DH", estates);
        key = "o.GYD_DH";
        label = bracketLabel("o.GYD_DH", "o.GYD_Name");
        order = {"o.GYD_DH"};
        break;
    case ParkingGrouping::Garages:
        body.add(" INNER JOIN 车库名 g ON g.管理处 = r.管理处 AND g.车库编号 = r.车库编号 WHERE 1=1");
        addIn(body, "g.管理处", estates);
        key = "g.ID";
        label = garageLabel("g");
        order = {"g.管理处", "g.车库编号", "g.ID"};
        break;
    case ParkingGrouping::Spaces:
        body.add(" WHERE 1=1");
        addIn(body, "r.管理处", estates);
        key = "r.登记ID";
        label = registrationLabel("r");
        order = {"r.车库编号", "r.车位编号", "r.登记ID"};
        break;
    case ParkingGrouping::None:
        break;
    }
    addIn(body, "WYZJ.ZJ_LX", textValues(sel.itemCodes()));
    if (sel.parking == ParkingGrouping::Spaces) addIn(body, "r.车库编号", textValues(sel.garageCodes));
    return dataQuery(key, label, body, order, sel.month);
}

ReportQuery ownersQuery(const ComprehensiveSelection& sel)
{
    const QVariantList estates = textValues(sel.estateCodes);
    ReportStatement body;
    body.add("FROM 车库名 g INNER JOIN 车位说明表 p ON p.管理处 = g.管理处 AND p.车库编号 = g.车库编号 "
             "INNER JOIN 车位产权 c ON p.ID = c.车位ID INNER JOIN WYZJ ON c.ID = WYZJ.CW_ID");
    QString key, label;
    QStringList order;
    switch (sel.parking) {
    case ParkingGrouping::Estates:
        body.add(" INNER JOIN 设置管理处 o ON g.管理处 = o.GYD_DH WHERE 1=1");
        addIn(body, "o.GYD_DH", estates);
        key = "o.GYD_DH";
        label = "(" + bracketLabel("o.GYD_DH", "o.GYD_Name") + "||'[产权人]')";
        order = {"o.GYD_DH"};
        break;
    case ParkingGrouping::Garages:
        body.add(" WHERE 1=1");
        addIn(body, "g.管理处", estates);
        key = "g.ID";
        label = "(" + garageLabel("g") + "||'[产权人]')";
        order = {"g.管理处", "g.车库编号", "g.ID"};
        break;
    case ParkingGrouping::Spaces:
        body.add(" WHERE 1=1");
        addIn(body, "p.管理处", estates);
        key = QString("'%1'||CAST(c.ID AS VARCHAR(20))").arg(kOwnerKeyPrefix);
        label = ownedSpaceLabel("p", "c");
        order = {"p.车库编号", "p.车位编号", "c.ID"};
        break;
    case ParkingGrouping::None:
        break;
    }
    addIn(body, "WYZJ.ZJ_LX", textValues(sel.itemCodes()));
    if (sel.parking == ParkingGrouping::Spaces) addIn(body, "p.车库编号", textValues(sel.garageCodes));
    return dataQuery(key, label, body, order, sel.month);
}

} // namespace

QString SqlMonthOf(const QString& column)
{
    return "(CASE WHEN length(" + column + ") >= 7 THEN substr(" + column + ",1,4)||substr(" + column +
           ",6,2) END)";
}

SqlCondition LineMonthWindow(const QString& month)
{
    const QString y01 = month.left(4) + "01";
    const QString c = "WYZJ.ZJ_CNY";
    const QString sk = SqlMonthOf("WYZJ.ZJ_SKRQ"), jz = SqlMonthOf("WYZJ.ZJ_JZRQ"), tz = SqlMonthOf("WYZJ.ZJ_TZRQ"),
                  tk = SqlMonthOf("WYZJ.ZJ_TKRQ"), bd = SqlMonthOf("WYZJ.ZJ_BDRQ");
    ReportStatement w;
    w.add("((" + c + " >= ? AND " + c + " <= ?)", {y01, month});
    w.add(" OR (" + c + " > ? AND " + sk + " <= ?)", {month, month});
    w.add(" OR (" + c + " <= ? AND (" + sk + " IS NULL OR " + sk + " >= ?))", {y01, y01});
    w.add(" OR " + tz + " >= ?", {y01});
    w.add(" OR " + tk + " >= ?", {y01});
    w.add(" OR (" + bd + " >= ? AND " + bd + " <= ?)", {y01, month});
    w.add(" OR " + sk + " IS NULL OR " + sk + " >= ?", {y01});
    w.add(" OR (" + sk + " IS NOT NULL AND " + jz + " IS NOT NULL AND " + tz + " IS NOT NULL AND (" + tk +
              " IS NULL OR " + tk + " > ?) AND " + jz + " >= " + c + ")",
          {month});
    w.add(" OR (" + jz + " IS NOT NULL AND " + tz + " IS NOT NULL AND " + tk + " IS NULL AND " + jz + " < " + c + "))");
    return {w.sql, w.params};
}

std::optional<ReportQuery> ComprehensiveRowQuery(const ComprehensiveSelection& sel)
{
    const QVariantList estates = textValues(sel.estateCodes);
    ReportStatement body;
    const auto estateRows = [&] {
        body.add("FROM 设置管理处 o WHERE 1=1");
        addIn(body, "o.GYD_DH", estates);
        return rowQuery("o.GYD_DH", bracketLabel("o.GYD_DH", "o.GYD_Name"), body, {"o.GYD_DH"});
    };
    if (sel.kind == ChargeKind::Daily) {
        switch (sel.daily) {
        case DailyGrouping::Estates:
            switch (sel.estateRows) {
            case EstateRows::Estates: return estateRows();
            case EstateRows::Natures:
                body.add("FROM FWXZK n WHERE 1=1");
                addIn(body, "n.FWXZ_DH", textValues(sel.natureCodes));
                return rowQuery("n.FWXZ_DH", bracketLabel("n.FWXZ_DH", "n.FWXZ_XZ"), body, {"n.FWXZ_DH"});
            case EstateRows::Items:
                body.add("FROM SETUPSFXM i WHERE " + data::reference::NotEndedCondition("i"));
                addIn(body, "i.DH", textValues(sel.itemCodes()));
                return rowQuery("i.DH", bracketLabel("i.DH", "i.XM"), body, {"i.DH"});
            }
            break;
        case DailyGrouping::Committees:
            body.add("FROM YWH c WHERE 1=1");
            addIn(body, "c.GYD_DH", estates);
            return rowQuery("c.YWH_ID", compEmpty("c.YWH_MC"), body, {"c.YWH_MC", "c.YWH_ID"});
        case DailyGrouping::Buildings:
            body.add("FROM 楼表 b WHERE 1=1");
            addIn(body, "b.L_ID", idValues(sel.buildingRoomIds));
            return rowQuery("b.L_ID", BuildingAddressSql("b"), body, compBuildingOrder("b") << "b.L_ID");
        case DailyGrouping::Rooms:
            body.add("FROM 室表 s INNER JOIN 楼表 b ON b.L_ID = s.L_ID WHERE 1=1");
            addIn(body, "s.S_ID", idValues(sel.buildingRoomIds));
            return rowQuery("s.S_ID", compRoomLabel("b", "s"), body,
                            compBuildingOrder("b") << "length(s.室)" << "s.室" << "s.S_ID");
        case DailyGrouping::None:
            break;
        }
        return std::nullopt;
    }
    switch (sel.parking) {
    case ParkingGrouping::Estates: return estateRows();
    case ParkingGrouping::Garages:
        body.add("FROM 车库名 g WHERE 1=1");
        addIn(body, "g.管理处", estates);
        return rowQuery("g.ID", garageLabel("g"), body, {"g.管理处", "g.车库编号", "g.ID"});
    case ParkingGrouping::Spaces:
        body.add("FROM 车位申请登记表 r WHERE 1=1");
        addIn(body, "r.管理处", estates);
        addIn(body, "r.车库编号", textValues(sel.garageCodes));
        return rowQuery("r.登记ID", registrationLabel("r"), body, {"r.车库编号", "r.车位编号", "r.登记ID"});
    case ParkingGrouping::None:
        break;
    }
    return std::nullopt;
}

DataQueries ComprehensiveDataQueries(const ComprehensiveSelection& sel)
{
    DataQueries out;
    if (sel.kind == ChargeKind::Daily) {
        if (sel.daily != DailyGrouping::None) out.main = dailyDataQuery(sel);
        return out;
    }
    if (sel.parking == ParkingGrouping::None) return out;
    out.main = tenantsQuery(sel);
    if (sel.payers != ParkingPayers::Tenants) out.owners = ownersQuery(sel);
    return out;
}

std::vector<ReportQuery> DataQueries::accumulated(const ComprehensiveSelection& s) const
{
    std::vector<ReportQuery> out;
    if (s.kind == ChargeKind::Daily || s.payers != ParkingPayers::Owners) {
        if (main) out.push_back(*main);
    }
    if (s.kind == ChargeKind::Parking && s.payers != ParkingPayers::Tenants && owners) out.push_back(*owners);
    return out;
}

} // namespace reports::comprehensive
