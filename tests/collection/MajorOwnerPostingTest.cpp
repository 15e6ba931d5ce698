#include "data/receipts/InvoiceExportClaims.h"
#include "MajorOwnerFixture.h"

#include "collection/drafts/DraftLines.h"
#include "data/receipts/ReceiptData.h"
#include "platform/Clock.h"
#include "platform/workbook/Workbook.h"

#include <QFile>

namespace {

// Gives one text per row with the cells joined by a bar. A NULL looks the same as an empty text
// here, so tests that care about the difference ask isNull on the value itself.
QStringList mptRows(Db& db, const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    for (const Row& r : db.query(sql, params)) {
        QStringList cells;
        for (int c = 0; c < r.count(); ++c) cells << r.text(c);
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

// Adds to the shared fixture the custom receipt format ZD, which the "ZD 自编" type needs, and short
// ways to choose a match and a book number. The clock is fixed for the life of each test.
class MajorOwnerPostingTest : public MajorOwnerFixture {
protected:
    void SetUp() override
    {
        MajorOwnerFixture::SetUp();
        exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D1', '自编', 'ZD', 0)");
    }
    // Chooses the option (0, 1 with sub-option 0/1, 2) and confirms it.
    static void match(frm大业主收款处理& w, int option, int sub = 0)
    {
        // Setting the button and calling its handler are two steps: in Qt setChecked does not emit
        // clicked. Command7 then reads the choice and posts, so it must come last.
        w.Option1[option]->setChecked(true);
        w.Option1_Click(option);
        if (option == 1) w.Option2[sub]->setChecked(true);
        w.Command7_Click();
    }
    // Ticks 无需打印票据 with book B1 and its first free number.
    static void onBook(frm大业主收款处理& w)
    {
        w.Check6->setChecked(true);
        w.Check6_Click();
        w.Combo5->setListIndex(0);
    }
    // The same day as the issue and void dates the tests write and expect.
    FixedClock clock{QDateTime(QDate(2024, 5, 6), QTime(10, 30))};
};

TEST_F(MajorOwnerPostingTest, NoRecordRoadWritesOnlyTheReceivables)
{
    receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "50");
    for (bool preIssued : {false, true}) {
        // Opens the rows again for the second pass. Without this the first pass, which pays them,
        // would leave nothing to list.
        exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收入 = NULL, 收款方式 = NULL, 收款人 = NULL");
        auto w = openListed();
        w->Check2->setChecked(preIssued);
        confirm(*w);
        match(*w, 0);
        // Pre-issued sets only the amounts and incomes: the rows stay open.
        const QString state = preIssued ? "open" : "paid";
        // The income is the amount less its 6 % tax: 100 - 5.66 = 94.34 and 50 - 2.83 = 47.17.
        // Both passes store it; only the paid mark differs.
        EXPECT_EQ(ledger(), QStringList({"202401 100.00 94.34 " + state, "202402 50.00 47.17 " + state})) << preIssued;
        EXPECT_EQ(messages_.texts().last(), "不记录票据信息收款处理完成！");
        // Only the header row is left: posted rows leave the list even when, as pre-issued, they
        // stay open in the database.
        EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
        EXPECT_FALSE(w->Picture4->isVisibleTo(w.get()));
    }
    // Looks at what the pre-issued pass left, as it ran last: neither payment method nor collector
    // was set.
    EXPECT_EQ(mptRows(db(), "SELECT 收款方式, 收款人 FROM WYZJ ORDER BY ZJ_ID"), QStringList({"|", "|"}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 金额 IS NOT NULL").toInt(), 0);
}

TEST_F(MajorOwnerPostingTest, BookRoadClaimsTheNumberAndWritesReceiptLinesAndReceivables)
{
    receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "100");
    receivable(h, "01", "202403", "100");
    auto w = openListed("01 收款收据");
    onBook(*w);
    // Clears the tax id before confirming; the stored value is checked for NULL further down, not
    // just for empty text.
    w->Text5[1]->setText("");   // an empty tax id is Null
    confirm(*w, "200");
    match(*w, 1, 0);
    // The proportional correction: updates keep 100, inserts -33.34, -33.33, -33.33 on the receipt.
    // Each row's tax is taken on its corrected amount (3.77); the cent the receipt's 11.32 has more
    // comes off the middle row's income.
    EXPECT_EQ(ledger(), QStringList({"202401 100.00 96.23 paid B1 0001", "202402 100.00 96.22 paid B1 0001",
                                     "202403 100.00 96.23 paid B1 0001",
                                     "202401 -33.34 -33.34 paid B1 0001 大业主收款处理调整应收账",
                                     "202402 -33.33 -33.33 paid B1 0001 大业主收款处理调整应收账",
                                     "202403 -33.33 -33.33 paid B1 0001 大业主收款处理调整应收账"}));
    // The receipt row was there before with its number; posting fills it in.
    EXPECT_EQ(mptRows(db(), "SELECT 付款人, 开票人, 收款人, 收款方式, 预开, 管理处, 开票部门编号 FROM 票据 WHERE 票据编号 = '0001'"),
              QStringList{"大业主公司|张敏|张敏|现金|0|01|D1"});
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE 票据编号 = '0001'")), Money::fromInteger(200));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 税额 FROM 票据 WHERE 票据编号 = '0001'"))->toString(), "11.32");
    EXPECT_TRUE(db().scalar("SELECT 税号 FROM 票据 WHERE 票据编号 = '0001'").isNull());
    // The line must refer to the receipt by its id as well as by book and number, so the id is
    // read back first.
    const qint64 id = db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0001'").toLongLong();
    EXPECT_EQ(mptRows(db(), "SELECT 票据ID, 入库单编号, 票据编号, 项目, 非日常 FROM 票据开票数据"),
              QStringList{QStringLiteral("%1|B1|0001|物业费|0").arg(id)});
    // The used number leaves the list; the next is chosen.
    EXPECT_EQ(w->Combo8->Text(), "0002");
    EXPECT_TRUE(messages_.texts().contains("收款记录处理完成！"));
    // The inserted rows carry their amount in capitals.
    EXPECT_FALSE(db().scalar("SELECT ZJ_DX FROM WYZJ WHERE ZJ_JE < 0 ORDER BY ZJ_ID").toString().isEmpty());
}

TEST_F(MajorOwnerPostingTest, AutomaticMatchingSplitsWithTheRemainderOpenAndItsLinks)
{
    garage("G1", "一号车库");
    const qint64 owned = ownedSpace(space("G1", "B02", "东区"), "大业主公司");
    receivable(h, "01", "202401", "100");
    // Both February rows belong to the same owned space, so the one that is split has links to
    // pass on to its remainder.
    receivable(h, "01", "202402", "50", QStringLiteral("CW_ID = %1, GYD = '01'").arg(owned));
    receivable(h, "01", "202402", "50", QStringLiteral("CW_ID = %1, GYD = '01'").arg(owned));
    receivable(h, "01", "202403", "100");
    auto w = openListed();
    w->Picture7_Click();   // nothing ticked: the automatic road takes the list anyway
    w->Picture7_Click();
    w->Picture7_Click();
    // The ticks don't limit what this road collects: 170 goes beyond the first row's 100, and the
    // later rows are paid all the same.
    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1_Click();
    confirm(*w, "170");
    match(*w, 2);
    const QString cw = QString::number(owned);
    // 170 pays 100 and 50 and leaves 20 for the third row, which is cut to 20.00 with income 18.87
    // (tax 1.13). The other 30.00 becomes a new open row with income 0.00, the remark and the same
    // space. March isn't touched, and its income stays unset.
    EXPECT_EQ(ledger(), QStringList({"202401 100.00 94.34 paid", "202402 50.00 47.17 paid " + cw, "202402 20.00 18.87 paid " + cw,
                                     "202403 100.00 - open", "202402 30.00 0.00 open 大业主收款处理调整应收账 " + cw}));
    // The remark picks out the inserted remainder, which must carry the second link as well.
    EXPECT_EQ(db().scalar("SELECT GYD FROM WYZJ WHERE 备注 = '大业主收款处理调整应收账'").toString(), "01");
}

TEST_F(MajorOwnerPostingTest, VatRoadFillsTheStampedRowAndCustomRoadWritesOnlyReceivables)
{
    receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "60");
    const qint64 stamped = db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0002'").toLongLong();
    auto w = openListed("01 收款收据");
    // The reply is fixed before the window asks for it; the callback runs during the print and
    // does to the database what the real screen would have done by then. So the receipt already
    // has its issue date when the posting starts, and the posting must accept it for that very
    // row.
    printers->reply = PrintedReceipt{"B1", "0002", stamped, QString()};
    printers->whilePrinting = [&] { data::receipts::StampReceiptIssued(db(), stamped, QDate(2024, 5, 6)); };
    confirm(*w);
    match(*w, 0);
    ASSERT_TRUE(printers->file);
    EXPECT_EQ(printers->file->mode, "大业主收款");
    // Both receivables go out as one line of 160.00 including tax.
    EXPECT_EQ(printers->file->lines.at(0).unitPriceIncludingTax, "160.00");
    EXPECT_EQ(printers->file->lines.at(0).amountIncludingTax, "160.00");
    EXPECT_EQ(printers->file->lines.at(0).name, "物业服务");
    EXPECT_EQ(ledger(), QStringList({"202401 100.00 94.34 paid B1 0002", "202402 60.00 56.60 paid B1 0002"}));
    // The stamp alone sets no payer. That it is there shows that the posting filled the stamped
    // row, and the line below is tied to the same id.
    EXPECT_EQ(db().scalar("SELECT 付款人 FROM 票据 WHERE ID = ?", {stamped}).toString(), "大业主公司");
    EXPECT_EQ(db().scalar("SELECT 票据ID FROM 票据开票数据").toLongLong(), stamped);
    EXPECT_EQ(messages_.texts().last(), "处理完成");

    // The custom road: the template screen stored its receipt and line; this window writes only WYZJ.
    exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL");
    exec("UPDATE 票据 SET 开票日期 = NULL, 金额 = NULL WHERE ID = ?", {stamped});   // blank again, without its line
    exec("DELETE FROM 票据开票数据");
    auto c = openListed("ZD 自编");
    // The id is 0 here: this screen stores its own receipt, and the reply names it by book and
    // number.
    printers->reply = PrintedReceipt{"ZD", "00000001", 0, QString()};
    printers->whilePrinting = [&] {
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 金额) VALUES ('ZD', '00000001', '2024-05-06', 100)", {});
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, 'ZD', '00000001', '物业费', 100, 0)", {id});
    };
    c->MSFlexGrid1->setRow(2);
    c->MSFlexGrid1_Click();   // only the first row ticked
    confirm(*c);
    match(*c, 0);
    ASSERT_TRUE(printers->custom);
    // The draft's line and tax are handed over as they are.
    const auto& v = std::get<MajorOwnerReceiptValues>(printers->custom->values);
    ASSERT_EQ(v.lines.size(), 1u);
    EXPECT_EQ(v.lines[0].金额, Money::fromInteger(100));
    EXPECT_EQ(v.lines[0].非日常, 0);
    // The tax of the one ticked row: 100 at 6 % holds 5.66. With both rows it would be 9.06.
    EXPECT_EQ(v.tax, *Money::parse(u"5.66"));
    // Still one line, the one the callback inserted; a second would mean that the window had
    // written it again.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 1);   // the template screen's
    EXPECT_EQ(ledger(), QStringList({"202401 100.00 94.34 paid ZD 00000001", "202402 60.00 56.60 open"}));
    // The row posted left the list; the other stays, numbered again.
    EXPECT_EQ(column(*c->MSFlexGrid1, 5), QStringList{"202402"});
    EXPECT_EQ(column(*c->MSFlexGrid1, 0), QStringList{"1"});
}

// A receivable an open VAT export holds (a major-owner export killed while waiting) is posted on no
// road: the refusal names the export.
TEST_F(MajorOwnerPostingTest, AReceivableAnExportClaimHoldsIsNotPosted)
{
    const qint64 first = receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "50");
    // One road writes a receipt and the other doesn't; the claim must stop both of them.
    for (const QString type : {"01 收款收据", "不记录票据信息"}) {
        SCOPED_TRACE(type.toStdString());
        auto w = openListed(type);
        if (type != "不记录票据信息") onBook(*w);
        confirm(*w);
        // Claimed at another workstation after the list was read.
        data::receipts::ExportClaimRequest request;
        // The number ends in 1 or 2, so that the two passes don't claim under the same document
        // number.
        request.documentNo = "70000003" + QString::number(type == "不记录票据信息" ? 2 : 1);
        request.purpose = {data::receipts::ExportRoad::MajorOwner, {}, {}};
        // The claim holds the first receivable only, together with the amount it was seen at.
        request.purpose.rows.open = {{first, Money::fromInteger(100)}};
        request.holder = {"WS2", "R2", "张三"};
        const auto claimed = data::receipts::ClaimExport(db(), request);
        ASSERT_TRUE(std::holds_alternative<qint64>(claimed));
        // Drops the messages of opening and confirming, so that the count below covers the posting
        // alone.
        messages_.clear();
        match(*w, 0);
        // The filter looks for a part of the text, which ends just before the claim's time, as
        // that isn't known beforehand.
        const QStringList refused = messages_.texts().filter("下列应收款已被收取或已被修改，请重新选择：\n甲路1号101 202401 100 【税控导出（工作站：WS2，经办人：张三，时间：");
        EXPECT_EQ(refused.size(), 1) << messages_.texts().join("\n---\n").toStdString();
        // The second row isn't claimed, yet it stays open too: one held row refuses the whole
        // posting.
        EXPECT_EQ(ledger(), QStringList({"202401 100.00 - open", "202402 50.00 - open"}));
        // Moves the claim's deadline into the past before releasing it under another user's name.
        // The release must succeed, or the next pass would still find the old claim.
        exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00'");
        EXPECT_EQ(data::receipts::ReleaseExportClaim(db(), std::get<qint64>(claimed), "张敏"), data::claims::ReleaseOutcome::Released);
    }
}

// Collected in cash at another workstation while the VAT screen was open: the screen's export claim,
// made for the rows as this posting would take them, is refused; nothing is exported and the
// window names the row and reads its list again.
TEST_F(MajorOwnerPostingTest, AnExportForAReceivableCollectedMeanwhileIsRefusedAndTheListReadAgain)
{
    const qint64 first = receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "60");
    auto w = openListed("01 收款收据");
    printers->whilePrinting = [&] {
        // A second connection, so the payment is committed from outside the window's own, after
        // the list was read and before the claim is made.
        auto other = Db::open(connectionString());
        other->exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-06 00:00:00', 收款方式 = '现金', 收款人 = '李四' WHERE ZJ_ID = ?", {first});
        data::receipts::ExportClaimRequest request;
        request.documentNo = "700000041";
        // Takes the purpose the window itself handed to the screen, so that the claim tests the
        // rows just as this posting would take them.
        request.purpose = printers->file->purpose;
        request.holder = data::claims::ThisRunHolder("张敏");
        const auto made = data::receipts::ClaimExport(db(), request);
        ASSERT_TRUE(std::holds_alternative<data::receipts::ExportClaimRefused>(made));
        // Nothing was printed, so the reply has no book or number; it only carries the receivables
        // that were taken, from which the window builds its message.
        printers->reply = PrintedReceipt{};
        printers->reply.taken = std::get<data::receipts::ExportClaimRefused>(made).taken;
    };
    confirm(*w);
    messages_.clear();
    match(*w, 0);
    ASSERT_TRUE(printers->file);
    // Tells the claim which test of openness to use; a row that already has a collection date
    // fails it.
    EXPECT_EQ(printers->file->purpose.rows.openTest, data::receivables::OpenReceivable::Untouched);
    EXPECT_EQ(messages_.texts().last(), "下列应收款已被收取或已被修改，请重新选择：\n甲路1号101 202401 100");
    EXPECT_EQ(column(*w->MSFlexGrid1, 5), QStringList{"202402"});   // read again
    // A refused claim leaves no row behind that would block the next export, and no receipt has
    // been stamped.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 外部操作认领").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), 0);
}

TEST_F(MajorOwnerPostingTest, ATakenReceivableOrNumberOrAFailureLeavesNothing)
{
    // The three parts below share one database: each part has to open the receivables again, while
    // the receipt used in the second stays used for the third.
    const qint64 first = receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "50");
    const QStringList untouched{"202401 100.00 - open", "202402 50.00 - open"};

    // Paid at another workstation between listing and posting.
    {
        auto w = openListed("01 收款收据");
        onBook(*w);
        confirm(*w);
        // Changes the row behind the window's back, after it was confirmed; the window still shows
        // it as open.
        exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-06' WHERE ZJ_ID = ?", {first});
        messages_.clear();
        match(*w, 0);
        EXPECT_TRUE(messages_.texts().contains("下列应收款已被收取或已被修改，请重新选择：\n甲路1号101 202401 100"));
        // The second row was free, but it gets no number either: the posting takes the whole
        // selection or nothing.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt(), 0);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 金额 IS NOT NULL").toInt(), 0);
        EXPECT_EQ(column(*w->MSFlexGrid1, 5), QStringList{"202402"});   // the list is read again
        exec("UPDATE WYZJ SET ZJ_SKRQ = NULL");
    }
    // The chosen number used meanwhile.
    {
        auto w = openListed("01 收款收据");
        onBook(*w);
        confirm(*w);
        // Takes 0001 after the window has chosen it, so the number must be tested again when
        // posting, not only when the list of numbers is filled.
        PlantIssuedReceipt(db(), "B1", "0001", "2024-05-06");
        messages_.clear();
        match(*w, 0);
        EXPECT_TRUE(messages_.texts().contains("票据【B1 0001】已被使用，收费处理失败，请核对！"));
        EXPECT_EQ(ledger(), untouched);
        // The window moves on to the next free number and keeps its panel open, so the user can
        // confirm again without typing everything anew.
        EXPECT_EQ(w->Combo8->Text(), "0002");
        EXPECT_TRUE(w->Picture5->isVisibleTo(w.get()));
    }
    // A failure at the last statement rolls everything back and keeps the panels.
    {
        auto w = openListed("01 收款收据");
        onBook(*w);
        // 120 against 150 makes corrections, so there are inserted rows to roll back as well as
        // updates.
        confirm(*w, "120");
        // The hook makes the posting fail after its statements have run. It stays set for the
        // process, so it is cleared right after the match; otherwise later postings would fail as
        // well.
        SetPostingCommitHook([](Db&) { throw DbError(DbError::kStatementFailure, QStringLiteral("磁盘已满")); });
        messages_.clear();
        match(*w, 1, 0);
        SetPostingCommitHook({});
        EXPECT_EQ(ledger(), untouched);
        // Counts the line planted with 0001 in the part before; this posting's own line must be
        // gone.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 1);   // the other workstation's
        EXPECT_EQ(w->MSFlexGrid1->rows(), 3);
        EXPECT_TRUE(w->Picture5->isVisibleTo(w.get()));
        // The worked-out corrections survive the failure along with the list and the panel.
        EXPECT_FALSE(w->mCorrectionRows.empty());
    }
}

// The VAT invoice screen stamps its receipt and the template screen stores its own before the
// posting; when another workstation collects a listed receivable meanwhile, the posting is refused
// and the printed receipt voided, as the message naming the receivable says.
TEST_F(MajorOwnerPostingTest, APostingRefusedAfterThePrintVoidsThePrintedReceipt)
{
    const qint64 first = receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "60");
    const qint64 paper = db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0002'").toLongLong();
    struct Case {
        const char* name;
        QString type, book, number;
    };
    const Case cases[] = {{"VAT invoice", "01 收款收据", "B1", "0002"}, {"template", "ZD 自编", "ZD", "00000001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = openListed(c.type);
        const bool vat = c.book == "B1";
        // The VAT screen answers with the id of the receipt it stamped, the template screen with
        // 0, as it stores a receipt of its own.
        printers->reply = PrintedReceipt{c.book, c.number, vat ? paper : 0, QString()};
        printers->whilePrinting = [&] {
            if (vat) {
                data::receipts::StampReceiptIssued(db(), paper, QDate(2024, 5, 6));
            } else {
                data::receipts::IssuedReceipt r;
                r.deptCode = "D1";
                r.issueDate = "2024-05-06";
                r.payer = "大业主公司";
                r.amount = Money::fromInteger(160);
                r.issuer = "张敏";
                data::receipts::ReceiptLine line;
                line.项目 = "物业费";
                line.金额 = Money::fromInteger(160);
                line.非日常 = 0;
                r.lines = {line};
                // Inside a lambda ASSERT leaves only the lambda. The receivable would then not be
                // collected by the other connection, and the checks after the match would fail
                // too.
                ASSERT_TRUE(data::receipts::IssueSelfNumberedReceipt(db(), "ZD", r));
            }
            // Comes after the receipt is stored in both cases: the paper exists by now, so a
            // refusal can't just roll back but has to void it.
            auto other = Db::open(connectionString());
            other->exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-06 10:00:00' WHERE ZJ_ID = ?", {first});
        };
        confirm(*w);
        messages_.clear();
        match(*w, 0);
        // One message names the taken receivable and the voided receipt; the last one asks the
        // user to void the paper as well.
        EXPECT_TRUE(messages_.texts().contains("下列应收款已被收取或已被修改，请重新选择：\n甲路1号101 202401 100\n\n已打印的票据【"
                                               + c.book + " " + c.number + "】已作废"));
        EXPECT_EQ(messages_.texts().last(), "如已经打印好发票，请把该票据做作废处理");
        // Looked up by book and number, which works for both kinds of receipt. The row is kept
        // with reason and date of voiding, not deleted.
        const Row printed = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {c.book, c.number});
        EXPECT_EQ(printed.text("作废原因"), "打印失败");
        EXPECT_EQ(printed.text("作废日期"), "2024-05-06");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt(), 0);
        // Opens the receivables again for the second case, which uses another number because this
        // one is now void.
        exec("UPDATE WYZJ SET ZJ_SKRQ = NULL");
    }
}

TEST_F(MajorOwnerPostingTest, RefusedMatchingsWriteNothing)
{
    // 50 and -50 add up to zero. That is no basis for shares, and it is also below the receipt's
    // 10, so one list brings about both refusals.
    receivable(h, "01", "202401", "50");
    receivable(h, "01", "202402", "-50");
    struct Case {
        const char* name;
        int option, sub;
        QString amount;
        QString message;
    } cases[] = {
        {"proportional over a zero total", 1, 0, "10", "勾选应收合计为0，不能按比例修正"},
        {"automatic above the list", 2, 0, "10",
         "应收列表金额合计小于票据金额，\n可能列表条件中截止日期有误或\n您还没有生成应收账。\n暂时无法继续处理"},
    };
    for (const Case& c : cases) {
        auto w = openListed();
        confirm(*w, c.amount);
        messages_.clear();
        match(*w, c.option, c.sub);
        // The matching shows another message first, so the refusal is at index 1. value() gives an
        // empty text if there is none, and the check fails instead of reading past the end.
        EXPECT_EQ(messages_.texts().value(1), c.message) << c.name;
        EXPECT_EQ(ledger(), QStringList({"202401 50.00 - open", "202402 -50.00 - open"})) << c.name;
    }
    // Nothing chosen.
    auto w = openListed();
    confirm(*w, "10");
    messages_.clear();
    // Calls Command7 without choosing an option, which is why the match helper isn't used.
    w->Command7_Click();
    EXPECT_EQ(messages_.texts().value(1), "请选择处理方式");
}

TEST_F(MajorOwnerPostingTest, ExportWritesTheListSheetAgainAndKeepsOtherSheets)
{
    receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "50");
    const QString path = tempPath("清单.xlsx");
    {
        // The file exists before the export and has a sheet of its own, which must come through
        // every export below.
        xl::Workbook book = xl::Workbook::create();
        book.addSheet("其他").setText(1, 1, "保留");
        book.saveAs(path);
    }
    auto w = openListed();
    w->Picture7_Click();   // nothing ticked: the header only
    ASSERT_TRUE(w->导出勾选清单(path));
    {
        xl::Workbook book = xl::Workbook::open(path);
        ASSERT_NE(book.findSheet("应收清单"), nullptr);
        EXPECT_EQ(book.findSheet("应收清单")->usedRange()->lastRow, 1);
        EXPECT_EQ(book.findSheet("其他")->text(1, 1), "保留");
    }
    // Exports twice to the same file: with two receivables the sheet must end at row 3, header
    // included. Adding to the old rows would take it to 5.
    for (int twice = 0; twice < 2; ++twice) ASSERT_TRUE(w->导出清单(path));
    xl::Workbook book = xl::Workbook::open(path);
    xl::Worksheet& sheet = *book.findSheet("应收清单");
    EXPECT_EQ(sheet.usedRange()->lastRow, 3);
    QStringList rows;
    for (int r = 1; r <= 3; ++r) {
        QStringList cells;
        for (int c = 1; c <= 6; ++c) cells << sheet.text(r, c);
        rows << cells.join(u'|');
    }
    EXPECT_EQ(rows, QStringList({"地址|姓名（名称）|收费项目|应收年月|应收金额|备注", "甲路1号101|大业主公司|物业费|202401|100|",
                                 "甲路1号101|大业主公司|物业费|202402|50|"}));
    // The month is stored as text in a text format, so that a spreadsheet doesn't turn 202401 into
    // a number.
    EXPECT_TRUE(sheet.value(2, 4).isText());
    EXPECT_EQ(sheet.numberFormat(2, 4), "@");
    EXPECT_EQ(book.findSheet("其他")->text(1, 1), "保留");

    // A file that is no workbook is reported; nothing else is written.
    QFile bad(tempPath("坏.xlsx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a workbook");
    bad.close();
    messages_.clear();
    EXPECT_FALSE(w->导出清单(tempPath("坏.xlsx")));
    // Exactly one message: the failure is told once, and no success message follows it.
    EXPECT_EQ(messages_.shown().size(), 1u);
}

TEST_F(MajorOwnerPostingTest, PostsTheDraftNotTheCellsAndRefusesJunkTyped)
{
    receivable(h, "01", "202401", "100");
    receivable(h, "01", "202402", "100");
    auto w = openListed("01 收款收据");
    onBook(*w);
    // Opens the draft panel step by step instead of through the confirm helper, because the test
    // has to change cells before the draft is confirmed.
    w->Command17_Click();
    w->Text5[0]->setText("大业主公司");
    // Junk typed into the line's amount is refused where it is typed; the line keeps 200.
    w->MSFlexGrid2->setRow(1);
    w->MSFlexGrid2->setCol(5);
    w->Text4->setText("12abc");
    messages_.clear();
    // 13 is the Enter key, which ends the entry in the cell and has it checked.
    w->Text4_KeyPress(13);
    EXPECT_EQ(messages_.texts(), QStringList{"金额“12abc”不是金额，请重新输入！"});
    ASSERT_EQ(w->draft().lines.size(), 1u);
    EXPECT_EQ(drafts::FigureMoney(w->draft().lines[0].amount), Money::fromInteger(200));
    // Cells and totals altered behind the draft's back change nothing that is posted.
    w->MSFlexGrid2->setTextMatrix(1, 5, "999.00");
    w->MSFlexGrid2->setTextMatrix(1, 7, "1.00");
    w->MSFlexGrid2->setTextMatrix(1, 15, "5.00");
    w->Text1[3]->setText("7.00");
    w->Command1_Click();
    // The draft's 200 equals the two ticked rows of 100, so the plain option is already chosen.
    EXPECT_TRUE(w->Option1[0]->isChecked());
    match(*w, 0);
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE 票据编号 = '0001'")), Money::fromInteger(200));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 税额 FROM 票据 WHERE 票据编号 = '0001'"))->toString(), "11.32");
    // The line's figures must fit together as well: 200.00 - 11.32 = 188.68, with no trace of the
    // 1.00 and 5.00 put into the cells.
    const auto lines = db().query("SELECT 金额, 税额, 不含税金额 FROM 票据开票数据");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ((QStringList{Money::fromVariant(lines[0].value(0))->toString(), Money::fromVariant(lines[0].value(1))->toString(),
                           Money::fromVariant(lines[0].value(2))->toString()}),
              QStringList({"200.00", "11.32", "188.68"}));
}
