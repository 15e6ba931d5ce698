/*
 * Loads and stores invoicing settings, keyed by estate (管理处) and charge item (DH), together with
 * the estates, charge items and accounts they refer to. Both saving paths use vatItemUpsert, which
 * relies on one row per estate and item: SaveItemSettings first tries an update by ID, while
 * ApplyItemSettings clears each target estate and rewrites it. Accounts are stored as a bare code
 * and read back joined to their name.
 */
#include "receipts/vat_files/InvoicingItemData.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/Offices.h"
#include "data/reference/Staff.h"
#include "platform/db/Db.h"

#include <QRegularExpression>

namespace vat_files {

namespace {

QVariant vatItemTextOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// NUMERIC comes back as "6.0000" on one engine and "6" on the other.
QString vatItemRateText(const QVariant& value)
{
    QString text = value.toString();
    // Without a point the zeros are significant: "10" must not become "1". With one, "6.50" gives
    // "6.5", and "6.0000" gives "6." and then "6".
    if (value.isNull() || !text.contains(u'.')) return text;
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

void vatItemUpsert(Db& db, const QString& estate, const ItemSettingWrite& row)
{
    // ON CONFLICT needs a unique key on (管理处, DH). On a clash the existing row keeps its ID and
    // takes the four new values.
    db.exec(QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, 应税科目, SKDH, SKXM, 税率) VALUES (?, ?, ?, ?, ?, ?)"
                           " ON CONFLICT (管理处, DH) DO UPDATE SET 应税科目 = excluded.应税科目, SKDH = excluded.SKDH,"
                           " SKXM = excluded.SKXM, 税率 = excluded.税率"),
            {estate, row.dh, vatItemTextOrNull(row.accountCode), row.skdh, row.skxm, row.rate});
}

} // namespace

std::vector<EstateEntry> LoadEstatesForUser(Db& db, const QString& userId, bool allEstates)
{
    data::reference::OfficeQuery query;
    if (!allEstates) query.departments = data::reference::PostDepartmentCodes(db, userId);
    std::vector<EstateEntry> estates;
    for (const data::reference::Office& office : data::reference::Offices(db, query))
        estates.push_back({office.code, office.name});
    return estates;
}

std::vector<ChargeItem> LoadCurrentChargeItems(Db& db)
{
    std::vector<ChargeItem> items;
    for (const data::reference::ChargeItem& item : data::reference::ChargeItems(db, {true, {}})) {
        const QString account = item.taxAccountName ? item.taxAccount + " " + *item.taxAccountName : QString();
        items.push_back({item.code, item.name, item.displayName, account});
    }
    return items;
}

std::vector<ItemSetting> LoadItemSettings(Db& db, const QString& estate)
{
    std::vector<ItemSetting> settings;
    // The left join keeps settings whose 应税科目 is NULL or matches no account; they come back with
    // an empty account text.
    for (const Row& row : db.query(QStringLiteral(
             "SELECT s.ID AS ID, s.DH AS DH, s.SKDH AS SKDH, s.SKXM AS SKXM, s.税率 AS 税率, k.科目代号 AS 科目代号, k.科目名称 AS 科目名称"
             " FROM 税控盘收费项目设置 s LEFT JOIN 财务科目 k ON s.应税科目 = k.科目代号 WHERE s.管理处 = ? ORDER BY s.DH"),
             {estate})) {
        const QString account = row.isNull("科目代号") ? QString() : row.text("科目代号") + " " + row.text("科目名称");
        settings.push_back({row.toLongLong("ID"), row.text("DH"), account, row.text("SKDH"), row.text("SKXM"),
                            vatItemRateText(row.value("税率"))});
    }
    return settings;
}

void SaveItemSettings(Db& db, const QString& estate, const std::vector<ItemSettingWrite>& rows)
{
    Transaction t(db);
    for (const ItemSettingWrite& row : rows) {
        // The estate in the WHERE clause stops an ID from changing another estate's row. A count
        // other than 1 falls through to the upsert, which finds the row by DH instead.
        if (row.id
            && db.exec(QStringLiteral("UPDATE 税控盘收费项目设置 SET 应税科目 = ?, SKDH = ?, SKXM = ?, 税率 = ? WHERE ID = ? AND 管理处 = ?"),
                       {vatItemTextOrNull(row.accountCode), row.skdh, row.skxm, row.rate, *row.id, estate})
                   == 1)
            continue;
        vatItemUpsert(db, estate, row);
    }
    t.commit();
}

void ApplyItemSettings(Db& db, const QStringList& targets, const std::vector<ItemSettingWrite>& rows)
{
    // With no rows to copy, returning here keeps the targets' existing settings from being
    // deleted.
    if (rows.empty()) return;
    Transaction t(db);
    for (const QString& target : targets) {
        db.exec(QStringLiteral("DELETE FROM 税控盘收费项目设置 WHERE 管理处 = ?"), {target});
        // Row IDs are ignored here; if one DH occurs twice, the later row wins.
        for (const ItemSettingWrite& row : rows) vatItemUpsert(db, target, row);
    }
    t.commit();
}

std::vector<Account> LoadAccounts(Db& db)
{
    std::vector<Account> accounts;
    for (const Row& row : db.query(QStringLiteral("SELECT 科目代号, 科目名称, 上级科目代号 FROM 财务科目 ORDER BY length(科目代号), 科目代号")))
        accounts.push_back({row.text("科目代号"), row.text("科目名称"), row.text("上级科目代号")});
    return accounts;
}

bool IsRateText(const QString& text)
{
    // "6", "6." and ".5" match; an empty text, "." and "-1" do not.
    static const QRegularExpression rate(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return rate.match(text).hasMatch();
}

} // namespace vat_files
