/*
 * Checks that saving a gathering writes the voucher, its lines, its attachment rows and the links
 * on its receipts as one unit. Most tests gather receipts first, pass the result to `save`, and
 * compare the four voucher links of each receipt. Between the two steps a receipt may be changed,
 * or a trigger set to refuse a write, and then nothing at all may be stored. One test builds its
 * gathering by hand to look at the voucher and its lines without any receipt.
 */
#include "IncomeGatheringFixture.h"

#include "collection/income_vouchers/IncomeVoucherSave.h"

namespace {

using namespace data::vouchers;

class IncomeVoucherSaveTest : public IncomeGatheringFixture {
protected:
    static IncomeVoucherHeader header()
    {
        // The blanks around the name are deliberate: the stored 制单人 must come out without them.
        return {"D1", QDate(2016, 6, 15), "现金", "  张敏 "};
    }
    IncomeVoucherSaveResult save(const IncomeGathering& g) { return SaveIncomeVoucher(db(), g, header()); }
    // The four links of a receipt: 收款|税额|退票|内换.
    QString links(qint64 id)
    {
        // A link that is null reads as empty text, so a receipt no voucher has touched gives
        // "|||".
        const auto r = db().queryOne("SELECT 收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号 FROM 票据 WHERE ID = ?", {id});
        return r->text(0) + '|' + r->text(1) + '|' + r->text(2) + '|' + r->text(3);
    }
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    static IncomeGathering ofLines(int n)
    {
        std::vector<VoucherLine> lines;
        // Line i carries the amount i, so both the order and the sum of the stored lines can be
        // checked.
        for (int i = 1; i <= n; ++i)
            lines.push_back({QStringLiteral("行%1").arg(i), "A1", "收当年物业费", Money::fromVariant(QString::number(i)), std::nullopt});
        IncomeGathering g;
        // The gathering holds pages but no receipts or attachments, so saving it writes the
        // voucher and its lines alone.
        g.pages = PageLines(lines);
        g.cutOff = QDate(2016, 6, 15);
        return g;
    }
};

// The voucher number goes into the links for what this voucher books; links set earlier are kept
// unless a reversal replaces them.
TEST_F(IncomeVoucherSaveTest, EachReceiptIsBookedByItsMarkAndWhetherItsCollectionWasBooked)
{
    struct Case {
        const char* what;
        std::map<QString, QVariant> set;
        // For example, "N|I0||" means that the collection is booked now and the tax link stays as
        // it was.
        const char* links;   // N stands for the new number
    };
    // A pre-issued receipt not yet paid gets the tax link alone, which leaves its collection for a
    // later voucher. When a receipt is both refunded and exchanged, the exchange link is set and
    // the refund link stays empty. If it was booked before, the collection link keeps I0 while the
    // tax link takes the new number.
    const std::vector<Case> cases = {
        {"paid", {}, "N|N||"},
        {"paid, tax booked", {{"税额凭证编号", "I0"}}, "N|I0||"},
        {"pre-issued, unpaid", {{"预开", 1}, {"收款日期", QVariant()}}, "|N||"},
        {"pre-issued, paid later", {{"预开", 1}, {"收款日期", "2016-06-20"}}, "|N||"},
        // Its collection is credited now: booked, so no later voucher credits it again.
        {"pre-issued, paid, tax set", {{"预开", 1}, {"税额凭证编号", "I0"}}, "N|I0||"},
        {"refunded, unbooked", {{"退票日期", "2016-06-12"}}, "N|N|N|"},
        {"refunded and exchanged, booked", {{"退票日期", "2016-06-12"}, {"内换日期", "2016-06-12"}, {"收款凭证编号", "I0"}, {"税额凭证编号", "I0"}},
         "I0|N||N"},
        {"refunded and exchanged, unbooked", {{"退票日期", "2016-06-12"}, {"内换日期", "2016-06-12"}}, "N|N||N"},
    };
    std::vector<qint64> ids;
    for (size_t i = 0; i < cases.size(); ++i)
        ids.push_back(receiptWithLine("B1", QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), "106", "6", cases[i].set));
    const IncomeGathering g = gather(cash());
    // All cases have to be gathered, or the link checks below would compare receipts the save
    // never saw.
    ASSERT_EQ(g.receipts.size(), cases.size());
    const auto result = save(g);
    ASSERT_TRUE(result.saved);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(links(ids[i]), QString::fromUtf8(cases[i].links).replace("N", result.saved->number)) << cases[i].what;
    // The attachment rows as the list shows them, marks included.
    EXPECT_EQ(db().scalar("SELECT 票据编号 FROM 收入凭证附件清单 WHERE 票据编号 LIKE '0007%'").toString(), "0007(退票)(换票)");
    EXPECT_EQ(count("收入凭证附件清单"), int(cases.size()));
}

TEST_F(IncomeVoucherSaveTest, GroupsLinkTheReceiptsTakenAndNoneBetween)
{
    std::vector<qint64> taken;
    for (const char* n : {"098", "099", "101"}) taken.push_back(receiptWithLine("B2", n, "10", "0"));
    // Number 100 lies inside the range 098-101 but has neither department nor amount, so it is not
    // gathered.
    const qint64 blank = db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B2', '100')", {});
    exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 起始编号, 终止编号) VALUES ('B3', 'DE', '1', '200')");
    // Without padding, "100" sorts before "99" as text. The range must still come out as 99-100,
    // so the numbers are compared by value.
    for (const char* n : {"99", "100"}) taken.push_back(receiptWithLine("B3", n, "10", "0"));
    // Booked before, exchanged now: keeps its collection link.
    const qint64 exchanged = receiptWithLine("B2", "150", "10", "0", {{"内换日期", "2016-06-12"}, {"收款凭证编号", "I0"}, {"税额凭证编号", "I0"}});
    // A type neither listed nor a managed format, and a format of all departments.
    const qint64 unknown = receiptWithLine("BX", "1", "50", "0");
    // ZD is no receipt book but a format whose 部门编号 is null; its receipts must be linked as well.
    exec("INSERT INTO 票据自定义格式 (编号字, 格式名称, 部门编号, 票据管理) VALUES ('ZD', '自定', NULL, 0)");
    const qint64 custom = receiptWithLine("ZD", "00000001", "30", "0");

    const IncomeGathering g = gather(cash());
    QStringList numbers;
    for (const auto& a : g.attachments) numbers << a.shown.number;
    EXPECT_TRUE(numbers.contains("098-101"));
    EXPECT_TRUE(numbers.contains("99-100"));
    const auto result = save(g);
    ASSERT_TRUE(result.saved);
    const QString n = result.saved->number;
    for (qint64 id : taken) EXPECT_EQ(links(id), n + '|' + n + "||");
    // Links follow the receipts taken, not the printed range, so the blank one in the gap stays
    // free.
    EXPECT_EQ(links(blank), "|||");
    // The old collection link remains, while tax and exchange point to the new voucher.
    EXPECT_EQ(links(exchanged), "I0|" + n + "||" + n);
    EXPECT_EQ(links(unknown), n + '|' + n + "||");
    EXPECT_EQ(links(custom), n + '|' + n + "||");
    // A second gathering finds nothing left.
    const IncomeGathering again = gather(cash());
    EXPECT_TRUE(again.receipts.empty());
}

TEST_F(IncomeVoucherSaveTest, TheVoucherHoldsTheFilledSlotsPageByPageAndTheirExactSum)
{
    // Nine lines fill one page of seven and two slots of the next; the five empty slots must not
    // be stored.
    const auto result = save(ofLines(9));
    ASSERT_TRUE(result.saved);
    const auto v = db().queryOne("SELECT 凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 制单人, 流水号, 转帐, 借方金额 FROM 收入凭证");
    // The number is I, the year and month, and a six-digit count that starts at 1.
    EXPECT_EQ(v->text(0), "I201606000001");
    EXPECT_EQ(v->text(1), "D1");
    EXPECT_EQ(v->text(2).left(10), "2016-06-15");
    EXPECT_EQ(v->text(3), "现金");
    // The voucher's own summary is that of its first line.
    EXPECT_EQ(v->text(4), "行1");
    // 1 + 2 + ... + 9 = 45.
    EXPECT_EQ(Money::fromVariant(v->value(5))->toString(), "45.00");
    EXPECT_EQ(v->text(6), "张敏");
    EXPECT_EQ(v->value(7).toInt(), 1);
    // Transfer mark and debit amount stay null on an income voucher, here and in its lines.
    EXPECT_TRUE(v->isNull("转帐"));
    EXPECT_TRUE(v->isNull("借方金额"));
    QStringList stored;
    for (const Row& r : db().query("SELECT 摘要, 借方金额 FROM 收入凭证明细 ORDER BY ID")) {
        stored << r.text(0);
        EXPECT_TRUE(r.value(1).isNull());
    }
    EXPECT_EQ(stored, (QStringList{"行1", "行2", "行3", "行4", "行5", "行6", "行7", "行8", "行9"}));
    // No attachment row and no receipt changed.
    EXPECT_EQ(count("收入凭证附件清单"), 0);
}

TEST_F(IncomeVoucherSaveTest, AReceiptChangedSinceTheGatheringRefusesTheWholeSave)
{
    const qint64 a = receiptWithLine("B1", "0001", "106", "6");
    const qint64 b = receiptWithLine("B1", "0002", "106", "6");
    const qint64 c = receiptWithLine("B1", "0003", "106", "6");
    // Taken before any case runs and saved at the very end, to show that the refused saves left
    // these three receipts as they were.
    const IncomeGathering g = gather(cash());
    struct Case {
        const char* what;
        const char* sql;
    } cases[] = {
        {"booked by another voucher", "UPDATE 票据 SET 收款凭证编号 = 'I9' WHERE ID = ?"},
        {"amount changed", "UPDATE 票据 SET 金额 = 107 WHERE ID = ?"},
        {"voided", "UPDATE 票据 SET 作废日期 = '2016-06-15' WHERE ID = ?"},
        {"deleted", "DELETE FROM 票据 WHERE ID = ?"},
    };
    for (const Case& k : cases) {
        const qint64 id = receiptWithLine("B1", "0100", "106", "6");
        // The receipt is changed after this gathering, so the save works from figures that no
        // longer match the table.
        IncomeGathering withIt = gather(cash());
        exec(k.sql, {id});
        const auto result = save(withIt);
        EXPECT_FALSE(result.saved) << k.what;
        // Of the four receipts gathered, just the changed one is reported, yet none of the others
        // may be booked.
        ASSERT_EQ(result.changed.size(), 1u) << k.what;
        EXPECT_EQ(IncomeVoucherRefusalText(result.changed), "下列票据已被其他凭证获取或已被修改，请重新获取数据：\nB1 0100") << k.what;
        EXPECT_EQ(count("收入凭证"), 0);
        EXPECT_EQ(links(a), "|||");
        // Frees number 0100 for the next case; after the "deleted" case there is nothing left to
        // remove.
        exec("DELETE FROM 票据 WHERE ID = ?", {id});
    }
    EXPECT_TRUE(save(g).saved);
    EXPECT_NE(links(b), "|||");
    EXPECT_NE(links(c), "|||");
}

TEST_F(IncomeVoucherSaveTest, AFailureOfTheLastLinkLeavesNothing)
{
    const qint64 first = receiptWithLine("B1", "0001", "106", "6");
    const qint64 last = receiptWithLine("B1", "0002", "106", "6");
    const IncomeGathering g = gather(cash());
    // The two engines need different trigger syntax, but both refuse the tax link of the second
    // receipt alone. Whatever was written before that point has to be rolled back.
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_link() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec(QStringLiteral("CREATE TRIGGER refuse_link BEFORE UPDATE ON 票据 FOR EACH ROW WHEN (NEW.ID = %1 AND NEW.税额凭证编号 IS NOT NULL)"
                            " EXECUTE FUNCTION refuse_link()")
                 .arg(last));
    } else {
        exec(QStringLiteral("CREATE TRIGGER refuse_link BEFORE UPDATE OF 税额凭证编号 ON 票据 WHEN NEW.ID = %1"
                            " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(last));
    }
    EXPECT_ANY_THROW(save(g));
    EXPECT_EQ(count("收入凭证"), 0);
    EXPECT_EQ(count("收入凭证明细"), 0);
    EXPECT_EQ(count("收入凭证附件清单"), 0);
    EXPECT_EQ(links(first), "|||");
    EXPECT_EQ(links(last), "|||");
}

} // namespace
