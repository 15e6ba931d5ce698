// Every writer of receivables and receipts refuses a row an open claim of any kind holds, and
// writes nothing; on a row no claim holds the same write goes through.
#include "PlantedClaims.h"
#include "ReceivablesFixture.h"

#include "data/claims/OutsideActs.h"
#include "data/receipts/FixedValueBatch.h"
#include "data/receipts/InternalExchange.h"
#include "data/receipts/PreIssuedPayment.h"
#include "data/receipts/ReceiptData.h"
#include "data/receipts/ReceiptVoiding.h"
#include "data/receivables/MoveInReceivables.h"
#include "data/receivables/NoticeHeaderData.h"
#include "data/receivables/ReceivableAdjustment.h"
#include "data/receivables/ReceivableData.h"
#include "data/receivables/ReceivablePayment.h"
#include "data/receivables/SettledRows.h"
#include "platform/db/Transaction.h"
#include "receivables/ReceivableSplit.h"

#include <functional>

namespace claims = data::claims;
namespace recv = data::receivables;
namespace rcpt = data::receipts;

namespace {

// The rows a writer is run on.
struct Planted {
    // The receivables below all belong to this household.
    qint64 household = 0;
    qint64 open = 0;          // unpaid, 100.00
    qint64 paid = 0;          // paid in cash, on no receipt, 10.00
    qint64 onReceipt = 0;     // paid on receipt B1 0001, 10.00
    qint64 onNotice = 0;      // unpaid, on a notice, 40.00
    // The notice's header, which the row above points to.
    qint64 notice = 0;
    qint64 preIssuedRow = 0;  // unpaid on the pre-issued receipt B1 0002, 20.00
    qint64 receipt = 0;       // B1 0001, issued and paid
    qint64 preIssued = 0;     // B1 0002, issued before payment
    qint64 loose = 0;         // B1 0003, issued, no receivable on it
};

// A write the owners' writers refuse on its own terms (a row "taken"), not by a claim's exception.
struct Taken {};

// One writer to test, with the kind of object to claim and where to find its id. The id is given
// as a pointer to a member because the table is built before any test has planted rows, so the ids
// are not known yet. A write must throw Taken when its writer refuses through its return value, or
// the refusal would pass for a finished write.
struct WriterCase {
    const char* name;
    claims::ObjectKind kind;
    qint64 Planted::*object;     // the row the claim holds
    std::function<void(Db&, const Planted&)> write;
    // A posting's lock passes claimed rows over as taken (LockOpenReceivables), which its screen
    // then names by their claims.
    bool takenWhenClaimed = false;
};

// Reads the state immediately before the write, so that a refusal cannot come from an outdated
// state. The row must exist, since the result is dereferenced untested.
recv::ReceivableState stateOf(Db& db, qint64 id)
{
    return recv::ReceivableStateAt(*db.queryOne(
        QStringLiteral("SELECT %1 FROM WYZJ WHERE ZJ_ID = ?").arg(recv::ReceivableStateColumns(QStringLiteral("WYZJ"))), {id}));
}

rcpt::ShownReceipt shownOf(Db& db, qint64 id)
{
    return rcpt::ShownReceiptOf(*db.queryOne(QStringLiteral("SELECT %1 FROM 票据 WHERE ID = ?").arg(rcpt::ShownReceiptSelectList()), {id}));
}

// A fixed day later than the payment dates planted below, which keeps the cases independent of the
// clock.
const QDate kToday(2026, 3, 15);
// Stands for a closing date that refuses nothing, so the claim is the one reason left to refuse.
bool anyDate(const QDate&) { return true; }

// For writers that expect their caller to hold the transaction. If the write throws, the commit is
// not reached and what was written before the exception is undone.
void inTransaction(Db& db, const std::function<void()>& write)
{
    Transaction t(db);
    write();
    t.commit();
}

// Used by two cases, one with the claim on the receipt and one with it on a receivable of that
// receipt. The void touches both, so either claim has to stop it.
void voidReceipt(Db& db, const Planted& r)
{
    const auto out = rcpt::VoidIssuedReceipt(db, {"B1", "0001", shownOf(db, r.receipt), kToday, "错开", "张敏"}, anyDate);
    if (out.outcome != rcpt::ReceiptChange::Done) throw Taken{};
}

void reopenReceipt(Db& db, const Planted& r)
{
    if (rcpt::ReopenReceipt(db, r.receipt, shownOf(db, r.receipt), anyDate).outcome != rcpt::ReceiptChange::Done) throw Taken{};
}

// Finds the receipt by book and number, so the planted ids are not needed. They must match the
// pre-issued receipt 0002 from SetUp.
void confirmPreIssued(Db& db, const Planted&)
{
    if (rcpt::ConfirmPreIssuedPayment(db, {"D1", "B1", "0002", kToday, "现金", "张敏"}) != rcpt::PreIssuedPaymentOutcome::Paid)
        throw Taken{};
}

// The cases on receivables come first, then those on receipts. The amounts and dates differ from
// the planted ones where a write would otherwise change nothing, because the test also requires
// that the free row really changes.
const WriterCase kWriters[] = {
    {"SaveReceivableSplit", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) {
         // Splits the planted 100 into 60 that stays on the row and a new part of 40, so the parts
         // add up to the whole.
         const SplitOutcome out = SaveReceivableSplit(
             db, {r.open, Money::fromInteger(100), Money::fromInteger(60), QString(), {{"001", "202603", Money::fromInteger(40), QString()}}, "1001", QDateTime(kToday, QTime(9, 0))});
         if (out != SplitOutcome::Saved) throw Taken{};
     }},
    {"PayReceivableOnDate", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) {
         if (!recv::PayReceivableOnDate(db, r.open, {"2026-03-15", 1, "1001", QString()})) throw Taken{};
     }},
    {"CorrectAmounts", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) { recv::CorrectAmounts(db, {r.open}, Money::fromInteger(80)); }},
    {"SaveReceivable", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) {
         // Keeps the month of the open row and changes its amount from 100 to 90.
         recv::ReceivablePanel panel;
         panel.month = "202603";
         panel.typeAmount("90");
         panel.nature = "01";
         const auto out = recv::SaveReceivable(db, stateOf(db, r.open), panel, recv::PayeeColumn::UserId, {"1001", "张敏", kToday});
         if (out.kind != recv::AdjustmentOutcome::Done) throw Taken{};
     }},
    {"DeleteReceivable", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) {
         if (recv::DeleteReceivable(db, stateOf(db, r.open), {}).kind != recv::AdjustmentOutcome::Done) throw Taken{};
     }},
    {"SetPaymentDates", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) { recv::SetPaymentDates(db, {stateOf(db, r.open)}, "2026-03-15", {}); }},
    {"SetAmounts", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) { recv::SetAmounts(db, {stateOf(db, r.open)}, Money::fromInteger(80), {}); }},
    {"StampSettledRows", claims::ObjectKind::Receivable, &Planted::paid,
     [](Db& db, const Planted& r) {
         inTransaction(db, [&] {
             recv::StampSettledRows(db, {recv::AdjustedRowStamp(r.paid, {"2026-03-15", "2026-03-15", "2026-03-15", "1001"})});
         });
     }},
    {"StoreMoveInReceivables", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) {
         // Names the open row by its id, so the call changes that row. A row the writer could not
         // store comes back in the list of taken ones.
         if (!recv::StoreMoveInReceivables(db, r.household, "202603", {{r.open, "001", {}, {}, Money::fromInteger(90), QString()}}).taken.empty())
             throw Taken{};
     }},
    {"DeleteMoveInReceivable", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) {
         if (!recv::DeleteMoveInReceivable(db, r.open)) throw Taken{};
     }},
    {"DeleteUnpaidNoticeRows", claims::ObjectKind::Receivable, &Planted::onNotice,
     [](Db& db, const Planted& r) { inTransaction(db, [&] { recv::DeleteUnpaidNoticeRows(db, {r.notice}); }); }},
    {"AddMeteredReceivables", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) {
         // A reading's surcharge grows the open row of its item and month.
         recv::ReceivableWriteBatch batch(db);
         recv::MeteredReceivable m;
         m.householdId = r.household;
         // No planted row has item 002, so the reading's own amount of 30 does not meet the claim.
         // The surcharge below does.
         m.item = "002";
         m.month = "202603";
         m.amount = Money::fromInteger(30);
         // Item 001 and month 202603 are those of the open row, so the 9 falls on the claimed row
         // and the whole batch must be refused.
         m.surchargeItem = "001";
         m.surcharge = Money::fromInteger(9);
         recv::AddMeteredReceivables(db, {m});
         batch.commit();
     }},
    {"AddAllocatedShares", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) {
         // The share has the household, item and month of the open row, which is how this write
         // comes upon the claim without being given the row's id.
         inTransaction(db, [&] { recv::AddAllocatedShares(db, {{1, r.household, "001", "202603", Money::fromInteger(5), "01", "[分摊]"}}); });
     }},
    {"PayReceivables", claims::ObjectKind::Receivable, &Planted::open,
     [](Db& db, const Planted& r) {
         inTransaction(db, [&] {
             recv::ReceivablePayment p;
             p.id = r.open;
             // The full amount of the open row, so this is a complete payment.
             p.amount = Money::fromInteger(100);
             p.paidAt = "2026-03-15 09:00:00";
             p.paymentMethod = "现金";
             p.payee = "张敏";
             p.updated = "2026-03-15 09:00:00";
             // This writer returns the rows it could not pay and does not throw for a claim. The
             // flag at the end of the case tells the test to expect that.
             if (!recv::PayReceivables(db, {p}).empty()) throw Taken{};
         });
     },
     true},
    {"StampPaidReceivables", claims::ObjectKind::Receivable, &Planted::paid,
     [](Db& db, const Planted& r) {
         inTransaction(db, [&] {
             // As an invoice for rows paid before it: its lines are stored with the stamp.
             rcpt::ReceiptLine line;
             line.项目 = "物业管理费";
             line.金额 = Money::fromInteger(10);
             line.不含税金额 = Money::fromInteger(10);
             line.收费项目代号 = "001";
             line.非日常 = 0;
             rcpt::AddReceiptLines(db, r.loose, "B1", "0003", {line});
             // The line and this amount are written before the stamp is tried. When the stamp is
             // refused, both have to disappear with the transaction, which makes this case a check
             // of the rollback too.
             db.exec("UPDATE 票据 SET 金额 = 20 WHERE ID = ?", {r.loose});
             // The condition is one the planted paid row meets: it has a payment date and is on no
             // receipt yet.
             const recv::AlreadyPaidReceivables paid{{r.paid}, "ZJ_SKRQ IS NOT NULL", {}, {}};
             if (!recv::StampPaidReceivables(db, paid, "B1", "0003").empty()) throw Taken{};
         });
     }},
    // The receipt's writers reach its receivables too: a claim on either refuses them.
    {"VoidIssuedReceipt of a claimed receivable", claims::ObjectKind::Receivable, &Planted::onReceipt, voidReceipt},
    {"ReopenReceipt of a claimed receivable", claims::ObjectKind::Receivable, &Planted::onReceipt, reopenReceipt},
    {"ConfirmPreIssuedPayment of a claimed receivable", claims::ObjectKind::Receivable, &Planted::preIssuedRow, confirmPreIssued},
    {"VoidIssuedReceipt", claims::ObjectKind::Receipt, &Planted::receipt, voidReceipt},
    {"ReopenReceipt", claims::ObjectKind::Receipt, &Planted::receipt, reopenReceipt},
    {"ConfirmPreIssuedPayment", claims::ObjectKind::Receipt, &Planted::preIssued, confirmPreIssued},
    {"VoidReceipt", claims::ObjectKind::Receipt, &Planted::loose,
     [](Db& db, const Planted& r) {
         // The receipt is voided by its id inside the caller's transaction, and false means that
         // it was not voided.
         inTransaction(db, [&] {
             if (!rcpt::VoidReceipt(db, r.loose, "1001", QDateTime(kToday, QTime(9, 0)), true)) throw Taken{};
         });
     }},
    {"VoidFailedPrint", claims::ObjectKind::Receipt, &Planted::loose,
     [](Db& db, const Planted&) { rcpt::VoidFailedPrint(db, "B1", "0003", "张敏", kToday); }},
    {"VoidUnpostedPrint", claims::ObjectKind::Receipt, &Planted::loose,
     [](Db& db, const Planted&) {
         if (!rcpt::VoidUnpostedPrint(db, "B1", "0003", "张敏", kToday)) throw Taken{};
     }},
    {"BatchVoidFixedValue", claims::ObjectKind::Receipt, &Planted::loose,
     [](Db& db, const Planted&) {
         // The batch returns the receipts it could not void, so an empty result means that the one
         // given was done.
         if (!rcpt::BatchVoidFixedValue(db, {{"B1", "0003"}}, "1001", kToday, {}).empty()) throw Taken{};
     }},
    {"BatchReopenFixedValue", claims::ObjectKind::Receipt, &Planted::loose,
     [](Db& db, const Planted&) {
         if (!rcpt::BatchReopenFixedValue(db, {{"B1", "0003"}}, {}).empty()) throw Taken{};
     }},
    {"MarkReceiptExchanged", claims::ObjectKind::Receipt, &Planted::loose,
     [](Db& db, const Planted& r) {
         if (!rcpt::MarkReceiptExchanged(db, r.loose, {QString(), QString(), kToday})) throw Taken{};
     }},
    {"RecordNegativeInvoice", claims::ObjectKind::Receipt, &Planted::loose,
     [](Db& db, const Planted& r) {
         rcpt::NegativeInvoiceRecord n;
         // The claim is on the receipt being reversed, B1 0003, and not on the one being filled,
         // B2 0001, which SetUp plants as a blank receipt.
         n.reversedId = r.loose;
         n.reversedBook = "B1";
         n.reversedNumber = "0003";
         n.book = "B2";
         n.number = "0001";
         n.fill.issueDate = kToday;
         n.fill.deptCode = "D1";
         n.fill.issuer = "张敏";
         n.fill.payMethod = "现金";
         // The head and its single line both carry -10, so the new invoice agrees with its lines.
         n.fill.amount = Money::fromInteger(-10);
         rcpt::ReceiptLine line;
         line.项目 = "其他";
         line.金额 = Money::fromInteger(-10);
         line.不含税金额 = Money::fromInteger(-10);
         n.lines = {line};
         if (rcpt::RecordNegativeInvoice(db, n).status != rcpt::NegativeStatus::Stored) throw Taken{};
     }},
};

// Each writer is tried against these four kinds in turn, since a writer that looked for just one
// kind would let the others through.
const claims::ActKind kKinds[] = {claims::ActKind::ScanPay, claims::ActKind::TaxExport, claims::ActKind::TaxDevice,
                                  claims::ActKind::EInvoice};

// Plants fresh rows for each case, so that the successful write at the end of one cannot affect
// the next.
class ClaimedRowWritersTest : public ReceivablesFixture, public ::testing::WithParamInterface<WriterCase> {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        rows.household = addHousehold("101", "王芳");
        // Inserts one receivable of item 001 and returns its id. It reads the household from the
        // planted rows, which must therefore be set first. The payment method follows the payment
        // date: cash when there is one, otherwise NULL.
        const auto receivable = [&](const QString& month, int amount, const QVariant& paidOn, const QVariant& book,
                                    const QVariant& number) {
            return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, GYD, ZJ_SKRQ, 收款方式, 票据入库单编号, 发票号码)"
                               " VALUES (?, '001', ?, ?, '01', '01', ?, ?, ?, ?)",
                               {rows.household, month, amount, paidOn, paidOn.isNull() ? QVariant() : QVariant("现金"), book, number},
                               "ZJ_ID");
        };
        rows.open = receivable("202603", 100, {}, {}, {});
        rows.paid = receivable("202601", 10, "2026-03-03", {}, {});
        // The book and number are the link to the receipt, so they must match the receipts planted
        // further down.
        rows.onReceipt = receivable("202602", 10, "2026-03-02", "B1", "0001");
        rows.onNotice = receivable("202604", 40, {}, {}, {});
        // Linked to a receipt but without a payment date, as it is for a receipt issued before
        // payment.
        rows.preIssuedRow = receivable("202605", 20, {}, "B1", "0002");
        // One header goes in, so the first id returned is the one wanted.
        rows.notice = recv::InsertNoticeHeaders(db(), {{rows.household, "甲路5号", "101", "", "王芳", "202604", "", "001", "01"}}).front();
        // Ties the row to the notice, so that deleting the notice's unpaid rows reaches it.
        exec("UPDATE WYZJ SET HBDJHM = ? WHERE ZJ_ID = ?", {rows.notice, rows.onNotice});
        PlantIssuedReceipt(db(), "B1", "0001", "2026-03-02");
        PlantIssuedReceipt(db(), "B1", "0002", "2026-03-03");
        // Turns an ordinary paid receipt into a pre-issued one by removing the payment and setting
        // the flag. The amount becomes 20 to match its receivable, and the line is changed alike
        // in the next statement.
        exec("UPDATE 票据 SET 收款日期 = NULL, 收款方式 = NULL, 预开 = 1, 金额 = 20 WHERE 票据编号 = '0002'");
        exec("UPDATE 票据开票数据 SET 金额 = 20, 不含税金额 = 20 WHERE 票据编号 = '0002'");
        // The lines of the two receipts that carry receivables are theirs.
        exec("UPDATE 票据开票数据 SET 非日常 = 0, 收费项目代号 = '001', 项目 = '物业管理费' WHERE 票据编号 IN ('0001', '0002')");
        // No receivable points here, so the writers tried on this receipt can be refused by a
        // claim on the receipt alone.
        PlantIssuedReceipt(db(), "B1", "0003", "2026-03-03");
        exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B2', '0001')");
        // The book is part of the condition because number 0001 exists in both B1 and B2.
        const auto idOf = [&](const QString& number) {
            return db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = ?", {number}).toLongLong();
        };
        rows.receipt = idOf("0001");
        rows.preIssued = idOf("0002");
        rows.loose = idOf("0003");
    }

    // Everything a writer may change, as text.
    QStringList written()
    {
        QStringList out;
        // The fixed order makes two readings comparable as plain lists. The claims are not among
        // these tables, so planting or ending one does not count as a change.
        for (const char* sql : {"SELECT * FROM WYZJ ORDER BY ZJ_ID", "SELECT * FROM 票据 ORDER BY ID",
                                "SELECT * FROM 票据开票数据 ORDER BY 入库单编号, 票据编号, 项目, 金额"})
            for (const Row& r : db().query(QString::fromUtf8(sql))) {
                QStringList values;
                // The column name goes with the value, so a failed comparison shows which column
                // differs.
                for (int i = 0; i < r.count(); ++i) values << r.columnName(i) + u'=' + r.text(i);
                out << values.join(u'|');
            }
        return out;
    }

    Planted rows;
};

// Runs the same write under a claim of each kind, expecting a refusal that changes nothing, and
// then once more with no claim left.
TEST_P(ClaimedRowWritersTest, RefusesARowEveryKindOfClaimHoldsAndWritesOnAFreeOne)
{
    const WriterCase& c = GetParam();
    const qint64 object = rows.*c.object;
    // Taken once for the whole loop, since each refused attempt must leave exactly this state
    // behind for the next.
    const QStringList before = written();
    for (const claims::ActKind kind : kKinds) {
        SCOPED_TRACE(claims::ActKindText(kind).toStdString());
        const qint64 claimId = PlantClaim(db(), {c.kind, object, QString()}, kind);
        ASSERT_GT(claimId, 0);
        // There are three ways out: the write returns, which is a failure, or the claim's
        // exception names the holder, or the writer reports the row as taken. Another exception
        // type is not caught and fails the test.
        try {
            c.write(db(), rows);
            // Does not end the test, so the claim is still closed below and the other kinds are
            // tried.
            ADD_FAILURE() << "written on a claimed row";
        } catch (const claims::ClaimedObjectsRefused& refused) {
            EXPECT_FALSE(c.takenWhenClaimed);
            // The id must be that of the claimed object itself. For a void stopped by a claimed
            // receivable, that is the receivable's id and not the receipt's.
            EXPECT_EQ(refused.ids(), std::vector<qint64>{object});
            ASSERT_EQ(refused.claims().size(), 1u);
            EXPECT_EQ(refused.claims().front().id, claimId);
            // The box names the claim's kind and holder.
            EXPECT_TRUE(refused.description().contains(claims::ActKindText(kind)));
            EXPECT_TRUE(refused.description().contains("ws2"));
        } catch (const Taken&) {
            // Keeps a writer from passing because it refused for some other reason, such as wrong
            // input in its case.
            EXPECT_TRUE(c.takenWhenClaimed) << "refused as taken, not by the claim";
        }
        EXPECT_EQ(written(), before);
        // Must come before the next round. A claim left open would make two of them in the next
        // refusal, where one is expected, and would also stop the final write.
        EndPlantedClaim(db(), claimId);
    }
    // Proves that the claim was the reason for the refusals: the same call with the same rows now
    // succeeds. Taken would fail here as well.
    EXPECT_NO_THROW(c.write(db(), rows));
    // Without a visible change here, the unchanged state after the refusals would prove nothing.
    EXPECT_NE(written(), before);
}

INSTANTIATE_TEST_SUITE_P(Writers, ClaimedRowWritersTest, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<WriterCase>& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so the blanks are replaced. A case called "ReopenReceipt of a
                             // claimed receivable" becomes ReopenReceipt_of_a_claimed_receivable
                             // and stays distinct from plain ReopenReceipt.
                             QString name = QString::fromUtf8(info.param.name);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

} // namespace
