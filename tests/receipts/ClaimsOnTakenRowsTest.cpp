// Every kind of invoice claims its rows as its posting will find them: desk A read the rows, another
// workstation took them meanwhile (posted them in cash, invoiced, exchanged or voided them), and
// desk A's claim of a device invoice, an export or an e-invoice is refused in its own transaction,
// naming what was taken, with nothing written and nothing asked of the outside party.
#include "InternalExchangeFixture.h"
#include "data/invoices/RequestSerialData.h"
#include "data/receipts/EInvoiceClaims.h"
#include "data/receipts/InternalExchange.h"
#include "data/receipts/InvoiceExportClaims.h"
#include "data/receivables/ReceivablePayment.h"
#include "data/claims/Lifecycle.h"
#include "platform/db/Transaction.h"
#include "support/TwoWorkstations.h"

#include <functional>

namespace {

using data::receipts::ExportRoad;
using data::receipts::RowsAsPosted;
using data::receipts::RowsTaken;

// Chooses which of the three claim functions claim() calls, so that one table of cases can run
// through them all.
enum class InvoiceKind { Device, Export, EInvoice };

// Must equal the 100 that fresh() stores in ZJ_JE. A row whose amount differs from what the desk
// read counts as taken, as the case that changes it to 90 shows.
const Money kRowAmount = Money::fromInteger(100);

// The rows of one case, made afresh: two open receivables of 100.00, two paid online under an
// order and not invoiced, and an issued receipt.
struct CaseRows {
    // The two open receivables; the expected results call a the first and b the second.
    qint64 a = 0, b = 0;
    qint64 paid1 = 0, paid2 = 0;
    QString order;
    qint64 receipt = 0;
    int n = 0;
};

// Desk A works on the fixture's own connection, db(). The acts of the other workstation take a
// connection as a parameter, so a test can run them on a second one, one after the other or at the
// same moment.
class ClaimsOnTakenRowsTest : public InternalExchangeFixture {
protected:
    CaseRows fresh()
    {
        CaseRows r;
        r.n = ++cases;
        // Each case has a block of a hundred ids: case 1 gets 101, 102, 111 and 112, case 2 gets
        // 201, 202, 211 and 212. Rows used up by one case therefore never meet those of the next.
        r.a = r.n * 100 + 1;
        r.b = r.a + 1;
        for (const qint64 id : {r.a, r.b}) exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, 7, '01', '202601', 100)", {id});
        r.paid1 = r.n * 100 + 11;
        r.paid2 = r.paid1 + 1;
        r.order = QString("O-%1").arg(r.n);
        for (const qint64 id : {r.paid1, r.paid2})
            exec("INSERT INTO WYZJ (ZJ_ID, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 交易订单号, ZJ_SKRQ, 收款方式, 收款人) "
                 "VALUES (?, 7, '01', '202601', 100, ?, '2026-03-01 10:00:00', '微信', '线上')",
                 {id, r.order});
        // Receipts made here take the odd numbers 1, 3, 5 and so on; invoiceOnline() takes the
        // even ones, r.n * 2, so the two never clash within a test.
        r.receipt = addReceipt("SJ1", number(r.n * 2 - 1), "2026-03-01", "张三", {{"01", "物业费", "三月", "1", "100", "100"}});
        return r;
    }

    // Desk A's rows as it read them.
    static RowsAsPosted open(const std::vector<qint64>& ids, const QString& scanOrder = {})
    {
        RowsAsPosted rows;
        // scanOrder is the order the desk itself knows the rows to carry. Left empty, an order
        // found on a row later counts as another's act.
        for (const qint64 id : ids) rows.open.push_back({id, kRowAmount, scanOrder});
        return rows;
    }
    static RowsAsPosted paidOnline(const CaseRows& r)
    {
        RowsAsPosted rows;
        rows.paid.ids = {r.paid1, r.paid2};
        // The condition with its parameters describes the same two rows as the ids; 7 is the ZH_ID
        // that fresh() gives them.
        rows.paid.condition = "交易订单号 = ? AND ZH_ID = ?";
        rows.paid.params = {r.order, 7};
        // Adds one entry per id, in the order of the ids, holding the amounts as the desk read
        // them.
        for (const qint64 id : rows.paid.ids) {
            data::receivables::ReceivablePayment p;
            p.id = id;
            p.amount = kRowAmount;
            p.income = kRowAmount;
            rows.paid.columns.push_back(p);
        }
        return rows;
    }

    // Desk A's claim on its own connection: the claim's id, or what it found taken.
    std::variant<qint64, RowsTaken> claim(Db& db, InvoiceKind kind, const RowsAsPosted& rows, ExportRoad road = ExportRoad::FrontDesk,
                                          const QString& order = {})
    {
        const data::claims::ActHolder desk{"前台一号机", "R-A", "张敏"};
        // The road matters to exports only, and the order to exports and e-invoices; a device
        // claim ignores both. Whichever kind is called, success is turned into the claim's id and
        // refusal into the rows found taken.
        switch (kind) {
        case InvoiceKind::Device: {
            const auto made = data::invoices::ClaimDeviceRequest(db, "0101", "004", 2026, {}, "AB12", {rows, desk, 60, "前台收款", "{}"});
            if (const auto* r = std::get_if<data::invoices::ClaimedRequest>(&made)) return r->claimId;
            // A refusal can also name other claims in the way. It must be empty here, so that the
            // refusal is shown to come from the taken rows and not from a claim left over.
            EXPECT_TRUE(std::get<data::receipts::ClaimRefused>(made).claims.empty());
            return std::get<data::receipts::ClaimRefused>(made).taken;
        }
        case InvoiceKind::Export: {
            data::receipts::ExportClaimRequest request;
            // Each export needs a document number of its own: the first is 700000101, the next
            // 700000102.
            request.documentNo = QString::number(700000100 + ++exports);
            request.purpose = {road, rows, order};
            request.holder = desk;
            const auto made = data::receipts::ClaimExport(db, request);
            if (const qint64* id = std::get_if<qint64>(&made)) return *id;
            EXPECT_TRUE(std::get<data::receipts::ExportClaimRefused>(made).claims.empty());
            return std::get<data::receipts::ExportClaimRefused>(made).taken;
        }
        case InvoiceKind::EInvoice: {
            const auto made = data::receipts::ClaimForEInvoice(db, {rows, order, desk, 60});
            if (const qint64* id = std::get_if<qint64>(&made)) return *id;
            EXPECT_TRUE(std::get<data::receipts::ClaimRefused>(made).claims.empty());
            return std::get<data::receipts::ClaimRefused>(made).taken;
        }
        }
        // Reached only for a value outside the three kinds, as each case above returns.
        return RowsTaken{};
    }

    // Another workstation's acts.
    static void payInCash(Db& db, const std::vector<qint64>& ids)
    {
        std::vector<data::receivables::ReceivablePayment> payments;
        for (const qint64 id : ids) {
            data::receivables::ReceivablePayment p;
            p.id = id;
            p.amount = kRowAmount;
            p.paidAt = "2026-03-02 00:00:00";
            p.paymentMethod = "现金";
            p.payee = "李四";
            p.updated = "2026-03-02 09:00:00";
            p.income = kRowAmount;
            payments.push_back(p);
        }
        Transaction t(db);
        // Any complaint means leaving before the commit, with no failure reported: in the race
        // test the cash desk may lose, and then neither row may end up paid.
        if (!data::receivables::PayReceivables(db, payments).empty()) return;
        t.commit();
    }
    // The online order invoiced on a receipt of its own, as the online screen stores it.
    static void invoiceOnline(Db& db, const CaseRows& r)
    {
        // The even number of this case's pair, free because fresh() uses only the odd one.
        const QString no = number(r.n * 2);
        Transaction t(db);
        // The receipt goes in first because its new ID is needed by the detail row. Its 200 is the
        // sum of the two online rows of 100.
        const qint64 id = db.insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 收款日期, 付款人, 开票部门编号, 开票人, 金额, 税额, 收款方式, 管理处) "
                                    "VALUES ('SJ1', ?, '2026-03-02', '2026-03-01 10:00:00', '张三', '0101', '王', 200, 0, '微信', 'A1')",
                                    {no}, "ID");
        db.exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 数量, 单价, 金额, 税率, 税额, 不含税金额, 收费项目代号, 非日常) "
                "VALUES ('SJ1', ?, ?, '物业费', 2, 100, 200, 0, 0, 200, '01', 0)",
                {no, id});
        // Ties the paid rows to the new receipt. If a row is refused, the ASSERT returns before
        // the commit.
        ASSERT_TRUE(data::receivables::StampPaidReceivables(db, paidOnline(r).paid, "SJ1", no).empty());
        t.commit();
    }
    // What desk A's claims wrote: claims, device requests.
    QString written() { return db().scalar("SELECT (SELECT COUNT(*) FROM 外部操作认领) || '|' || (SELECT COUNT(*) FROM 发票请求流水号)").toString(); }

    // Counts the calls of fresh(). Google Test builds a new fixture for each test, so it starts at
    // 0 every time.
    int cases = 0;
    int exports = 0;
};

// One table: each kind of claim, on rows another workstation took meanwhile in a way its posting
// would refuse, and on the same rows left alone (claimed).
TEST_F(ClaimsOnTakenRowsTest, AClaimIsRefusedOnRowsTakenMeanwhileAndMadeOnRowsLeftAlone)
{
    // What desk A holds when it claims: open receivables, online payments to invoice, or a receipt
    // to exchange or reverse.
    enum class Read { Open, PaidOnline, ToExchange, ToReverse };
    // Which ids the refusal must name: First is r.a, Second is r.b, Paid the two online rows, and
    // Receipt the receipt with no receivables.
    enum class Taken { Both, Second, First, Paid, Receipt };
    struct Case {
        const char* name;
        InvoiceKind kind;
        ExportRoad road;
        Read read;                                          // what desk A read
        std::function<void(Db&, const CaseRows&)> meanwhile;    // what another workstation did since
        Taken taken;
    };
    const auto cash = [](Db& db, const CaseRows& r) { payInCash(db, {r.a, r.b}); };
    const auto online = [](Db& db, const CaseRows& r) { invoiceOnline(db, r); };
    const auto voided = [this](Db&, const CaseRows& r) { voidElsewhere(r.receipt); };
    // This table hides the fixture's counter of the same name inside the test; fresh() still
    // counts on the member. Where the road is {}, the kind is not an export and claim() does not
    // use it.
    const std::vector<Case> cases = {
        {"device, both paid in cash", InvoiceKind::Device, {}, Read::Open, cash, Taken::Both},
        {"export, both paid in cash", InvoiceKind::Export, ExportRoad::FrontDesk, Read::Open, cash, Taken::Both},
        {"e-invoice, both paid in cash", InvoiceKind::EInvoice, {}, Read::Open, cash, Taken::Both},
        {"device, one paid in cash", InvoiceKind::Device, {}, Read::Open, [](Db& db, const CaseRows& r) { payInCash(db, {r.b}); }, Taken::Second},
        {"export, amount changed", InvoiceKind::Export, ExportRoad::MajorOwner, Read::Open,
         [](Db& db, const CaseRows& r) { db.exec("UPDATE WYZJ SET ZJ_JE = 90 WHERE ZJ_ID = ?", {r.a}); }, Taken::First},
        {"e-invoice, put on a debit order", InvoiceKind::EInvoice, {}, Read::Open,
         [](Db& db, const CaseRows& r) {
             // An ASSERT inside a lambda leaves only the lambda. A failed hold is thus recorded
             // and not committed, and the claim after it still runs.
             Transaction t(db);
             ASSERT_TRUE(data::receivables::HoldForDebit(db, {{r.n, r.b, kRowAmount}}).empty());
             t.commit();
         },
         Taken::Second},
        {"device, paid by a scan order", InvoiceKind::Device, {}, Read::Open,
         [](Db& db, const CaseRows& r) { db.exec("UPDATE WYZJ SET 交易订单号 = 'T-9' WHERE ZJ_ID IN (?, ?)", {r.a, r.b}); }, Taken::Both},
        {"export, online order invoiced", InvoiceKind::Export, ExportRoad::Online, Read::PaidOnline, online, Taken::Paid},
        {"e-invoice, online order invoiced", InvoiceKind::EInvoice, {}, Read::PaidOnline, online, Taken::Paid},
        {"device, receipt to exchange voided", InvoiceKind::Device, {}, Read::ToExchange, voided, Taken::Receipt},
        {"export, receipt to exchange voided", InvoiceKind::Export, ExportRoad::ExchangeNew, Read::ToExchange, voided, Taken::Receipt},
        {"export, receipt exchanged", InvoiceKind::Export, ExportRoad::InternalNew, Read::ToExchange,
         [](Db& db, const CaseRows& r) { ASSERT_TRUE(data::receipts::MarkReceiptExchanged(db, r.receipt, {{}, {}, QDate(2026, 3, 2)})); },
         Taken::Receipt},
        {"device negative, receipt reversed", InvoiceKind::Device, {}, Read::ToReverse,
         [this](Db&, const CaseRows& r) { addNegative(r.receipt, "FP9", number(r.n), "2026-03-02"); }, Taken::Receipt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The untouched round comes first and must succeed, which shows that the rows were
        // claimable and that the refusal in the second round is due to the other workstation's
        // act.
        for (const bool taken : {false, true}) {
            SCOPED_TRACE(taken ? "taken meanwhile" : "left alone");
            const CaseRows r = fresh();
            RowsAsPosted rows;
            switch (c.read) {
            case Read::Open: rows = open({r.a, r.b}); break;
            case Read::PaidOnline: rows = paidOnline(r); break;
            // The flag is the only difference between the two reads of a receipt: false to
            // exchange it, true to reverse it.
            case Read::ToExchange: rows = data::receipts::ReceiptsToExchange({r.receipt}, false); break;
            case Read::ToReverse: rows = data::receipts::ReceiptsToExchange({r.receipt}, true); break;
            }
            // Earlier rounds have made claims, so the counts need not be zero; only a change from
            // this point on would show that the refused claim wrote something.
            const QString before = written();
            if (taken) {
                // A separate connection whose act is finished before desk A claims, so this test
                // covers rows that are out of date, not a race.
                auto other = Db::open(connectionString());
                c.meanwhile(*other, r);
            }
            const auto made = claim(db(), c.kind, rows, c.road, c.read == Read::PaidOnline ? r.order : QString());
            if (!taken) {
                ASSERT_TRUE(std::holds_alternative<qint64>(made));
                data::claims::Fail(db(), std::get<qint64>(made));   // nothing sent: the rows are free again
                continue;
            }
            ASSERT_TRUE(std::holds_alternative<RowsTaken>(made));
            const RowsTaken& found = std::get<RowsTaken>(made);
            // The first case uses n = 1 for its untouched round and n = 2 for the taken one, so
            // Both expects 201 and 202 there, in that order.
            const std::vector<qint64> receivables = c.taken == Taken::Both     ? std::vector<qint64>{r.a, r.b}
                                                    : c.taken == Taken::First  ? std::vector<qint64>{r.a}
                                                    : c.taken == Taken::Second ? std::vector<qint64>{r.b}
                                                    : c.taken == Taken::Paid   ? std::vector<qint64>{r.paid1, r.paid2}
                                                                               : std::vector<qint64>{};
            EXPECT_EQ(found.receivables, receivables);
            EXPECT_EQ(found.receipts, c.taken == Taken::Receipt ? std::vector<qint64>{r.receipt} : std::vector<qint64>{});
            EXPECT_EQ(written(), before) << "nothing claimed, no request row";
        }
    }
    waiveLedgerRule(LedgerRule::OnlineOrderRows, {LedgerOrder("T-9")}, "the scan order is planted without its payment");
}

// The desk's own scan payment is no change: its rows carry its order, and the invoice claims them.
TEST_F(ClaimsOnTakenRowsTest, RowsOfTheDesksOwnScanOrderAreClaimed)
{
    const CaseRows r = fresh();
    exec("UPDATE WYZJ SET 交易订单号 = 'T-1' WHERE ZJ_ID IN (?, ?)", {r.a, r.b});
    for (const InvoiceKind kind : {InvoiceKind::Device, InvoiceKind::Export, InvoiceKind::EInvoice}) {
        // Passing "T-1" makes the difference: the table's device case with an order on its rows
        // and none passed is refused.
        const auto made = claim(db(), kind, open({r.a, r.b}, "T-1"));
        ASSERT_TRUE(std::holds_alternative<qint64>(made));
        // The same two rows serve all three kinds, so each claim has to be given up before the
        // next kind can claim them.
        data::claims::Fail(db(), std::get<qint64>(made));
    }
    waiveLedgerRule(LedgerRule::OnlineOrderRows, {LedgerOrder("T-1")}, "the scan order is planted without its payment");
}

// Posted in cash and claimed for an invoice at the same moment on two workstations: one wins, and
// an invoice is never asked for rows the cash took.
TEST_F(ClaimsOnTakenRowsTest, ACashPostingAndAnInvoiceClaimAtOnceNeverBothTakeTheRows)
{
    for (const InvoiceKind kind : {InvoiceKind::Device, InvoiceKind::Export, InvoiceKind::EInvoice})
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            // New rows for every round, because whichever desk wins leaves them paid or claimed.
            const CaseRows r = fresh();
            // Set only by desk 1 and read only after both desks have finished.
            std::optional<qint64> claimed;
            const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& db, int desk) {
                // Desk 0 posts the cash and desk 1 claims, each on the connection it is handed.
                if (desk == 0) return payInCash(db, {r.a, r.b});
                if (const auto made = claim(db, kind, open({r.a, r.b})); std::holds_alternative<qint64>(made)) claimed = std::get<qint64>(made);
            });
            // Losing is an ordinary outcome: the cash posting returns without committing and the
            // claim comes back refused, so neither desk may report an error.
            EXPECT_EQ(errors[0], "");
            EXPECT_EQ(errors[1], "");
            const int paid = db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND ZJ_ID IN (?, ?)", {r.a, r.b}).toInt();
            // With a claim made, no row may be paid; without one, both must be. A count of 1 would
            // be half a posting, and 0 without a claim would mean that neither desk won.
            EXPECT_EQ(paid, claimed ? 0 : 2);
        }
}

} // namespace
