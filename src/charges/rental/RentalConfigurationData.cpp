/*
 * Loads an office's equipment sets and their items, and writes new or changed ones back. Both item
 * queries select the same eleven columns in the same order and pass the result to one reader that
 * goes by position, so a change to one column list must be made in the other and in the reader.
 * Creating a set takes several statements and runs in a transaction; the other writes are single
 * statements.
 */
#include "charges/rental/RentalConfigurationData.h"

#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/PlainNumber.h"
#include "platform/db/TextOrNull.h"

namespace rental {

namespace {

// ID, 配套编号, 类别, 名称, 规格型号, 单位, 数量, 形式, 产权人, 维修单位, 备注 by position: an office's
// rental items are read whenever it is chosen.
std::vector<ConfigurationItem> configurationItems(ResultReader r)
{
    std::vector<ConfigurationItem> out;
    while (r.next()) {
        ConfigurationItem i;
        i.id = r.value(0).toLongLong();
        i.configuration = r.text(1);
        // Kept raw because it is needed twice: as text, and for the NULL test below.
        const QVariant quantity = r.value(6);
        i.category = r.text(2);
        i.name = r.text(3);
        i.model = r.text(4);
        i.unit = r.text(5);
        i.quantity = PlainNumber(quantity);
        i.form = r.text(7);
        i.owner = r.text(8);
        i.maintainer = r.text(9);
        i.remark = r.text(10);
        // The texts come out empty for NULL, so only this flag tells a missing 类别 from one stored
        // as an empty string.
        i.incomplete = r.value(2).isNull() || r.value(3).isNull() || quantity.isNull();
        out.push_back(std::move(i));
    }
    return out;
}

} // namespace

std::vector<RentalConfiguration> CurrentConfigurationsOf(Db& db, const QString& officeCode)
{
    ResultReader r = db.read("SELECT 配套编号, 配套名称, 对应房型, 形式 FROM 公租房套内配套设备表 "
                             "WHERE 管理处 = ? AND 终止日期 IS NULL ORDER BY 配套编号",
                             {officeCode});
    std::vector<RentalConfiguration> out;
    while (r.next()) out.push_back({r.text(0), r.text(1), r.text(2), r.text(3)});
    return out;
}

// The set's 形式 decides, not the item's own: an item of a current 租赁 set is returned whatever its
// 形式 column holds.
std::vector<ConfigurationItem> RentalItemsOf(Db& db, const QString& officeCode)
{
    return configurationItems(db.read(
        "SELECT d.ID, d.配套编号, d.类别, d.名称, d.规格型号, d.单位, d.数量, d.形式, d.产权人, d.维修单位, d.备注 "
        "FROM 公租房套内配套设备详细表 d JOIN 公租房套内配套设备表 p ON p.配套编号 = d.配套编号 "
        "WHERE p.形式 = ? AND p.管理处 = ? AND p.终止日期 IS NULL ORDER BY d.配套编号, d.ID",
        {QStringLiteral("租赁"), officeCode}));
}

// Goes by the code alone, so the items of an ended set are returned too.
std::vector<ConfigurationItem> ConfigurationItemsOf(Db& db, const QString& configurationCode)
{
    return configurationItems(db.read("SELECT ID, 配套编号, 类别, 名称, 规格型号, 单位, 数量, 形式, 产权人, 维修单位, 备注 "
                                       "FROM 公租房套内配套设备详细表 WHERE 配套编号 = ? "
                                       "ORDER BY COALESCE(类别, ''), COALESCE(名称, ''), ID",
                                       {configurationCode}));
}

std::optional<QString> CreateConfiguration(Db& db, const QString& officeCode, const QString& name,
                                           const QString& flatType, const QString& form, const QDate& today)
{
    constexpr qint64 kLastSerial = 32767;
    Transaction batch(db);
    // Must come before the highest serial is read: two callers seeing the same maximum would build
    // the same number. The key contains the office, so offices do not wait for one another.
    locks::LockNamed(db, "公租房配套编号:" + officeCode);
    qint64 serial =
        db.scalar("SELECT COALESCE(max(流水号), 0) FROM 公租房套内配套设备表 WHERE 管理处 = ?", {officeCode}).toLongLong() + 1;
    for (;; ++serial) {
        if (serial > kLastSerial) return std::nullopt;
        // Four digits is a minimum width: office "A1" with highest serial 6 gets "A1-0007", and
        // serial 12345 gives "A1-12345".
        const QString code = officeCode + '-' + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
        // The probe covers the whole table, not just this office's rows. If "A1-0007" is taken,
        // "A1-0008" is tried, and 8 is then the serial stored.
        if (db.scalar("SELECT count(*) FROM 公租房套内配套设备表 WHERE 配套编号 = ?", {code}).toInt() > 0) continue;
        db.exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处, 流水号, 开始日期) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {code, name, flatType, form, officeCode, serial, today.toString("yyyy-MM-dd")});
        batch.commit();
        return code;
    }
}

bool SaveConfiguration(Db& db, const QString& code, const QString& name, const QString& flatType, const QString& form)
{
    return db.exec("UPDATE 公租房套内配套设备表 SET 配套名称 = ?, 对应房型 = ?, 形式 = ? WHERE 配套编号 = ?",
                   {name, flatType, form, code})
           > 0;
}

qint64 SaveConfigurationItem(Db& db, const ConfigurationItem& item)
{
    // Shared by both statements, so its order must match both column lists; the INSERT puts 配套编号
    // in front, the UPDATE appends the ID.
    const QVariantList values{item.category, item.name, textOrNull(item.model), textOrNull(item.unit), item.quantity,
                              textOrNull(item.owner), textOrNull(item.maintainer), textOrNull(item.remark)};
    if (item.id == 0)
        return db.insert("INSERT INTO 公租房套内配套设备详细表 (配套编号, 类别, 名称, 规格型号, 单位, 数量, 产权人, 维修单位, 备注) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         QVariantList{item.configuration} + values, "ID");
    db.exec("UPDATE 公租房套内配套设备详细表 SET 类别 = ?, 名称 = ?, 规格型号 = ?, 单位 = ?, 数量 = ?, 产权人 = ?, 维修单位 = ?, "
            "备注 = ? WHERE ID = ?",
            values + QVariantList{item.id});
    return item.id;
}

} // namespace rental
