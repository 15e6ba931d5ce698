/*
 * Runs the queries behind the payer trees and the payer panel and copies their rows into plain
 * structs. The listing functions supply the ids the trees are built from, and the detail functions
 * take such an id back when a node is clicked. A listing without rows is an empty vector, while a
 * detail lookup without a row is nullopt. Apart from the two statement texts kept for the building
 * query, no state is held between calls.
 */
#include "collection/frontdesk/PayerData.h"

#include "platform/db/Db.h"
#include "register/RegisterData.h"

#include <QStringBuilder>

namespace {

// Builds the part of ORDER BY that follows the garage code. By name, the shorter name comes first,
// so "B2" precedes "B10"; the calling SELECT must therefore provide the alias 名称长度 and join 车位说明表
// as s.
QString deskSpaceOrder(const ParkingListing& listing, const QString& numberColumn)
{
    return listing.byName ? QStringLiteral("名称长度, s.车位名称, ") + numberColumn : numberColumn;
}

// Shared by both parking listings, whose plate and owner columns have different names. Either
// query must deliver its key as ID, which is why the rented one renames 登记ID.
ParkingPayer deskParkingPayer(const Row& r, const QString& plateColumn, const QString& ownerColumn)
{
    ParkingPayer p;
    p.id = r.toLongLong("ID");
    p.garageCode = r.text("车库编号");
    p.spaceNumber = r.text("车位编号");
    p.spaceName = r.text("车位名称");
    p.plate = r.text(plateColumn);
    p.owner = r.text(ownerColumn);
    // Keeps a Null owner apart from an owner stored as empty text, since both read as an empty
    // string.
    p.ownerKnown = !r.isNull(ownerColumn);
    return p;
}

} // namespace

std::vector<BuildingHousehold> PayerHouseholdsOfBuilding(Db& db, qint64 buildingId, bool movedOut)
{
    // Made once: the tree opens its buildings one by one, and the kept statement is found by its text.
    static const auto statement = [](const char* comparison) {
        // COALESCE makes a Null 室 sort as empty text, ahead of the numbered rooms; by length, room
        // "201" comes before "1001". A room with several households gives one row for each,
        // ordered by ZH_ID.
        return QStringLiteral("SELECT 室表.S_ID, 室表.室, 室表.字, 业主表.ZH_ID, 业主表.姓名 "
                              "FROM 室表 INNER JOIN 业主表 ON 业主表.S_ID = 室表.S_ID "
                              "WHERE 室表.L_ID = ? AND 业主表.说明 %1 '新进户' "
                              "ORDER BY length(COALESCE(室表.室, '')), COALESCE(室表.室, ''), 室表.S_ID, 业主表.ZH_ID")
            .arg(QLatin1String(comparison));
    };
    static const QString current = statement("="), other = statement("<>");
    // Columns are read by position below: 0 is S_ID, 1 室, 2 字, 3 ZH_ID and 4 姓名. A change to the
    // SELECT list must be carried over to these numbers.
    ResultReader r = db.read(movedOut ? other : current, {buildingId});
    std::vector<BuildingHousehold> out;
    while (r.next()) {
        const QVariant room = r.value(1);
        // 室 "301" with 字 "A" gives "301A", but a Null 室 gives empty text even when 字 is set.
        out.push_back({r.value(0).toLongLong(), r.value(3).toLongLong(), room.isNull() ? QString() : room.toString() % r.text(2),
                       r.text(4)});
    }
    return out;
}

std::optional<HouseholdDetails> HouseholdDetailsOf(Db& db, qint64 householdId)
{
    // In SQL, joining text with a Null gives Null, so each address part is wrapped in COALESCE;
    // otherwise one unused part would blank the whole address.
    const auto r = db.queryOne(
        "SELECT COALESCE(楼表.地址1, '') || COALESCE(楼表.字1, '') || COALESCE(楼表.地址2, '') || COALESCE(楼表.字2, '') "
        "|| COALESCE(楼表.地址3, '') || COALESCE(楼表.字3, '') || COALESCE(楼表.地址4, '') || COALESCE(楼表.字4, '') "
        "|| COALESCE(室表.室, '') || COALESCE(室表.字, '') AS 业户地址, "
        "楼表.L_ID, 室表.S_ID, 业主表.ZH_ID, 室表.建筑面积, 业主表.姓名 AS 业户名称, FWXZK.FWXZ_DH, "
        "FWXZK.FWXZ_XZ AS 房屋性质, 业主表.固定电话, 业主表.移动电话, 业主表.纳税人识别号, 业主表.开票地址及电话, "
        "业主表.银行, 业主表.账号 "
        "FROM 楼表 INNER JOIN 室表 ON 室表.L_ID = 楼表.L_ID INNER JOIN 业主表 ON 业主表.S_ID = 室表.S_ID "
        "INNER JOIN FWXZK ON 室表.房屋性质 = FWXZK.FWXZ_DH WHERE 业主表.ZH_ID = ?",
        {householdId});
    if (!r) return std::nullopt;
    HouseholdDetails d;
    d.ZH_ID = r->toLongLong("ZH_ID");
    d.address = r->text("业户地址");
    d.name = r->text("业户名称");
    d.natureCode = r->text("FWXZ_DH");
    d.natureName = r->text("房屋性质");
    d.mobilePhone = r->text("移动电话");
    d.fixedPhone = r->text("固定电话");
    d.taxpayerNumber = r->text("纳税人识别号");
    d.invoiceAddress = r->text("开票地址及电话");
    d.bank = r->text("银行");
    d.account = r->text("账号");
    d.area = PlainNumber(r->value("建筑面积"));
    return d;
}

std::vector<Garage> GaragesOfOffice(Db& db, const QString& officeCode)
{
    std::vector<Garage> out;
    // The code is not assumed unique within an office: ID settles the order of garages that share
    // one.
    for (const Row& r : db.query("SELECT 车库编号, 车库名 FROM 车库名 WHERE 管理处 = ? ORDER BY 车库编号, ID", {officeCode}))
        out.push_back({r.text("车库编号"), r.text("车库名")});
    return out;
}

// A space is matched by number, garage and office together, so equal numbers in two garages do not
// mix. Listing by name adds the condition that drops unnamed spaces, and DISTINCT folds rows that
// come out identical. The office code is bound; only fixed fragments are put into the text.
std::vector<ParkingPayer> RentedSpacesOfOffice(Db& db, const QString& officeCode, const ParkingListing& listing)
{
    // One statement for every garage of the office; the tree groups the rows by garage.
    const Rows rows = db.query(
        QStringLiteral("SELECT DISTINCT r.登记ID AS ID, r.车库编号, r.车位编号, s.车位名称, r.牌照号, r.车主姓名, "
                       "length(s.车位名称) AS 名称长度 "
                       "FROM 车位申请登记表 r INNER JOIN 车位说明表 s ON s.车位编号 = r.车位编号 "
                       "AND s.车库编号 = r.车库编号 AND s.管理处 = r.管理处 "
                       "WHERE r.ZH_ID IS NULL AND r.管理处 = ? AND r.结账日期 IS NULL %1 "
                       "ORDER BY r.车库编号, %2, ID")
            .arg(listing.byName ? "AND s.车位名称 IS NOT NULL" : "", deskSpaceOrder(listing, "r.车位编号")),
        {officeCode});
    std::vector<ParkingPayer> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(deskParkingPayer(r, "牌照号", "车主姓名"));
    return out;
}

// The space is joined through 车位ID here, not by its number. The history flag lifts the condition
// on 结账日期, and the name condition works as for rented spaces.
std::vector<ParkingPayer> OwnedSpacesOfOffice(Db& db, const QString& officeCode, const ParkingListing& listing)
{
    const Rows rows = db.query(
        QStringLiteral("SELECT DISTINCT p.ID, s.车库编号, s.车位编号, s.车位名称, p.车牌号, p.产权人, p.自用, p.结账日期, "
                       "length(s.车位名称) AS 名称长度 "
                       "FROM 车位产权 p INNER JOIN 车位说明表 s ON s.ID = p.车位ID "
                       "WHERE s.管理处 = ? AND p.ZH_ID IS NULL AND p.费用 IS NOT NULL AND p.费用 <> 0 %1 %2 "
                       "ORDER BY s.车库编号, %3, p.ID")
            .arg(listing.history ? "" : "AND p.结账日期 IS NULL", listing.byName ? "AND s.车位名称 IS NOT NULL" : "",
                 deskSpaceOrder(listing, "s.车位编号")),
        {officeCode});
    std::vector<ParkingPayer> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        ParkingPayer p = deskParkingPayer(r, "车牌号", "产权人");
        p.selfUse = r.toBool("自用");
        // Can be true only in a history listing, because otherwise the query admits just rows with
        // a Null 结账日期.
        p.settled = !r.isNull("结账日期");
        out.push_back(p);
    }
    return out;
}

// Looks up by id alone, without the conditions of the listing, so a registration settled since the
// tree was filled is still found.
std::optional<ParkingPayerDetails> RentedSpaceDetails(Db& db, qint64 registrationId)
{
    const auto r = db.queryOne("SELECT 登记ID, 车位编号, 车主姓名, 联系电话, 牌照号 FROM 车位申请登记表 WHERE 登记ID = ?",
                               {registrationId});
    if (!r) return std::nullopt;
    return ParkingPayerDetails{r->toLongLong("登记ID"), r->text("车主姓名"), r->text("车位编号"), r->text("牌照号"),
                               r->text("联系电话")};
}

std::optional<ParkingPayerDetails> OwnedSpaceDetails(Db& db, qint64 ownedSpaceId)
{
    const auto r = db.queryOne("SELECT ID, 产权人, 车牌号, 联系电话 FROM 车位产权 WHERE ID = ?", {ownedSpaceId});
    if (!r) return std::nullopt;
    // The third field, the space number, is left empty because 车位产权 is read without its space; the
    // parking click takes it from the node's text.
    return ParkingPayerDetails{r->toLongLong("ID"), r->text("产权人"), QString(), r->text("车牌号"), r->text("联系电话")};
}
