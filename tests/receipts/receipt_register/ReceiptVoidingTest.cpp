// Voiding and reopening a receipt: what each writes, what it refuses, a receipt changed by a
// second connection meanwhile, and a failure in the last statement leaving everything as it was.
#include "ReceiptVoidingFixture.h"

#include "platform/db/Db.h"

using namespace data::receipts;

// A void marks the receipt and leaves its issue data and lines in place, while the receivables
// lose their link and the collection row goes. The second receipt, 0002, is of the same book, so a
// statement that forgot the number in its condition would show up here.
TEST_F(ReceiptVoidingFixture, VoidKeepsTheIssueFreesReceivablesAndDeletesCollections)
{
    const qint64 id = issuedReceipt("0001");
    issuedReceipt("0002");
    const ReceiptChangeResult result = VoidIssuedReceipt(db(), voidOf("0001", shownNow(id)), alwaysOpen);
    EXPECT_EQ(result.outcome, ReceiptChange::Done);
    // Two, because the fixture puts one receivable for 202402 and one for 202403 on each receipt
    // it issues.
    EXPECT_EQ(result.receivablesFreed, 2);

    const Row r = *db().queryOne("SELECT * FROM 票据 WHERE ID = ?", {id});
    EXPECT_EQ(r.text("作废日期"), "2024-06-01");
    EXPECT_EQ(r.text("作废原因"), "数据错误");
    EXPECT_EQ(r.text("作废人"), "李四");
    EXPECT_EQ(r.text("开票日期"), "2024-03-05 10:00:00");
    EXPECT_EQ(r.text("付款人"), "王五");
    EXPECT_EQ(r.text("收款人"), "张敏");
    // The lines outlive a void, unlike a reopen, which deletes them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001'"), 2);
    // Freed, keeping who took the money and how.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NULL AND 票据入库单编号 IS NULL AND ZJ_SKRQ IS NULL"
                    " AND 收款方式 = '现金' AND 收款人 = '张敏'"),
              2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 实际收款表 WHERE 票据编号 = '0001'"), 0);
    // The other receipt keeps everything.
    EXPECT_EQ(pointing("0002"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 实际收款表 WHERE 票据编号 = '0002'"), 1);
    EXPECT_EQ(shownNow(id).state, "已作废");
}

// Two receipts that lack dates: a blank one that was never issued, and a pre-issued one with no
// payment date.
TEST_F(ReceiptVoidingFixture, VoidOfBlankPreIssuedAndWithEmptyReason)
{
    const qint64 blank = db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0009')", {});
    const qint64 pre = issuedReceipt("0003", true);
    ReceiptVoidRequest r = voidOf("0009", shownNow(blank));
    r.reason.clear();
    // The predicate accepts nothing but an invalid date, so Done also shows that the void date in
    // the request, 2024-06-01, is not held against the closing date.
    EXPECT_EQ(VoidIssuedReceipt(db(), r, [](const QDate& d) { return !d.isValid(); }).outcome, ReceiptChange::Done);   // no date tested
    // An empty reason has to reach the table as NULL. The condition is put in SQL because reading
    // the column as text would not clearly tell NULL from an empty string.
    EXPECT_TRUE(db().queryOne("SELECT ID FROM 票据 WHERE ID = ? AND 作废原因 IS NULL AND 作废日期 = '2024-06-01'", {blank}));

    const ReceiptChangeResult freed = VoidIssuedReceipt(db(), voidOf("0003", shownNow(pre)), alwaysOpen);
    EXPECT_EQ(freed.outcome, ReceiptChange::Done);
    // These receivables are unpaid, so they can be found by book and number but not by a payment
    // date. Both are freed all the same.
    EXPECT_EQ(freed.receivablesFreed, 2);
    EXPECT_EQ(pointing("0003"), 0);
}

// The shown state must be read before the row is deleted, since shownNow dereferences the query's
// result without testing it.
TEST_F(ReceiptVoidingFixture, VoidOfAVanishedRowStillFreesWhatPointsToIt)
{
    const qint64 id = issuedReceipt("0001");
    const ShownReceipt shown = shownNow(id);
    exec("DELETE FROM 票据 WHERE ID = ?", {id});
    const ReceiptChangeResult result = VoidIssuedReceipt(db(), voidOf("0001", shown), alwaysOpen);
    // Missing is not a plain refusal: the clean-up by book and number has still been carried out
    // and kept, as the counts below show.
    EXPECT_EQ(result.outcome, ReceiptChange::Missing);
    EXPECT_EQ(result.receivablesFreed, 2);
    EXPECT_EQ(pointing("0001"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 实际收款表"), 0);
}

// A reopen turns the receipt back into an unused one. It goes further than a void on lines and
// receivables, but does not touch the collections.
TEST_F(ReceiptVoidingFixture, ReopenClearsTheIssueDeletesLinesAndFreesReceivablesWholly)
{
    const qint64 id = issuedReceipt("0001");
    issuedReceipt("0002");
    const ReceiptChangeResult result = ReopenReceipt(db(), id, shownNow(id), alwaysOpen);
    EXPECT_EQ(result.outcome, ReceiptChange::Done);
    EXPECT_EQ(result.receivablesFreed, 2);

    const Row r = *db().queryOne("SELECT * FROM 票据 WHERE ID = ?", {id});
    // The eight columns that describe the issue and its payment must be NULL, not just empty. The
    // remark and the amount are not among them and keep their values, as checked below.
    for (const char* column : {"开票部门编号", "开票日期", "收款人", "管理处", "付款人", "收款日期", "收款方式", "开票人"})
        EXPECT_TRUE(r.isNull(QString::fromUtf8(column))) << column;
    EXPECT_EQ(r.toInt("预开"), 0);
    EXPECT_EQ(r.text("备注"), "留");
    EXPECT_EQ(*Money::fromVariant(r.value("金额")), Money::fromInteger(30));
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0001'"), 0);
    // Unlike after a void, the method and the payee are cleared too, so the two freed rows look as
    // if they had not been paid.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NULL AND ZJ_SKRQ IS NULL AND 收款方式 IS NULL AND 收款人 IS NULL"), 2);
    // Only the void touches the collections.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 实际收款表 WHERE 票据编号 = '0001'"), 1);
    EXPECT_EQ(pointing("0002"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据编号 = '0002'"), 2);
    EXPECT_EQ(shownNow(id).state, "未使用");

    // A pre-issued receipt has no payment date, and that must not count as a reason to refuse the
    // reopen.
    const qint64 pre = issuedReceipt("0003", true);
    EXPECT_EQ(ReopenReceipt(db(), pre, shownNow(pre), alwaysOpen).outcome, ReceiptChange::Done);
    EXPECT_EQ(pointing("0003"), 0);
}

// Each case changes one column of a paid receipt and expects the refusal that belongs to it, with
// nothing written.
TEST_F(ReceiptVoidingFixture, ReopenReadsWhatMayBeReopenedFromTheRow)
{
    const struct {
        const char* set;
        ReceiptChange outcome;
    } cases[] = {
        {"核销日期 = '2024-04-01'", ReceiptChange::WrittenOff},
        {"作废日期 = '2024-04-01'", ReceiptChange::NotReopenable},
        {"收款凭证编号 = 'P1'", ReceiptChange::NotReopenable},
        {"税额凭证编号 = 'T1'", ReceiptChange::NotReopenable},
        {"内换日期 = '2024-04-01'", ReceiptChange::NotReopenable},
        {"开票日期 = NULL", ReceiptChange::NotReopenable},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Pads the counter to four digits, so the first case gets 0001 and the sixth 0006. The
        // waiver after the loop relies on this order: 0002 is the voided case and 0006 the one
        // without an issue date.
        const QString number = QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        const qint64 id = issuedReceipt(number);
        exec(QStringLiteral("UPDATE 票据 SET %1 WHERE ID = ?").arg(QString::fromUtf8(c.set)), {id});
        const QString before = snapshot();
        // The shown state is read after the update and so agrees with the row. The refusal
        // therefore comes from the row's own state and not from a difference that would give
        // Changed.
        EXPECT_EQ(ReopenReceipt(db(), id, shownNow(id), alwaysOpen).outcome, c.outcome) << c.set;
        EXPECT_EQ(snapshot(), before) << c.set;
    }
    // Voided and blanked by hand: their receivables stay as they were.
    waiveLedgerRule(LedgerRule::PaidReceiptIsLive, receivableRows("发票号码 IN ('0002', '0006')"),
                    "receipts set by hand into states the reopen refuses, their receivables left");
    // A pre-issued receipt that was exchanged may still be reopened.
    const qint64 pre = issuedReceipt("0099", true);
    // The same exchange date on the paid receipt of the fifth case was refused, so the pre-issued
    // flag makes the difference.
    exec("UPDATE 票据 SET 内换日期 = '2024-04-01' WHERE ID = ?", {pre});
    EXPECT_EQ(ReopenReceipt(db(), pre, shownNow(pre), alwaysOpen).outcome, ReceiptChange::Done);
}

// The receipt is issued on 2024-03-05 and paid on 2024-04-10, so that the two dates can be refused
// separately.
TEST_F(ReceiptVoidingFixture, DatesNotAfterTheClosingDateRefuseBoth)
{
    const qint64 id = issuedReceipt("0001");
    exec("UPDATE 票据 SET 收款日期 = '2024-04-10' WHERE ID = ?", {id});
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-04-10' WHERE 票据入库单编号 = 'B1' AND 发票号码 = '0001'");   // collected that day
    const ShownReceipt shown = shownNow(id);
    const QString before = snapshot();
    // Builds a predicate that is true for days after the closing date. With closing 2024-04-10
    // both dates fail, and the issue date is the one reported. The inner lambda copies the date
    // because it outlives the outer call's parameter.
    const auto closedOn = [](QDate closing) { return [closing](const QDate& d) { return d > closing; }; };
    // Equal to the closing date counts as not after it.
    EXPECT_EQ(VoidIssuedReceipt(db(), voidOf("0001", shown), closedOn({2024, 3, 5})).outcome, ReceiptChange::IssueDateClosed);
    EXPECT_EQ(VoidIssuedReceipt(db(), voidOf("0001", shown), closedOn({2024, 4, 10})).outcome, ReceiptChange::IssueDateClosed);
    EXPECT_EQ(ReopenReceipt(db(), id, shown, closedOn({2024, 3, 5})).outcome, ReceiptChange::IssueDateClosed);
    // Refuses 2024-04-10 alone. The issue date passes, which is the way to reach the check of the
    // payment date.
    const auto onlyPayment = [](const QDate& d) { return d != QDate(2024, 4, 10); };
    EXPECT_EQ(VoidIssuedReceipt(db(), voidOf("0001", shown), onlyPayment).outcome, ReceiptChange::PaymentDateClosed);
    EXPECT_EQ(ReopenReceipt(db(), id, shown, onlyPayment).outcome, ReceiptChange::PaymentDateClosed);
    EXPECT_EQ(snapshot(), before);
}

// The first connection acts on a state it read before the second one changed the row. Void and
// reopen must both notice this and write nothing.
TEST_F(ReceiptVoidingFixture, AReceiptChangedByASecondConnectionMeanwhileIsLeftAlone)
{
    auto second = Db::open(connectionString());
    const struct {
        const char* what;
        std::function<void(Db&, qint64, const QString&)> change;
    } meanwhile[] = {
        {"voided", [](Db& d, qint64 id, const QString&) { d.exec("UPDATE 票据 SET 作废日期 = '2024-05-01' WHERE ID = ?", {id}); }},
        {"reopened", [](Db&, qint64, const QString&) {}},   // done through ReopenReceipt below
        {"issued again", [](Db& d, qint64 id, const QString&) { d.exec("UPDATE 票据 SET 付款人 = '赵六', 金额 = 40 WHERE ID = ?", {id}); }},
    };
    int n = 0;
    for (const auto& m : meanwhile) {
        const QString number = QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'));
        const qint64 id = issuedReceipt(number);
        // Read before the change and passed to both calls below, which makes it out of date for
        // them.
        const ShownReceipt shown = shownNow(id);
        int freedBySecond = 0;
        if (QString::fromUtf8(m.what) == "reopened") freedBySecond = ReopenReceipt(*second, id, shown, alwaysOpen).receivablesFreed;
        else m.change(*second, id, number);
        // Taken after the second connection's change, so it holds that change and shows whether
        // the first connection adds anything.
        const QString before = snapshot();
        const ReceiptChangeResult v = VoidIssuedReceipt(db(), voidOf(number, shown), alwaysOpen);
        const ReceiptChangeResult r = ReopenReceipt(db(), id, shown, alwaysOpen);
        EXPECT_EQ(v.outcome, ReceiptChange::Changed) << m.what;
        EXPECT_EQ(r.outcome, ReceiptChange::Changed) << m.what;
        EXPECT_EQ(v.receivablesFreed + r.receivablesFreed, 0) << m.what;
        EXPECT_EQ(snapshot(), before) << m.what;
        // Makes sure the second connection's reopen really happened: it freed the two receivables,
        // leaving none for the first.
        EXPECT_EQ(freedBySecond, QString::fromUtf8(m.what) == "reopened" ? 2 : 0) << m.what;
    }
    waiveLedgerRule(LedgerRule::PaidReceiptIsLive, receivableRows("发票号码 = '0001'"), "a receipt voided by hand meanwhile, its receivables left");
    // The third case raised the amount from 30 to 40 while its two lines of 15 still add up to 30.
    waiveLedgerRule(LedgerRule::ReceiptIsItsLines, {LedgerReceipt("B1", "0003")}, "a receipt's amount changed by hand meanwhile");
    // A second void of the same receipt finds it void: its receivables were freed once.
    const qint64 id = issuedReceipt("0010");
    const ShownReceipt shown = shownNow(id);
    EXPECT_EQ(VoidIssuedReceipt(*second, voidOf("0010", shown), alwaysOpen).receivablesFreed, 2);
    // The old shown state still describes an issued receipt, but the row is now void, so the
    // answer is Changed and not Missing.
    EXPECT_EQ(VoidIssuedReceipt(db(), voidOf("0010", shown), alwaysOpen).outcome, ReceiptChange::Changed);
}

// Triggers make the final statement of each operation fail, after the earlier ones have run. The
// unchanged snapshot then proves that those were rolled back.
TEST_F(ReceiptVoidingFixture, AFailingLastStatementLeavesEverythingAsItWas)
{
    const qint64 id = issuedReceipt("0001");
    if (onPostgres()) {
        exec("CREATE FUNCTION reg_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER reg_refuse_collections BEFORE DELETE ON 实际收款表 FOR EACH ROW EXECUTE FUNCTION reg_refuse()");
        // Fires when the new row has no issue date. A void keeps that date and passes, so this
        // trigger stops the reopen and the other one stops the void.
        exec("CREATE TRIGGER reg_refuse_receipt BEFORE UPDATE ON 票据 FOR EACH ROW WHEN (NEW.开票日期 IS NULL) EXECUTE FUNCTION reg_refuse()");
    } else {
        exec("CREATE TRIGGER reg_refuse_collections BEFORE DELETE ON 实际收款表 BEGIN SELECT RAISE(ABORT, 'refused'); END");
        exec("CREATE TRIGGER reg_refuse_receipt BEFORE UPDATE ON 票据 WHEN NEW.开票日期 IS NULL BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    const QString before = snapshot();
    // The void's last statement deletes the collections; the reopen's clears the receipt row.
    EXPECT_THROW(VoidIssuedReceipt(db(), voidOf("0001", shownNow(id)), alwaysOpen), DbError);
    EXPECT_EQ(snapshot(), before);
    // The state can be read afresh because the failed void left the receipt issued. Otherwise the
    // reopen would be refused before it reached its last statement.
    EXPECT_THROW(ReopenReceipt(db(), id, shownNow(id), alwaysOpen), DbError);
    EXPECT_EQ(snapshot(), before);
}
