#include "receivables/older_settlement/OlderSettlementData.h"

#include "data/receivables/ReceivablePayment.h"
#include "data/receivables/SettledRows.h"
#include "data/register/BuildingData.h"
#include "platform/db/Db.h"

#include <QSet>

using data::receivables::ReceivableState;

std::vector<OlderTreeRow> OlderSettlementTree(Db& db, const QString& officeCode, bool withFormer)
{
    // Null address parts and rooms sort as empty text, so both engines give the same order.
    const QString sql = QStringLiteral(
        "SELECT b.L_ID, %1, r.S_ID, r.室, r.字, h.ZH_ID, h.姓名, h.说明 "
        "FROM 室表 r LEFT JOIN 业主表 h ON h.S_ID = r.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID "
        "WHERE b.管理处 = ?%2 "
        "ORDER BY length(COALESCE(b.地址1, '')), COALESCE(b.地址1, ''), length(COALESCE(b.地址2, '')), "
        "COALESCE(b.地址2, ''), length(COALESCE(b.地址3, '')), COALESCE(b.地址3, ''), "
        "length(COALESCE(b.地址4, '')), COALESCE(b.地址4, ''), b.L_ID, length(COALESCE(r.室, '')), "
        "COALESCE(r.室, ''), r.S_ID, COALESCE(h.进户日期, '') DESC, h.ZH_ID")
                            .arg(QStringLiteral("b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4"),
                                 withFormer ? QString() : QStringLiteral(" AND h.说明 = '新进户'"));
    const Rows rows = db.query(sql, {officeCode});
    std::vector<OlderTreeRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        OlderTreeRow t;
        t.buildingId = r.toLongLong("L_ID");
        t.building = data::registry::HouseNumberName(r);
        t.roomId = r.toLongLong("S_ID");
        t.room = r.text("室") + r.text("字");
        if (!r.isNull("ZH_ID")) t.householdId = r.toLongLong("ZH_ID");
        t.name = r.text("姓名");
        t.state = r.text("说明");
        out.push_back(std::move(t));
    }
    return out;
}

OlderSettlementRows OlderSettlementRowsOfHousehold(Db& db, qint64 householdId,
                                                               const std::optional<QString>& item)
{
    QString sql = QStringLiteral("SELECT %1, WYZJ.ZJ_HM FROM WYZJ WHERE WYZJ.ZH_ID = ?")
                      .arg(data::receivables::ReceivableStateColumns(QStringLiteral("WYZJ")));
    QVariantList params{householdId};
    if (item) {
        sql += QStringLiteral(" AND WYZJ.ZJ_LX = ?");
        params << *item;
    }
    sql += QStringLiteral(" ORDER BY WYZJ.ZJ_LX, WYZJ.ZJ_CNY, WYZJ.ZJ_ID");
    // Read forward: the result is never held twice.
    ResultReader reader = db.read(sql, params);
    OlderSettlementRows out;
    while (reader.next()) {
        const Row r = reader.row();
        out.push_back({data::receivables::ReceivableStateFromRow(r), r.text("ZJ_HM")});
    }
    return out;
}

namespace {

// The listed openings no longer as stored (as listed), then the stored ones not listed.
std::vector<OpeningBalance> olderChangedOpenings(const std::vector<OpeningBalance>& listed,
                                            const std::vector<OpeningBalance>& stored)
{
    std::vector<OpeningBalance> out;
    QSet<qint64> listedIds;
    for (const OpeningBalance& b : listed) {
        listedIds.insert(b.id);
        if (std::find(stored.begin(), stored.end(), b) == stored.end()) out.push_back(b);
    }
    for (const OpeningBalance& b : stored)
        if (!listedIds.contains(b.id)) out.push_back(b);
    return out;
}

} // namespace

OlderPostingOutcome PostOlderSettlement(Db& db, const OlderSettlementPosting& p)
{
    using namespace data::receivables;
    OlderPostingOutcome out;
    const auto& classes = p.classification.rows;

    // A row issued a receipt before payment can be neither deleted nor collected again.
    for (size_t i = 0; i < p.rows.size() && i < classes.size(); ++i) {
        const ReceivableState& s = p.rows[i].state;
        if ((classes[i] == OlderClass::Collect || classes[i] == OlderClass::Delete) && !s.invoiceNumber.trimmed().isEmpty())
            out.onReceipt.push_back(s);
    }
    if (!out.onReceipt.empty()) {
        out.kind = OlderPostingOutcome::OnReceipt;
        return out;
    }

    Transaction t(db);
    std::vector<ReceivableState> listed;
    listed.reserve(p.rows.size());
    for (const OlderSettlementRow& r : p.rows) listed.push_back(r.state);
    HouseholdRecheck recheck = RecheckHouseholdRows(db, {p.householdId, false, p.item}, listed);
    std::vector<OpeningBalance> openings =
        olderChangedOpenings(p.openings, LockOpeningBalancesOfHousehold(db, p.householdId, p.item));
    if (!recheck.clean() || !openings.empty()) {
        out.kind = OlderPostingOutcome::Changed;
        out.changedRows = std::move(recheck.changed);
        out.changedRows.insert(out.changedRows.end(), recheck.added.begin(), recheck.added.end());
        out.changedOpenings = std::move(openings);
        return out;
    }

    std::vector<ReceivablePayment> payments;
    std::vector<SettledRowStamp> stamps;
    for (size_t i = 0; i < p.rows.size() && i < classes.size(); ++i) {
        const ReceivableState& s = p.rows[i].state;
        SettledRowStamp stamp;
        stamp.id = s.id;
        const OlderClass c = classes[i];
        if (c == OlderClass::Settled) continue;
        if (c == OlderClass::Delete) {
            stamps.push_back(DeletedRowStamp(s.id));
            continue;
        }
        stamp.settledOn = p.settlementDate;
        stamp.adjustedOn = p.adjustmentDate;
        stamp.operatorId = QString();
        stamp.interacted = false;
        stamp.updated = p.today;
        const bool collected = c == OlderClass::Collect && p.collect;
        const bool refunded = c == OlderClass::Refund && p.refund;
        if (collected || refunded) stamp.payeeId = p.userId;
        if (refunded) stamp.refundedOn = p.adjustmentDate;
        if (collected) {
            ReceivablePayment pay;
            pay.id = s.id;
            pay.amount = s.amount.value_or(Money());
            pay.paidAt = p.adjustmentDate;
            pay.updated = p.today;
            pay.income = std::nullopt;   // the settlement leaves 收入 as it is
            payments.push_back(std::move(pay));
        }
        stamps.push_back(std::move(stamp));
    }
    if (std::vector<qint64> taken = PayReceivables(db, payments); !taken.empty()) {
        // The re-read above holds the rows, so this is a row the re-read let through.
        out.kind = OlderPostingOutcome::Changed;
        for (const ReceivableState& s : listed)
            if (std::find(taken.begin(), taken.end(), s.id) != taken.end()) out.changedRows.push_back(s);
        return out;
    }
    StampSettledRows(db, stamps);

    if (p.collect) {
        std::vector<OpeningBalanceReceipt> receipts;
        for (size_t i = 0; i < p.openings.size() && i < p.classification.openings.size(); ++i) {
            const OlderOpeningLine& line = p.classification.openings[i];
            if (line.cls == OlderClass::Settled) continue;
            receipts.push_back({p.openings[i].id, p.settlementDate.left(4) + p.settlementDate.mid(5, 2),
                                p.settlementDate, line.remainder, p.today});
        }
        AddOpeningBalanceReceipts(db, receipts);
    }
    t.commit();
    return out;
}
