/*
 * Collects and reads the data behind arrears reminders. One path copies unpaid WYZJ rows into a
 * work table made for a single run, then lists that table's households and folds each household's
 * rows into one line per charge item. The other queries read the shared tables for tree nodes,
 * late-fee rates and office texts, and ReminderPrintConditions only builds condition texts with
 * their values. Values travel as bound parameters, but a table name cannot be bound, so the
 * readers check it with isSafeTableName before joining it into the SQL.
 */
#include "receivables/reminders/ReminderData.h"

#include "data/reference/ListSql.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/DbError.h"

#include <QSettings>
#include <algorithm>

namespace reminders {

namespace {
// The order matters twice: joined in sequence the columns make the address, and the even indexes
// 0, 2, 4 and 6 are the 地址 columns that the ORDER BY loops pick with their step of 2. Appending
// "_ENG" gives the English column.
const QString kReminderParts[8] = {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"};

// In SQL, NULL || text is NULL, so a single missing part would blank the whole address; COALESCE
// turns it into an empty text instead. The column names go in as plain text and must therefore
// come from constants in the code.
QString reminderJoined(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns) parts << "COALESCE(" + c + ", '')";
    return parts.join(" || ");
}

// NULL and an empty text both pass isEmpty() afterwards, which the nodeText methods rely on for
// households without a name.
QString reminderText(const Row& r, const QString& column) { return r.isNull(column) ? QString() : r.text(column); }
} // namespace

QString ReminderWorkTableName(const QDateTime& at, const QString& userName)
{
    const QString stamp = QStringLiteral("催缴通知") + at.toString("yyyyMMddHHmmss");
    // Room for a "_NN" counter within PostgreSQL's 63 bytes.
    const QString named = stamp + userName;
    // The length is counted in UTF-8 bytes: the four Chinese characters take 12 and the time stamp
    // 14, which leaves 33 bytes for the user name, or eleven Chinese characters of three bytes. A
    // longer or unsafe name is replaced whole, not shortened.
    return Db::isSafeTableName(named) && named.toUtf8().size() <= 59 ? named : stamp + QStringLiteral("user");
}

// The returned table belongs to the caller, who has to drop it after use; the reminder form does
// so when it closes.
QString CreateReminderWorkTable(Db& db, const QDateTime& at, const QString& userName,
                                const std::vector<qint64>& households, const QStringList& items,
                                const QString& cutOffMonth)
{
    const QString base = ReminderWorkTableName(at, userName);
    QString table;
    for (int n = 1;; ++n) {
        table = n == 1 ? base : base + "_" + QString::number(n);
        if (db.tableExists(table)) continue;
        try {
            // Created empty first: PostgreSQL takes no parameters in CREATE TABLE … AS. Creating
            // claims the name: a print that took it meanwhile makes this fail, and the next is tried.
            db.exec("CREATE TABLE " + table + " AS SELECT * FROM WYZJ WHERE 1 = 0");
            break;
        } catch (const DbError&) {
            // If the table exists now, another print won the name and the loop goes on to the next
            // number. If it does not, the CREATE failed for some other reason, such as missing
            // rights, and trying further names could go on without end, so the error is passed on.
            if (!db.tableExists(table)) throw;
        }
    }
    // PostgreSQL does not accept IN (), and nothing chosen means nothing to copy. The empty table
    // is still a valid result: its readers simply find no rows.
    if (households.empty() || items.isEmpty()) return table;
    // The values must follow the question marks of the INSERT: month, items, households. Two items
    // and three households make 1 + 2 + 3 = 6 values.
    QVariantList params{cutOffMonth};
    for (const QString& item : items) params << item;
    for (qint64 id : households) params << id;
    // SELECT * copies by column position, which fits because the work table took its columns from
    // WYZJ. The month comparison follows time as long as months are written like 202401, year
    // first and six digits.
    db.exec("INSERT INTO " + table + " SELECT * FROM WYZJ WHERE ZJ_SKRQ IS NULL AND ZJ_CNY <= ? AND ZJ_LX IN (" +
                data::reference::Placeholders(items.size()) + ") AND ZH_ID IN (" +
                data::reference::Placeholders(qsizetype(households.size())) + ")",
            params);
    return table;
}

std::vector<ReminderHousehold> ListReminderHouseholds(Db& db, const QString& table)
{
    if (!Db::isSafeTableName(table)) throw DbError(DbError::kStatementFailure, QStringLiteral("工作表名称不合法: ") + table);
    QStringList chinese, english, order;
    for (const QString& part : kReminderParts) {
        chinese << "l." + part;
        english << "l." + part + "_ENG";
    }
    // Sorting by length before value puts numbers kept as text in natural order: "2" comes before
    // "10", although "10" is the smaller text.
    for (int i = 0; i < 8; i += 2) order << "length(l." + kReminderParts[i] + ")" << "l." + kReminderParts[i];
    // DISTINCT folds a household's many work rows into one sheet. With DISTINCT, PostgreSQL wants
    // each sort expression in the select list as well, so %3 and the room's length are selected
    // although the loop below never reads them.
    const QString sql = QStringLiteral("SELECT DISTINCT %1 AS DZ, %2 AS DZ_ENG, y.姓名, t.ZH_ID, %3, length(s.室), s.室 "
                                       "FROM %4 t JOIN 业主表 y ON y.ZH_ID = t.ZH_ID JOIN 室表 s ON s.S_ID = y.S_ID "
                                       "JOIN 楼表 l ON l.L_ID = s.L_ID ORDER BY %3, length(s.室), s.室, t.ZH_ID")
                            .arg(reminderJoined(chinese + QStringList{"s.室", "s.字"}),
                                 reminderJoined(english + QStringList{"s.字_ENG", "s.室_ENG"}), order.join(", "), table);
    std::vector<ReminderHousehold> households;
    for (const Row& r : db.query(sql))
        households.push_back({r.toLongLong("ZH_ID"), reminderText(r, "姓名"), reminderText(r, "DZ"), reminderText(r, "DZ_ENG")});
    return households;
}

std::vector<ArrearsLine> LoadArrearsLines(Db& db, const QString& table, qint64 householdId)
{
    if (!Db::isSafeTableName(table)) throw DbError(DbError::kStatementFailure, QStringLiteral("工作表名称不合法: ") + table);
    std::vector<ArrearsLine> lines;
    QString lastName;
    for (const Row& r : db.query("SELECT x.XM, x.XM_ENG, t.ZJ_CNY, t.ZJ_JE FROM " + table +
                                     " t JOIN SETUPSFXM x ON t.ZJ_LX = x.DH WHERE t.ZH_ID = ? ORDER BY t.ZJ_LX, t.ZJ_CNY",
                                 {householdId})) {
        const QString name = reminderText(r, "XM");
        const Money amount = AmountOrZero(r, table, "ZJ_JE");
        const QString entry = reminderText(r, "ZJ_CNY") + "[" + amount.format(2) + "]";
        // Grouping works only because the query sorts by item and then month, so equal names
        // arrive next to each other. Rows 202401 and 202402 of 120.00 each become one line with
        // "202401[120.00] 202402[120.00]" and a total of 240.00. The test for an empty list is
        // needed because a first item without a name would equal the initial lastName, and back()
        // on an empty vector is undefined.
        if (lines.empty() || name != lastName) {
            lines.push_back({name, reminderText(r, "XM_ENG"), entry, amount});
        } else {
            lines.back().months += " " + entry;
            lines.back().total += amount;
        }
        lastName = name;
    }
    return lines;
}

ReminderOffice ReadReminderOffice(Db& db, const QString& officeCode)
{
    const auto r = db.queryOne("SELECT 办公地址, 办公地址_ENG, 联系电话1, 单位名称, 开户银行, 银行账号, GYD_Name, GYD_Name_eng "
                               "FROM 设置管理处 WHERE GYD_DH = ?",
                               {officeCode});
    if (!r) return {};
    // The struct is filled by position. All its members are QString, so the compiler would not
    // notice two texts swapped here or in the declaration.
    return {reminderText(*r, "办公地址"), reminderText(*r, "办公地址_ENG"), reminderText(*r, "联系电话1"),
            reminderText(*r, "单位名称"),  reminderText(*r, "开户银行"),     reminderText(*r, "银行账号"),
            reminderText(*r, "GYD_Name"),  reminderText(*r, "GYD_Name_eng")};
}

QString PaymentLink(const QString& portal, qint64 householdId)
{
    // A setting made only of blanks counts as no portal, and the caller then shows no symbol.
    if (portal.trimmed().isEmpty()) return QString();
    return portal.trimmed() + QStringLiteral("/CJTZDPayInfoList.aspx?zhid=") + QString::number(householdId);
}

std::vector<ReminderBuilding> ListReminderBuildings(Db& db, const QString& officeCode)
{
    QStringList parts, order;
    for (const QString& part : kReminderParts) parts << "l." + part;
    for (int i = 0; i < 8; i += 2) order << "length(l." + kReminderParts[i] + ")" << "l." + kReminderParts[i];
    std::vector<ReminderBuilding> buildings;
    // L_ID comes last in the sort so that buildings with equal addresses keep a fixed order.
    // Without DISTINCT the sort expressions need not be selected.
    for (const Row& r : db.query(QStringLiteral("SELECT l.L_ID, %1 AS DZ FROM 楼表 l WHERE l.管理处 = ? ORDER BY %2, l.L_ID")
                                     .arg(reminderJoined(parts), order.join(", ")),
                                 {officeCode}))
        buildings.push_back({r.toLongLong("L_ID"), reminderText(r, "DZ")});
    return buildings;
}

QString ArrearsHousehold::nodeText() const
{
    return room + word + "(" + (name.isEmpty() ? QStringLiteral(" ") : name) + ")" + " [欠费金额: " +
           Decimal(arrears).toPlainString() + "]";
}

std::vector<ArrearsHousehold> ListArrearsHouseholds(Db& db, const QString& officeCode, const QStringList& items,
                                                    const ReminderMonths& months)
{
    if (items.isEmpty()) return {};
    // Parameters are added in the order of the WHERE clause: office, items, then one month or two.
    // The month condition has to stay last in the text for this to hold.
    QVariantList params{officeCode};
    for (const QString& item : items) params << item;
    QString monthCondition;
    if (months.range) {
        monthCondition = " AND w.ZJ_CNY >= ? AND w.ZJ_CNY <= ?";
        params << months.first << months.last;
    } else {
        monthCondition = " AND w.ZJ_CNY <= ?";
        params << months.cutOff;
    }
    // The inner join to WYZJ leaves out households without a matching unpaid row. There is no
    // condition on 说明, so a household that is not 新进户 is listed too when it has such rows.
    // Buildings come by L_ID here, not by address as in ListReminderBuildings.
    const QString sql = "SELECT s.L_ID, s.室, s.字, y.ZH_ID, y.姓名, SUM(w.ZJ_JE) AS 欠费合计 FROM 室表 s "
                        "JOIN 楼表 l ON l.L_ID = s.L_ID JOIN 业主表 y ON y.S_ID = s.S_ID JOIN WYZJ w ON w.ZH_ID = y.ZH_ID "
                        "WHERE l.管理处 = ? AND w.ZJ_LX IN (" + data::reference::Placeholders(items.size()) +
                        ") AND w.ZJ_SKRQ IS NULL" + monthCondition +
                        " GROUP BY s.L_ID, s.室, s.字, y.ZH_ID, y.姓名 ORDER BY s.L_ID, length(s.室), s.室, y.ZH_ID";
    std::vector<ArrearsHousehold> households;
    for (const Row& r : db.query(sql, params))
        households.push_back({r.toLongLong("L_ID"), r.toLongLong("ZH_ID"), reminderText(r, "室"), reminderText(r, "字"),
                              reminderText(r, "姓名"), AmountOrZero(r.value("欠费合计"), "WYZJ", "ZJ_JE")});
    return households;
}

std::vector<ReminderDocument> ReminderPrintConditions(const std::vector<qint64>& households, const QStringList& items,
                                                      const ReminderMonths& months, bool summary)
{
    const QString marks = data::reference::Placeholders(items.size());
    const QString address = "Group by length(地址1),地址1,字1,length(地址2),地址2,字2,length(地址3),地址3,字3,"
                            "length(地址4),地址4,字4, length(室表.室),室表.室";
    std::vector<ReminderDocument> documents;
    for (qint64 id : households) {
        // Text and values grow in step: id, items, then months. Household 7 with two items and the
        // cut-off 202403 gives four question marks and the values 7, item, item, 202403.
        ReminderCondition base{" 业主表.ZH_ID=? AND  WYZJ.ZJ_LX IN (" + marks + ")  AND WYZJ.ZJ_SKRQ IS NULL ", {id}};
        for (const QString& item : items) base.values << item;
        if (months.range) {
            base.text += " AND WYZJ.ZJ_CNY>=? AND WYZJ.ZJ_CNY<=?";
            base.values << months.first << months.last;
        } else {
            base.text += " AND WYZJ.ZJ_CNY<=?";
            base.values << months.cutOff;
        }
        ReminderDocument d;
        // The head also groups by name and office, since a grouped query can select only columns
        // it groups by or aggregates.
        d.head = {base.text + " " + address + ",业主表.姓名, 楼表.管理处", base.values};
        if (summary) {
            d.list = {" 业主表.ZH_ID=? AND  WYZJ.ZJ_LX IN (" + marks + ") AND WYZJ.ZJ_CNY<=? AND WYZJ.ZJ_SKRQ IS NULL  GROUP BY SETUPSFXM.XM",
                      {id}};
            for (const QString& item : items) d.list.values << item;
            d.list.values << months.cutOff;
        } else {
            d.list = {base.text + " " + address, base.values};
        }
        documents.push_back(std::move(d));
    }
    return documents;
}

QString ChargeableHousehold::nodeText() const
{
    // Room "301" with word "A" and no name reads "301A室 ( )".
    return room + word + "室 (" + (name.isEmpty() ? QStringLiteral(" ") : name) + ")";
}

std::vector<ChargeableHousehold> ListChargeableHouseholds(Db& db, qint64 buildingId, const QString& cutOffMonth)
{
    std::vector<ChargeableHousehold> households;
    // A start date of 2024-03-15 is cut to "2024-03" and stripped to "202403", so it passes a
    // cut-off of 202403 but not 202402. COALESCE lets a NULL date count as empty; compared
    // directly, NULL would drop the household.
    for (const Row& r : db.query("SELECT s.室, s.字, y.ZH_ID, y.姓名 FROM 室表 s JOIN 业主表 y ON y.S_ID = s.S_ID "
                                 "WHERE y.说明 = '新进户' AND s.L_ID = ? AND (COALESCE(y.开始收费日期, '') = '' "
                                 "OR replace(replace(substr(y.开始收费日期, 1, 7), '-', ''), '/', '') <= ?) ORDER BY length(s.室), s.室, y.ZH_ID",
                                 {buildingId, cutOffMonth}))
        households.push_back({r.toLongLong("ZH_ID"), reminderText(r, "室"), reminderText(r, "字"), reminderText(r, "姓名")});
    return households;
}

std::vector<LateFeeRate> LoadLateFeeRates(Db& db, const QStringList& items)
{
    if (items.isEmpty()) return {};
    QVariantList params;
    for (const QString& item : items) params << item;
    std::vector<LateFeeRate> rates;
    // A missing or unreadable 费率 becomes zero, so a caller cannot tell it from a rate entered as
    // 0.
    for (const Row& r : db.query("SELECT 代号, 日期, 计算方法, 费率 FROM 滞纳金费率 WHERE 代号 IN (" +
                                     data::reference::Placeholders(items.size()) + ") ORDER BY 代号, 日期",
                                 params))
        rates.push_back({reminderText(r, "代号"), reminderText(r, "日期"), reminderText(r, "计算方法"),
                         Decimal::fromVariant(r.value("费率")).value_or(Decimal())});
    return rates;
}

void AddPaymentPortalDemo(const QString& installationFile)
{
    QSettings demo(installationFile, QSettings::IniFormat);
    // This is the entry the reminder form reads as section Portal, key PaymentAddress. A value
    // already there is replaced, and QSettings writes the file at the latest when demo is
    // destroyed.
    demo.setValue(QStringLiteral("Portal/PaymentAddress"), QStringLiteral("https://pay.example.com"));
}

std::pair<int, int> ReminderPrintRange(int from, int to, int pageCount)
{
    // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when the
    // upper bound lies below the lower. With 5 pages, 9 to 2 is clamped to 5 and 2 and then
    // swapped to 2 to 5; with no pages the result is 1 to 1.
    from = std::clamp(from, 1, std::max(1, pageCount));
    to = std::clamp(to, 1, std::max(1, pageCount));
    if (from > to) std::swap(from, to);
    return {from, to};
}

} // namespace reminders
