// The collection voucher drawn on the recording canvas, and the data handed to a voucher screen.
#include "DbFixture.h"

#include "collection/posting/CollectionVoucher.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/db/Db.h"

#include <cmath>

namespace {

// An inch is 1440 twips or 25.4 mm, so a millimetre is about 56.7 twips and 10 mm about 567.
constexpr double kVoucherTestTwipsPerMm = 1440 / 25.4;

// Seeds one charge item, 01, whose account 5101 also has a name, so both lookups resolve; each
// test adds its own receipts or receivables.
class CollectionVoucherTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('01', '物业费', '5101')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '物业收入')");
    }
    // Adds one line to a receipt, creating the receipt row on the first call for that book and
    // number. Null variants are stored as NULL columns.
    void receiptLine(const QString& book, const QString& number, const QVariant& item, const QVariant& amount, const QVariant& account)
    {
        if (!db().queryOne("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number}))
            exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {book, number});
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 项目, 金额, 科目代号) VALUES (?, ?, ?, ?, ?)", {book, number, item, amount, account});
    }
    // The fields are filled by position, so their order must match the struct. The total, 150.00,
    // is ready-made text and is not worked out from any receipt line.
    static CollectionVoucherValues values()
    {
        return {"某物业公司", "甲路1号101", "王一", "01 收款收据", "F1 百元定额票", "现金", QDate(2024, 3, 5), "150.00", "李收",
                QDate(2024, 3, 5)};
    }
    static double mm(double twips) { return twips / kVoucherTestTwipsPerMm; }
};

TEST_F(CollectionVoucherTest, AReceiptWithoutLinesDrawsNothing)
{
    // The values passed are complete; the refusal comes from B1 0001 having no lines in the
    // database.
    RecordingCanvas canvas;
    EXPECT_FALSE(PrintCollectionVoucher(db(), canvas, "B1", "0001", values()));
    EXPECT_TRUE(canvas.ops().empty());
}

TEST_F(CollectionVoucherTest, DrawsTheLinesOfTheBooksReceiptWithNullPartsLeftOut)
{
    receiptLine("B1", "0001", "01", "100", "5101");
    receiptLine("B1", "0001", QVariant(), QVariant(), QVariant());
    receiptLine("B2", "0001", "01", "999", "5101");   // the same number in another book
    RecordingCanvas canvas;
    ASSERT_TRUE(PrintCollectionVoucher(db(), canvas, "B1", "0001", values()));

    // Texts are compared in drawing order, and the indexes used below depend on it: 5 is the first
    // receipt line, 8 the footer. The total reads 150.00 although the lines hold only 100, because
    // it is taken from the values.
    EXPECT_EQ(canvas.texts(),
              QStringList({"某物业公司", "票 据 凭 证", "业户地址： 甲路1号101", "票据编号： 0001",
                           "票据类型： 01 收款收据   票据种类： F1 百元定额票   收款方式： 现金",
                           "项目： 01 物业费     金额： 100 元     科目代号： 5101 物业收入", "项目：      金额：  元     ",
                           "总计： 150.00 元",
                           "开票日期： 2024-3-5   付款人： 王一   收款日期： 2024-03-05   收款人： 李收"}));

    // Millimetres: the title centred, the heading at 10, the details from the left margin, the
    // lines 3 below the rule at 44 and each 3 below the last.
    RecordingCanvas measure;
    // A second canvas supplies the page width in millimetres, leaving the drawn one untouched.
    measure.setScaleMode(ScaleUnit::Millimeters);
    const double width = measure.ScaleWidth();
    const CanvasOp* title = canvas.findText("某物业公司");
    EXPECT_EQ(title->font.name, "隶书");
    EXPECT_TRUE(title->font.bold);
    EXPECT_NEAR(mm(title->at.y()), 0, 0.01);
    const CanvasOp* heading = canvas.findText("票 据 凭 证");
    EXPECT_NEAR(mm(heading->at.y()), 10, 0.01);
    const CanvasOp* address = canvas.findText("业户地址： 甲路1号101");
    EXPECT_NEAR(mm(address->at.x()), width / 26, 0.01);
    EXPECT_NEAR(mm(address->at.y()), 20, 0.01);
    EXPECT_EQ(address->font.name, "幼圆");
    EXPECT_FALSE(address->font.bold);
    std::vector<const CanvasOp*> rules;
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Kind::Line) rules.push_back(&op);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_NEAR(mm(rules[0]->at.x()), 400, 0.01);
    EXPECT_NEAR(mm(rules[0]->at.y()), 44, 0.01);
    const CanvasOp* first = canvas.findText(canvas.texts()[5]);
    EXPECT_NEAR(mm(first->at.y()), 47, 0.01);
    const CanvasOp* total = canvas.findText("总计： 150.00 元");
    // The total sits 3 mm below the end of the last line, so stepping back 3 mm gives the point
    // from which the closing rule (10 mm) and footer (13 mm) are measured.
    const double lastLineEnd = total->at.y() - 3 * kVoucherTestTwipsPerMm;
    // Both sides are in twips here, so the tolerance of 1 is a twip, not a millimetre.
    EXPECT_NEAR(rules[1]->at.y(), lastLineEnd + 10 * kVoucherTestTwipsPerMm, 1);
    EXPECT_NEAR(canvas.findText(canvas.texts()[8])->at.y(), lastLineEnd + 13 * kVoucherTestTwipsPerMm, 1);
}

TEST_F(CollectionVoucherTest, HandsOverTheReceivablesByItemAndMonthlyAmount)
{
    exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('09', '无科目', '9999')");
    std::vector<qint64> ids;
    for (const auto& [item, month, amount] : {std::tuple{"01", "202401", "50"}, {"01", "202402", "50"}, {"01", "202403", "60"},
                                              {"09", "202401", "5"}})
        ids.push_back(db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, ?, ?, ?)", {item, month, amount}, "ZJ_ID"));
    // Same item and amount as the first group: if it were picked up, that row would count 3 months
    // and end at 202404.
    db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, '01', '202404', 50)", {}, "ZJ_ID");   // not handed over

    const CollectionVoucherData data = HandOverVoucherData(db(), ids, "101 王一 （业主）", "F1 百元定额票");
    // The id list keeps all four receivables, including the one for item 09 that gets no row.
    EXPECT_EQ(data.strZJID, QStringLiteral("%1,%2,%3,%4").arg(ids[0]).arg(ids[1]).arg(ids[2]).arg(ids[3]));
    // The leading room number, up to the first space, is dropped from the payer.
    EXPECT_EQ(data.strFKR, "王一 （业主）");
    EXPECT_EQ(data.typeChoice, "F1 百元定额票");
    ASSERT_EQ(data.rows.size(), 2u);   // the item without a known account is left out
    EXPECT_EQ(data.rows[0].count, 2);
    EXPECT_EQ(data.rows[0].firstMonth, "202401");
    EXPECT_EQ(data.rows[0].lastMonth, "202402");
    // Two months at 50 make 100; the month at 60 differs in monthly amount and so forms the second
    // row.
    EXPECT_EQ(data.rows[0].amount, Money::fromInteger(100));
    EXPECT_EQ(data.rows[1].monthlyAmount, Money::fromInteger(60));
    EXPECT_EQ(data.rows[1].accountName, "物业收入");

    EXPECT_TRUE(HandOverVoucherData(db(), {}, "王一", "").rows.empty());
    EXPECT_EQ(ChargeItemName(db(), "01"), "物业费");
    EXPECT_EQ(AccountName(db(), "5101"), "物业收入");
    // Codes are values, never statement text.
    EXPECT_EQ(ChargeItemName(db(), "01' OR '1'='1"), "");
    EXPECT_EQ(AccountName(db(), "x' OR '1'='1"), "");
}

} // namespace
