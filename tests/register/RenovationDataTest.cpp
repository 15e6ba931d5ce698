/*
 * Follows a renovation from its registration through receipts, charge lines and refunds to
 * completion, and also covers attachments and the schema upgrade that makes voucher numbers
 * unique. The fixture's helpers build valid input, each test varies one part of it, and the
 * results are read back both through the renovation functions and with plain SQL. A registration
 * needs a household, a charge line refers to a registration and a refund to a charge line, so rows
 * are created in that order. Several tests count whole tables and therefore rely on these being
 * empty at the start.
 */
#include "DbFixture.h"

#include "data/receipts/ReceiptClaims.h"
#include "data/receipts/ReceiptData.h"
#include "data/vouchers/PaymentVoucherData.h"
#include "register/renovation/RenovationData.h"
#include "platform/db/Schema.h"
#include "shell/SchemaScripts.h"

namespace renovation_tests {
using namespace renovation;

class RenovationDataTest : public DbFixture {
protected:
    // Both phones default to NULL, not to empty text; the contact lookup treats the two
    // differently.
    qint64 household(const QVariant& fixed = QVariant(), const QVariant& mobile = QVariant())
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 固定电话, 移动电话) VALUES (1, '新进户', '张三', ?, ?)", {fixed, mobile},
                           "ZH_ID");
    }
    RenovationRecord record(qint64 householdId)
    {
        RenovationRecord r;
        r.householdId = householdId;
        r.address = "一栋101";
        r.ownerName = "张三";
        r.ownerPhone = "138";
        r.startDate = "2026-03-01";
        r.contractor = "好家装修";
        r.manager = "李工";
        r.managerPhone = "139";
        r.designPlan = true;
        r.handler = "管理员";
        return r;
    }
    // Creates a new household on each call, so the rule of one open registration per household
    // cannot refuse it. The result is dereferenced unchecked for that reason.
    qint64 registration()
    {
        const qint64 zh = household();
        return *RegisterRenovation(db(), record(zh), "2026-03-01");
    }
    static NewChargeLine line(const QString& item, Money amount, const QString& type = "01 收据")
    {
        return {item, "2201", Decimal(1), amount, amount, type, "Z01", false};
    }
    RenovationReceipt receipt(qint64 reg, ReceiptWay way, const QString& book, const QString& number,
                              std::vector<NewChargeLine> lines)
    {
        return {reg, way, book, number, "D1", "好家装修", "管理员", "2026-03-05", std::move(lines)};
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text; callers pass
    // fixed names only. The ID is bound as usual.
    QVariant receiptColumn(qint64 id, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM 票据 WHERE ID = ?").arg(column), {id});
    }
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // The default amount equals that of storedLine, so the plain call refunds a line in full. The
    // amount text must parse, because the result is dereferenced at once. The refund date and
    // today differ by a day so that a test can tell which of them reached which voucher column.
    // The note stays unset.
    RenovationRefund refund(qint64 lineId, const QString& amount = "1500", const QString& year = "2026")
    {
        RenovationRefund f;
        f.lineId = lineId;
        f.amount = *Money::parse(amount);
        f.refundDate = "2026-04-01";
        f.kind = "预算";
        f.payee = "张三";
        f.summary = "退装修押金";
        f.account = "2201";
        f.deptCode = "D1";
        f.preparer = "管理员";
        f.userId = "001";
        f.today = "2026-04-02";
        f.now = "2026/04/02 10:00:00";
        f.year = year;
        return f;
    }
    // Writes an unfinished charge line directly, without posting a receipt, so refund tests depend
    // neither on receipt numbers nor on blank receipts.
    qint64 storedLine(qint64 reg, const QString& amount = "1500")
    {
        return db().insert("INSERT INTO 装修收款 (装修ID, 收费项目, 金额, 处理结束) VALUES (?, '装修押金', ?, 0)", {reg, amount});
    }
};

TEST_F(RenovationDataTest, ContactTakesTheMobilePhoneUnlessItIsNull)
{
    struct Case {
        QVariant fixed, mobile;
        QString phone;
    };
    // Only a NULL mobile number falls back to the fixed one. An empty mobile number counts as a
    // value, so 0571 with "" gives "" and not 0571. With both NULL the phone is empty text.
    for (const Case& c : {Case{"0571", QVariant(), "0571"}, Case{"0571", "", ""}, Case{"0571", "138", "138"},
                          Case{QVariant(), QVariant(), ""}}) {
        const auto contact = HouseholdContactOf(db(), household(c.fixed, c.mobile));
        ASSERT_TRUE(contact);
        EXPECT_EQ(contact->name, "张三");
        EXPECT_EQ(contact->phone, c.phone) << c.fixed.toString().toStdString() << "/" << c.mobile.toString().toStdString();
    }
    // An unknown household gives no contact at all, unlike a household without phones, which gives
    // one with an empty phone.
    EXPECT_FALSE(HouseholdContactOf(db(), 999));
}

TEST_F(RenovationDataTest, OneOpenRegistrationPerHouseholdAndCompletionReopens)
{
    const qint64 zh = household();
    const auto id = RegisterRenovation(db(), record(zh), "2026-03-01");
    ASSERT_TRUE(id);
    EXPECT_EQ(db().scalar("SELECT 装修日期 FROM 业主表 WHERE ZH_ID = ?", {zh}).toString(), "2026-03-01");
    EXPECT_TRUE(db().scalar("SELECT 装修结束日期 FROM 业主表 WHERE ZH_ID = ?", {zh}).isNull());

    // The first registration is still open, so the second call returns nothing and adds no row,
    // even with a different date.
    EXPECT_FALSE(RegisterRenovation(db(), record(zh), "2026-03-02"));
    EXPECT_EQ(count("装修登记"), 1);

    RenovationRecord changed = *OpenRegistration(db(), zh);
    EXPECT_EQ(changed.registeredOn, "2026-03-01");
    EXPECT_TRUE(changed.designPlan);
    changed.contractor = "新单位";
    // An update stores the new contractor but ignores the address: the registration keeps 一栋101 as
    // first entered.
    changed.address = "改不了";
    UpdateRegistration(db(), changed);
    EXPECT_EQ(OpenRegistration(db(), zh)->contractor, "新单位");
    EXPECT_EQ(OpenRegistration(db(), zh)->address, "一栋101");

    // Completion writes the date twice, to the registration as 完工日期 and to the household as
    // 装修结束日期. The registration then no longer counts as open, which lets the household register
    // again.
    CompleteRenovation(db(), *id, zh, "2026-05-01");
    EXPECT_FALSE(OpenRegistration(db(), zh));
    EXPECT_EQ(db().scalar("SELECT 装修结束日期 FROM 业主表 WHERE ZH_ID = ?", {zh}).toString(), "2026-05-01");
    EXPECT_EQ(db().scalar("SELECT 完工日期 FROM 装修登记 WHERE ID = ?", {*id}).toString(), "2026-05-01");

    const auto second = RegisterRenovation(db(), record(zh), "2026-06-01");
    ASSERT_TRUE(second);
    EXPECT_EQ(OpenRegistration(db(), zh)->id, *second);
    // Registering again clears the household's end date, which completion had set to 2026-05-01.
    EXPECT_TRUE(db().scalar("SELECT 装修结束日期 FROM 业主表 WHERE ZH_ID = ?", {zh}).isNull());
}

TEST_F(RenovationDataTest, NewLinesStartUnfinished)
{
    const qint64 reg = registration();
    // A hand-written receipt is posted onto an existing row with this book and number, so the
    // blank has to be there first.
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0007')");
    ASSERT_TRUE(PostRenovationReceipt(db(), receipt(reg, ReceiptWay::HandWritten, "B1", "0007", {line("装修押金", *Money::parse(u"1000"))})));
    EXPECT_EQ(UnfinishedLineCount(db(), reg), 1);
    exec("UPDATE 装修收款 SET 处理结束 = 1");
    EXPECT_EQ(UnfinishedLineCount(db(), reg), 0);
}

TEST_F(RenovationDataTest, HandWrittenReceiptGathersItsLinesOnTheClaimedRow)
{
    const qint64 reg = registration();
    // The ID of the blank row is kept to show that posting fills this very row and does not add
    // another.
    const qint64 blank = db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0007')", {});
    const auto posted = PostRenovationReceipt(
        db(), receipt(reg, ReceiptWay::HandWritten, "B1", "0007",
                      {line("装修押金", *Money::parse(u"1000")), line("装修管理费", *Money::parse(u"12.5")), line("垃圾清运", *Money::parse(u"0.5"))}));
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->receiptId, blank);
    // The receipt carries the sum of its lines: 1000 + 12.5 + 0.5 = 1013.
    EXPECT_EQ(Money::fromVariant(receiptColumn(blank, "金额")), *Money::parse(u"1013"));
    EXPECT_EQ(receiptColumn(blank, "付款人").toString(), "好家装修");
    EXPECT_EQ(receiptColumn(blank, "收款日期").toString(), "2026-03-05");
    EXPECT_EQ(receiptColumn(blank, "收款方式").toString(), "现金");
    EXPECT_EQ(receiptColumn(blank, "开票人").toString(), "管理员");
    // Each charge line also gets a receipt line marked 非日常 = 1; automatic receipts leave that
    // column NULL.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 非日常 = 1 AND 票据编号 = '0007'", {blank}).toInt(), 3);
    ASSERT_EQ(posted->lineIds.size(), 3u);
    const auto lines = LinesOf(db(), reg);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].item, "装修管理费");
    EXPECT_EQ(lines[1].amount, *Money::parse(u"12.5"));
    EXPECT_EQ(lines[1].book, "B1");
    EXPECT_EQ(lines[1].number, "0007");
    EXPECT_FALSE(lines[1].finished);

    // The same number again is used now: nothing is written for it.
    EXPECT_FALSE(PostRenovationReceipt(db(), receipt(reg, ReceiptWay::HandWritten, "B1", "0007", {line("装修押金", Money::fromInteger(1))})));
    EXPECT_EQ(count("装修收款"), 3);
    EXPECT_EQ(count("票据开票数据"), 3);
}

TEST_F(RenovationDataTest, AReceiptUsedElsewhereWritesNothing)
{
    const qint64 reg = registration();
    // The blank exists when the test begins, so the later refusal comes from its use by the other
    // connection, not from a missing row.
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0007')");
    // A second workstation issues the same blank receipt first, with its amount and line.
    auto other = Db::open(connectionString());
    data::receipts::IssuedReceipt front;
    front.issueDate = front.payDate = "2026-03-04";
    front.payMethod = "现金";
    front.amount = Money::fromInteger(8);
    front.issuer = "前台";
    const std::optional<qint64> taken = data::receipts::ClaimBlankReceipt(*other, "B1", "0007", front);
    ASSERT_TRUE(taken);
    data::receipts::ReceiptLine deposit;
    deposit.项目 = "押金";
    deposit.金额 = front.amount;
    data::receipts::AddReceiptLines(*other, *taken, "B1", "0007", {deposit});
    // Ends the second connection before the test's own connection tries the same number.
    other.reset();
    EXPECT_FALSE(PostRenovationReceipt(db(), receipt(reg, ReceiptWay::TaxControl, "B1", "0007", {line("装修押金", Money::fromInteger(5))})));
    EXPECT_EQ(count("装修收款"), 0);
    // The refused posting must not overwrite the issuer written by the first workstation.
    EXPECT_EQ(db().scalar("SELECT 开票人 FROM 票据 WHERE 票据编号 = '0007'").toString(), "前台");
}

TEST_F(RenovationDataTest, AutomaticNumbersFollowTheHighestSerial)
{
    struct Case {
        bool takeNext;
        QString expected;
    };
    // The highest 流水号 under the prefix is 41, so the next number is 00000042. In the second case a
    // row without a serial already holds that number, and the search moves on to 00000043.
    for (const Case& c : {Case{false, "00000042"}, Case{true, "00000043"}}) {
        exec("DELETE FROM 票据");
        // A new registration for each case keeps the count of charge rows below apart from the
        // previous case, because 装修收款 is not emptied in between.
        const qint64 reg = registration();
        exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('ZX', '00000041', 41)");
        if (c.takeNext) exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('ZX', '00000042')");
        const auto posted = PostRenovationReceipt(
            db(), receipt(reg, ReceiptWay::Automatic, "ZX", "", {line("装修押金", Money::fromInteger(10), "装修收据"),
                                                                 line("装修管理费", Money::fromInteger(20), "装修收据")}));
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->number, c.expected);
        EXPECT_EQ(Money::fromVariant(receiptColumn(posted->receiptId, "金额")), Money::fromInteger(30));
        EXPECT_EQ(receiptColumn(posted->receiptId, "开票日期").toString(), "2026-03-05");
        // An automatic receipt is issued but not yet marked as collected: it has 开票日期 and no 收款日期,
        // whereas a hand-written one gets its 收款日期 at once. Its own 流水号 stays NULL too.
        EXPECT_TRUE(receiptColumn(posted->receiptId, "收款日期").isNull());
        EXPECT_TRUE(receiptColumn(posted->receiptId, "流水号").isNull());
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 单位 = '无' AND 非日常 IS NULL", {posted->receiptId}).toInt(), 2);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ? AND 票据编号 = ?", {reg, c.expected}).toInt(), 2);
    }
    exec("DELETE FROM 票据");
    // No receipt exists under this prefix, so numbering starts at 1, padded to eight digits.
    const auto first = PostRenovationReceipt(db(), receipt(registration(), ReceiptWay::Automatic, "NEW", "", {line("a", Money::fromInteger(1))}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, "00000001");
}

TEST_F(RenovationDataTest, ACustomPrintStoresOnlyTheChargeRows)
{
    const qint64 reg = registration();
    // The caller's number is stored on the charge rows as given; no 票据 row is looked up or created
    // for a custom print.
    const auto posted = PostRenovationReceipt(db(), receipt(reg, ReceiptWay::Custom, "ZX", "00000005", {line("装修押金", Money::fromInteger(10))}));
    ASSERT_TRUE(posted);
    EXPECT_EQ(count("票据"), 0);
    EXPECT_EQ(db().scalar("SELECT 票据编号 FROM 装修收款 WHERE 装修ID = ?", {reg}).toString(), "00000005");
}

TEST_F(RenovationDataTest, AFailureOfTheChargeRowsLeavesNoReceipt)
{
    const qint64 reg = registration();
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0007')");
    // With the table renamed, writing the charge rows fails, which shows whether the receipt is
    // undone together with them.
    exec("ALTER TABLE 装修收款 RENAME TO 装修收款_away");
    EXPECT_THROW(PostRenovationReceipt(db(), receipt(reg, ReceiptWay::HandWritten, "B1", "0007", {line("a", Money::fromInteger(1))})),
                 DbError);
    EXPECT_THROW(PostRenovationReceipt(db(), receipt(reg, ReceiptWay::Automatic, "ZX", "", {line("a", Money::fromInteger(1))})), DbError);
    exec("ALTER TABLE 装修收款_away RENAME TO 装修收款");
    // The blank must be unclaimed again after the hand-written attempt. The single remaining 票据
    // row is that blank, so the automatic attempt left no new receipt either.
    EXPECT_TRUE(db().scalar("SELECT 开票日期 FROM 票据 WHERE 票据编号 = '0007'").isNull());
    EXPECT_EQ(count("票据"), 1);
    EXPECT_EQ(count("票据开票数据"), 0);
}

TEST_F(RenovationDataTest, RefundNumbersBothVouchersAndFinishesTheLine)
{
    const qint64 reg = registration();
    const qint64 lineId = storedLine(reg);
    const RefundOutcome out = RefundRenovationLine(db(), refund(lineId));
    ASSERT_EQ(out.status, RefundOutcome::Status::Refunded);
    // The voucher number is TK-, the year and an eight-digit serial. The document number below has
    // the department code and a serial of its own.
    EXPECT_EQ(out.voucherNumber, "TK-202600000001");
    const auto v = db().queryOne("SELECT * FROM 报销单表");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text("报销单编号"), "D1-00000001");
    EXPECT_EQ(v->toInt("流水号"), 1);
    EXPECT_EQ(v->toInt("凭证流水号"), 1);
    // The remark is the summary, " /" and the note; without a note it ends at the slash.
    EXPECT_EQ(v->text("备注"), "退装修押金 /");
    EXPECT_EQ(v->text("报销单类型"), "装修退款");
    // 报批日期 takes the refund date and 审批日期 takes today's date.
    EXPECT_EQ(v->text("报批日期"), "2026-04-01");
    EXPECT_EQ(v->text("审批日期"), "2026-04-02");
    EXPECT_EQ(v->toInt("审批通过"), 1);
    const auto a = db().queryOne("SELECT f.* FROM 报销附件 f JOIN 报销单明细 m ON m.ID = f.报销单明细ID");
    ASSERT_TRUE(a);
    // The attachment type joins the line's charge item, 装修押金, with 装修退款.
    EXPECT_EQ(a->text("附件类型"), "装修押金装修退款");
    EXPECT_EQ(Money::fromVariant(a->value("金额")), Money::fromInteger(1500));
    const renovation::ChargeLine l = *LineById(db(), lineId);
    EXPECT_TRUE(l.finished);
    EXPECT_EQ(l.voucherNumber, out.voucherNumber);
    EXPECT_TRUE(db().scalar("SELECT 退款说明 FROM 装修收款 WHERE ID = ?", {lineId}).isNull());
    EXPECT_EQ(l.refundAmount, Money::fromInteger(1500));

    // The voucher stores only the account code 2201; the view gets the account's name from this
    // table.
    exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2201', '其他应付款')");
    const auto view = data::vouchers::VoucherByNumber(db(), out.voucherNumber);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->accountName, "其他应付款");
    EXPECT_EQ(view->claimant, "张三");
    EXPECT_EQ(view->amount, Money::fromInteger(1500));

    // A repeated refund is not an error: it reports the number of the voucher already made, so the
    // caller can still show it, and writes nothing more.
    const RefundOutcome again = RefundRenovationLine(db(), refund(lineId));
    EXPECT_EQ(again.status, RefundOutcome::Status::AlreadyRefunded);
    EXPECT_EQ(again.voucherNumber, out.voucherNumber);
    EXPECT_EQ(count("报销单表"), 1);
}

TEST_F(RenovationDataTest, RefundSerialsCountOtherVouchersAndRunOverYears)
{
    const qint64 reg = registration();
    // The settlement's voucher raises the serial; the taken document number of 42 moves it on.
    exec("INSERT INTO 报销单表 (报销单编号, 流水号) VALUES ('2025-D9-000041', 41)");
    exec("INSERT INTO 报销单表 (报销单编号, 流水号) VALUES ('D1-00000042', 7)");
    const RefundOutcome first = RefundRenovationLine(db(), refund(storedLine(reg), "100", "2025"));
    ASSERT_EQ(first.status, RefundOutcome::Status::Refunded);
    EXPECT_EQ(db().scalar("SELECT 报销单编号 FROM 报销单表 WHERE 凭证编号 = ?", {first.voucherNumber}).toString(), "D1-00000043");
    // The voucher serial is counted apart from the document serial. Neither seeded row has a
    // 凭证流水号, so it starts at 1 although the document number has reached 43.
    EXPECT_EQ(first.voucherNumber, "TK-202500000001");
    const RefundOutcome next = RefundRenovationLine(db(), refund(storedLine(reg), "100", "2026"));
    // A new year changes only the year part; the serial goes on from 1 to 2 and does not restart.
    EXPECT_EQ(next.voucherNumber, "TK-202600000002");
}

TEST_F(RenovationDataTest, RefundRefusesAmountsAndMissingLines)
{
    const qint64 reg = registration();
    const qint64 lineId = storedLine(reg, "1500");
    // A refund must be above zero and at most the line's amount: 1500.01 is refused for a line of
    // 1500, while exactly 1500 is accepted further down.
    for (const QString amount : {"0", "-1", "1500.01"})
        EXPECT_EQ(RefundRenovationLine(db(), refund(lineId, amount)).status, RefundOutcome::Status::AmountRefused) << amount.toStdString();
    EXPECT_EQ(RefundRenovationLine(db(), refund(lineId + 100)).status, RefundOutcome::Status::LineGone);
    // None of the refusals may leave a voucher behind or finish the line, since the same line is
    // refunded next.
    EXPECT_EQ(count("报销单表"), 0);
    RenovationRefund withNote = refund(lineId, "1500");
    // The note is stored twice, after the slash in the voucher's remark and as 退款说明 on the charge
    // line.
    withNote.note = "完工验收合格";
    ASSERT_EQ(RefundRenovationLine(db(), withNote).status, RefundOutcome::Status::Refunded);
    EXPECT_EQ(db().scalar("SELECT 备注 FROM 报销单表").toString(), "退装修押金 /完工验收合格");
    EXPECT_EQ(db().scalar("SELECT 退款说明 FROM 装修收款 WHERE ID = ?", {lineId}).toString(), "完工验收合格");
}

TEST_F(RenovationDataTest, AttachmentsKeepTheirBytes)
{
    const qint64 reg = registration();
    QByteArray bytes;
    // Runs through all 256 byte values, zero bytes included, so content cut at a zero or converted
    // as text would not compare equal.
    for (int i = 0; i < 5000; ++i) bytes.append(char(i % 256));
    const qint64 a = AddRenovationAttachment(db(), reg, "plan.pdf", bytes);
    // Null content is stored and read back as null; the attachment itself still exists and is
    // listed.
    const qint64 empty = AddRenovationAttachment(db(), reg, "empty.txt", QVariant());
    const auto list = AttachmentsOf(db(), reg);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].fileName, "plan.pdf");
    EXPECT_EQ(ReadRenovationAttachment(db(), a)->content.toByteArray(), bytes);
    EXPECT_TRUE(ReadRenovationAttachment(db(), empty)->content.isNull());
    // Deleting needs both the ID and the matching file name. With another name nothing is removed
    // and no error is raised.
    DeleteRenovationAttachment(db(), a, "other.pdf");
    EXPECT_EQ(AttachmentsOf(db(), reg).size(), 2u);
    DeleteRenovationAttachment(db(), a, "plan.pdf");
    EXPECT_EQ(AttachmentsOf(db(), reg).size(), 1u);
}

TEST_F(RenovationDataTest, DuplicateVoucherNumbersRefuseTheUpgrade)
{
    const QString older = emptyDatabase("older");
    std::vector<SchemaScript> before;
    // Builds the schema only up to the scripts below 381, where 报销单表 still accepts the same
    // voucher number twice.
    for (const SchemaScript& script : shellSchemaScripts())
        if (script.version < 381) before.push_back(script);
    {
        auto conn = Db::open(older);
        upgradeSchema(*conn, before);
        // TK-1 occurs twice and NULL twice. Only TK-1 is a conflict; vouchers without a number may
        // repeat.
        conn->exec("INSERT INTO 报销单表 (报销单编号, 凭证编号) VALUES ('A', 'TK-1'), ('B', 'TK-1'), ('C', NULL), ('D', NULL)");
    }
    auto conn = Db::open(older);
    try {
        upgradeSchema(*conn, shellSchemaScripts());
        ADD_FAILURE() << "the upgrade went through";
    } catch (const SchemaStepRefused& e) {
        // The refusal names each repeated number with its count, here TK-1 two times, so that the
        // user can find the rows.
        EXPECT_EQ(e.description(), "报销单表中下列凭证编号重复，数据库未升级：\nTK-1 2");
    }
    // The refused upgrade neither deletes nor merges vouchers; all four rows are still there.
    EXPECT_EQ(conn->scalar("SELECT count(*) FROM 报销单表").toInt(), 4);
    conn->exec("UPDATE 报销单表 SET 凭证编号 = 'TK-2' WHERE 报销单编号 = 'B'");
    // Once B has its own number the same upgrade passes, even with the two NULL rows. From then on
    // the database itself rejects a second TK-2.
    EXPECT_GT(upgradeSchema(*conn, shellSchemaScripts()), 0);
    EXPECT_THROW(conn->exec("INSERT INTO 报销单表 (报销单编号, 凭证编号) VALUES ('E', 'TK-2')"), DbError);
}

} // namespace renovation_tests
