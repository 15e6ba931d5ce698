#include "receipts/receipt_register/HouseholdReceiptData.h"

#include "data/reference/ListSql.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "register/RegisterData.h"

#include <map>

namespace household_receipts {

namespace {

// Up to this many ids go as one bound IN list; more go through the temporary table.
constexpr size_t kHouseholdInlineIds = 500;
const QString kHouseholdIdTable = QStringLiteral("住户票据查询住户");

// The chosen households of one query in a temporary table of this connection (no other login
// sees it), emptied and dropped when the query is done.
class HouseholdIdTable {
public:
    HouseholdIdTable(Db& db, const std::vector<qint64>& ids) : db_(db)
    {
        db_.exec("CREATE TEMPORARY TABLE IF NOT EXISTS " + kHouseholdIdTable + " (ZH_ID BIGINT NOT NULL)");
        created_ = true;
        db_.exec("DELETE FROM " + kHouseholdIdTable);
        // Plain statements: a temporary table needs no write transaction on the shared database.
        for (size_t from = 0; from < ids.size(); from += kHouseholdInlineIds) {
            const size_t to = std::min(ids.size(), from + kHouseholdInlineIds);
            QVariantList params;
            QStringList marks;
            for (size_t i = from; i < to; ++i) {
                params << ids[i];
                marks << QStringLiteral("(?)");
            }
            db_.exec("INSERT INTO " + kHouseholdIdTable + " (ZH_ID) VALUES " + marks.join(','), params);
        }
    }
    ~HouseholdIdTable()
    {
        if (!created_) return;
        try {
            db_.exec("DROP TABLE IF EXISTS " + kHouseholdIdTable);
        } catch (...) {
            // Dropped with the connection at the latest.
        }
    }
    HouseholdIdTable(const HouseholdIdTable&) = delete;
    HouseholdIdTable& operator=(const HouseholdIdTable&) = delete;

private:
    Db& db_;
    bool created_ = false;
};

QString householdOrderBy(ReceiptOrder order)
{
    // Nulls sort as empty text so both engines agree; the key settles equal rows.
    const QString rest = QStringLiteral("p.入库单编号, p.票据编号, p.ID");
    switch (order) {
    case ReceiptOrder::IssueAscending: return "p.开票日期, " + rest;
    case ReceiptOrder::IssueDescending: return "p.开票日期 DESC, " + rest;
    case ReceiptOrder::Department: return "COALESCE(d.职能部门名称, ''), p.开票日期, " + rest;
    case ReceiptOrder::Address: break;
    }
    return "COALESCE(p.地址, ''), p.开票日期, " + rest;
}

QString householdDay(const Row& r, const QString& column) { return r.text(column).left(10); }

} // namespace

std::vector<TreeBuilding> HouseholdTree(Db& db, const QString& officeCode)
{
    std::vector<TreeBuilding> out;
    std::map<qint64, size_t> byBuilding;
    for (const BuildingEntry& b : BuildingsOfOffice(db, officeCode, BuildingOrder::ByAddress)) {
        byBuilding[b.L_ID] = out.size();
        out.push_back({b.L_ID, b.name, {}});
    }
    if (out.empty()) return out;
    // One read for the whole office instead of one per building.
    const Rows rows = db.query(
        "SELECT s.L_ID, s.S_ID, s.室, s.字, h.ZH_ID, h.姓名 FROM 室表 s "
        "INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
        "INNER JOIN 业主表 h ON h.S_ID = s.S_ID "
        "WHERE l.管理处 = ? AND h.说明 = ? "
        "ORDER BY s.L_ID, length(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID, h.ZH_ID",
        {officeCode, QStringLiteral("新进户")});
    for (const Row& r : rows) {
        const auto building = byBuilding.find(r.toLongLong("L_ID"));
        if (building == byBuilding.end()) continue;
        out[building->second].households.push_back(
            {r.toLongLong("S_ID"), r.toLongLong("ZH_ID"), r.text("室") + r.text("字") + ' ' + r.text("姓名")});
    }
    return out;
}

std::vector<HouseholdReceipt> HouseholdReceipts(Db& db, const ReceiptQuery& query)
{
    std::vector<HouseholdReceipt> out;
    if (query.households.empty() || !query.from.isValid() || !query.to.isValid()) return out;
    // Whole days as a half-open range on the date text, so the index on the column serves.
    QVariantList params{query.from.toString("yyyy-MM-dd"), query.to.addDays(1).toString("yyyy-MM-dd")};
    QString households;
    std::optional<HouseholdIdTable> idTable;
    if (query.households.size() <= kHouseholdInlineIds) {
        households = "p.ZH_ID IN (" + data::reference::Placeholders(qsizetype(query.households.size())) + ")";
        for (qint64 id : query.households) params << id;
    } else {
        idTable.emplace(db, query.households);
        households = "p.ZH_ID IN (SELECT ZH_ID FROM " + kHouseholdIdTable + ")";
    }
    const Rows rows = db.query(
        "SELECT p.票据编号, p.入库单编号, p.开票日期, p.付款人, p.金额, p.税额, p.开票人, p.收款日期, p.收款方式, "
        "p.收款人, d.职能部门名称, p.地址, p.PDFURL, p.SPURL "
        "FROM 票据 p INNER JOIN 职能部门new d ON d.职能部门编号 = p.开票部门编号 "
        "WHERE p.开票日期 >= ? AND p.开票日期 < ? AND p.作废日期 IS NULL AND " + households +
            " ORDER BY " + householdOrderBy(query.order),
        params);
    out.reserve(rows.size());
    for (const Row& r : rows) {
        HouseholdReceipt receipt;
        receipt.book = r.text("入库单编号");
        receipt.number = r.text("票据编号");
        receipt.department = r.text("职能部门名称");
        receipt.issued = householdDay(r, "开票日期");
        receipt.payer = r.text("付款人");
        receipt.amount = OptionalAmount(r, "票据", "金额");
        receipt.tax = OptionalAmount(r, "票据", "税额");
        receipt.issuer = r.text("开票人");
        receipt.paidMissing = r.isNull("收款日期");
        receipt.paid = householdDay(r, "收款日期");
        receipt.method = r.text("收款方式");
        receipt.cashier = r.text("收款人");
        receipt.address = r.text("地址");
        receipt.hasPdf = !r.isNull("PDFURL");
        receipt.pdfUrl = r.text("PDFURL");
        receipt.phoneUrl = r.text("SPURL");
        out.push_back(std::move(receipt));
    }
    return out;
}

} // namespace household_receipts
