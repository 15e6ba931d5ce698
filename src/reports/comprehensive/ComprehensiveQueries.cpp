/*
 * Builds the SQL text and bound values of the comprehensive report; nothing is run here. A
 * selection gives a row query over reference tables, one or two data queries over WYZJ, and, for a
 * clicked cell, a detail query. Row and data queries of one grouping produce the same BZ values,
 * which is how lines find their rows, so a key changed in one must change in the other and in the
 * detail conditions. Placeholders are positional: text and values go into a ReportStatement
 * together, in reading order. Data queries end in the wide LineMonthWindow, while detail queries
 * test the exact condition of one column.
 */
#include "reports/comprehensive/ComprehensiveQueries.h"

#include "data/reference/ListSql.h"
#include "reports/comprehensive/LineNet.h"
#include "reports/frame/ReportSql.h"

namespace reports::comprehensive {

namespace {

// In SQL a Null joined with || makes the whole text Null, so one missing part would wipe out a
// complete label. Label parts that may be Null pass through here first.
QString compEmpty(const QString& expression) { return "COALESCE(" + expression + ",'')"; }

// " AND column IN (?, …)" with its values.
void addIn(ReportStatement& st, const QString& column, const QVariantList& values)
{
    // The column goes into the SQL as text and only the values are bound, so callers must pass a
    // column name written in this code, never something read from the user.
    st.add(" AND " + column + " IN (" + data::reference::Placeholders(values.size()) + ")", values);
}

QVariantList textValues(const QStringList& list)
{
    // Codes stay texts when bound, unlike the ids of idValues, so a leading zero such as in "01"
    // survives the comparison.
    QVariantList out;
    for (const QString& s : list) out << s;
    return out;
}

QVariantList idValues(const std::vector<qint64>& ids)
{
    // Ids are bound as 64-bit numbers, to compare with numeric id columns without a cast.
    QVariantList out;
    for (qint64 id : ids) out << id;
    return out;
}

QString compRoomLabel(const QString& b, const QString& s)
{
    return "(" + BuildingAddressSql(b) + "||" + compEmpty(s + ".室") + "||" + compEmpty(s + ".字") + ")";
}

QString bracketLabel(const QString& code, const QString& name)
{
    // Code 01 with name East gives "[01] East"; with a Null name the result is "[01] ", still
    // usable as a label.
    return "('['||" + compEmpty(code) + "||'] '||" + compEmpty(name) + ")";
}

QString garageLabel(const QString& g)
{
    // Office 3, garage number A and name East give "[3管理处] A East". The office is part of the
    // label because garages of two offices may share a number.
    return "('['||" + compEmpty(g + ".管理处") + "||'管理处] '||" + compEmpty(g + ".车库编号") + "||' '||" +
           compEmpty(g + ".车库名") + ")";
}

QString optionalPart(const QString& prefix, const QString& column)
{
    // The separator sits inside the ELSE branch, so a Null column leaves no stray blank or bar. An
    // empty text that is not Null still brings its prefix. The prefix is placed between quotes in
    // the SQL and must not contain a quote itself.
    return "(CASE WHEN " + column + " IS NULL THEN '' ELSE '" + prefix + "'||" + column + " END)";
}

// COALESCE replaces a Null space number by 非固定 and the registration id: garage B and id 123 give
// "[B] 非固定123" followed by 27 blanks, then whichever of address, owner and plate are present.
QString registrationLabel(const QString& r)
{
    // Without a space: the registration id as a 30-character text, blank-filled on the right.
    return "('['||" + compEmpty(r + ".车库编号") + "||'] '||COALESCE(" + r + ".车位编号,'非固定'||SUBSTR(CAST(" + r +
           ".登记ID AS VARCHAR(30))||'" + QString(30, ' ') + "',1,30))||" + optionalPart(" ", r + ".地址") + "||" + optionalPart(" ", r + ".车主姓名") +
           "||" + optionalPart(" |", r + ".牌照号") + ")";
}

QString ownedSpaceLabel(const QString& p, const QString& c)
{
    // The closing [产权人] tells this row from a tenant's registration of the same space, which would
    // otherwise read much alike.
    return "('['||" + compEmpty(p + ".车库编号") + "||'] '||" + compEmpty(p + ".车位编号") + "||" +
           optionalPart(" ", c + ".产权人") + "||" + optionalPart(" |", c + ".车牌号") + "||' [产权人]')";
}

ReportQuery finish(const QString& key, const QString& label, const ReportStatement& body, const QStringList& order)
{
    // The parameters are those of the body alone. This holds because key and label expressions
    // carry no placeholder; one added there would shift every value behind it. The sql member
    // stays empty for the caller to fill.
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
    // The key and label precede the body in the text, yet the body's parameters still fit the
    // whole statement because neither of them binds a value.
    q.sql = "SELECT " + key + " AS BZ, " + label + " AS DZ " + body.sql + " ORDER BY " + NullsFirst(order);
    return q;
}

// Shared by the daily, tenants' and owners' queries, so their lines come back in one column layout
// and can be accumulated by the same reader.
const char* kLineColumns = "WYZJ.ZJ_ID, WYZJ.ZJ_CNY, WYZJ.ZJ_JE, WYZJ.ZJ_SKRQ, WYZJ.ZJ_JZRQ, WYZJ.ZJ_TZRQ, "
                           "WYZJ.ZJ_TKRQ, WYZJ.ZJ_BDRQ, WYZJ.ZJ_LX, WYZJ.收入";

ReportQuery dataQuery(const QString& key, const QString& label, ReportStatement body, const QStringList& order,
                      const QString& month, const QString& office)
{
    // The window goes in before finish copies the body, so the grouped reader, which builds its
    // statement from q.body and q.params, gets the month limits too. The body is a copy, and the
    // caller's statement stays as it was.
    body.add(" AND ").add(LineMonthWindow(month));
    ReportQuery q = finish(key, label, body, order);
    q.office = office;
    // The order lists end in the row's key or in the id it is made from, so the lines of one row
    // arrive next to each other. ZJ_ID settles ties and makes the sequence repeatable.
    q.sql = "SELECT " + key + " AS BZ, " + label + " AS DZ, " + kLineColumns + " " + body.sql + " ORDER BY " +
            NullsFirst(order) + ", WYZJ.ZJ_ID";
    return q;
}

// Inner joins: a line without a household, or whose room or building is not found, drops out.
// dailyDetail starts from the same text, so a cell's detail lines pass the same joins as its
// figures.
const char* kDailyFrom = "FROM WYZJ INNER JOIN 业主表 h ON WYZJ.ZH_ID = h.ZH_ID INNER JOIN 室表 s ON s.S_ID = h.S_ID "
                         "INNER JOIN 楼表 b ON s.L_ID = b.L_ID";

ReportQuery dailyDataQuery(const ComprehensiveSelection& sel)
{
    const QVariantList estates = textValues(sel.estateCodes);
    QString key, label, joins;
    QStringList order;
    // The place condition is gathered apart from the body because the joins, which come before it
    // in the text, are known only after the switch. Its values must still precede those of the
    // items and natures.
    ReportStatement place;
    // With the estates joined, they are chosen on their own table, whose code the planner counts
    // exactly: on 楼表 an IN list naming every estate can add up past all buildings by rounding,
    // PostgreSQL then takes its shares as independent chances (two thirds for ten estates) and
    // reads every estate's lines household by household.
    QString estateColumn = "b.管理处";
    // The lambda reads estateColumn when it is called, not when it is defined, so a case has to
    // set the column before calling it.
    const auto estatePlace = [&] { addIn(place, estateColumn, estates); };
    switch (sel.daily) {
    case DailyGrouping::Estates:
        // The three kinds of rows differ in key and label only; the chosen estates limit the lines
        // in all of them.
        switch (sel.rowsOfEstates()) {
        case EstateRows::Estates:
            key = "b.管理处";
            label = bracketLabel("o.GYD_DH", "o.GYD_Name");
            joins = " INNER JOIN 设置管理处 o ON o.GYD_DH = b.管理处";
            estateColumn = "o.GYD_DH";
            order = {"b.管理处"};
            break;
        // No estates table is joined here, so the estate test stays on 楼表. The join to FWXZK
        // supplies the name and drops lines whose nature has no entry there.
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
    // A building reaches its committee through YWH_FW. One linked to two committees brings its
    // lines once for each of them, and one linked to none brings no line.
    case DailyGrouping::Committees:
        key = "c.YWH_ID";
        label = compEmpty("c.YWH_MC");
        joins = " INNER JOIN 设置管理处 o ON o.GYD_DH = b.管理处 INNER JOIN YWH_FW cf ON cf.L_ID = b.L_ID "
                "INNER JOIN YWH c ON cf.YWH_ID = c.YWH_ID";
        estateColumn = "o.GYD_DH";
        order = {"c.YWH_MC", "c.YWH_ID"};
        estatePlace();
        break;
    case DailyGrouping::Buildings:
        key = "b.L_ID";
        label = BuildingAddressSql("b");
        order = BuildingOrderTerms("b") << "b.L_ID";
        // buildingRoomIds holds building ids under this grouping and room ids under the next. The
        // chosen estates are not tested again: the ids alone decide.
        addIn(place, "b.L_ID", idValues(sel.buildingRoomIds));
        break;
    case DailyGrouping::Rooms:
        key = "s.S_ID";
        label = compRoomLabel("b", "s");
        // The plus binds tighter than <<, so the id is appended after the building and room terms.
        // As the last term it keeps two rooms with equal addresses apart.
        order = BuildingOrderTerms("b") + RoomOrderTerms("s") << "s.S_ID";
        addIn(place, "s.S_ID", idValues(sel.buildingRoomIds));
        break;
    // Key and label would stay empty here and the SQL would not parse; ComprehensiveDataQueries
    // therefore does not call this function for an unset grouping.
    case DailyGrouping::None:
        break;
    }
    ReportStatement body;
    // WHERE 1=1 lets each later condition begin with AND, whichever of them comes first.
    body.add(QString(kDailyFrom) + joins + " WHERE 1=1");
    body.add(place);
    addIn(body, "WYZJ.ZJ_LX", textValues(sel.itemCodes()));
    addIn(body, "WYZJ.FWXZ_DH", textValues(sel.natureCodes));
    return dataQuery(key, label, body, order, sel.month, "b.管理处");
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
        // The garage is matched by office and number together. On the number alone, equally
        // numbered garages of two offices would both match and double the lines.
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
    // No garage table is joined for single spaces, so registrations whose garage is missing from
    // 车库名 keep their lines. Under estates and garages the inner join leaves them out.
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
    // The garage choice counts only when the rows are spaces; estate and garage rows ignore it.
    if (sel.parking == ParkingGrouping::Spaces) addIn(body, "r.车库编号", textValues(sel.garageCodes));
    return dataQuery(key, label, body, order, sel.month, "r.管理处");
}

ReportQuery ownersQuery(const ComprehensiveSelection& sel)
{
    const QVariantList estates = textValues(sel.estateCodes);
    ReportStatement body;
    // An owner's line is reached from garage to space, from space to ownership and from ownership
    // to the line's CW_ID. Starting at 车库名 means that all three groupings need a listed garage.
    body.add("FROM 车库名 g INNER JOIN 车位说明表 p ON p.管理处 = g.管理处 AND p.车库编号 = g.车库编号 "
             "INNER JOIN 车位产权 c ON p.ID = c.车位ID INNER JOIN WYZJ ON c.ID = WYZJ.CW_ID");
    QString key, label;
    QStringList order;
    switch (sel.parking) {
    case ParkingGrouping::Estates:
        body.add(" INNER JOIN 设置管理处 o ON g.管理处 = o.GYD_DH WHERE 1=1");
        addIn(body, "o.GYD_DH", estates);
        key = "o.GYD_DH";
        // Only the label is marked as the owners'. The key equals the tenants' key for the same
        // estate, so both payers' lines add up in one row.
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
        // Ownership 57 becomes the key P57, while a registration 57 stays 57. Twenty characters
        // hold the longest 64-bit id with its sign. ownerDetail takes the prefix off again.
        key = QString("'%1'||CAST(c.ID AS VARCHAR(20))").arg(kOwnerKeyPrefix);
        label = ownedSpaceLabel("p", "c");
        order = {"p.车库编号", "p.车位编号", "c.ID"};
        break;
    case ParkingGrouping::None:
        break;
    }
    addIn(body, "WYZJ.ZJ_LX", textValues(sel.itemCodes()));
    if (sel.parking == ParkingGrouping::Spaces) addIn(body, "p.车库编号", textValues(sel.garageCodes));
    return dataQuery(key, label, body, order, sel.month, "p.管理处");
}

} // namespace

QString SqlMonthOf(const QString& column)
{
    // "2024-03-15" gives "2024" and, skipping the dash, "03", so "202403". With no ELSE, a shorter
    // or Null date gives Null. Six-digit months of this form sort as text in calendar order, which
    // the comparisons below rely on.
    return "(CASE WHEN length(" + column + ") >= 7 THEN substr(" + column + ",1,4)||substr(" + column +
           ",6,2) END)";
}

SqlCondition LineMonthWindow(const QString& month)
{
    // For month 202405 the year text is 2024 and y01 is 202401. The year alone serves to test raw
    // dates cheaply, y01 to test built months.
    const QString year = month.left(4), y01 = year + "01";
    const QString c = "WYZJ.ZJ_CNY";
    const QString sk = SqlMonthOf("WYZJ.ZJ_SKRQ"), jz = SqlMonthOf("WYZJ.ZJ_JZRQ"), tz = SqlMonthOf("WYZJ.ZJ_TZRQ"),
                  tk = SqlMonthOf("WYZJ.ZJ_TKRQ"), bd = SqlMonthOf("WYZJ.ZJ_BDRQ");
    // A line failing every alternative has each evaluated, so the cheap tests come first and a
    // month is built only for a date that may pass: one with a month has a length of 7 (as
    // SqlMonthOf tests), one whose month is from Y01 on starts from the year's text on.
    const auto has = [](const char* date) {
        return QString("(WYZJ.%1 IS NOT NULL AND length(WYZJ.%1) >= 7)").arg(date);
    };
    const auto lacks = [](const char* date) { return QString("(WYZJ.%1 IS NULL OR length(WYZJ.%1) < 7)").arg(date); };
    ReportStatement w;
    // Leaves its parenthesis open so that the caller can add an upper limit before closing it. For
    // 2024, the date "2023-12-31" already fails the text test and no month is built; "2024-01-03"
    // sorts after "2024" and goes on to the month test.
    const auto fromY01 = [&](const char* date, const QString& dateMonth) {
        w.add(QString("(WYZJ.%1 >= ? AND ").arg(date) + dateMonth + " >= ?", {year, y01});
    };
    // The extra opening parenthesis encloses all the alternatives up to the last add. Without it,
    // the AND in front of the window would bind to the first alternative only, and the ORs would
    // let in lines of other places.
    w.add("((" + c + " >= ? AND " + c + " <= ?)", {y01, month});
    // Charges of later months paid by now, for instance a 202407 charge paid in 202405.
    w.add(" OR (" + c + " > ? AND " + sk + " <= ?)", {month, month});
    // Lines charged up to Y01, unpaid or paid from Y01 on, are among the unpaid or paid from Y01 below.
    w.add(" OR ");
    fromY01("ZJ_TZRQ", tz);
    w.add(") OR ");
    fromY01("ZJ_TKRQ", tk);
    w.add(") OR ");
    // Unlike the two dates before it, the back-dating month also has an upper limit, the report
    // month.
    fromY01("ZJ_BDRQ", bd);
    w.add(" AND " + bd + " <= ?)", {month});
    // An unpaid line passes whatever the age of its charge, and a paid one when its payment is
    // from Y01 on.
    w.add(" OR " + lacks("ZJ_SKRQ") + " OR ");
    fromY01("ZJ_SKRQ", sk);
    w.add(")");
    // Admits older settled lines. With month 202405, a 202303 charge paid in 202304, with ZJ_JZRQ
    // in 202306 and ZJ_TZRQ in 202307, fails all the tests above and passes here. A refund after
    // the report month does not exclude it.
    w.add(" OR (" + has("ZJ_JZRQ") + " AND " + has("ZJ_TZRQ") + " AND " + has("ZJ_SKRQ") + " AND (" + lacks("ZJ_TKRQ") +
              " OR " + tk + " > ?) AND " + jz + " >= " + c + ")",
          {month});
    // The opposite case, a charge month after the month of ZJ_JZRQ: 202309 against 202306. Here
    // any refund date excludes the line, and payment is not asked for.
    w.add(" OR (" + has("ZJ_JZRQ") + " AND " + has("ZJ_TZRQ") + " AND " + lacks("ZJ_TKRQ") + " AND " + jz + " < " + c + ")");
    // The one-pass statistics counts paid, unrefunded back-dated lines of a settled account
    // however old their payment.
    w.add(" OR (" + has("ZJ_JZRQ") + " AND " + has("ZJ_BDRQ") + " AND " + has("ZJ_SKRQ") + " AND " + lacks("ZJ_TKRQ") +
          "))");
    return {w.sql, w.params};
}

std::optional<ReportQuery> ComprehensiveRowQuery(const ComprehensiveSelection& sel)
{
    const QVariantList estates = textValues(sel.estateCodes);
    ReportStatement body;
    // Daily and parking reports share these rows. They come from the estates table and not from
    // the lines, so an estate without a single line is still listed.
    const auto estateRows = [&] {
        body.add("FROM 设置管理处 o WHERE 1=1");
        addIn(body, "o.GYD_DH", estates);
        return rowQuery("o.GYD_DH", bracketLabel("o.GYD_DH", "o.GYD_Name"), body, {"o.GYD_DH"});
    };
    if (sel.kind == ChargeKind::Daily) {
        switch (sel.daily) {
        case DailyGrouping::Estates:
            switch (sel.rowsOfEstates()) {
            case EstateRows::Estates: return estateRows();
            case EstateRows::Natures:
                body.add("FROM FWXZK n WHERE 1=1");
                addIn(body, "n.FWXZ_DH", textValues(sel.natureCodes));
                return rowQuery("n.FWXZ_DH", bracketLabel("n.FWXZ_DH", "n.FWXZ_XZ"), body, {"n.FWXZ_DH"});
            case EstateRows::Items:
                // NotEndedCondition stands where the other cases write 1=1, so it has to return a
                // real condition: the text added next begins with AND.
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
            return rowQuery("b.L_ID", BuildingAddressSql("b"), body, BuildingOrderTerms("b") << "b.L_ID");
        case DailyGrouping::Rooms:
            body.add("FROM 室表 s INNER JOIN 楼表 b ON b.L_ID = s.L_ID WHERE 1=1");
            addIn(body, "s.S_ID", idValues(sel.buildingRoomIds));
            return rowQuery("s.S_ID", compRoomLabel("b", "s"), body,
                            BuildingOrderTerms("b") + RoomOrderTerms("s") << "s.S_ID");
        case DailyGrouping::None:
            break;
        }
        // An unset grouping is reported as no query at all, so the caller never runs a statement
        // without a key.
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
        // The same garage limit as in the data queries for spaces. The rows listed here are
        // registrations; owned spaces, with their prefixed keys, appear only through the data
        // query.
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
    // The tenants' query is built even when only owners are counted; accumulated() then leaves it
    // out.
    out.main = tenantsQuery(sel);
    if (sel.payers != ParkingPayers::Tenants) out.owners = ownersQuery(sel);
    return out;
}

std::vector<ReportQuery> DataQueries::accumulated(const ComprehensiveSelection& s) const
{
    std::vector<ReportQuery> out;
    // Payers matter for parking only. A daily report takes main whatever they say; a parking
    // report counting both takes the tenants' lines first and the owners' after them.
    if (s.kind == ChargeKind::Daily || s.payers != ParkingPayers::Owners) {
        if (main) out.push_back(*main);
    }
    if (s.kind == ChargeKind::Parking && s.payers != ParkingPayers::Tenants && owners) out.push_back(*owners);
    return out;
}


namespace {

// The drill column's condition on the line's charge month and date months (a Null month passes no
// comparison).
void detailColumnCondition(ReportStatement& st, DetailCondition lines, const QString& month, bool parking)
{
    // The examples below take month 202405, so y01 is 202401.
    const QString y01 = month.left(4) + "01";
    const QString c = "WYZJ.ZJ_CNY";
    const QString sk = SqlMonthOf("WYZJ.ZJ_SKRQ"), jz = SqlMonthOf("WYZJ.ZJ_JZRQ"), tz = SqlMonthOf("WYZJ.ZJ_TZRQ"),
                  tk = SqlMonthOf("WYZJ.ZJ_TKRQ"), bd = SqlMonthOf("WYZJ.ZJ_BDRQ");
    using D = DetailCondition;
    switch (lines) {
    case D::ChargedThisMonth: st.add(" AND " + c + " = ?", {month}); break;
    case D::BackDatedThisMonth: st.add(" AND " + bd + " = ?", {month}); break;
    // Old debts at the start of the year: charged before 202401, not back-dated after 202405 and
    // not paid before 202401. A 202311 charge paid in 202312 is out; the same charge still unpaid,
    // with neither ZJ_JZRQ nor ZJ_TZRQ, is in. With those dates set, it stays in if ZJ_TZRQ is
    // from 202401 on or the charge precedes the month of ZJ_JZRQ.
    case D::OldDue:
        st.add(" AND " + c + " < ? AND (" + bd + " IS NULL OR " + bd + " <= ?) AND (" + sk + " IS NULL OR " + sk +
                   " >= ?) AND ((" + jz + " IS NULL AND " + tz + " IS NULL) OR (" + jz + " IS NOT NULL AND " + tz +
                   " >= ?) OR " + c + " < " + jz + ")",
               {y01, month, y01, y01});
        break;
    case D::PaidThisMonth: st.add(" AND " + c + " = ? AND " + sk + " = ?", {month, month}); break;
    // Charges of 202401 to 202404 paid in 202405; the month's own charge belongs to PaidThisMonth.
    case D::YearPaidThisMonth: st.add(" AND " + c + " < ? AND " + c + " >= ? AND " + sk + " = ?", {month, y01, month}); break;
    case D::OldPaidThisMonth: st.add(" AND " + c + " < ? AND " + sk + " = ?", {y01, month}); break;
    case D::AdvancePaidThisMonth: st.add(" AND " + c + " > ? AND " + sk + " = ?", {month, month}); break;
    // The month's charge paid in an earlier month. PrepaidHeld is its counterpart: later charges
    // already paid by the end of this month.
    case D::PrepaidInto: st.add(" AND " + c + " = ? AND " + sk + " < ?", {month, month}); break;
    case D::PrepaidHeld: st.add(" AND " + c + " > ? AND " + sk + " <= ?", {month, month}); break;
    case D::YearPaidByMonth:
    case D::YearPaidThisYear:
        st.add(" AND " + c + " <= ? AND " + c + " >= ? AND " + sk + " <= ?", {month, y01, month});
        // Without this lower limit, a daily YearPaidByMonth also lists a 202403 charge paid in
        // advance in 202312. Parking, and YearPaidThisYear in both kinds, count payments from Y01
        // on only.
        if (parking || lines == D::YearPaidThisYear) st.add(" AND " + sk + " >= ?", {y01});
        break;
    case D::PaidThisYearNotRefunded:
        // A refund in 202406 lies after the report month, so for 202405 the line still counts as
        // not refunded.
        st.add(" AND " + sk + " >= ? AND " + sk + " <= ? AND (" + tk + " IS NULL OR " + tk + " > ?)", {y01, month, month});
        break;
    case D::OldPaidThisYear: st.add(" AND " + c + " < ? AND " + sk + " <= ? AND " + sk + " >= ?", {y01, month, y01}); break;
    case D::RefundedThisYear: st.add(" AND " + tk + " <= ? AND " + tk + " >= ?", {month, y01}); break;
    case D::PaidThisYear: st.add(" AND " + sk + " <= ? AND " + sk + " >= ?", {month, y01}); break;
    // Paid by the month, not refunded by then, with ZJ_TZRQ no later than the month, and charged
    // in or after the month of ZJ_JZRQ.
    case D::Overpaid:
        st.add(" AND " + sk + " <= ? AND (" + tk + " IS NULL OR " + tk + " > ?) AND " + tz + " IS NOT NULL AND " + jz +
                   " IS NOT NULL AND " + tz + " <= ? AND " + c + " >= " + jz,
               {month, month, month});
        break;
    }
}

// The condition of the variant's drill column; none for any other column.
void detailColumnCondition(ReportStatement& st, const ReportVariant& v, int column, const QString& month, bool parking)
{
    if (const DrillColumn* d = v.look->drillColumn(column)) detailColumnCondition(st, d->lines, month, parking);
}

// The aliases are what the outer SELECT reads as q.…. Both halves of a UNION ALL must list these
// columns in the same order.
const char* kDetailLineColumns = "WYZJ.ZJ_ID AS ZJ_ID, WYZJ.ZJ_CNY AS ZJ_CNY, WYZJ.ZJ_JE AS ZJ_JE, WYZJ.ZJ_LX AS ZJ_LX, "
                                 "WYZJ.ZJ_SKRQ AS ZJ_SKRQ, WYZJ.ZJ_JZRQ AS ZJ_JZRQ, WYZJ.ZJ_TZRQ AS ZJ_TZRQ, "
                                 "WYZJ.ZJ_BDRQ AS ZJ_BDRQ, WYZJ.ZJ_TKRQ AS ZJ_TKRQ, WYZJ.收入 AS SR";

// One SELECT of detail lines: the label, the place order as O0…, the line's columns and the rate
// RT of a line whose net comes from it, the line being at `office`.
ReportStatement detailSelect(const QString& label, const QStringList& order, const QString& office)
{
    QStringList cols{label + " AS DZ"};
    // The sort terms travel as columns because the outer query sees only the output of the parts,
    // not their tables. Their number must equal `places` in ComprehensiveDetailQuery.
    for (int i = 0; i < order.size(); ++i) cols << order[i] + QString(" AS O%1").arg(i);
    ReportStatement st;
    st.add("SELECT " + cols.join(", ") + ", " + kDetailLineColumns + ", " + LineRateSql(office) + " AS RT ");
    return st;
}

ReportStatement dailyDetail(const ComprehensiveSelection& sel, const QString& key, int column, const ReportVariant& v)
{
    // Eleven terms, matched by places = 11. Length before text sorts numbers held as text
    // naturally: "9" comes before "10", which plain text order would reverse.
    const QStringList order{"b.管理处", "b.路", "length(b.弄)", "b.弄", "length(b.支弄)", "b.支弄",
                            "length(b.号)", "b.号", "length(s.室)", "s.室", "s.S_ID"};
    ReportStatement st = detailSelect(RoomAddressSql("b", "s"), order, "b.管理处");
    st.add(kDailyFrom);
    // Joined for committees only. In other groupings a building linked to two committees would
    // list its lines twice.
    if (sel.daily == DailyGrouping::Committees) st.add(" INNER JOIN YWH_FW cf ON cf.L_ID = b.L_ID");
    st.add(" WHERE 1=1");
    addIn(st, "WYZJ.ZJ_LX", textValues(sel.itemCodes()));
    addIn(st, "WYZJ.FWXZ_DH", textValues(sel.natureCodes));
    switch (sel.daily) {
    case DailyGrouping::Estates:
        switch (sel.rowsOfEstates()) {
        // The row's key replaces the list of estates. In the two cases below the key is a nature
        // or an item, so the list is still needed.
        case EstateRows::Estates: st.add(" AND b.管理处 = ?", {key}); break;
        case EstateRows::Natures:
            addIn(st, "b.管理处", textValues(sel.estateCodes));
            st.add(" AND WYZJ.FWXZ_DH = ?", {key});
            break;
        case EstateRows::Items:
            addIn(st, "b.管理处", textValues(sel.estateCodes));
            st.add(" AND WYZJ.ZJ_LX = ?", {key});
            break;
        }
        break;
    // The key is the text of a grid cell while ids are numbers; toLongLong gives 0 for text that
    // is no number.
    case DailyGrouping::Committees: st.add(" AND cf.YWH_ID = ?", {key.toLongLong()}); break;
    case DailyGrouping::Buildings: st.add(" AND b.L_ID = ?", {key.toLongLong()}); break;
    case DailyGrouping::Rooms: st.add(" AND s.S_ID = ?", {key.toLongLong()}); break;
    case DailyGrouping::None: break;
    }
    detailColumnCondition(st, v, column, sel.month, false);
    return st;
}

// One payer kind's parking lines behind a row: `from` joins WYZJ and the garage `g`; the estate
// and garage rows are selected through `g`, a parking-space row by `spaceColumn` = its id. The
// lines' office is the first term of `order`.
ReportStatement parkingDetail(const ComprehensiveSelection& sel, const QString& key, int column, const ReportVariant& v,
                              const QString& label, const QStringList& order, const QString& from,
                              const QString& spaceColumn, qint64 spaceId)
{
    // `order` must not be empty: its first term also supplies the office for the tax rate.
    const QString& office = order.front();
    ReportStatement st = detailSelect(label, order, office);
    st.add(from + " WHERE 1=1");
    addIn(st, "WYZJ.ZJ_LX", textValues(sel.itemCodes()));
    switch (sel.parking) {
    case ParkingGrouping::Estates: st.add(" AND g.管理处 = ?", {key}); break;
    case ParkingGrouping::Garages: st.add(" AND g.ID = ?", {key.toLongLong()}); break;
    case ParkingGrouping::Spaces: st.add(" AND " + spaceColumn + " = ?", {spaceId}); break;
    case ParkingGrouping::None: break;
    }
    detailColumnCondition(st, v, column, sel.month, true);
    return st;
}

// Tenants are reached through the registration's own office and garage: a registration without
// a space, or whose garage is not listed, still has its lines.
ReportStatement tenantDetail(const ComprehensiveSelection& sel, const QString& key, int column, const ReportVariant& v)
{
    // For an unlisted garage the LEFT JOIN leaves g Null, so the tests on g still exclude such
    // lines from estate and garage rows, as the inner join of the data query does. The row of a
    // single registration shows them.
    return parkingDetail(sel, key, column, v, registrationLabel("r"), {"r.管理处", "r.车库编号", "r.车位编号"},
                         "FROM WYZJ INNER JOIN 车位申请登记表 r ON r.登记ID = WYZJ.DJ_ID LEFT JOIN 车库名 g ON "
                         "g.管理处 = r.管理处 AND g.车库编号 = r.车库编号",
                         "r.登记ID", key.toLongLong());
}

ReportStatement ownerDetail(const ComprehensiveSelection& sel, const QString& key, int column, const ReportVariant& v)
{
    // Turns P57 back into 57. For estate and garage rows the key has no prefix and the number cut
    // from it goes unused, as parkingDetail reads spaceId for single spaces only.
    return parkingDetail(sel, key, column, v, ownedSpaceLabel("p", "c"), {"p.管理处", "p.车库编号", "p.车位编号"},
                         "FROM 车库名 g INNER JOIN 车位说明表 p ON p.管理处 = g.管理处 AND p.车库编号 = g.车库编号 "
                         "INNER JOIN 车位产权 c ON p.ID = c.车位ID INNER JOIN WYZJ ON c.ID = WYZJ.CW_ID",
                         "c.ID", key.mid(int(qstrlen(kOwnerKeyPrefix))).toLongLong());
}

} // namespace

ReportQuery ComprehensiveDetailQuery(const ComprehensiveSelection& sel, const QString& key, int column,
                                     DetailOrder order, const ReportVariant& v)
{
    std::vector<ReportStatement> parts;
    int places = 3;
    if (sel.kind == ChargeKind::Daily) {
        parts.push_back(dailyDetail(sel, key, column, v));
        places = 11;
    } else if (sel.parking == ParkingGrouping::Spaces) {
        // The selection cannot tell whose space was clicked, so the key's prefix decides; exactly
        // one payer's lines are listed.
        parts.push_back(key.startsWith(QLatin1String(kOwnerKeyPrefix)) ? ownerDetail(sel, key, column, v)
                                                                        : tenantDetail(sel, key, column, v));
    } else {
        if (sel.payers != ParkingPayers::Owners) parts.push_back(tenantDetail(sel, key, column, v));
        if (sel.payers != ParkingPayers::Tenants) parts.push_back(ownerDetail(sel, key, column, v));
    }
    ReportStatement all;
    all.add("SELECT q.DZ, q.ZJ_CNY, q.ZJ_JE, q.ZJ_LX, q.ZJ_SKRQ, q.ZJ_JZRQ, q.ZJ_TZRQ, q.ZJ_BDRQ, q.ZJ_TKRQ, q.SR, q.RT FROM (");
    // Parts are appended with their values, so the placeholders of the first part are filled
    // first. UNION ALL keeps all lines of both parts without comparing them.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) all.add(" UNION ALL ");
        all.add(parts[i]);
    }
    QStringList by;
    for (int i = 0; i < places; ++i) by << QString("q.O%1").arg(i);
    by << (order == DetailOrder::ByMonth ? QStringList{"q.ZJ_CNY", "q.ZJ_LX"} : QStringList{"q.ZJ_LX", "q.ZJ_CNY"});
    // ZJ_ID is not among the columns returned, but q carries it, so it can still settle ties.
    all.add(") q ORDER BY " + NullsFirst(by) + ", q.ZJ_ID");
    ReportQuery q;
    // Only the statement and its values are set. Key, label and body stay empty, so this query
    // cannot be given to the grouped reader.
    q.sql = all.sql;
    q.params = all.params;
    return q;
}

} // namespace reports::comprehensive
