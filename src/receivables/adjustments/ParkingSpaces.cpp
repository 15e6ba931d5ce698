/*
 * Reads an office's parking spaces and builds two trees from them, one by building, room and
 * household space, the other by car park and kind of space. The query functions return plain
 * structs and the Fill functions take them, so reading and showing stay separate. Nodes are added
 * in the order of the rows, so each ORDER BY decides what comes first in the tree. The space nodes
 * of the household tree carry a tag that ParseSpaceTag splits back into ids.
 */
#include "receivables/adjustments/ParkingSpaces.h"

#include "data/register/BuildingData.h"
#include "platform/KeyedTree.h"
#include "platform/db/Db.h"

#include <QHash>

namespace parking_adjust {

namespace {

// Buildings by their address parts, then rooms; a Null part sorts as empty text on both engines.
const char* const kParkBuildingRoomOrder =
    "length(COALESCE(L.地址1, '')), COALESCE(L.地址1, ''), length(COALESCE(L.地址2, '')), COALESCE(L.地址2, ''), "
    "length(COALESCE(L.地址3, '')), COALESCE(L.地址3, ''), length(COALESCE(L.地址4, '')), COALESCE(L.地址4, ''), "
    "length(COALESCE(S.室, '')), COALESCE(S.室, '')";

// HouseNumberName is given the whole row to build the address, so the address parts must stay in
// this list.
const char* const kParkHouseholdColumns =
    "L.L_ID, L.地址1, L.字1, L.地址2, L.字2, L.地址3, L.字3, L.地址4, L.字4, S.S_ID, S.室, Y.ZH_ID, Y.姓名, Y.说明";

// The buildings, rooms and households of the office joined with the spaces `spaces` (aliased X,
// carrying ZH_ID), in the office's buildings.
QString parkHouseholdJoin(const QString& spaces, const TreeScope& scope)
{
    // The ? marks inside `spaces` come before the office's ? in the finished text, so callers bind
    // the subquery's values first. Without withPast only households in state 新进户 remain; the
    // comparison also drops a Null state.
    return QStringLiteral("FROM 楼表 L INNER JOIN 室表 S ON S.L_ID = L.L_ID "
                          "INNER JOIN 业主表 Y ON Y.S_ID = S.S_ID "
                          "INNER JOIN (%1) X ON X.ZH_ID = Y.ZH_ID "
                          "WHERE L.管理处 = ?%2")
        .arg(spaces, scope.withPast ? QString() : QStringLiteral(" AND Y.说明 = '新进户'"));
}

// idColumn names the space's id in the row, 登记ID or 产权ID. Owned spaces pass a null holderColumn
// and leave holder empty, since the tree labels them with the household's name.
HouseholdSpace parkHouseholdSpace(const Row& r, const char* idColumn, const char* holderColumn)
{
    HouseholdSpace h;
    h.buildingId = r.toLongLong("L_ID");
    h.address = data::registry::HouseNumberName(r);
    h.roomId = r.toLongLong("S_ID");
    h.room = r.text("室");
    h.householdId = r.toLongLong("ZH_ID");
    h.householdName = r.text("姓名");
    h.householdState = r.text("说明");
    h.spaceId = r.toLongLong(QString::fromUtf8(idColumn));
    h.carParkName = r.text("车库名");
    h.spaceNumber = r.text("车位编号");
    h.spaceName = r.text("车位名称");
    if (holderColumn) h.holder = r.text(QString::fromUtf8(holderColumn));
    return h;
}

// The two source tables name the plate and the holder differently, so the caller passes those
// columns. The other columns must be selected under the names used here.
LooseSpace parkLooseSpace(const Row& r, const char* idColumn, const char* plate, const char* holder)
{
    LooseSpace s;
    s.id = r.toLongLong(QString::fromUtf8(idColumn));
    s.carParkCode = r.text("车库编号");
    s.spaceNumber = r.text("车位编号");
    s.spaceName = r.text("车位名称");
    s.plate = r.text(QString::fromUtf8(plate));
    s.holder = r.text(QString::fromUtf8(holder));
    // Agrees with the COALESCE tests in the queries: a blank date counts as not settled.
    s.settled = !r.text("结账日期").isEmpty();
    return s;
}

// The node under `parent` with the key, added at the end when the tree has none.
TreeNode* parkNodeOnce(KeyedTree& tree, TreeNode* parent, const QString& key, const QString& text, int image)
{
    // The first node with the key wins. For a later row with the same key, parent, text and image
    // are ignored.
    if (TreeNode* node = tree.findNode(key)) return node;
    return tree.addNode(parent, key, text, image);
}

QString parkHouseholdSpaceText(const HouseholdSpace& s, const QString& name)
{
    // A state other than 新进户 puts 已迁出 inside the brackets, right after the name. The queries
    // return such households only with withPast.
    const QString suffix = s.householdState == QStringLiteral("新进户") ? QString() : QStringLiteral("已迁出");
    return s.carParkName + QStringLiteral(" 车位：") + s.spaceNumber + u'<' + s.spaceName + QStringLiteral("> [") + name +
           suffix + u']';
}

QString parkLooseSpaceText(const LooseSpace& s)
{
    return QStringLiteral("车位：") + s.spaceNumber + u'<' + s.spaceName + QStringLiteral("> 车牌：") + s.plate + u' ' +
           s.holder;
}

} // namespace

QString RentedSpaceKey(qint64 registrationId) { return QString::number(registrationId) + u'Z'; }
QString OwnedSpaceKey(qint64 ownedSpaceId) { return u'C' + QString::number(ownedSpaceId) + u'Z'; }

std::vector<HouseholdSpace> RentedSpacesOfHouseholds(Db& db, const TreeScope& scope)
{
    // 车位说明表 is joined on space number and car park together, as the registration names its space
    // by both. Without withPast a registration stays when its cancellation date is blank or later
    // than today. The dates are compared as text, which agrees with time order for yyyy-MM-dd.
    const QString spaces = QStringLiteral(
        "SELECT r.登记ID, r.ZH_ID, r.车库编号, g.车库名, r.车位编号, s.车位名称, r.停车证编号, r.车主姓名, r.牌照号 "
        "FROM 车位申请登记表 r INNER JOIN 车位说明表 s ON s.车位编号 = r.车位编号 AND s.车库编号 = r.车库编号 "
        "INNER JOIN 车库名 g ON g.车库编号 = s.车库编号 WHERE g.管理处 = ? AND s.管理处 = ?%1")
        .arg(scope.withPast ? QString() : QStringLiteral(" AND (COALESCE(r.注销日期, '') = '' OR r.注销日期 > ?)"));
    // Bound in text order: the office twice for the subquery, today only when its condition was
    // added, and last the office for parkHouseholdJoin. That makes three values with withPast and
    // four without.
    QVariantList params{scope.office, scope.office};
    if (!scope.withPast) params << scope.today;
    params << scope.office;
    // kParkBuildingRoomOrder compares length before text, so "9" comes before "10". Within a room,
    // DESC puts the latest move-in first and a household without a date last.
    const Rows rows =
        db.query(QStringLiteral("SELECT %1, X.登记ID, X.车库名, X.车位编号, X.车位名称, X.车主姓名 %2 "
                                "ORDER BY %3, COALESCE(Y.进户日期, '') DESC, X.登记ID")
                     .arg(QString::fromUtf8(kParkHouseholdColumns), parkHouseholdJoin(spaces, scope),
                          QString::fromUtf8(kParkBuildingRoomOrder)),
                 params);
    std::vector<HouseholdSpace> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(parkHouseholdSpace(r, "登记ID", "车主姓名"));
    return out;
}

std::vector<HouseholdSpace> OwnedSpacesOfHouseholds(Db& db, const TreeScope& scope)
{
    // A ZH_ID of 0 counts as no household, just like Null; OwnedSpacesWithoutHousehold picks up
    // such rows if they carry a charge. withPast acts only through parkHouseholdJoin here.
    const QString spaces = QStringLiteral(
        "SELECT p.ID, p.ZH_ID, s.车库编号, g.车库名, s.车位编号, s.车位名称 "
        "FROM 车位产权 p INNER JOIN 车位说明表 s ON s.ID = p.车位ID INNER JOIN 车库名 g ON g.车库编号 = s.车库编号 "
        "WHERE g.管理处 = ? AND s.管理处 = ? AND p.ZH_ID IS NOT NULL AND p.ZH_ID <> 0");
    const Rows rows = db.query(
        QStringLiteral("SELECT %1, X.ID AS 产权ID, X.车库名, X.车位编号, X.车位名称 %2 "
                       "ORDER BY %3, COALESCE(Y.进户日期, ''), length(COALESCE(X.车库编号, '')), COALESCE(X.车库编号, ''), "
                       "length(COALESCE(X.车位编号, '')), COALESCE(X.车位编号, ''), COALESCE(X.车位名称, '') DESC, X.ID")
            .arg(QString::fromUtf8(kParkHouseholdColumns), parkHouseholdJoin(spaces, scope),
                 QString::fromUtf8(kParkBuildingRoomOrder)),
        {scope.office, scope.office, scope.office});
    std::vector<HouseholdSpace> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(parkHouseholdSpace(r, "产权ID", nullptr));
    return out;
}

std::vector<CarPark> CarParksOfOffice(Db& db, const QString& office)
{
    std::vector<CarPark> out;
    for (const Row& r : db.query(QStringLiteral("SELECT 车库编号, 车库名 FROM 车库名 WHERE 管理处 = ? "
                                                "ORDER BY COALESCE(车库编号, ''), ID"),
                                 {office}))
        out.push_back({r.text("车库编号"), r.text("车库名")});
    return out;
}

// Past rows are left out by their settlement date here, not by 注销日期, so scope.today plays no part.
// Without withPast no returned space is settled, and FillCarParkTree paints none of them red.
std::vector<LooseSpace> RentedSpacesWithoutHousehold(Db& db, const TreeScope& scope)
{
    std::vector<LooseSpace> out;
    for (const Row& r : db.query(
             QStringLiteral("SELECT r.登记ID, r.车库编号, r.车位编号, s.车位名称, r.牌照号, r.车主姓名, r.结账日期 "
                            "FROM 车位申请登记表 r INNER JOIN 车位说明表 s ON s.车位编号 = r.车位编号 AND s.车库编号 = r.车库编号 "
                            "WHERE (r.ZH_ID IS NULL OR r.ZH_ID = 0) AND r.管理处 = ? AND s.管理处 = ?%1 "
                            "ORDER BY COALESCE(r.车库编号, ''), COALESCE(r.车位编号, ''), r.登记ID")
                 .arg(scope.withPast ? QString() : QStringLiteral(" AND COALESCE(r.结账日期, '') = ''")),
             {scope.office, scope.office}))
        out.push_back(parkLooseSpace(r, "登记ID", "牌照号", "车主姓名"));
    return out;
}

// An ownership without a charge is left out, whether 费用 is Null or 0. The office is tested on the
// space alone, so there is one value to bind.
std::vector<LooseSpace> OwnedSpacesWithoutHousehold(Db& db, const TreeScope& scope)
{
    std::vector<LooseSpace> out;
    for (const Row& r : db.query(
             QStringLiteral("SELECT p.ID, s.车库编号, s.车位编号, s.车位名称, p.车牌号, p.产权人, p.结账日期 "
                            "FROM 车位产权 p INNER JOIN 车位说明表 s ON s.ID = p.车位ID "
                            "WHERE p.费用 IS NOT NULL AND p.费用 <> 0 AND s.管理处 = ? "
                            "AND (p.ZH_ID IS NULL OR p.ZH_ID = 0)%1 "
                            "ORDER BY COALESCE(s.车库编号, ''), COALESCE(s.车位编号, ''), p.ID")
                 .arg(scope.withPast ? QString() : QStringLiteral(" AND COALESCE(p.结账日期, '') = ''")),
             {scope.office}))
        out.push_back(parkLooseSpace(r, "ID", "车牌号", "产权人"));
    return out;
}

void FillHouseholdSpaceTree(KeyedTree& tree, const std::vector<HouseholdSpace>& rented,
                            const std::vector<HouseholdSpace>& owned)
{
    tree.clear();
    // Runs once per list into the same tree. Buildings and rooms are shared through keys such as
    // "ID5" and "30S", so an owned space lands under the room that a rented one has already made.
    const auto walk = [&tree](const std::vector<HouseholdSpace>& spaces, bool isRented) {
        for (const HouseholdSpace& s : spaces) {
            TreeNode* building = parkNodeOnce(tree, nullptr, QStringLiteral("ID") + QString::number(s.buildingId),
                                              s.address, kBuildingOrGroupImage);
            TreeNode* room =
                parkNodeOnce(tree, building, QString::number(s.roomId) + u'S', s.room, kRoomOrCarParkImage);
            const QString key = isRented ? RentedSpaceKey(s.spaceId) : OwnedSpaceKey(s.spaceId);
            if (tree.findNode(key)) continue;
            TreeNode* node = tree.addNode(room, key, parkHouseholdSpaceText(s, isRented ? s.holder : s.householdName),
                                          kHouseholdSpaceImage);
            // Household 12 with registration 7 gets "12D7", and with owned space 7 it gets "12C7".
            node->setTag(QString::number(s.householdId) + (isRented ? u'D' : u'C') + QString::number(s.spaceId));
        }
    };
    walk(rented, true);
    walk(owned, false);
    if (tree.topLevelItemCount() > 0) tree.topLevelItem(0)->setExpanded(true);
}

void FillCarParkTree(KeyedTree& tree, const std::vector<CarPark>& carParks, const std::vector<LooseSpace>& rented,
                     const std::vector<LooseSpace>& owned)
{
    // Grouping by code first lets each car park look up its own spaces. The lists hold pointers
    // into `rented` and `owned`, so those vectors must not change during the call. A space whose
    // code matches no car park is not shown.
    QHash<QString, std::vector<const LooseSpace*>> rentedOf, ownedOf;
    for (const LooseSpace& s : rented) rentedOf[s.carParkCode].push_back(&s);
    for (const LooseSpace& s : owned) ownedOf[s.carParkCode].push_back(&s);
    const auto addSpaces = [&tree](TreeNode* group, const std::vector<const LooseSpace*>& spaces, QChar kind) {
        for (const LooseSpace* s : spaces) {
            const QString key = kind + QString::number(s->id);
            if (tree.findNode(key)) continue;
            TreeNode* node = tree.addNode(group, key, parkLooseSpaceText(*s), kLooseSpaceImage);
            // The tag is the bare id. The key tells which table it comes from: "D7" is a
            // registration and "Q7" an owned space.
            node->setTag(QString::number(s->id));
            if (s->settled) node->setForeColor(vbRgb(255, 0, 0));
        }
    };

    tree.clear();
    for (const CarPark& c : carParks) {
        // A car park listed twice keeps its first node, which has all its spaces.
        if (tree.findNode(u'K' + c.code)) continue;
        TreeNode* carPark = tree.addNode(nullptr, u'K' + c.code, c.code + u' ' + c.name, kRoomOrCarParkImage);
        TreeNode* rentedGroup =
            tree.addNode(carPark, u'C' + c.code + QStringLiteral(" DJ"), QStringLiteral("出租车位"), kBuildingOrGroupImage);
        // value() returns an empty list for a code without spaces, so the group node still
        // appears, without children.
        addSpaces(rentedGroup, rentedOf.value(c.code), u'D');
        TreeNode* ownedGroup =
            tree.addNode(carPark, u'W' + c.code + QStringLiteral(" CQ"), QStringLiteral("产权车位"), kBuildingOrGroupImage);
        addSpaces(ownedGroup, ownedOf.value(c.code), u'Q');
    }
}

SpaceTag ParseSpaceTag(const QString& tag)
{
    SpaceTag t;
    // In "12D7" the D is at 2: the text before it gives household 12 and the text after it
    // registration 7. Only without a D is a C looked for, and the second number then goes to
    // ownedSpaceId.
    qsizetype at = tag.indexOf(u'D');
    const bool rented = at >= 0;
    if (!rented) at = tag.indexOf(u'C');
    // A tag with neither letter, such as an empty one or the bare id used in the car-park tree,
    // leaves all three ids at 0.
    if (at < 0) return t;
    t.householdId = tag.left(at).toLongLong();
    (rented ? t.registrationId : t.ownedSpaceId) = tag.mid(at + 1).toLongLong();
    return t;
}

} // namespace parking_adjust
