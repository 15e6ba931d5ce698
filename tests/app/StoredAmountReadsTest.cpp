// An amount that is not a number, left by a neighbouring system in a SQLite database written before
// its money columns were guarded, is refused with its table and column on every road that reads it
// one by one, never read as 0 or as nothing; a number reads exactly on both engines.
#include "DbFixture.h"

#include "data/receipts/FixedValueWriteOff.h"
#include "data/vouchers/PaymentVoucherData.h"
#include "data/vouchers/VoucherData.h"
#include "meters/allocation/AllocationRecordData.h"
#include "receipts/exchange/OldReceiptSearch.h"
#include "register/renovation/RenovationData.h"

#include <functional>

namespace {

// One way of reading a stored amount. A test calls addRow, overwrites table.column in the row with
// the returned ID, then calls read with that ID. Readers that search by a fixed number or parent
// key ignore the ID, so addRow must store the key they search by.
struct AmountRoad {
    const char* name;
    QString table;
    QString column;
    std::function<qint64(Db&)> addRow;                     // the row holding the amount, its key
    std::function<std::optional<Money>(Db&, qint64)> read;  // the amount as the road reads it
    QString parent{};                                       // a table the row needs, cleared with it
};

// Each row starts with the amount 1, a valid number, so adding it passes the guards; the value
// under test comes in by a later UPDATE. Readers returning a plain Money are wrapped in an
// optional to share one signature.
std::vector<AmountRoad> StoredAmountRoads()
{
    return {
        {"payment voucher", "报销单明细", "金额",
         [](Db& db) {
             // The line needs its voucher's key, so the voucher goes in first. The reader then
             // finds the amount through the number PZ1, not through the line's ID.
             const qint64 voucher = db.insert("INSERT INTO 报销单表 (凭证编号) VALUES ('PZ1')", {}, "报销单ID");
             return db.insert("INSERT INTO 报销单明细 (报销单ID, 金额) VALUES (?, 1)", {voucher});
         },
         [](Db& db, qint64) { return std::optional(data::vouchers::VoucherByNumber(db, "PZ1")->amount); }, "报销单表"},
        {"income voucher debit", "收入凭证", "借方金额",
         [](Db& db) { return db.insert("INSERT INTO 收入凭证 (凭证编号, 借方金额, 金额) VALUES ('SR1', 1, 1)", {}); },
         [](Db& db, qint64 id) { return data::vouchers::ReadVoucherRow(db, id)->debit; }},
        {"renovation line", "装修收款", "金额",
         [](Db& db) { return db.insert("INSERT INTO 装修收款 (装修ID, 金额) VALUES (7, 1)", {}); },
         [](Db& db, qint64) { return std::optional(renovation::LinesOf(db, 7).at(0).amount); }},
        {"renovation refund", "装修收款", "退款金额",
         [](Db& db) { return db.insert("INSERT INTO 装修收款 (装修ID, 金额, 退款金额) VALUES (7, 1, 1)", {}); },
         [](Db& db, qint64 id) { return renovation::LineById(db, id)->refundAmount; }},
        {"elevator allocation", "公寓电梯电费分摊记录", "总金额",
         [](Db& db) {
             return db.insert("INSERT INTO 公寓电梯电费分摊记录 (编号, 管理处, 流水号, 年月, 总金额) VALUES ('DT1', '01', 1, '202601', 1)", {});
         },
         [](Db& db, qint64) { return std::optional(allocation::ReadAllocation(db, allocation::ElevatorAllocation(), "DT1")->total); }},
        {"old receipt", "票据", "金额",
         [](Db& db) { return db.insert("INSERT INTO 票据 (入库单编号, 票据编号, 金额) VALUES ('RK1', '0001', 1)", {}); },
         [](Db& db, qint64 id) { return receipt_exchange::LoadOldReceipt(db, id)->total; }},
        {"fixed-value book", "票据", "金额",
         [](Db& db) { return db.insert("INSERT INTO 票据 (入库单编号, 票据编号, 金额) VALUES ('RK2', '0001', 1)", {}); },
         [](Db& db, qint64) { return data::receipts::FreeFixedValueNumbers(db, "RK2").lastAmount; }},
    };
}

// What a database written before the guards may hold: the table's guards are dropped first.
void StoreAmountAsWritten(Db& db, const AmountRoad& road, qint64 id, const QVariant& stored)
{
    // Drops amount_guard_insert_票据 and amount_guard_update_票据, for example. IF EXISTS lets this
    // run again for a table that several roads or texts share. DROP TRIGGER without ON is SQLite's
    // form; PostgreSQL demands the table.
    for (const char* event : {"insert", "update"})
        db.exec(QStringLiteral("DROP TRIGGER IF EXISTS amount_guard_%1_%2").arg(QString::fromLatin1(event), road.table));
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // fixed list above; the stored value is bound.
    db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(road.table, road.column), {stored, id});
}

// Empties the whole table, not just one row. Both renovation roads use 装修ID 7, and one reads the
// first line found, so a leftover row could be read in place of the new one.
void ClearAmountRoadRows(Db& db, const AmountRoad& road)
{
    db.exec(QStringLiteral("DELETE FROM %1").arg(road.table));
    // The parent goes last, after the lines that point to it.
    if (!road.parent.isEmpty()) db.exec(QStringLiteral("DELETE FROM %1").arg(road.parent));
}

} // namespace

class StoredAmountReadsTest : public DbFixture {};

TEST_F(StoredAmountReadsTest, NumbersReadExactlyOnEveryRoad)
{
    for (const AmountRoad& road : StoredAmountRoads()) {
        SCOPED_TRACE(road.name);
        const qint64 id = road.addRow(db());
        // Written with the guards still in place. The value has four decimals ending in a nonzero
        // digit, so a road that rounds to -1234567.89 fails.
        exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?").arg(road.table, road.column),
             {Money::parse(u"-1234567.8901")->toVariant(), id});
        EXPECT_EQ(road.read(db(), id), Money::parse(u"-1234567.8901"));
        ClearAmountRoadRows(db(), road);
    }
}

TEST_F(StoredAmountReadsTest, TextThatIsNoNumberIsRefusedWithItsTableAndColumn)
{
    if (onPostgres()) GTEST_SKIP() << "a NUMERIC column of PostgreSQL holds numbers only";
    for (const AmountRoad& road : StoredAmountRoads()) {
        // "12,50" begins with digits, so a lenient conversion would yield 12, while "abc" would
        // yield 0; both must be refused.
        for (const QString stored : {"12,50", "abc"}) {
            SCOPED_TRACE(std::string(road.name) + " " + stored.toStdString());
            const qint64 id = road.addRow(db());
            StoreAmountAsWritten(db(), road, id, stored);
            try {
                const std::optional<Money> read = road.read(db(), id);
                // Reached only when nothing was thrown. The failure is not fatal, so the rows are
                // still cleared and the next text gets its turn.
                ADD_FAILURE() << "read as " << (read ? read->toString().toStdString() : "nothing");
            } catch (const DbError& e) {
                // For the first road and text this expects 报销单明细.金额 的值“12,50”不是金额, with the stored
                // text unchanged.
                EXPECT_EQ(e.description(), QStringLiteral("%1.%2 的值“%3”不是金额").arg(road.table, road.column, stored));
            }
            ClearAmountRoadRows(db(), road);
        }
    }
}
