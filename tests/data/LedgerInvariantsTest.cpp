/*
 * Builds a small set of consistent books in the test database, then checks the ledger rules from
 * both sides. One test expects the untouched books to yield no fault; another plants one broken
 * state at a time and expects a fault of the given rule on the given row; a third plants unusual
 * but permitted states and expects silence. Each planted write runs in its own transaction through
 * faultsAfter, so the plants share the same starting books and do not build on each other. Answer
 * journal entries are files outside the database, so the tests that write them also delete them.
 */
#include "DbFixture.h"

#include "LedgerInvariants.h"
#include "data/claims/AnswerJournal.h"
#include "data/claims/HeldRowGuard.h"
#include "platform/RunIdentity.h"
#include "platform/db/Transaction.h"

#include <QFile>

#include <functional>

namespace {

// Small books that hold: a receipt of two receivables on one line, an other-items receipt, a
// fixed-value receipt, a self-numbered book, a scan order and an online order with their rows, scan
// claims in each state (one of them an unapplied payment), two requests to the tax device, and
// outside acts open and ended.
class LedgerInvariantsTest : public DbFixture {
protected:
    // The order of steps matters. Receipts come before their lines, because line() copies its keys
    // from the stored receipt, and claims come before the objects and holds that name their ids.
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('01', '收据', 0), ('DE', '定额票', 1)");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '01'), ('F1', 'DE')");
        exec("INSERT INTO 票据自定义格式 (编号字, 格式名称, 票据管理) VALUES ('ZD', '自定义', 0)");
        receipt("B1", "0001", "100", "5.66");
        // The numbers agree in each direction: 2 × 50 = 100, and 94.34 net + 5.66 tax = 100. Two
        // payments of 50 with an income of 47.17 each later cover this line exactly.
        line("B1", "0001", "01", "2", "50", "100", "5.66", "94.34", 0);
        receipt("B1", "0002", "30", "0");
        line("B1", "0002", "Q1", "3", "10", "30", "0", "30", 1);
        exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0003')");
        receipt("F1", "0001", "100", "5.66");
        // This line has an amount and a tax but no quantity, price or net, so the clean books also
        // cover lines where those are NULL.
        line("F1", "0001", "Q2", {}, {}, "100", "5.66", {}, 1);
        // Two printed by the template screen (流水号 1 and 2), the third numbered at the desk.
        for (const char* n : {"00000001", "00000002"}) {
            // Books of this type use eight-digit numbers, so a statement that filters on the
            // four-digit number '0002' reaches B1's receipt and nothing in this book.
            receipt("ZD", n, "10", "0");
            line("ZD", n, "Q1", "1", "10", "10", "0", "10", 1);
        }
        // The cast turns '00000001' into 1. It runs before the third receipt is inserted, which
        // therefore keeps its 流水号 NULL.
        exec("UPDATE 票据 SET 流水号 = CAST(票据编号 AS INTEGER) WHERE 入库单编号 = 'ZD'");
        exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号) VALUES ('ZD', '00000003', 'D1')");

        // Two receivables of 50 share the one line of 100. Method and day match what receipt()
        // writes, cash on 2024-05-01, so changing either on one row is enough to break a rule.
        onReceipt1 = paid("50", "2024-05-01 10:00:00", "现金", "B1", "0001", {}, "47.17");
        onReceipt2 = paid("50", "2024-05-01 10:00:00", "现金", "B1", "0001", {}, "47.17");
        scanPaid = paid("20", "2024-05-02 09:00:00", "微信支付", {}, {}, "W1", "0");
        onlinePaid = paid("15", "2024-05-03 08:00:00", "网上支付", {}, {}, "O1", {});
        // paid() writes a payee on each row, so the online payment has it cleared here: a NULL
        // payee on such a row belongs to the clean books.
        exec("UPDATE WYZJ SET 收款人 = NULL WHERE ZJ_ID = ?", {onlinePaid});
        // Two unpaid rows of the same amount. The first gets an open claim below; the second stays
        // unclaimed, so plants can pay it, put an order on it or attach it to a receipt without
        // disturbing a claim.
        claimed = open("25");
        free = open("25");
        const qint64 w1 = db().insert("INSERT INTO 微信交易记录 (交易单号, 类型, 实收金额) VALUES ('W1', '微信支付', 20)", {}, "ID");
        // Taken for rows released meanwhile: listed unapplied, on no receivable.
        const qint64 w3 = db().insert("INSERT INTO 微信交易记录 (交易单号, 类型, 实收金额) VALUES ('W3', '微信支付', 7)", {}, "ID");
        // One scan claim for each of four states. The waiting and released ones have no answer,
        // while the paid and unapplied ones carry the order number and the id of its payment
        // record.
        waiting = claim("在途", {}, {});
        paidClaim = claim("已完成", "W1", w1);
        released = claim("已释放", {}, {});
        unappliedClaim = claim("未应用", "W3", w3);
        // The filter is by state alone and matches just the claim released above, because the
        // other released act is inserted further down. Moving this statement below it would
        // overwrite that act's handling as well.
        exec("UPDATE 外部操作认领 SET 处理人 = '张三', 处理时间 = '2024-05-04 10:00:00' WHERE 状态 = '已释放'");
        // The object row says what the claim is for, the 占用 row that it currently holds it. An
        // open claim needs both, and they must name the same object.
        exec("INSERT INTO 外部操作对象 (认领ID, 对象类别, 对象ID, 对象键) VALUES (?, '应收款', ?, '')", {waiting, claimed});
        exec("INSERT INTO 外部操作占用 (对象类别, 对象ID, 对象键, 认领ID) VALUES ('应收款', ?, '', ?)", {claimed, waiting});
        // S1 has an answer date and names an issued receipt. S2 has no date and names the blank
        // receipt 0003, which is allowed while its answer is outstanding.
        request("S1", "2024-05-01 10:00:00", "0001");
        request("S2", {}, "0003");   // asked for, its answer not yet recorded
        // The plant that opens a second export claim on the same receipt repeats the id 7, so the
        // two have to change together.
        exportOpen = exportClaim("D1", "在途", 7, {}, {});
        exportStored = exportClaim("D2", "已完成", 8, "B1", "0001");
        // Both claims first get a handler, a time and a deadline equal to their request time. The
        // next statement takes handler and time back from the open one, so just the stored claim
        // ends up with them.
        exec("UPDATE 外部操作认领 SET 处理人 = '张三', 处理时间 = '2024-05-05 09:01:00', 截止时间 = 申请时间 WHERE 认领ID IN (?, ?)",
             {exportOpen, exportStored});
        exec("UPDATE 外部操作认领 SET 处理人 = NULL, 处理时间 = NULL WHERE 认领ID = ?", {exportOpen});

        // Outside acts: one open on a free row and a receipt, and one ended in each other way.
        held = open("30");
        // The 30.00 receipt is the one that negative() reverses with -30. The unapplied export act
        // below names it and carries the number 0005, the number under which plants store that
        // reversal.
        original = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'").toLongLong();
        heldReceipt = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = 'ZD' AND 票据编号 = '00000001'").toLongLong();
        // This act holds a receivable and a receipt at once, so plants can break either kind of
        // object, or remove one of its holds, and expect the fault on the same claim.
        actOpen = act("扫码支付", "在途", {}, {}, {});
        actObject(actOpen, "应收款", held, true);
        actObject(actOpen, "票据", heldReceipt, true);
        // Answered acts of kinds whose answers have no record of their own (a scan's names its 微信交易记录 row).
        actDone = act("电子发票", "已完成", "E1", "2024-05-02 09:00:00", {});
        // Ended acts keep their object rows but get no hold, since a hold left behind by an ended
        // claim is itself one of the planted faults.
        actObject(actDone, "应收款", scanPaid, false);
        actUnapplied = act("税控导出", "未应用", "0005", "2024-05-06 09:00:00", {});
        actObject(actUnapplied, "票据", original, false);
        actSettled = act("税控设备", "已处理", "00000007", "2024-05-06 09:00:00", "张三");
        // A failed act has no handler, yet act() still gives it a handling time because it has
        // ended. The released act after it has both.
        actFailed = act("电子发票", "已失败", {}, {}, {});
        // This has to stay the last claim inserted: a plant expects the next new claim to get the
        // id actReleased + 1.
        actReleased = act("税控设备", "已释放", {}, {}, "张三");
    }
    // Inserts one outside act with the given answer and handler and returns its claim id. Object
    // and hold rows are left to actObject(), so a caller decides what the act is for and whether
    // it still holds it.
    qint64 act(const QString& kind, const QString& state, const QVariant& number, const QVariant& answerAt, const QVariant& by)
    {
        // 在途 and 不明 count as open and get no handling time. Any other state text, such as 已失败, is
        // stamped as handled at 10:00.
        const bool ended = state != "在途" && state != "不明";
        // The run id 'R1' is the one the journal tests take on before they write an answer for
        // these acts.
        return db().insert("INSERT INTO 外部操作认领 (类别, 工作站, 运行ID, 经办人, 申请时间, 截止时间, 状态, 应答单号, 应答时间, 处理人, 处理时间)"
                           " VALUES (?, 'WS1', 'R1', '张三', '2024-05-06 08:00:00', '2024-05-06 08:02:00', ?, ?, ?, ?, ?)",
                           {kind, state, number, answerAt, by, ended ? QVariant("2024-05-06 10:00:00") : QVariant()}, "认领ID");
    }
    // The object row is written in each case and the hold only on request. The amount stays NULL
    // unless given; the scan payment plants give it to record what a row was claimed at.
    void actObject(qint64 claim, const QString& kind, qint64 id, bool hold, const QVariant& amount = {})
    {
        exec("INSERT INTO 外部操作对象 (认领ID, 对象类别, 对象ID, 对象键, 金额) VALUES (?, ?, ?, '', ?)", {claim, kind, id, amount});
        if (hold) exec("INSERT INTO 外部操作占用 (对象类别, 对象ID, 对象键, 认领ID) VALUES (?, ?, '', ?)", {kind, id, claim});
    }
    // An issued negative of 30.00 reversing `reversed`.
    void negative(const QString& number, qint64 reversed)
    {
        // The receipt is written directly rather than through receipt(), because it has to carry
        // the id of the receipt it reverses.
        exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 金额, 税额, 预开, 收款方式, 收款日期, 收款人, 红冲票据ID)"
             " VALUES ('B1', ?, '2024-05-06', -30, 0, 0, '现金', '2024-05-06', '张三', ?)",
             {number, reversed});
        // 3 × -10 = -30 with no tax and a net of -30, so the reversal is consistent in itself and
        // cannot trip the amount rules by accident.
        line("B1", number, "Q1", "3", "-10", "-30", "0", "-30", 1);
    }
    // An export claim of the tax program's files naming receipt `receiptId`, held while open.
    qint64 exportClaim(const QString& document, const QString& state, qint64 receiptId, const QVariant& book, const QVariant& number,
                       bool held = true)
    {
        // Just a stored claim gets an answer number and time. The book and number still go into
        // 发票导出认领 in any state, which lets a plant name an invoice on a claim that is open.
        const bool stored = state == "已完成";
        const qint64 id = db().insert("INSERT INTO 外部操作认领 (类别, 工作站, 运行ID, 经办人, 申请时间, 截止时间, 状态, 应答单号, 应答时间)"
                                      " VALUES ('税控导出', 'WS1', 'R1', '张三', '2024-05-05 09:00:00', '2024-05-05 09:02:30', ?, ?, ?)",
                                      {state, stored ? number : QVariant(), stored ? QVariant("2024-05-05 09:01:00") : QVariant()}, "认领ID");
        exec("INSERT INTO 发票导出认领 (认领ID, 单据号, 用途, 发票入库单编号, 发票号码) VALUES (?, ?, '内换负票', ?, ?)", {id, document, book, number});
        exec("INSERT INTO 外部操作对象 (认领ID, 对象类别, 对象ID, 对象键) VALUES (?, '票据', ?, '')", {id, receiptId});
        // Passing held = false leaves the hold out even for an open state. The plant uses this to
        // add a second open claim on receipt 7 while the first one keeps its hold.
        if (held && (state == "在途" || state == "不明"))
            exec("INSERT INTO 外部操作占用 (对象类别, 对象ID, 对象键, 认领ID) VALUES ('票据', ?, '', ?)", {receiptId, id});
        // The claim id is the key the fault is reported under, so callers keep it to build the
        // expected row name.
        return id;
    }

    // Writes a receipt that is issued, not pre-issued and collected in cash on the day of issue.
    // Blank receipts are inserted by hand without these columns.
    void receipt(const QString& book, const QString& number, const QString& amount, const QString& tax)
    {
        exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 金额, 税额, 预开, 收款方式, 收款日期, 收款人) VALUES (?, ?, '2024-05-01', ?, ?, 0, '现金', '2024-05-01', '张三')",
             {book, number, amount, tax});
    }
    void line(const QString& book, const QString& number, const QString& item, const QVariant& quantity, const QVariant& price,
              const QString& amount, const QString& tax, const QVariant& net, int nonDaily)
    {
        // The receipt's id is looked up through SELECT, so the receipt must exist already. With a
        // wrong book or number the statement inserts no line and raises no error.
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 收费项目代号, 数量, 单价, 金额, 税额, 不含税金额, 非日常)"
             " SELECT ID, 入库单编号, 票据编号, '项', ?, ?, ?, ?, ?, ?, ? FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?",
             {item, quantity, price, amount, tax, net, nonDaily, book, number});
    }
    // Inserts a receivable that is already paid and returns its id. Book and number are NULL for
    // payments without a receipt; order is NULL for those not taken by scan or online.
    qint64 paid(const QString& amount, const QString& at, const QString& method, const QVariant& book, const QVariant& number,
                const QVariant& order, const QVariant& income)
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式, 收款人, 票据入库单编号, 发票号码, 交易订单号, 收入)"
                           " VALUES (1, '01', '202405', ?, ?, ?, '张三', ?, ?, ?, ?)",
                           {amount, at, method, book, number, order, income}, "ZJ_ID");
    }
    // An unpaid row has no date, method, payee, receipt or order. Leaving these columns out is
    // what makes it eligible for an open claim.
    qint64 open(const QString& amount)
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, '01', '202406', ?)", {amount}, "ZJ_ID");
    }
    // Inserts a scan claim. The answer time follows from the payment record: given a record it is
    // 09:00, one minute after the request, and without one it stays NULL.
    qint64 claim(const QString& state, const QVariant& order, const QVariant& record)
    {
        return db().insert("INSERT INTO 外部操作认领 (类别, 工作站, 运行ID, 经办人, 申请时间, 截止时间, 状态, 应答单号, 应答时间, 应答记录ID)"
                           " VALUES ('扫码支付', 'WS1', 'r1', '张三', '2024-05-02 08:59:00', '2024-05-02 09:01:00', ?, ?, ?, ?)",
                           {state, order, record.isNull() ? QVariant() : QVariant("2024-05-02 09:00:00"), record}, "认领ID");
    }
    // A NULL date stands for a request whose answer has not been recorded. The number may be
    // filled in all the same, as it is for S2.
    void request(const QString& serial, const QVariant& at, const QString& number)
    {
        exec("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 流水号, 发票请求年度, 发票请求日期, 入库单编号, 发票代码, 发票号码)"
             " VALUES (?, 'D1', 1, 2024, ?, 'B1', 'C1', ?)",
             {serial, at, number});
    }

    // The faults of the books once `plant` ran, rolled back afterwards.
    std::vector<LedgerFault> faultsAfter(const std::function<void()>& plant)
    {
        // The transaction lasts until the function returns, and the faults are computed before
        // that. The caller thus gets the result of the planted state while the books go back to
        // what SetUp wrote.
        Transaction t(db());
        // Past the database's refusal of held rows: as an outside party's record of every held
        // row, the one write that reaches them.
        std::vector<data::claims::ActObject> heldObjects;
        // The holds are read before the plant runs, as it may delete them. With the books of SetUp
        // this gives the receivables claimed and held, receipt 7 and heldReceipt. Holds with a
        // non-empty key are left out, since the objects passed on are named by id.
        for (const auto kind : {data::claims::ObjectKind::Receivable, data::claims::ObjectKind::Receipt})
            for (const Row& r : db().query("SELECT 对象ID FROM 外部操作占用 WHERE 对象类别 = ? AND 对象键 = ''", {data::claims::ObjectKindText(kind)}))
                heldObjects.push_back({kind, r.toLongLong("对象ID"), QString()});
        // The plant has to run inside this call, as its callback, because the permission to write
        // held rows is tied to it. A plant run before or after would meet the refusal instead.
        data::claims::WriteWhatWasDoneOutside(db(), heldObjects, QStringLiteral("planted"), plant);
        return LedgerFaults(db());
    }

    // SetUp fills these ids anew for each test. Plants use them to aim at one row, and the
    // expected faults are named from the same ids.
    qint64 onReceipt1 = 0, onReceipt2 = 0, scanPaid = 0, onlinePaid = 0, claimed = 0, free = 0, waiting = 0, paidClaim = 0, released = 0;
    qint64 unappliedClaim = 0;
    qint64 exportOpen = 0, exportStored = 0;
    qint64 held = 0, original = 0, heldReceipt = 0, actOpen = 0, actDone = 0, actUnapplied = 0, actSettled = 0, actFailed = 0, actReleased = 0;
    // The plant that writes a journal file stores its path here so that its undo step can find it
    // afterwards.
    QString journalled_;
};

TEST_F(LedgerInvariantsTest, CleanBooksHold)
{
    // Comparing the joined text with an empty string makes a failure print the violations
    // themselves. The other tests start from these books, so look here first when several fail
    // together.
    EXPECT_EQ(LedgerViolations(db()).join('\n').toStdString(), "");
}

// One broken state and the fault it must produce. The expected row name is built before the plant
// runs, so it has to follow from ids and numbers known by then.
struct Plant {
    const char* what;
    std::function<void()> plant;
    LedgerRule rule;
    QString row;
    std::function<void()> undo{};   // what a rollback does not take back (a journal file)
};

TEST_F(LedgerInvariantsTest, EachPlantedFaultIsNamedWithItsRow)
{
    // Names that several plants expect are built once, from the clean books. A plant may change or
    // delete the row afterwards without affecting them.
    const QString receipt1 = LedgerReceipt("B1", "0001"), receipt2 = LedgerReceipt("B1", "0002"), first = LedgerReceivable(onReceipt1);
    const QString waitingClaim = LedgerScanClaim(waiting);
    const auto order = [](const char* n) { return LedgerOrder(n); };
    // These helpers return closures and execute nothing while the list is built; the statement
    // runs when faultsAfter calls it inside its transaction. The text is captured as a pointer, so
    // pass string literals, which outlive the list.
    const auto sql = [this](const char* statement) { return [this, statement] { exec(statement); }; };
    const auto onAct = [this](const char* set, qint64 claim) {
        return [this, set, claim] { exec(QStringLiteral("UPDATE 外部操作认领 SET %1 WHERE 认领ID = ?").arg(set), {claim}); };
    };
    const auto onFirst = [this](const char* set) {
        return [this, set] { exec(QStringLiteral("UPDATE WYZJ SET %1 WHERE ZJ_ID = ?").arg(set), {onReceipt1}); };
    };
    // Number 0002 exists in book B1 alone, so statements may filter on it by itself. Number 0001
    // is in B1 and F1, so those name the book too. Typical sums: 金额 31 against a line of 30, 3 ×
    // 20 against 30, and two payments of 49.95 making 99.90 against 100.00.
    const std::vector<Plant> plants{
        {"issued without an amount", sql("UPDATE 票据 SET 金额 = NULL WHERE 票据编号 = '0002'"), LedgerRule::ReceiptHasAmount, receipt2},
        {"issued for 0.00", sql("UPDATE 票据 SET 金额 = 0 WHERE 票据编号 = '0002'"), LedgerRule::ReceiptHasAmount, receipt2},
        {"金额 is not its lines", sql("UPDATE 票据 SET 金额 = 31 WHERE 票据编号 = '0002'"), LedgerRule::ReceiptIsItsLines, receipt2},
        {"a line without an amount", sql("UPDATE 票据开票数据 SET 金额 = NULL WHERE 票据编号 = '0002'"), LedgerRule::ReceiptIsItsLines, receipt2},
        {"税额 6 whose lines' tax is 1",
         sql("UPDATE 票据 SET 税额 = 6 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'"), LedgerRule::ReceiptTaxIsLines, receipt1},
        {"3 × 20 = 30", sql("UPDATE 票据开票数据 SET 单价 = 20 WHERE 票据编号 = '0002'"), LedgerRule::LineIsQuantityTimesPrice, receipt2},
        {"lines of 100.00 paying 99.90",
         [this] { exec("UPDATE WYZJ SET ZJ_JE = 49.95 WHERE ZJ_ID IN (?, ?)", {onReceipt1, onReceipt2}); },
         LedgerRule::ReceiptLinesArePaid, receipt1},
        {"a receivable line paying nothing",
         [this] { exec("UPDATE 票据开票数据 SET 非日常 = 0, 收费项目代号 = '01' WHERE 票据编号 = '0002'"); },
         LedgerRule::ReceiptLinesArePaid, receipt2},
        {"unmarked lines paying nothing", sql("UPDATE 票据开票数据 SET 非日常 = NULL WHERE 票据编号 = '0002'"), LedgerRule::ReceiptPaysSomething,
         receipt2},
        {"a share of 1.00 against a net of 94.34", onFirst("收入 = 1"), LedgerRule::IncomeIsLineNet, receipt1},
        {"paid with no method and no payee", onFirst("收款方式 = NULL, 收款人 = NULL"), LedgerRule::PaidMethodAndPayee, first},
        {"paid 2024-03-01 on a receipt collected 2024-05-01", onFirst("ZJ_SKRQ = '2024-03-01 10:00:00'"), LedgerRule::PaidOnReceiptDate, first},
        {"paid under another method than its receipt's", onFirst("收款方式 = '支票'"), LedgerRule::PaidUnderReceiptMethod, first},
        {"paid naming a book and no number", onFirst("发票号码 = NULL"), LedgerRule::PaidReceiptNamed, first},
        {"paid on a receipt that does not exist", onFirst("发票号码 = '0099'"), LedgerRule::PaidReceiptIsLive, first},
        {"paid on a blank receipt", onFirst("发票号码 = '0003'"), LedgerRule::PaidReceiptIsLive, first},
        {"paid on a void receipt", sql("UPDATE 票据 SET 作废日期 = '2024-05-02' WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'"),
         LedgerRule::PaidReceiptIsLive, first},
        {"a hole in a self-numbered book", sql("DELETE FROM 票据 WHERE 入库单编号 = 'ZD' AND 票据编号 = '00000002'"), LedgerRule::BookWithoutGaps,
         LedgerBook("ZD")},
        {"a self-numbered number skipped", sql("UPDATE 票据 SET 票据编号 = '00000005' WHERE 入库单编号 = 'ZD' AND 票据编号 = '00000003'"),
         LedgerRule::BookWithoutGaps, LedgerBook("ZD")},
        {"a scan order's row paid by cash",
         [this] { exec("UPDATE WYZJ SET 收款方式 = '现金' WHERE ZJ_ID = ?", {scanPaid}); },
         LedgerRule::ScanOrderRows, LedgerReceivable(scanPaid)},
        {"a scan order posted in part",
         [this] { exec("UPDATE WYZJ SET 交易订单号 = 'W1' WHERE ZJ_ID = ?", {free}); },
         LedgerRule::ScanOrderRows, order("W1")},
        {"a scan order that took 25.00 for 20.00", sql("UPDATE 微信交易记录 SET 实收金额 = 25"), LedgerRule::ScanOrderRows, order("W1")},
        {"a scan order that took 20.00 for its receipt of 30.00",
         [this] { exec("UPDATE WYZJ SET 票据入库单编号 = 'B1', 发票号码 = '0002' WHERE ZJ_ID = ?", {scanPaid}); }, LedgerRule::ScanOrderRows,
         order("W1")},
        {"a scan order no row carries", sql("INSERT INTO 微信交易记录 (交易单号, 类型, 实收金额) VALUES ('W2', '微信支付', 5)"),
         LedgerRule::ScanOrderRows, order("W2")},
        {"an online order with an unpaid row",
         [this] { exec("UPDATE WYZJ SET 交易订单号 = 'O1' WHERE ZJ_ID = ?", {free}); },
         LedgerRule::OnlineOrderRows, order("O1")},
        {"an online order under two methods",
         [this] {
             // The added row is paid on the same day as the order's first row, so the two differ
             // in method: 支付宝网上 here, 网上支付 there.
             exec("UPDATE WYZJ SET 交易订单号 = 'O1', ZJ_SKRQ = '2024-05-03', 收款方式 = '支付宝网上' WHERE ZJ_ID = ?", {free});
         },
         LedgerRule::OnlineOrderRows, order("O1")},
        {"a claim on a paid row",
         [this] { exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-02', 收款方式 = '现金' WHERE ZJ_ID = ?", {claimed}); },
         LedgerRule::ScanClaimOpen, waitingClaim},
        {"a claim on a row carrying an order",
         [this] { exec("UPDATE WYZJ SET 交易订单号 = 'O9' WHERE ZJ_ID = ?", {claimed}); }, LedgerRule::ScanClaimOpen,
         waitingClaim},
        {"a failed request still holding its rows", sql("UPDATE 外部操作认领 SET 状态 = '已失败' WHERE 状态 = '在途'"), LedgerRule::ScanClaimOpen,
         waitingClaim},
        {"a paid request whose record is not there", sql("UPDATE 外部操作认领 SET 应答记录ID = 999 WHERE 状态 = '已完成'"),
         LedgerRule::ScanClaimOpen, LedgerScanClaim(paidClaim)},
        {"a released request without who", sql("UPDATE 外部操作认领 SET 处理人 = NULL WHERE 状态 = '已释放'"), LedgerRule::ScanClaimOpen,
         LedgerScanClaim(released)},
        {"an unapplied claim without its answer", sql("UPDATE 外部操作认领 SET 应答时间 = NULL WHERE 状态 = '未应用'"), LedgerRule::ScanClaimOpen,
         LedgerScanClaim(unappliedClaim)},
        {"an unapplied payment no longer listed", sql("UPDATE 外部操作认领 SET 状态 = '已完成' WHERE 状态 = '未应用'"), LedgerRule::ScanOrderRows,
         order("W3")},
        {"an unapplied payment a receivable carries",
         [this] { exec("UPDATE WYZJ SET 交易订单号 = 'W3' WHERE ZJ_ID = ?", {free}); }, LedgerRule::ScanOrderRows, order("W3")},
        {"an issued invoice of a book that holds no receipt",
         sql("UPDATE 发票请求流水号 SET 入库单编号 = 'B9' WHERE 发票请求流水号 = 'S1'"), LedgerRule::InvoiceRequestStored, LedgerInvoiceRequest("S1")},
        {"a request naming an invoice without its receipt row", sql("UPDATE 发票请求流水号 SET 发票号码 = '0099' WHERE 发票请求流水号 = 'S2'"),
         LedgerRule::InvoiceRequestStored, LedgerInvoiceRequest("S2")},
        {"an export claim stored as a receipt that was never issued",
         [this] { exec("UPDATE 发票导出认领 SET 发票号码 = '0003' WHERE 认领ID = ?", {exportStored}); }, LedgerRule::ExportClaimOpen,
         LedgerExportClaim(exportStored)},
        {"an exported claim naming an invoice", [this] { exec("UPDATE 发票导出认领 SET 发票入库单编号 = 'B1', 发票号码 = '0002' WHERE 认领ID = ?", {exportOpen}); },
         LedgerRule::ExportClaimOpen, LedgerExportClaim(exportOpen)},
        {"two open export claims naming one receipt", [this] { exportClaim("D3", "不明", 7, "B1", "0002", false); },
         LedgerRule::ExportClaimOpen, LedgerExportClaim(actReleased + 1)},
        {"a released export claim without who", [this] { exec("UPDATE 外部操作认领 SET 状态 = '已释放' WHERE 认领ID = ?", {exportOpen}); },
         LedgerRule::ExportClaimOpen, LedgerExportClaim(exportOpen)},
        {"an answer on a claim still in flight", onAct("应答时间 = '2024-05-06 08:01:00'", actOpen), LedgerRule::OutsideActAnswered,
         LedgerOutsideClaim(actOpen)},
        {"an answer on a failed claim", onAct("应答时间 = '2024-05-06 08:01:00', 应答单号 = 'W8'", actFailed), LedgerRule::OutsideActAnswered,
         LedgerOutsideClaim(actFailed)},
        {"unapplied without its answer", onAct("应答时间 = NULL", actUnapplied), LedgerRule::OutsideActAnswered, LedgerOutsideClaim(actUnapplied)},
        {"a released claim without who", onAct("处理人 = NULL", actReleased), LedgerRule::OutsideActAnswered, LedgerOutsideClaim(actReleased)},
        {"a failed claim without when", onAct("处理时间 = NULL", actFailed), LedgerRule::OutsideActAnswered, LedgerOutsideClaim(actFailed)},
        {"a claim in no state", onAct("状态 = '等待'", actDone), LedgerRule::OutsideActAnswered, LedgerOutsideClaim(actDone)},
        {"an open claim on a paid row",
         [this] { exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-06', 收款方式 = '现金' WHERE ZJ_ID = ?", {held}); },
         LedgerRule::OutsideClaimOpen, LedgerOutsideClaim(actOpen)},
        {"an open claim on an invoiced row",
         [this] { exec("UPDATE WYZJ SET 票据入库单编号 = 'B1', 发票号码 = '0003' WHERE ZJ_ID = ?", {held}); },
         LedgerRule::OutsideClaimOpen, LedgerOutsideClaim(actOpen)},
        {"an open claim on a row carrying an order", [this] { exec("UPDATE WYZJ SET 交易订单号 = 'O9' WHERE ZJ_ID = ?", {held}); },
         LedgerRule::OutsideClaimOpen, LedgerOutsideClaim(actOpen)},
        {"an open claim on a row deleted", [this] { exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {held}); }, LedgerRule::OutsideClaimOpen,
         LedgerOutsideClaim(actOpen)},
        {"an open claim on a voided receipt", [this] { exec("UPDATE 票据 SET 作废日期 = '2024-05-06' WHERE ID = ?", {heldReceipt}); },
         LedgerRule::OutsideClaimOpen, LedgerOutsideClaim(actOpen)},
        {"an open claim on a receipt another act reversed", [this] { negative("0006", heldReceipt); }, LedgerRule::OutsideClaimOpen,
         LedgerOutsideClaim(actOpen)},
        {"an open claim on a receipt exchanged meanwhile",
         [this] { exec("UPDATE 票据 SET 对应调换票据入库单 = 'B1', 对应调换票据编号 = '0003' WHERE ID = ?", {heldReceipt}); },
         LedgerRule::OutsideClaimOpen, LedgerOutsideClaim(actOpen)},
        {"a hold of a claim that ended",
         [this] { exec("INSERT INTO 外部操作占用 (对象类别, 对象ID, 对象键, 认领ID) VALUES ('应收款', ?, '', ?)", {scanPaid, actDone}); },
         LedgerRule::OutsideClaimHolds, LedgerOutsideClaim(actDone)},
        {"a hold without its claim", sql("INSERT INTO 外部操作占用 (对象类别, 对象ID, 对象键, 认领ID) VALUES ('订单', 0, 'X1', 999)"),
         LedgerRule::OutsideClaimHolds, LedgerOutsideClaim(999)},
        {"a hold of what the claim is not for",
         [this] { exec("DELETE FROM 外部操作对象 WHERE 认领ID = ? AND 对象类别 = '票据'", {actOpen}); }, LedgerRule::OutsideClaimHolds,
         LedgerOutsideClaim(actOpen)},
        {"an open claim not holding its row",
         [this] { exec("DELETE FROM 外部操作占用 WHERE 认领ID = ? AND 对象类别 = '应收款'", {actOpen}); }, LedgerRule::OutsideClaimHolds,
         LedgerOutsideClaim(actOpen)},
        {"an unapplied export answer whose invoice is stored", [this] { negative("0005", original); }, LedgerRule::OutsideInvoiceStored,
         LedgerOutsideClaim(actUnapplied)},
        {"a device claim left open once its invoice is on its rows",
         [this] {
             // The released device act is opened again with the answer number 0001. Its object,
             // added next, is a receivable already on receipt 0001 of B1, so the answer it waits
             // for is in the books.
             exec("UPDATE 外部操作认领 SET 状态 = '不明', 应答单号 = '0001' WHERE 认领ID = ?", {actReleased});
             actObject(actReleased, "应收款", onReceipt1, false);
         },
         LedgerRule::OutsideInvoiceStored, LedgerOutsideClaim(actReleased)},
        {"a scan payment of 21.00 applied for a request that sent 20.00",
         [this] {
             // The row was claimed at 20 and still stands at 20, which leaves the answer of 21
             // against the 20 sent as the one mismatch.
             exec("UPDATE 外部操作认领 SET 应答金额 = 21, 申请金额 = 20 WHERE 认领ID = ?", {paidClaim});
             actObject(paidClaim, "应收款", scanPaid, false, 20);
         },
         LedgerRule::AppliedAnswerIsRows, LedgerOutsideClaim(paidClaim)},
        {"a scan payment applied without the amount its request sent",
         [this] {
             // The answer, the claimed amount and the row agree at 20. What is missing is 申请金额,
             // which stays NULL.
             exec("UPDATE 外部操作认领 SET 应答金额 = 20 WHERE 认领ID = ?", {paidClaim});
             actObject(paidClaim, "应收款", scanPaid, false, 20);
         },
         LedgerRule::AppliedAnswerIsRows, LedgerOutsideClaim(paidClaim)},
        {"a scan payment applied to a row that is gone",
         [this] {
             exec("UPDATE 外部操作认领 SET 应答金额 = 20, 申请金额 = 20 WHERE 认领ID = ?", {paidClaim});
             actObject(paidClaim, "应收款", scanPaid, false, 20);
             // The amounts all agree at 20 here, so the fault comes from this second object, whose
             // id belongs to no receivable in these books.
             actObject(paidClaim, "应收款", 999999, false);
         },
         LedgerRule::AppliedAnswerIsRows, LedgerOutsideClaim(paidClaim)},
        {"a scan payment applied to a row claimed at 20.00, now 25.00",
         [this] {
             exec("UPDATE 外部操作认领 SET 应答金额 = 20, 申请金额 = 20 WHERE 认领ID = ?", {paidClaim});
             actObject(paidClaim, "应收款", scanPaid, false, 20);
             // The claim keeps 20 as the amount of its object, and the row moves to 25 afterwards.
             // The order matters to the story, not to the result: the check sees just the final
             // state.
             exec("UPDATE WYZJ SET ZJ_JE = 25 WHERE ZJ_ID = ?", {scanPaid});
         },
         LedgerRule::AppliedAnswerIsRows, LedgerOutsideClaim(paidClaim)},
        {"scan order W1 applied on a second claim",
         [this] { exec("UPDATE 外部操作认领 SET 状态 = '已完成', 应答单号 = 'W1' WHERE 认领ID = ?", {unappliedClaim}); },
         LedgerRule::OrderAppliedOnce, order("W1")},
        {"a scan answer whose 微信交易记录 row names another order", sql("UPDATE 微信交易记录 SET 交易单号 = 'WX' WHERE 交易单号 = 'W1'"),
         LedgerRule::AnswerIsItsRecord, LedgerOutsideClaim(paidClaim)},
        {"a scan answer of another amount than its row", sql("UPDATE 外部操作认领 SET 应答金额 = 21 WHERE 应答单号 = 'W1'"),
         LedgerRule::AnswerIsItsRecord, LedgerOutsideClaim(paidClaim)},
        {"an unrecorded answer kept on a claim still in flight", onAct("应答内容 = '{}', 应答单号 = 'E5'", actOpen),
         LedgerRule::OutsideActAnswered, LedgerOutsideClaim(actOpen)},
        {"an unrecorded answer set aside without who", onAct("状态 = '已处理', 应答内容 = '{}', 处理人 = NULL", actReleased),
         LedgerRule::OutsideActAnswered, LedgerOutsideClaim(actReleased)},
        {"a claim released while its answer, not recorded, is in a journal",
         [this] {
             // The claim names run 'R1', so the process takes that id while the entry is written.
             // Its own id is saved first and put back straight after, before the remaining plants
             // run.
             const QString own = ThisRunId();
             setThisRunId("R1");
             // The path goes into the member because this file survives the rollback and undo has
             // to delete it.
             journalled_ = data::claims::WriteAnswerJournal(db(), actReleased, data::claims::ActKind::TaxDevice, "00000008", {});
             setThisRunId(own);
             data::claims::NoteAnswerNotRecorded(journalled_, "应答未能记入数据库：value too long");
         },
         LedgerRule::AnswerLeftInJournal, LedgerOutsideClaim(actReleased),
         [this] {
             // Both the entry and the .why file beside it must go. Left behind, they would still
             // be found while the later plants and tests are checked.
             QFile::remove(journalled_ + ".why");
             QFile::remove(journalled_);
         }},
        {"a device answer naming another invoice's request row",
         [this] {
             // Request S1 names invoice 0001, whereas the act's own answer number is 00000007.
             // Pointing the act at that row makes the two disagree.
             exec("UPDATE 外部操作认领 SET 应答记录ID = (SELECT ID FROM 发票请求流水号 WHERE 发票请求流水号 = 'S1') WHERE 认领ID = ?", {actSettled});
         },
         LedgerRule::AnswerIsItsRecord, LedgerOutsideClaim(actSettled)},
    };
    for (const Plant& p : plants) {
        const std::vector<LedgerFault> faults = faultsAfter(p.plant);
        // Runs after the faults are collected, since the file must exist during the check, and
        // before the next plant starts.
        if (p.undo) p.undo();
        const QString& row = p.row;
        // One matching fault is enough. A plant can break more than one rule, as 金额 = 0 also
        // differs from its line of 30, so further faults are not counted as failures.
        const bool named = std::any_of(faults.begin(), faults.end(), [&](const LedgerFault& f) { return f.rule == p.rule && f.row == row; });
        QStringList all;
        for (const LedgerFault& f : faults) all << LedgerFaultText(f);
        EXPECT_TRUE(named) << p.what << ": expected " << LedgerRuleName(p.rule).toStdString() << " on " << row.toStdString() << ", got:\n"
                           << all.join('\n').toStdString();
    }
}

// The journal after a replay holds another database's answers, answers whose claim may still be in
// flight and what a user was shown it could not record while its claim holds on; an answer the
// replay would record now is a fault, and so is one whose claim ended, recorded or not.
TEST_F(LedgerInvariantsTest, AnAnswerLeftRecordableInTheJournalIsNamed)
{
    // Returns one entry for each fault of the journal rule and ignores other rules. Keeping
    // repeats lets the comparisons below notice an answer that is named twice.
    const auto journalFaults = [this] {
        QStringList named;
        for (const LedgerFault& f : LedgerFaults(db()))
            if (f.rule == LedgerRule::AnswerLeftInJournal) named << f.row;
        return named;
    };
    const QString own = ThisRunId();
    setThisRunId("R1");   // the run that made the acts
    // This entry names the same claim id as the next one but another database. The number alone
    // must not tie it to the claim in these books.
    data::claims::JournalEntry other{QString(), actFailed, data::claims::ActKind::EInvoice, "E9", {}, QString(), "another database"};
    const QString foreign = data::claims::WriteAnswerJournal(other);
    const QString left = data::claims::WriteAnswerJournal(db(), actFailed, data::claims::ActKind::EInvoice, "E9", {});
    // The open claim's answer that could not be recorded is listed for a user.
    const QString listed = data::claims::WriteAnswerJournal(db(), exportOpen, data::claims::ActKind::TaxExport, "0009", {});
    setThisRunId(own);
    data::claims::NoteAnswerNotRecorded(listed, "应答未能记入数据库：测试");
    // The list must hold the failed act exactly once. A second entry would mean the other
    // database's answer was counted too, as it carries the same claim id.
    EXPECT_EQ(journalFaults(), QStringList{LedgerOutsideClaim(actFailed)});
    // Of an ended claim, it is outside the books whether its record failed or not.
    data::claims::NoteAnswerNotRecorded(left, "应答未能记入数据库：测试");
    // Noting the failure excuses the answer of the open claim, not this one, because its claim has
    // ended. The expected list is therefore unchanged.
    EXPECT_EQ(journalFaults(), QStringList{LedgerOutsideClaim(actFailed)});
    // The open claim's answer is removed before the replay, so the count of 1 below can come from
    // the failed act alone.
    QFile::remove(listed + ".why");
    QFile::remove(listed);
    // Without its .why file the entry no longer carries the note that recording failed, and the
    // replay is then expected to record it.
    QFile::remove(left + ".why");
    EXPECT_EQ(data::claims::ReplayAnswerJournal(db()).recorded, 1);
    EXPECT_TRUE(journalFaults().isEmpty());
    // The replay must leave the other database's entry where it is, so the test deletes it itself.
    EXPECT_TRUE(QFile::exists(foreign));
    QFile::remove(foreign);
}

// States the books allow, each planted on the clean books.
TEST_F(LedgerInvariantsTest, NamedExceptionsHold)
{
    // Each state is planted in a transaction of its own, which is why so many of them can use the
    // row free. Several repeat a change from the fault list and add the circumstance that makes it
    // acceptable.
    const std::vector<std::pair<const char*, std::function<void()>>> allowed{
        {"a self-numbered book's next number after one that exists (00000008 while the greatest 流水号 is 7)",
         [&] {
             // SetUp already wrote 00000003, so that number is skipped and 00000004 to 00000009
             // are added. 00000008 gets no 流水号 while the others get their own number; the receipt
             // numbers themselves run without a hole.
             for (int n = 3; n <= 9; ++n) {
                 const QString number = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
                 if (n == 3) continue;
                 exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('ZD', ?, ?)", {number, n == 8 ? QVariant() : QVariant(n)});
             }
         }},
        {"a pre-issued receipt not yet paid, paying nothing yet",
         [&] {
             // Setting the lines' 非日常 to NULL is a fault for an ordinary receipt that pays
             // nothing. Here 预开 = 1 and the missing collection data make it acceptable.
             exec("UPDATE 票据 SET 预开 = 1, 收款日期 = NULL, 收款方式 = NULL, 收款人 = NULL WHERE 入库单编号 = 'B1' AND 票据编号 = '0002'");
             exec("UPDATE 票据开票数据 SET 非日常 = NULL WHERE 票据编号 = '0002'");
         }},
        {"a renovation receipt",
         [&] {
             exec("UPDATE 票据开票数据 SET 非日常 = NULL WHERE 票据编号 = '0002'");
             // The lines are unmarked as in the fault list, but this row of 30 accounts for the
             // receipt's whole amount.
             exec("INSERT INTO 装修收款 (装修ID, 票据入库单编号, 票据编号, 金额) VALUES (1, 'B1', '0002', 30)");
         }},
        {"a fixed-value receipt of the batch void, a receivable left on it",
         [&] {
             // A payment on a void receipt is normally a fault. This one differs in being of the
             // fixed-value type and in giving 系统批量作废 as its reason.
             exec("UPDATE 票据 SET 作废日期 = '2024-05-02', 作废原因 = '系统批量作废' WHERE 入库单编号 = 'F1'");
             exec("UPDATE WYZJ SET 票据入库单编号 = 'F1', 发票号码 = '0001', ZJ_SKRQ = '2024-05-01' WHERE ZJ_ID = ?", {free});
             exec("UPDATE WYZJ SET 收款方式 = '现金', 收款人 = '张三' WHERE ZJ_ID = ?", {free});
         }},
        {"a pre-issued collection without a receipt record: paid, no method",
         [&] { exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-05 10:00:00', 收款人 = '张三', 收入 = 0 WHERE ZJ_ID = ?", {free}); }},
        {"a shared line rounded: 3 × 33.3333 on a line of 100.00",
         [&] {
             // 3 × 33.3333 = 99.9999 against a line of 100.00: the difference of 0.0001 is
             // rounding and must pass. The three payments add up to the same 99.9999, and their
             // incomes 31.45 + 31.45 + 31.44 give the net of 94.34 exactly.
             exec("UPDATE 票据开票数据 SET 数量 = 3, 单价 = 33.3333 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'");
             exec("UPDATE WYZJ SET ZJ_JE = 33.3333, 收入 = 31.45 WHERE ZJ_ID IN (?, ?)", {onReceipt1, onReceipt2});
             exec("UPDATE WYZJ SET ZJ_JE = 33.3333, 收入 = 31.44, ZJ_SKRQ = '2024-05-01 10:00:00', 收款方式 = '现金', 收款人 = '张三',"
                  " 票据入库单编号 = 'B1', 发票号码 = '0001' WHERE ZJ_ID = ?",
                  {free});
         }},
        {"a deposit at its amount without tax",
         [&] {
             // The line stays at 1 × 30 = 30 with a net of 28.30, and the receivable is paid at
             // 28.30. It thus covers the net rather than the amount, which passes for a deposit.
             exec("UPDATE 票据开票数据 SET 非日常 = 0, 收费项目代号 = 'YJ', 数量 = 1, 单价 = 30, 不含税金额 = 28.30 WHERE 票据编号 = '0002'");
             exec("UPDATE WYZJ SET ZJ_LX = 'YJ', ZJ_JE = 28.30, 收入 = 28.30, 备注 = '押金收款', ZJ_SKRQ = '2024-05-01', 收款方式 = '现金',"
                  " 收款人 = '张三', 票据入库单编号 = 'B1', 发票号码 = '0002' WHERE ZJ_ID = ?",
                  {free});
         }},
        {"an invoice the device issued, its receipt not stored yet (a crash between)",
         [&] { exec("UPDATE 发票请求流水号 SET 发票请求日期 = '2024-05-01 12:00:00' WHERE 发票请求流水号 = 'S2'"); }},
        {"an invoice the device issued under another number than the paper's",
         [&] { exec("UPDATE 发票请求流水号 SET 发票号码 = '0098' WHERE 发票请求流水号 = 'S1'"); }},
        {"rows a final settlement collected, without method or payee",
         [&] {
             const qint64 household = db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明, 结账) VALUES (1, '甲', '新进户', 1)", {}, "ZH_ID");
             // Clearing method and payee on a paid row is a fault for an ordinary household. Both
             // rows are moved to one whose 结账 is 1, and that makes the gap acceptable.
             exec("UPDATE WYZJ SET ZH_ID = ?, 收款方式 = NULL, 收款人 = NULL WHERE ZJ_ID IN (?, ?)", {household, onReceipt1, onReceipt2});
         }},
        {"rows the online invoicing stored with empty boxes",
         [&] { exec("UPDATE WYZJ SET 收款方式 = NULL, 收款人 = NULL, 交易订单号 = 'O2' WHERE ZJ_ID IN (?, ?)", {onReceipt1, onReceipt2}); }},
        {"an unapplied export answer whose number another book's receipt holds",
         [&] {
             exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B2', '01')");
             // The number equals the unapplied answer's, but this is a positive receipt in book B2
             // that reverses nothing. A match on the number alone would report it wrongly.
             receipt("B2", "0005", "30", "0");
             line("B2", "0005", "Q1", "3", "10", "30", "0", "30", 1);
         }},
        {"an answer applied since, its invoice stored",
         [&] {
             // The same reversal is a fault while the act is still 未应用. Once the state says 已完成,
             // the stored invoice is what the books should show.
             exec("UPDATE 外部操作认领 SET 状态 = '已完成' WHERE 认领ID = ?", {actUnapplied});
             negative("0005", original);
         }},
        {"a receivable's fraction of a cent kept on its line, the receipt's total to the cent",
         [&] {
             // The lines add up to 50.005 + 30 = 80.005, which is 80.01 to the cent. The payments
             // keep the fraction, so they match their lines exactly.
             receipt("B1", "0004", "80.01", "0");
             line("B1", "0004", "01", "1", "50.005", "50.005", "0", "50.005", 0);
             line("B1", "0004", "02", "1", "30", "30", "0", "30", 0);
             paid("50.005", "2024-05-01 10:00:00", "现金", "B1", "0004", {}, "50.005");
             paid("30", "2024-05-01 10:00:00", "现金", "B1", "0004", {}, "30");
         }},
        {"a scan payment applied as sent to its row at its amount",
         [&] {
             // The amounts sent, answered, claimed and standing on the row are all 20. The planted
             // faults of the applied-payment rule each depart from this state in one point.
             exec("UPDATE 外部操作认领 SET 应答金额 = 20, 申请金额 = 20 WHERE 认领ID = ?", {paidClaim});
             actObject(paidClaim, "应收款", scanPaid, false, 20);
         }},
        {"a scan order applied once and refunded on another claim",
         [&] {
             // The second claim's answer is the same payment: its record is the order's one row.
             exec("UPDATE 外部操作认领 SET 状态 = '已处理', 应答单号 = 'W1', 应答金额 = 20, 处理人 = '张三', 处理时间 = '2024-05-04 10:00:00',"
                  " 应答记录ID = (SELECT ID FROM 微信交易记录 WHERE 交易单号 = 'W1') WHERE 认领ID = ?",
                  {unappliedClaim});
             // The claim that listed W3 now answers for W1. Its payment record has to go too, or
             // W3 would be an order that neither a receivable nor an unapplied claim accounts for.
             exec("DELETE FROM 微信交易记录 WHERE 交易单号 = 'W3'");
         }},
        {"a request voided by the device screen, its paper voided under another number",
         [&] { exec("UPDATE 发票请求流水号 SET 发票号码 = '0099', 发票作废日期 = '2024-05-01 11:00:00' WHERE 发票请求流水号 = 'S2'"); }},
    };
    for (const auto& [what, plant] : allowed) {
        QStringList faults;
        for (const LedgerFault& f : faultsAfter(plant)) faults << LedgerFaultText(f);
        // Stricter than the planted faults: not one fault of any rule may appear, and the text of
        // those that do is printed.
        EXPECT_EQ(faults.join('\n').toStdString(), "") << what;
    }
}

} // namespace
