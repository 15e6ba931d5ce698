/*
 * Reads and maintains the two look-up tables with one pattern: adding writes 终止 0, the reads
 * select only such rows, and ending sets 终止 to 1, so the row drops out of the lists but stays
 * stored. Each table holds two lists, told apart by a column that takes the enum's integer value,
 * so those values must match the stored data. Saving and ending go by ID alone and return whether
 * a row was matched.
 */
#include "charges/rental/RentalLookupData.h"

#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

namespace rental {

std::vector<RentalCategory> CategoriesOf(Db& db, const QString& officeCode, LookupKind kind)
{
    std::vector<RentalCategory> out;
    for (const Row& r : db.query("SELECT ID, 内容 FROM 公租房配套设备类别及形式 WHERE 管理处 = ? AND 类别 = ? AND 终止 = 0 "
                                 "ORDER BY ID",
                                 {officeCode, int(kind)}))
        out.push_back({r.toLongLong("ID"), r.text("内容")});
    return out;
}

qint64 AddCategory(Db& db, const QString& officeCode, LookupKind kind, const QString& content)
{
    // An empty name is accepted and kept empty, not NULL.
    return db.insert("INSERT INTO 公租房配套设备类别及形式 (管理处, 内容, 类别, 终止) VALUES (?, ?, ?, 0)",
                     {officeCode, textOrEmpty(content), int(kind)});
}

bool SaveCategory(Db& db, qint64 id, const QString& content)
{
    return db.exec("UPDATE 公租房配套设备类别及形式 SET 内容 = ? WHERE ID = ?",
                   {textOrEmpty(content), id}) > 0;
}

bool EndCategory(Db& db, qint64 id)
{
    return db.exec("UPDATE 公租房配套设备类别及形式 SET 终止 = 1 WHERE ID = ?", {id}) > 0;
}

std::vector<RentalUnit> UnitsOf(Db& db, const QString& officeCode, UnitKind kind)
{
    std::vector<RentalUnit> out;
    // The braces below fill RentalUnit by position; its texts all have the same type, so a changed
    // field order would compile and mix them up.
    for (const Row& r : db.query("SELECT ID, 名称, 联系电话, 联系人, 合同编号, 银行, 账号 FROM 公租房配套设备产权及维修单位设置 "
                                 "WHERE 管理处 = ? AND 产权 = ? AND 终止 = 0 ORDER BY ID",
                                 {officeCode, int(kind)}))
        out.push_back({r.toLongLong("ID"), r.text("名称"), r.text("联系电话"), r.text("联系人"), r.text("合同编号"),
                       r.text("银行"), r.text("账号")});
    return out;
}

qint64 AddUnit(Db& db, const QString& officeCode, UnitKind kind, const RentalUnit& unit)
{
    return db.insert("INSERT INTO 公租房配套设备产权及维修单位设置 (管理处, 产权, 名称, 联系电话, 联系人, 终止) "
                     "VALUES (?, ?, ?, ?, ?, 0)",
                     {officeCode, int(kind), unit.name, textOrNull(unit.phone), textOrNull(unit.contact)});
}

bool SaveUnit(Db& db, qint64 id, const RentalUnit& unit)
{
    // Leaving out 合同编号, 银行 and 账号 matters: the unit panel passes them empty, and writing them
    // would erase the stored values.
    return db.exec("UPDATE 公租房配套设备产权及维修单位设置 SET 名称 = ?, 联系电话 = ?, 联系人 = ? WHERE ID = ?",
                   {unit.name, textOrNull(unit.phone), textOrNull(unit.contact), id}) > 0;
}

bool EndUnit(Db& db, qint64 id)
{
    return db.exec("UPDATE 公租房配套设备产权及维修单位设置 SET 终止 = 1 WHERE ID = ?", {id}) > 0;
}

} // namespace rental
