/*
 * Plants receivables in a test database and checks how those paid before their month are gathered
 * into transfer voucher pages, stored and shown. GatherTransferVoucher returns the pages, a total
 * and the receivables it counted; SaveTransferVoucher takes that result, so a test can change the
 * database between the two calls. Saving writes the voucher's number onto the counted rows, which
 * keeps them out of the next gathering. The last test follows the same path through the form's
 * handlers.
 */
#include "IncomeGatheringFixture.h"
#include "platform/FlexGrid.h"

#include "collection/income_vouchers/TransferGathering.h"
#include "collection/income_vouchers/frm收入凭证.h"
#include "shell/CurrentUser.h"

namespace {

using namespace data::vouchers;

// Estate 01 of department D1 with one room and its two households (one moved out); item 01 with
// its income account I1; item 02 with its own natures.
class TransferVoucherTest : public IncomeGatheringFixture {
protected:
    // The base SetUp runs first because the inserts need its database. Estate 09 under department
    // D9 is there to carry rows that a gathering for D1 must leave out.
    void SetUp() override
    {
        IncomeGatheringFixture::SetUp();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('01', '一处', 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('09', '九处', 'D9')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('I1', '物业费收入')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('I2', '车位费收入')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('P2', '预收车位费')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('01', '物业费', 'I1')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('02', '车位费', 'I2')");
        exec("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('02', '车位费', '预收当年', 'P2')");
        // Each insert returns the key that the next one stores. A receivable names only its
        // household, so its estate and department are reached through room and building.
        const qint64 building = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('01', '阳光路')", {}, "L_ID");
        const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
        current_ = db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '甲', '新进户')", {room}, "ZH_ID");
        movedOut_ = db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '乙', '迁出')", {room}, "ZH_ID");
        const qint64 otherBuilding = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('09', '别路')", {}, "L_ID");
        const qint64 otherRoom = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')", {otherBuilding}, "S_ID");
        elsewhere_ = db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '丙', '新进户')", {otherRoom}, "ZH_ID");
    }
    // A default QVariant is stored as NULL, so a row has no parking registration and no voucher
    // number unless the test gives them. Household and payment date are QVariants too, for rows
    // that have none.
    qint64 due(const QVariant& household, const QString& item, const QString& month, const QVariant& paid, const QString& amount,
               const QVariant& registration = {}, const QVariant& voucher = {})
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_SKRQ, ZJ_JE, 凭证号码) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {household, registration, item, month, paid, amount, voucher}, "ZJ_ID");
    }
    TransferGathering gather(const QDate& month = QDate(2016, 3, 10))
    {
        return GatherTransferVoucher(db(), {"D1", month, "0101"});
    }
    // Gives one text per page, its lines joined by ';', such as 物业费收入|I1|C100.00. Empty places on
    // the page are skipped. A line without a debit is read as a credit, so each line must have one
    // of the two.
    static QStringList lineTexts(const TransferGathering& g)
    {
        QStringList out;
        for (const VoucherPage& p : g.pages) {
            QStringList page;
            for (const auto& l : p.lines)
                if (l)
                    page << l->summary + '|' + l->accountCode + '|' + (l->debit ? "D" + l->debit->toString() : "C" + l->credit->toString());
            out << page.join(';');
        }
        return out;
    }
    static std::set<qint64> ids(const TransferGathering& g)
    {
        std::set<qint64> out;
        for (const auto& r : g.receivables) out.insert(r.id);
        return out;
    }
    qint64 current_ = 0, movedOut_ = 0, elsewhere_ = 0;
};

TEST_F(TransferVoucherTest, TheMonthsPrepaidReceivablesFallIntoTheTwoSelections)
{
    const qint64 lastYear = due(current_, "01", "201603", "2015-11-20", "100");
    const qint64 january = due(current_, "01", "201603", "2016-01-05", "30");
    // The payment carries a time on the last day before March (2016 is a leap year) and still has
    // to count. That the household has moved out does not exclude it.
    const qint64 february = due(movedOut_, "01", "201603", "2016-02-29 18:00:00", "20");
    const qint64 parking = due(current_, "02", "201603", "2016-02-01", "50");
    // Each row from here to the gathering breaks one condition. A single one let in would add 7 to
    // the total of 200.00.
    due(current_, "01", "201603", "2016-03-01", "7");          // paid in the month
    due(current_, "01", "201603", QVariant(), "7");            // unpaid
    due(current_, "01", "201604", "2016-01-05", "7");          // another month
    due(current_, "01", "201603", "2016-01-05", "7", {}, "C1");   // already transferred
    due(elsewhere_, "01", "201603", "2016-01-05", "7");        // another department
    due(current_, "77", "201603", "2016-01-05", "7");          // not a prepaid item
    const TransferGathering g = gather();
    EXPECT_EQ(g.month, "201603");
    EXPECT_EQ(g.prepaidItems, (QStringList{"01", "02"}));
    // January's 30 and February's 20 come from two households yet share one debit and one credit
    // of 50: amounts are summed per item and selection. The 100 paid in 2015 stays apart as 历年, an
    // earlier year's prepayment.
    EXPECT_EQ(lineTexts(g), (QStringList{"历年预收物业费款|A3|D100.00;物业费收入|I1|C100.00;今年预收物业费款|A3|D50.00;物业费收入|I1|C50.00;"
                                         "今年预收车位费款|P2|D50.00;车位费收入|I2|C50.00"}));
    EXPECT_EQ(g.total.toString(), "200.00");
    EXPECT_EQ(ids(g), (std::set<qint64>{lastYear, january, february, parking}));
}

TEST_F(TransferVoucherTest, GroupsFillPagesOfSevenLines)
{
    // Seven items with their natures: fourteen lines on exactly two pages; four give 7 + 1.
    for (int i = 3; i <= 9; ++i) {
        const QString item = QStringLiteral("0%1").arg(i);
        // All seven items use the same accounts, A3 and I1, yet each keeps its own debit and
        // credit line, so groups are formed by item and not by account.
        exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES (?, ?, 'I1')", {item, "项" + item});
        exec("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES (?, ?, '预收当年', 'A3')",
             {item, "项" + item});
        due(current_, item, "201603", "2016-01-05", QString::number(i));
    }
    TransferGathering g = gather();
    ASSERT_EQ(g.pages.size(), 2u);
    EXPECT_EQ(g.pages[1].lineCount(), 7);
    // Items 03 to 06 remain, which makes eight lines. The debit of 6 is the seventh line of the
    // first page and its credit stands alone on the second, so the two totals of one page may
    // differ.
    exec("DELETE FROM WYZJ WHERE ZJ_LX IN ('07', '08', '09')");
    g = gather();
    ASSERT_EQ(g.pages.size(), 2u);
    EXPECT_EQ(g.pages[1].lineCount(), 1);
    EXPECT_EQ(g.pages[0].debitTotal().toString(), "18.00");   // 3 + 4 + 5 + 6
    EXPECT_EQ(g.pages[0].creditTotal().toString(), "12.00");  // 3 + 4 + 5
}

TEST_F(TransferVoucherTest, ParkingRegistrationsWithoutHouseholdOrCustomerAreGatheredTheParkingWay)
{
    const auto registration = [&](const QString& office, const QVariant& household, const QVariant& customer) {
        return db().insert("INSERT INTO 车位申请登记表 (管理处, ZH_ID, 客户编号) VALUES (?, ?, ?)", {office, household, customer}, "登记ID");
    };
    const qint64 renter = due(QVariant(), "02", "201603", "2016-01-05", "11", registration("01", {}, {}));
    due(QVariant(), "02", "201603", "2016-01-05", "12", registration("01", {}, "K1"));    // a customer's
    due(QVariant(), "02", "201603", "2016-01-05", "13", registration("09", {}, {}));     // another department
    // This row has both a household and a registration, so it could be found either way. The total
    // of 25.00, which is 11 + 14, shows that it is counted once; the set of ids could not show
    // that.
    const qint64 household = due(current_, "02", "201603", "2016-01-05", "14", registration("01", current_, {}));
    const TransferGathering g = gather();
    EXPECT_EQ(ids(g), (std::set<qint64>{renter, household}));
    EXPECT_EQ(g.total.toString(), "25.00");
}

TEST_F(TransferVoucherTest, NoPrepaidItemGathersNothing)
{
    // Item 01 drops out along with item 02: an income account in SETUPSFXM alone does not make an
    // item a prepaid one.
    exec("DELETE FROM 收款年月性质对应科目设置");
    due(current_, "01", "201603", "2016-01-05", "30");
    const TransferGathering g = gather();
    EXPECT_TRUE(g.pages.empty());
    EXPECT_TRUE(g.receivables.empty());
}

TEST_F(TransferVoucherTest, SavingStoresTheGatheredMonthAndMarksWhatWasCounted)
{
    const qint64 a = due(current_, "01", "201602", "2016-01-05", "30");
    const qint64 b = due(current_, "02", "201602", "2015-12-05", "20.5");
    const TransferGathering g = gather(QDate(2016, 2, 20));
    const auto result = SaveTransferVoucher(db(), g, {"D1", " 张敏 "});
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.saved->number, "C201602000001");
    const auto v = db().queryOne("SELECT 凭证日期, 收款方式, 金额, 借方金额, 转帐, 摘要, 制单人 FROM 收入凭证");
    // The voucher keeps the day that was picked, while its number takes only the month, 201602.
    EXPECT_EQ(v->text(0).left(10), "2016-02-20");
    EXPECT_EQ(v->text(1), "");
    EXPECT_TRUE(!v->isNull("收款方式"));
    EXPECT_EQ(Money::fromVariant(v->value(2))->toString(), "50.50");
    EXPECT_EQ(Money::fromVariant(v->value(3))->toString(), "50.50");
    EXPECT_EQ(v->value(4).toInt(), 1);
    EXPECT_EQ(v->text(5), "历年预收车位费款");
    EXPECT_EQ(v->text(6), "张敏");
    QStringList lines;
    // Each stored line becomes two signs, C or - for the credit column and D or - for the debit
    // column. The unused side has to be NULL; a stored zero would show as a letter.
    for (const Row& r : db().query("SELECT 贷方金额, 借方金额 FROM 收入凭证明细 ORDER BY ID"))
        lines << (r.value(0).isNull() ? "-" : "C") + QString(r.value(1).isNull() ? "-" : "D");
    EXPECT_EQ(lines, (QStringList{"-D", "C-", "-D", "C-"}));
    for (qint64 id : {a, b}) EXPECT_EQ(db().scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {id}).toString(), "C201602000001");
    EXPECT_TRUE(gather(QDate(2016, 2, 20)).pages.empty());
}

TEST_F(TransferVoucherTest, AReceivableChangedSinceTheGatheringRefusesTheSave)
{
    const qint64 a = due(current_, "01", "201603", "2016-01-05", "30");
    due(current_, "01", "201603", "2016-02-05", "10");
    struct Case {
        const char* what;
        const char* sql;
    } cases[] = {{"marked by another voucher", "UPDATE WYZJ SET 凭证号码 = 'C9' WHERE ZJ_ID = ?"},
                 {"amount changed", "UPDATE WYZJ SET ZJ_JE = 31 WHERE ZJ_ID = ?"},
                 {"payment undone", "UPDATE WYZJ SET ZJ_SKRQ = NULL WHERE ZJ_ID = ?"}};
    for (const Case& c : cases) {
        // Gathered anew in each round, before the change, so the result holds the receivable at
        // 30.00. The refusal quotes that amount even where the row now holds 31.
        const TransferGathering g = gather();
        exec(c.sql, {a});
        const auto result = SaveTransferVoucher(db(), g, {"D1", "张敏"});
        EXPECT_FALSE(result.saved) << c.what;
        EXPECT_EQ(TransferVoucherRefusalText(result.changed), "下列应收款已被其他转帐凭证获取或已被修改，请重新获取数据：\n01 201603 30.00")
            << c.what;
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 收入凭证").toInt(), 0);
        // C9 is left out because the first case writes it itself. The untouched receivable of 10
        // must stay unmarked too: one changed row stops the whole save.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 凭证号码 IS NOT NULL AND 凭证号码 <> 'C9'").toInt(), 0);
        // Restores all the columns a case may have changed. A mark or a missing payment date left
        // behind would keep the row out of the next round's gathering.
        exec("UPDATE WYZJ SET 凭证号码 = NULL, ZJ_JE = 30, ZJ_SKRQ = '2016-01-05' WHERE ZJ_ID = ?", {a});
    }
}

TEST_F(TransferVoucherTest, TheScreenGathersSavesAndListsATransferVoucher)
{
    currentUser() = CurrentUser::fromValues({"0101", "张敏", "D1", "一部", "P1", "会计"});
    due(current_, "01", "201603", "2016-01-05", "30");
    frm收入凭证 w;
    w.Option1[1]->setChecked(true);
    w.Option1_Click(1);
    w.DTPicker2->setDate(QDate(2016, 3, 1));
    w.Command2_Click();
    EXPECT_EQ(w.Label3->text(), "第 1 张 共 1 张");
    EXPECT_EQ(w.Label6[0]->text(), "贷方总计：30.00");
    EXPECT_EQ(w.Label6[1]->text(), "借方总计：30.00");
    // There is no number before saving, so only the page suffix stands here; saving puts
    // C201603000001 in front of it.
    EXPECT_EQ(w.Label5[0]->text(), "-01");
    EXPECT_EQ(w.Label5[1]->text(), "2016-06-15");
    EXPECT_EQ(w.Label5[3]->text(), "");
    ASSERT_TRUE(w.Command3->isEnabled());
    // The picker moved after gathering: the gathered month is saved.
    w.DTPicker2->setDate(QDate(2016, 5, 1));
    w.Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(w.Label5[0]->text(), "C201603000001-01");
    EXPECT_EQ(w.Label5[3]->text(), "");
    EXPECT_FALSE(w.Command3->isEnabled());
    EXPECT_TRUE(w.Command5->isEnabled());
    const int last = w.MSFlexGrid1->rows() - 1;
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(last, 1), "C201603000001");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(last, 5), "30.00");
    EXPECT_EQ(w.MSFlexGrid1->rowData(last), 1);
    EXPECT_EQ(w.MSFlexGrid1->cellBackColor(last, 1), vbRgb(255, 255, 128));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 凭证号码 = 'C201603000001'").toInt(), 1);

    // Nothing left to transfer: the sheet is cleared and "确定" stays off.
    w.Command2_Click();
    EXPECT_EQ(w.Label3->text(), "第 0 张 共 0 张");
    EXPECT_FALSE(w.Command3->isEnabled());
}

} // namespace
