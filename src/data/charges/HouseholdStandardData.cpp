#include "data/charges/HouseholdStandardData.h"

#include "platform/db/Amounts.h"
#include "platform/db/TextOrNull.h"

namespace data::charges {

namespace {

const QString kStandardColumns = QStringLiteral(
    "SELECT w.ID, w.ZH_ID, w.ZL_ID, w.StDate, w.DH, w.JE, w.BZ, w.Histroy, w.WenHao, w.TZ_ID, w.类型, w.计算方式, "
    "w.分等标准, w.银行划转, x.XM, k.科目名称, k.科目代号 FROM WYDJ w ");
const QString kCatalogueJoin = QStringLiteral("INNER JOIN SETUPSFXM x ON w.DH = x.DH "
                                              "LEFT JOIN 财务科目 k ON x.对应科目 = k.科目代号 ");
const QString kOptionalCatalogueJoin = QStringLiteral("LEFT JOIN SETUPSFXM x ON w.DH = x.DH "
                                                      "LEFT JOIN 财务科目 k ON x.对应科目 = k.科目代号 ");

std::optional<qint64> standardsOptionalKey(const Row& r, const QString& column)
{
    return r.isNull(column) ? std::nullopt : std::optional<qint64>(r.toLongLong(column));
}

HouseholdStandardRow standardsReadRow(const Row& r)
{
    HouseholdStandardRow s;
    s.id = r.toLongLong("ID");
    s.householdId = r.toLongLong("ZH_ID");
    s.leaseId = standardsOptionalKey(r, "ZL_ID");
    s.startDate = StandardStartOf(r);
    s.itemCode = r.text("DH");
    s.amount = OptionalAmount(r, "WYDJ", "JE");
    s.standardAmount = OptionalAmount(r, "WYDJ", "BZ");
    s.superseded = r.toInt("Histroy") != 0;
    s.documentNumber = r.text("WenHao");
    s.roomStandardId = standardsOptionalKey(r, "TZ_ID");
    if (!r.isNull("类型")) s.kind = r.toInt("类型");
    s.calculation = r.text("计算方式");
    s.gradeCode = r.text("分等标准");
    s.bankDebit = r.toInt("银行划转") != 0;
    s.itemName = r.text("XM");
    s.accountName = r.text("科目名称");
    s.accountCode = r.text("科目代号");
    return s;
}

std::vector<HouseholdStandardRow> standardsReadRows(const Rows& rows)
{
    std::vector<HouseholdStandardRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(standardsReadRow(r));
    return out;
}

} // namespace

std::vector<HouseholdStandardRow> CurrentStandardsOfHousehold(Db& db, qint64 householdId)
{
    return standardsReadRows(db.query(kStandardColumns + kCatalogueJoin +
                                            "WHERE w.ZH_ID = ? AND w.Histroy = 0 ORDER BY w.DH, w.ID",
                                        {householdId}));
}

std::vector<HouseholdStandardRow> AllStandardsOfHousehold(Db& db, qint64 householdId)
{
    return standardsReadRows(db.query(kStandardColumns + kCatalogueJoin +
                                            "WHERE w.ZH_ID = ? ORDER BY w.DH, w.StDate, w.ID",
                                        {householdId}));
}

bool HoldsOver(const QDate& start, qint64 id, const QDate& otherStart, qint64 otherId)
{
    if (start != otherStart) return start > otherStart;
    return id > otherId;
}

QDate StandardStartOf(const Row& row, const QString& column) { return StandardStartOfText(row.text(column)); }

QDate StandardStartOfText(const QString& stDate) { return QDate::fromString(stDate.left(10), "yyyy-MM-dd"); }

const Row* HoldingRow(const Rows& rows)
{
    const Row* holding = nullptr;
    for (const Row& r : rows)
        if (!holding || HoldsOver(StandardStartOf(r), r.toLongLong("ID"), StandardStartOf(*holding),
                                  holding->toLongLong("ID")))
            holding = &r;
    return holding;
}

std::optional<HouseholdStandardRow> StandardInForce(Db& db, qint64 householdId, const QString& itemCode,
                                                    const QString& month)
{
    // StDate is stored "yyyy-MM-dd"; its first seven characters without the dash are its month.
    const Rows rows = db.query(kStandardColumns + kOptionalCatalogueJoin +
                                   "WHERE w.ZH_ID = ? AND w.DH = ? AND w.StDate IS NOT NULL "
                                   "AND substr(w.StDate, 1, 4) || substr(w.StDate, 6, 2) <= ?",
                               {householdId, itemCode, month});
    const Row* holding = HoldingRow(rows);
    if (!holding) return std::nullopt;
    return standardsReadRow(*holding);
}

Money AmountInForce(Db& db, qint64 householdId, const QString& itemCode, const QString& month)
{
    const auto row = StandardInForce(db, householdId, itemCode, month);
    return row && row->amount ? *row->amount : Money();
}

void SupersedeStandardsOfRoomHousehold(Db& db, qint64 roomId, const QString& itemCode)
{
    db.exec("UPDATE WYDJ SET Histroy = 1 WHERE DH = ? AND Histroy = 0 "
            "AND ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE S_ID = ? AND 说明 = ?)",
            {itemCode, roomId, QStringLiteral("新进户")});
}

int SupersedeHouseholdStandards(Db& db, qint64 householdId, const QString& itemCode)
{
    return db.exec("UPDATE WYDJ SET Histroy = 1 WHERE ZH_ID = ? AND DH = ? AND Histroy = 0", {householdId, itemCode});
}

qint64 AddHouseholdStandard(Db& db, const HouseholdStandardRow& r)
{
    const auto amount = [](const std::optional<Money>& m) {
        return m ? HouseholdStandardAmount(*m).toVariant() : QVariant();
    };
    return db.insert("INSERT INTO WYDJ (ZH_ID, ZL_ID, StDate, DH, JE, BZ, Histroy, WenHao, TZ_ID, 类型, 计算方式, 分等标准) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {r.householdId, r.leaseId ? QVariant(*r.leaseId) : QVariant(),
                      r.startDate.isValid() ? QVariant(r.startDate.toString("yyyy-MM-dd")) : QVariant(),
                      textOrNull(r.itemCode), amount(r.amount), amount(r.standardAmount), r.superseded ? 1 : 0,
                      textOrNull(r.documentNumber), r.roomStandardId ? QVariant(*r.roomStandardId) : QVariant(),
                      r.kind ? QVariant(*r.kind) : QVariant(), textOrNull(r.calculation), textOrNull(r.gradeCode)});
}

bool CollectedByBankDebit(Db& db, qint64 householdId, const QString& itemCode)
{
    return db.scalar("SELECT count(*) FROM WYDJ WHERE ZH_ID = ? AND DH = ? AND 银行划转 = 1", {householdId, itemCode})
               .toInt() > 0;
}

int SetBankDebit(Db& db, qint64 standardId, bool collected)
{
    return db.exec("UPDATE WYDJ SET 银行划转 = ? WHERE ID = ?", {collected ? 1 : 0, standardId});
}

Money HouseholdStandardAmount(Money amount)
{
    return AmountAtColumnScale(amount, 2);
}

qint64 InsertHouseholdStandard(Db& db, qint64 householdId, const QDate& start, const QString& itemCode,
                               const std::optional<Money>& amount, qint64 roomStandardId)
{
    const QVariant stored = amount ? HouseholdStandardAmount(*amount).toVariant() : QVariant();
    return db.insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, BZ, JE, TZ_ID) VALUES (?, ?, ?, ?, ?, ?)",
                     {householdId, start.toString("yyyy-MM-dd"), itemCode, stored, stored, roomStandardId});
}

void SetStandardStartDate(Db& db, qint64 standardId, const QDate& date)
{
    db.exec("UPDATE WYDJ SET StDate = ? WHERE ID = ?", {date.toString("yyyy-MM-dd"), standardId});
}

int SetGradedStandardOfHouseholdItem(Db& db, qint64 householdId, const QString& itemCode, const QString& gradeCode)
{
    return db.exec("UPDATE WYDJ SET 分等标准 = ? WHERE ZH_ID = ? AND DH = ?",
                     {textOrNull(gradeCode), householdId, itemCode});
}

} // namespace data::charges
