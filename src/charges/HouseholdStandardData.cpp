/*
 * Reads and changes the household charge standards through the shared db() connection. The lookups
 * join one fixed column list to one of two catalogue joins and their own condition, then pass the
 * result through a single row reader, so a column added to the list must be added to that reader
 * too. Functions that change several rows, or room rows as well, run inside a transaction and
 * commit last; the single updates run on their own. Old rows are marked superseded, not deleted,
 * because the month lookup still needs them.
 */
#include "charges/HouseholdStandardData.h"

#include "register/RoomStandardsData.h"
#include "platform/db/TextOrNull.h"
#include "shell/Globals.h"

namespace {

// Ends after the FROM table with a space, so that a join and then a WHERE clause can be appended
// directly. The item and account columns come from x and k, so one of the two joins below must
// follow.
const QString kStandardColumns = QStringLiteral(
    "SELECT w.ID, w.ZH_ID, w.ZL_ID, w.StDate, w.DH, w.JE, w.BZ, w.Histroy, w.WenHao, w.TZ_ID, w.类型, w.计算方式, "
    "w.分等标准, w.银行划转, x.XM, k.科目名称, k.科目代号 FROM WYDJ w ");
// The inner join drops a standard whose item is not in the catalogue. The account is joined
// loosely, so an item without a ledger account still appears, with no account name or code.
const QString kCatalogueJoin = QStringLiteral("INNER JOIN SETUPSFXM x ON w.DH = x.DH "
                                              "LEFT JOIN 财务科目 k ON x.对应科目 = k.科目代号 ");
// Keeps a standard even when its item is missing from the catalogue, so the amount in force does
// not depend on the catalogue.
const QString kOptionalCatalogueJoin = QStringLiteral("LEFT JOIN SETUPSFXM x ON w.DH = x.DH "
                                                      "LEFT JOIN 财务科目 k ON x.对应科目 = k.科目代号 ");

// Keeps an empty link apart from a stored key of 0.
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
    // Only the first ten characters are parsed, so a time after the date does no harm. Text that
    // does not parse gives an invalid QDate, not an error.
    s.startDate = QDate::fromString(r.text("StDate").left(10), "yyyy-MM-dd");
    s.itemCode = r.text("DH");
    s.amount = Money::fromVariant(r.value("JE"));
    s.standardAmount = Money::fromVariant(r.value("BZ"));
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

std::vector<HouseholdStandardRow> CurrentStandardsOfHousehold(qint64 householdId)
{
    return standardsReadRows(db().query(kStandardColumns + kCatalogueJoin +
                                            "WHERE w.ZH_ID = ? AND w.Histroy = 0 ORDER BY w.DH, w.ID",
                                        {householdId}));
}

std::vector<HouseholdStandardRow> AllStandardsOfHousehold(qint64 householdId)
{
    return standardsReadRows(db().query(kStandardColumns + kCatalogueJoin +
                                            "WHERE w.ZH_ID = ? ORDER BY w.DH, w.StDate, w.ID",
                                        {householdId}));
}

std::optional<HouseholdStandardRow> StandardInForce(qint64 householdId, const QString& itemCode, const QString& month)
{
    // StDate is stored "yyyy-MM-dd"; its first seven characters without the dash are its month.
    const auto row = db().queryOne(kStandardColumns + kOptionalCatalogueJoin +
                                       "WHERE w.ZH_ID = ? AND w.DH = ? AND w.StDate IS NOT NULL "
                                       "AND substr(w.StDate, 1, 4) || substr(w.StDate, 6, 2) <= ? "
                                       "ORDER BY w.StDate DESC, w.ID DESC LIMIT 1",
                                   {householdId, itemCode, month});
    if (!row) return std::nullopt;
    return standardsReadRow(*row);
}

// A caller cannot tell a missing row, an empty JE and a real zero apart; use StandardInForce where
// that matters.
Money AmountInForce(qint64 householdId, const QString& itemCode, const QString& month)
{
    const auto row = StandardInForce(householdId, itemCode, month);
    return row && row->amount ? *row->amount : Money();
}

void SupersedeStandards(qint64 roomId, const QString& itemCode)
{
    Transaction batch(db());
    SupersedeRoomStandards(roomId, itemCode);
    // The subquery finds the household through the room and the state text, so households of the
    // room in another state keep their rows. The values are bound in the order item, room, state.
    db().exec("UPDATE WYDJ SET Histroy = 1 WHERE DH = ? AND Histroy = 0 "
              "AND ZH_ID IN (SELECT ZH_ID FROM 业主表 WHERE S_ID = ? AND 说明 = ?)",
              {itemCode, roomId, QStringLiteral("新进户")});
    batch.commit();
}

bool CollectedByBankDebit(qint64 householdId, const QString& itemCode)
{
    // count(*) gives a row even when nothing matches, so the result is then 0 and the answer
    // false.
    return db().scalar("SELECT count(*) FROM WYDJ WHERE ZH_ID = ? AND DH = ? AND 银行划转 = 1", {householdId, itemCode})
               .toInt() > 0;
}

int SetBankDebit(qint64 standardId, bool collected)
{
    return db().exec("UPDATE WYDJ SET 银行划转 = ? WHERE ID = ?", {collected ? 1 : 0, standardId});
}

std::vector<HouseholdStandardRow> CopyRoomStandards(qint64 householdId, qint64 roomId, const QDate& start)
{
    const std::vector<RoomStandardRow> roomRows = CurrentStandardsOfRoom(roomId);
    std::vector<HouseholdStandardRow> out;
    if (roomRows.empty()) return out;
    Transaction batch(db());
    for (const RoomStandardRow& room : roomRows) {
        HouseholdStandardRow s;
        s.householdId = householdId;
        s.startDate = start;
        s.itemCode = room.itemCode;
        s.amount = room.amount;
        s.standardAmount = room.amount;
        s.roomStandardId = room.TZ_ID;
        s.itemName = room.itemName;
        s.accountName = room.accountName;
        s.accountCode = room.accountCode;
        // A room row without an amount is stored as NULL in both BZ and JE, not as zero.
        const QVariant amount = room.amount ? room.amount->toVariant() : QVariant();
        // The insert does not name Histroy, so the new row takes the column's default. The
        // current-row lookups match only Histroy = 0.
        s.id = db().insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, BZ, JE, TZ_ID) VALUES (?, ?, ?, ?, ?, ?)",
                           {householdId, start.toString("yyyy-MM-dd"), room.itemCode, amount, amount, room.TZ_ID});
        out.push_back(s);
    }
    batch.commit();
    return out;
}

void MoveStartDates(const std::vector<StartDateMove>& moves)
{
    // Both engines would keep any text, so a date that is not one is refused before anything is written.
    for (const StartDateMove& m : moves)
        if (!m.date.isValid()) throw DbError(DbError::kStatementFailure, QStringLiteral("起始日期不是有效的日期"));
    Transaction batch(db());
    for (const StartDateMove& m : moves)
        db().exec("UPDATE WYDJ SET StDate = ? WHERE ID = ?", {m.date.toString("yyyy-MM-dd"), m.standardId});
    for (const StartDateMove& m : moves)
        if (m.roomStandardId) MoveRoomStandardDate(*m.roomStandardId, m.date);
    batch.commit();
}

int SetGradedStandardOfHouseholdItem(qint64 householdId, const QString& itemCode, const QString& gradeCode)
{
    // No test of Histroy: superseded rows of the item get the new grade as well as the current
    // one.
    return db().exec("UPDATE WYDJ SET 分等标准 = ? WHERE ZH_ID = ? AND DH = ?",
                     {textOrNull(gradeCode), householdId, itemCode});
}
