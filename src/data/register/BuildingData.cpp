/*
 * Maps buildings of 楼表 to records and grid rows, builds their house-number name in C++ or as SQL
 * text, and keeps their three area totals. Loading and saving share one column list, so a record
 * read by LoadBuilding goes back through SaveBuilding column for column. The grid queries share
 * one SELECT whose columns are read by position. Areas arrive as given figures through
 * SetBuildingAreas or as sums over 室表 through TotalAreasOfOffice. The last of these and
 * DeleteBuilding open their own transaction; the other writes are single statements.
 */
#include "data/register/BuildingData.h"

#include "platform/db/Db.h"
#include "platform/db/PlainNumber.h"
#include "platform/db/TextOrNull.h"

#include <QStringList>
#include <QUuid>
#include <stdexcept>

namespace data::registry {

namespace {

// Shared by the SELECT, INSERT and UPDATE below. buildingValues fills it by position, 3 + 8 + 8 +
// 9 = 28 values, so a column added or moved here must be added or moved there too.
const QStringList kBuildingColumns = {
    "管理处", "楼编号", "楼宇属性", "地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4",
    "地址1_ENG", "字1_ENG", "地址2_ENG", "字2_ENG", "地址3_ENG", "字3_ENG", "地址4_ENG", "字4_ENG",
    "开始日期", "验收", "层数", "L_Symj", "L_车位面积", "建筑面积", "备注", "CZY_ID", "Updatedate"};

// The record's values in the order of kBuildingColumns.
QVariantList buildingValues(const BuildingRecord& b)
{
    QVariantList values{b.office, textOrNull(b.number), b.kind};
    for (const auto& a : b.addresses) values << textOrNull(a.part) << textOrNull(a.word);
    for (const auto& a : b.english) values << textOrNull(a.part) << textOrNull(a.word);
    // Follows the tail of kBuildingColumns: living area, parking area, then building area.
    // Swapping two pointers would write one area into another's column without any error.
    for (const QString* text : {&b.startDate, &b.acceptance, &b.floors, &b.livingArea, &b.parkingArea,
                                &b.buildingArea, &b.remark, &b.operatorId, &b.updatedAt})
        values << textOrNull(*text);
    return values;
}

// buildingGridRow reads these columns by index 0 to 17, so the order is fixed. The trailing space
// lets callers append their WHERE directly.
const QString kBuildingGridSelect = QStringLiteral(
    "SELECT L_ID, 楼编号, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4, 楼宇属性, 开始日期, 验收, 层数, 建筑面积, "
    "L_Symj, L_车位面积, 备注 FROM 楼表 ");

} // namespace

// Length before text puts number-like parts in counting order: "9" comes before "10", which plain
// text order would reverse. L_ID settles ties between equal addresses.
const char* const kBuildingAddressOrder =
    "length(COALESCE(地址1, '')), COALESCE(地址1, ''), length(COALESCE(地址2, '')), COALESCE(地址2, ''), "
    "length(COALESCE(地址3, '')), COALESCE(地址3, ''), length(COALESCE(地址4, '')), COALESCE(地址4, ''), L_ID";

// HouseNumberNameSql splits this text at comma plus one space; any other spacing would end up
// inside the column names.
const char* const kHouseNumberNameColumns = "地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4";

// In SQL a NULL operand makes the whole || result NULL, hence COALESCE on each column. Alias b
// gives COALESCE(b.地址1, '') || COALESCE(b.字1, '') and so on.
QString HouseNumberNameSql(const QString& alias)
{
    QStringList parts;
    for (const QString& column : QString::fromUtf8(kHouseNumberNameColumns).split(QStringLiteral(", ")))
        parts << QStringLiteral("COALESCE(%1.%2, '')").arg(alias, column);
    return parts.join(QStringLiteral(" || "));
}

QString HouseNumberName(const Row& building)
{
    QString name;
    for (const char* column : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
        name += building.text(QString::fromUtf8(column));
    return name;
}

QString HouseNumberName(const QStringList& partsAndWords) { return partsAndWords.join(QString()); }

// Reads eight adjacent columns of the reader's current row; with firstColumn 2 these are columns 2
// to 9.
QString HouseNumberName(const ResultReader& building, int firstColumn)
{
    QString name;
    for (int c = firstColumn; c < firstColumn + 8; ++c) name += building.text(c);
    return name;
}

QString HouseNumberNameSkippingEmptyParts(const Row& building)
{
    QStringList partsAndWords;
    for (int k = 1; k <= 4; ++k)
        partsAndWords << building.text(QStringLiteral("地址%1").arg(k)) << building.text(QStringLiteral("字%1").arg(k));
    return HouseNumberNameSkippingEmptyParts(partsAndWords);
}

// Even positions hold parts, odd ones their words. {"", "路", "12", "号"} gives "12号", where
// HouseNumberName would give "路12号". A last part without a word is not used.
QString HouseNumberNameSkippingEmptyParts(const QStringList& partsAndWords)
{
    QString name;
    for (qsizetype k = 0; k + 1 < partsAndWords.size(); k += 2)
        if (!partsAndWords[k].isEmpty()) name += partsAndWords[k] + partsAndWords[k + 1];
    return name;
}

std::optional<BuildingRecord> LoadBuilding(Db& db, qint64 buildingId)
{
    const auto row = db.queryOne(QStringLiteral("SELECT %1 FROM 楼表 WHERE L_ID = ?").arg(kBuildingColumns.join(", ")),
                                   {buildingId});
    if (!row) return std::nullopt;
    BuildingRecord b;
    b.office = row->text("管理处");
    b.number = row->text("楼编号");
    b.kind = row->text("楼宇属性");
    // k counts from 0 but the columns from 1, so addresses[0] comes from 地址1 and 字1, and
    // english[0] from 地址1_ENG and 字1_ENG.
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        b.addresses[size_t(k)] = {row->text("地址" + n), row->text("字" + n)};
        b.english[size_t(k)] = {row->text("地址" + n + "_ENG"), row->text("字" + n + "_ENG")};
    }
    b.startDate = row->text("开始日期");
    b.acceptance = row->text("验收");
    b.floors = PlainNumber(row->value("层数"));
    b.livingArea = PlainNumber(row->value("L_Symj"));
    b.parkingArea = PlainNumber(row->value("L_车位面积"));
    b.buildingArea = PlainNumber(row->value("建筑面积"));
    b.remark = row->text("备注");
    b.operatorId = row->text("CZY_ID");
    b.updatedAt = row->text("Updatedate");
    return b;
}

std::optional<qint64> SaveBuilding(Db& db, const BuildingRecord& building, std::optional<qint64> buildingId)
{
    QVariantList values = buildingValues(building);
    if (!buildingId) {
        const QString marks = QStringList(values.size(), QStringLiteral("?")).join(", ");
        return db.insert(QStringLiteral("INSERT INTO 楼表 (%1) VALUES (%2)").arg(kBuildingColumns.join(", "), marks),
                         values, "L_ID");
    }
    QStringList assignments;
    for (const QString& column : kBuildingColumns) assignments << column + " = ?";
    // The id goes last because the mark in WHERE follows all the assignments.
    values << *buildingId;
    if (db.exec(QStringLiteral("UPDATE 楼表 SET %1 WHERE L_ID = ?").arg(assignments.join(", ")), values) == 0)
        return std::nullopt;
    return buildingId;
}

namespace {

// The areas come here as building, living, parking, unlike the order in kBuildingColumns; columns
// 2 to 9 are joined into the house-number name.
BuildingGridRow buildingGridRow(const ResultReader& r)
{
    BuildingGridRow b;
    b.L_ID = r.value(0).toLongLong();
    b.number = r.text(1);
    for (int c = 2; c <= 9; ++c) b.address += r.text(c);
    b.kind = r.text(10);
    b.startDate = r.text(11);
    b.acceptance = r.text(12);
    b.floors = PlainNumber(r.value(13));
    b.buildingArea = PlainNumber(r.value(14));
    b.livingArea = PlainNumber(r.value(15));
    b.parkingArea = PlainNumber(r.value(16));
    b.remark = r.text(17);
    return b;
}

} // namespace

std::vector<BuildingGridRow> BuildingRowsOfOffice(Db& db, const QString& officeCode)
{
    ResultReader r = db.read(kBuildingGridSelect + QStringLiteral("WHERE 管理处 = ? ORDER BY ") + kBuildingAddressOrder,
                             {officeCode});
    std::vector<BuildingGridRow> out;
    while (r.next()) out.push_back(buildingGridRow(r));
    return out;
}

std::optional<BuildingGridRow> BuildingRowById(Db& db, qint64 buildingId)
{
    ResultReader r = db.read(kBuildingGridSelect + QStringLiteral("WHERE L_ID = ?"), {buildingId});
    if (!r.next()) return std::nullopt;
    return buildingGridRow(r);
}

QStringList BuildingAttributes(Db& db)
{
    QStringList out;
    for (const Row& r : db.query("SELECT 楼宇属性 FROM 楼宇属性 GROUP BY 楼宇属性")) out << r.text(0);
    return out;
}

void AddBuildingAttribute(Db& db, const QString& attribute)
{
    // The SELECT yields its single row only while no equal text exists, so the attribute is bound
    // twice: once to insert, once to compare.
    db.exec("INSERT INTO 楼宇属性 (楼宇属性) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM 楼宇属性 WHERE 楼宇属性 = ?)",
            {attribute, attribute});
}

// Replaces all three areas together; a text left empty clears its column instead of keeping the
// old figure.
bool SetBuildingAreas(Db& db, qint64 buildingId, const AreaSums& areas)
{
    return db.exec("UPDATE 楼表 SET 建筑面积 = ?, L_Symj = ?, L_车位面积 = ? WHERE L_ID = ?",
                   {textOrNull(areas.buildingArea), textOrNull(areas.livingArea), textOrNull(areas.parkingArea),
                    buildingId})
           > 0;
}

BuildingDeletion DeleteBuilding(Db& db, qint64 buildingId)
{
    Transaction batch(db);
    if (db.scalar("SELECT count(*) FROM 室表 WHERE L_ID = ?", {buildingId}).toInt() > 0)
        return BuildingDeletion::HasRooms;
    // The row count is not looked at, so an id without a building also reports Deleted.
    db.exec("DELETE FROM 楼表 WHERE L_ID = ?", {buildingId});
    batch.commit();
    return BuildingDeletion::Deleted;
}

void TotalAreasOfOffice(Db& db, const QString& officeCode)
{
    // A name of its own per run, so that two workstations never share the table.
    const QString table = QStringLiteral("计算总面积_") + QUuid::createUuid().toString(QUuid::Id128);
    // A table name cannot be bound as a parameter and is joined into the SQL text, so it is
    // checked first. The throw comes before the transaction opens, with nothing written yet.
    if (!Db::isSafeTableName(table)) throw std::invalid_argument("unsafe work-table name");
    Transaction batch(db);
    // Temporary, so that it lives in this connection alone; keyed by L_ID, so that the update
    // finds each building's sums by the key.
    db.exec("CREATE TEMPORARY TABLE " + table
            + " (L_ID INTEGER PRIMARY KEY, JZMJ NUMERIC(18,4), SYMJ NUMERIC(18,4), CHEWEIMJ NUMERIC(18,4))");
    // Only the office's buildings; rounded to four places so SQLite's binary sums give the decimal.
    db.exec("INSERT INTO " + table
                + " (L_ID, JZMJ, SYMJ, CHEWEIMJ) SELECT b.L_ID, ROUND(SUM(COALESCE(r.建筑面积, 0)), 4), "
                  "ROUND(SUM(COALESCE(r.S_symj, 0)), 4), ROUND(SUM(COALESCE(r.车位面积, 0)), 4) FROM 楼表 b "
                  "INNER JOIN 室表 r ON r.L_ID = b.L_ID WHERE b.管理处 = ? GROUP BY b.L_ID",
            {officeCode});
    // The inner join above gives a building without rooms no row in the work table, so the
    // subquery sets its areas to NULL. The outer WHERE is needed as well: without it the buildings
    // of other offices would be set to NULL too.
    db.exec("UPDATE 楼表 SET (建筑面积, L_Symj, L_车位面积) = (SELECT t.JZMJ, t.SYMJ, t.CHEWEIMJ FROM " + table
                + " t WHERE t.L_ID = 楼表.L_ID) WHERE 管理处 = ?",
            {officeCode});
    db.dropTableIfExists(table);
    batch.commit();
}

} // namespace data::registry
