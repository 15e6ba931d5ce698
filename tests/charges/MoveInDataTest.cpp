/*
 * Follows move-in charges from price list to stored receivable. The first tests need no database:
 * they turn list items and typed figures into lines, and lines into rows, checking rounding,
 * absent figures and refused input. The fixture tests then cover the lists, their items and the
 * receivables in WYZJ, including changes made through a second connection. StoreMoveInReceivables
 * returns the row IDs, which the caller must put back into its rows before storing again, or else
 * it names the rows it may not change and writes nothing.
 */
#include "MoveInFixture.h"

#include "charges/movein_charges/MoveInLines.h"
#include "charges/movein_charges/MoveInListData.h"
#include "charges/movein_charges/MoveInPricing.h"
#include "data/receivables/MoveInReceivables.h"
#include "data/receivables/ReceivablePayment.h"
#include "platform/NumberedError.h"
#include "TwoWorkstations.h"

using namespace movein;
using namespace data::receivables;

namespace {

// A null pointer leaves the amount or quantity absent, which is not the same as zero: pricing
// stops with an error on an absent figure it needs.
MoveInListItem listItem(const char* amount, bool byArea, bool byQuantity, const char* quantity = nullptr)
{
    MoveInListItem item;
    item.itemCode = "401";
    item.itemName = "装修管理费";
    if (amount) item.amount = Money::parse(QString(amount));
    item.byArea = byArea;
    item.byQuantity = byQuantity;
    if (quantity) item.defaultQuantity = Decimal::parse(QString(quantity));
    return item;
}

// The quantity, unit price and amount a line shows.
QStringList figures(const MoveInLine& line) { return MoveInLineCells(line, 1).mid(2, 3); }

// A line as the screen holds it after typing; an empty text is an absent figure.
MoveInLine typedLine(const QString& item, const char* quantity, const char* price, const char* amount, qint64 id = 0)
{
    MoveInLine line;
    line.finished = true;
    line.item = item;
    const auto figure = [](const char* text) { return *text ? Decimal::parse(QString(text)) : std::nullopt; };
    line.quantity = figure(quantity);
    line.unitPrice = figure(price);
    line.amount = figure(amount);
    line.receiptKind = "收据";
    line.storedId = id;
    return line;
}

// Returns 0 when the work raises nothing. An exception of another type is not caught here and
// fails the test.
long errorNumberOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const NumberedError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(MoveInPricing, PricesByAreaFirstThenQuantityElseFixed)
{
    // Area wins when both flags are set: the second case has a default quantity of 3 but still
    // charges 85.5 × 12.50 = 1068.75. A fixed item shows neither quantity nor price. An item
    // priced by area without an area stays priced by area, with a blank quantity and 0.00, and
    // does not fall back to the fixed amount.
    const struct {
        MoveInListItem item;
        const char* area;
        QStringList shown;
    } cases[] = {
        {listItem("12.5", true, false), "85.5", {"85.5", "12.50", "1068.75"}},
        {listItem("12.5", true, true, "3"), "85.5", {"85.5", "12.50", "1068.75"}},
        {listItem("20", false, true, "2.5"), "85.5", {"2.5", "20.00", "50.00"}},
        {listItem("500", false, false), "85.5", {"", "", "500.00"}},
        {listItem("-5", false, false), "85.5", {"", "", "-5.00"}},
        // 0.5 × 2.01 is 1.005 exactly; a double product reads 1.00499… and rounds down.
        {listItem("0.5", true, false), "2.01", {"2.01", "0.50", "1.01"}},
        {listItem("1.005", false, true, "1"), "", {"1", "1.01", "1.01"}},
        {listItem("12.5", true, false), "", {"", "12.50", "0.00"}},
    };
    for (const auto& c : cases) EXPECT_EQ(figures(ListedMoveInLine(c.item, c.area)), c.shown) << c.area;
    EXPECT_EQ(figures(ListedMoveInLine(listItem("2", true, false), "85.50")), QStringList({"85.50", "2.00", "171.00"}))
        << "the area shows as handed over";
}

TEST(MoveInPricing, ItemWithoutAmountOrDefaultQuantityStopsTheList)
{
    // Error 94 arises when a figure the pricing needs is absent, and 13 when the area is not
    // wholly a number, as with "80平米". An item priced by area needs no default quantity, so the
    // third case passes.
    EXPECT_EQ(errorNumberOf([] { ListedMoveInLine(listItem(nullptr, false, false), "80"); }), 94);
    EXPECT_EQ(errorNumberOf([] { ListedMoveInLine(listItem("20", false, true), "80"); }), 94);
    EXPECT_EQ(errorNumberOf([] { ListedMoveInLine(listItem("20", true, false), "80"); }), 0);
    EXPECT_EQ(errorNumberOf([] { ListedMoveInLine(listItem("20", true, false), "80平米"); }), 13);
}

TEST(MoveInPricing, LineAmountIsPriceTimesQuantityAbsentOnesAsZero)
{
    const struct {
        const char* quantity;
        const char* price;
        const char* amount;
    } cases[] = {{"3", "2.5", "7.50"}, {"", "9", "0.00"}, {"1.005", "1", "1.01"}, {"-1.005", "1", "-1.01"}, {"", "", "0.00"}};
    for (const auto& c : cases) {
        // Every line starts with the amount 5, and no case expects 5.00, so the old amount must be
        // replaced even when quantity or price is absent. Halves round away from zero: -1.005
        // becomes -1.01.
        MoveInLine line = typedLine("401 x", c.quantity, c.price, "5");
        PriceMoveInLine(line);
        EXPECT_EQ(figures(line)[2], c.amount) << c.quantity << " " << c.price;
    }
}

TEST(MoveInPricing, TypedFiguresShowAsTypedAndJunkIsRefusedWithTheMessage)
{
    MessageScript messages;
    // Declared outside the loop on purpose, because each case starts from the figure the one
    // before left behind. " 3 " sets 3, the four refused entries leave it alone, "-0.5" replaces
    // it and the empty text clears it. Reordering the cases changes what they should show.
    std::optional<Decimal> figure;
    const struct {
        const char* typed;
        int decimals;
        const char* shown;   // after the entry; the figure before stays when refused
        const char* message;
    } cases[] = {{"2.50", 4, "2.50", ""},
                 {" 3 ", 4, "3", ""},
                 {"12a", 4, "3", "数量“12a”不是金额，请重新输入！"},
                 {"1,5", 4, "3", "数量“1,5”不是金额，请重新输入！"},
                 {"1.23456", 4, "3", "数量“1.23456”不是金额，请重新输入！"},
                 {"1.234", 2, "3", "数量“1.234”最多只能有2位小数！"},
                 {"-0.5", 2, "-0.5", ""},
                 {"", 2, "", ""}};
    for (const auto& c : cases) {
        messages.clear();
        const bool taken = TakeTypedMoveInFigure("数量", c.typed, c.decimals, figure);
        // An empty expected message means the entry is accepted. The limit of decimals gives its
        // own message for "1.234" with two allowed, whereas "1.23456" with four allowed is refused
        // as not being an amount at all.
        EXPECT_EQ(taken, !*c.message) << c.typed;
        EXPECT_EQ(figure ? figure->toString() : QString(), c.shown) << c.typed;
        EXPECT_EQ(messages.texts(), *c.message ? QStringList({c.message}) : QStringList()) << c.typed;
    }
}

TEST(MoveInPricing, ListItemFiguresMustBeWhollyNumbers)
{
    // Zero is refused like a missing amount, but a negative amount is allowed. The amount is
    // rounded to two decimals, so 12.345 is stored as 12.35, and a number followed by letters is
    // refused rather than cut short.
    const struct {
        const char* amount;
        const char* quantity;
        const char* error;
        const char* stored;   // the amount as stored when accepted
    } cases[] = {{"-5", "", "", "-5.00"},       {"12.345", "", "", "12.35"},   {"0", "", "请输入金额", ""},
                 {"", "", "请输入金额", ""},      {"abc", "", "请输入金额", ""}, {"12abc", "", "请输入金额", ""},
                 {"12", "2x", "请输入默认数量", ""}, {" 12 ", "2.5", "", "12.00"}};
    for (const auto& c : cases) {
        const MoveInItemFigures f = ReadMoveInItemFigures(c.amount, c.quantity);
        EXPECT_EQ(f.error, c.error) << c.amount << " " << c.quantity;
        // The amount is compared just for accepted input; after an error it has no expected value.
        if (f.error.isEmpty()) { EXPECT_EQ(f.amount.toString(), c.stored) << c.amount; }
    }
    // An empty default quantity is accepted and stays absent. It is an error only when text is
    // there that is not a number.
    EXPECT_FALSE(ReadMoveInItemFigures("12", "").defaultQuantity);
    EXPECT_EQ(ReadMoveInItemFigures("12", "2.5").defaultQuantity->toPlainString(), "2.5");
}

TEST(MoveInPricing, LinesWithoutItemOrAmountAreNotStored)
{
    // The row takes the code in front of the space, "401", drops the name, and carries the stored
    // ID along so that storing updates that row. The quantity 85.5 comes out with two decimals, as
    // 85.50.
    const MoveInReceivableRow row = MoveInRowOfLine(typedLine("401 装修管理费", "85.5", "12.50", "1068.75", 17));
    EXPECT_EQ(row.id, 17);
    EXPECT_EQ(row.item, "401");
    EXPECT_EQ(row.quantity->toString(), "85.50");
    EXPECT_EQ(row.unitPrice->toString(), "12.50");
    EXPECT_EQ(row.amount.toString(), "1068.75");
    EXPECT_FALSE(MoveInRowOfLine(typedLine("401 x", "", "", "5")).quantity);
    // A line lacking its amount or its item raises an error instead of becoming a row of zero.
    EXPECT_EQ(errorNumberOf([] { MoveInRowOfLine(typedLine("401 x", "1", "1", "")); }), 94);
    EXPECT_EQ(errorNumberOf([] { MoveInRowOfLine(typedLine("", "1", "1", "5")); }), 94);
}

class MoveInDataTest : public MoveInFixture {};

TEST_F(MoveInDataTest, ListsAreAddedOnceByCodeAndDeletedWithoutTheirItems)
{
    // The leading 0 is the ID of a list not stored yet. The new ID comes back, or an empty
    // optional when the code is already taken.
    const auto id = AddMoveInList(db(), {0, "07", "A1", "住宅"});
    ASSERT_TRUE(id);
    EXPECT_FALSE(AddMoveInList(db(), {0, "08", "A1", "别处"})) << "codes are unique over all offices";
    const auto spaced = AddMoveInList(db(), {0, "07", " A1", "带空格"});
    ASSERT_TRUE(spaced) << "a code is kept as typed";
    AddMoveInList(db(), {0, "08", "B1", "八号"});

    MoveInListItem item = listItem("12.5", true, false);
    item.listCode = "A1";
    item.receiptKind = "收据";
    AddMoveInListItem(db(), item);
    item.listCode = " A1";
    // The same item is added again under the code with the leading space, now at 7.00, so the
    // lookups below show that the two codes do not share items.
    item.amount = Money::fromInteger(7);
    AddMoveInListItem(db(), item);

    const auto lists = MoveInListsOf(db(), "07");
    // The list of office 08 is left out, and the code with the leading space sorts in front of
    // "A1".
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].entry(), " A1 带空格");
    EXPECT_EQ(lists[1].entry(), "A1 住宅");
    EXPECT_EQ(MoveInListItems(db(), "A1").size(), 1u);
    EXPECT_EQ(MoveInListItems(db(), " A1").front().amount->toString(), "7.00");

    // Items hang on the list's code, not on its ID or office. They therefore outlive the deleted
    // list and reappear under a new list with that code, even one of another office.
    DeleteMoveInList(db(), *id);
    EXPECT_EQ(MoveInListsOf(db(), "07").size(), 1u);
    ASSERT_TRUE(AddMoveInList(db(), {0, "08", "A1", "新清单"}));
    EXPECT_EQ(MoveInListItems(db(), "A1").size(), 1u) << "a new list of the code shows the old items";
}

TEST_F(MoveInDataTest, ItemsKeepFlagsNullQuantityAndNegativeAmounts)
{
    // Priced by quantity but without a default: the quantity must come back absent, not as 0,
    // because ListedMoveInLine stops on an absent default and would quietly price a zero.
    MoveInListItem item = listItem("-5", false, true);
    item.listCode = "A1";
    item.accountName = "进户收费收入";
    item.accountCode = "5201";
    item.receiptKind = "收据";
    const qint64 id = AddMoveInListItem(db(), item);
    auto read = MoveInListItems(db(), "A1");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].id, id);
    EXPECT_EQ(read[0].amount->toString(), "-5.00");
    EXPECT_FALSE(read[0].defaultQuantity);
    EXPECT_TRUE(read[0].byQuantity);
    EXPECT_FALSE(read[0].byArea);
    EXPECT_EQ(db().scalar("SELECT 按面积 FROM 进户收费清单明细").toInt(), 0);

    // Saving finds its row by this ID. When that row is gone, as at the end of the test, it
    // reports false and adds nothing.
    item.id = id;
    item.byQuantity = false;
    item.byArea = true;
    item.defaultQuantity = Decimal::parse(QString("2.25"));
    EXPECT_TRUE(SaveMoveInListItem(db(), item));
    read = MoveInListItems(db(), "A1");
    EXPECT_TRUE(read[0].byArea);
    EXPECT_FALSE(read[0].byQuantity);
    EXPECT_EQ(read[0].defaultQuantity->toPlainString(), "2.25");

    DeleteMoveInListItem(db(), id);
    EXPECT_TRUE(MoveInListItems(db(), "A1").empty());
    EXPECT_FALSE(SaveMoveInListItem(db(), item)) << "an item deleted meanwhile is not written";
}

TEST_F(MoveInDataTest, ReceivablesOfTheHouseholdAreItsMoveInRowsWithAnAccount)
{
    const qint64 other = addHousehold(addRoom("102", "60"), "李四");
    // Inserted first but expected second, so the result does not simply follow the order of
    // insertion.
    const qint64 paid = addMoveInRow(householdId, "402", "40", "2026-01-10");
    const qint64 open = addMoveInRow(householdId, "401", "1068.75", {}, "202512");
    addMoveInRow(householdId, "403", "5");        // item without an account
    addMoveInRow(householdId, "01", "100");       // a daily charge
    addMoveInRow(other, "401", "9");
    const auto rows = MoveInReceivablesOf(db(), householdId);
    // Two of the five rows remain: the one without an account, the daily charge and the other
    // household's row are dropped.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, open);
    EXPECT_EQ(rows[0].month, "202512");
    EXPECT_EQ(rows[0].accountName, "进户收费收入");
    EXPECT_FALSE(rows[0].paid());
    EXPECT_EQ(rows[1].id, paid);
    EXPECT_TRUE(rows[1].paid());
}

TEST_F(MoveInDataTest, StoringTwiceUpdatesTheRowsAndKeepsTheirMonth)
{
    std::vector<MoveInReceivableRow> rows{
        MoveInRowOfLine(typedLine("401 装修管理费", "85.5", "12.50", "1068.75")),
        MoveInRowOfLine(typedLine("402 门禁卡费", "", "", "40")),
    };
    // These rows carry no ID yet, so they are inserted, and the IDs come back in the order of the
    // rows.
    const MoveInStoreResult first = StoreMoveInReceivables(db(), householdId, "202601", rows);
    ASSERT_EQ(first.ids.size(), 2u);
    ASSERT_TRUE(first.taken.empty());
    // Without the returned IDs the second call would insert the charges again and WYZJ would hold
    // four rows instead of two.
    rows[0].id = first.ids[0];
    rows[1].id = first.ids[1];
    rows[1].amount = Money::fromInteger(45);
    const MoveInStoreResult second = StoreMoveInReceivables(db(), householdId, "202603", rows);
    EXPECT_EQ(second.ids, first.ids);
    EXPECT_EQ(count("WYZJ"), 2);
    const auto row = db().queryOne("SELECT ZJ_CNY, ZJ_JE, ZJ_DX, 实耗数, 单价 FROM WYZJ WHERE ZJ_ID = ?", {first.ids[1]});
    // The month passed to the second call, 202603, is ignored for rows that exist already; they
    // keep 202601. The amount in words is written anew along with the amount, here for 45.
    EXPECT_EQ(row->text("ZJ_CNY"), "202601");
    EXPECT_EQ(Money::fromVariant(row->value("ZJ_JE"))->toString(), "45.00");
    EXPECT_EQ(row->text("ZJ_DX"), "肆拾伍圆整");
    // Figures absent from the line are stored as NULL, not as 0.
    EXPECT_TRUE(row->isNull("实耗数"));
    EXPECT_TRUE(row->isNull("单价"));
}

TEST_F(MoveInDataTest, RowTakenByASecondConnectionStopsStoreAndDelete)
{
    const qint64 open = addMoveInRow(householdId, "401", "100");
    const qint64 other = addMoveInRow(householdId, "402", "40");
    // A second workstation posts the row after the screen read it.
    auto second = Db::open(connectionString());
    {
        // The payment has to be committed before the first connection stores, so that it meets a
        // row already paid. An empty result from PayReceivables means no row was refused.
        Transaction t(*second);
        ReceivablePayment pay;
        pay.id = open;
        pay.amount = *Money::parse(QString("100"));
        pay.paidAt = QString("2026-02-01 10:00:00");
        ASSERT_TRUE(PayReceivables(*second, {pay}).empty());
        t.commit();
    }
    // Three kinds of row go in together: one paid meanwhile, one still open with a new amount, and
    // a new one. The paid row stops the whole call, so the second keeps 40.00 instead of 50 and
    // the third is not inserted.
    std::vector<MoveInReceivableRow> rows{MoveInRowOfLine(typedLine("401 x", "", "", "120", open)),
                                          MoveInRowOfLine(typedLine("402 x", "", "", "50", other)),
                                          MoveInRowOfLine(typedLine("402 x", "", "", "60"))};
    const MoveInStoreResult result = StoreMoveInReceivables(db(), householdId, "202602", rows);
    EXPECT_EQ(result.taken, std::vector<qint64>{open});
    EXPECT_TRUE(result.ids.empty());
    EXPECT_EQ(count("WYZJ"), 2) << "nothing was written";
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {other}))->toString(), "40.00");

    EXPECT_FALSE(DeleteMoveInReceivable(db(), open));
    // This row is unpaid, so the receipt number alone must be enough to block the deletion.
    exec("UPDATE WYZJ SET 发票号码 = '0001' WHERE ZJ_ID = ?", {other});
    EXPECT_FALSE(DeleteMoveInReceivable(db(), other)) << "a row on a receipt stays";
    const qint64 third = addMoveInRow(householdId, "402", "10");
    EXPECT_TRUE(DeleteMoveInReceivable(db(), third));
    EXPECT_FALSE(DeleteMoveInReceivable(db(), third)) << "a row gone meanwhile";
    EXPECT_EQ(count("WYZJ"), 2);

    // A row of another household is reported in the same way as one paid meanwhile, so the caller
    // sees a single kind of refusal.
    const qint64 stranger = addMoveInRow(addHousehold(addRoom("103", "50"), "赵六"), "401", "5");
    EXPECT_EQ(StoreMoveInReceivables(db(), householdId, "202602", {MoveInRowOfLine(typedLine("401 x", "", "", "7", stranger))}).taken,
              std::vector<qint64>{stranger}) << "another household's row is not this screen's to change";
}

TEST_F(MoveInDataTest, TwoWorkstationsAddingOneCodeMakeOneList)
{
    // Whether the two calls really overlap is a matter of timing, hence several rounds. Each uses
    // a fresh code, since one from an earlier round would be refused to both sides.
    for (int round = 0; round < 5; ++round) {
        const QString code = QString("R%1").arg(round);
        std::array<std::optional<qint64>, 2> ids;
        const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& db, int i) {
            // Each side writes its own slot of the array, so the two do not touch the same
            // element.
            ids[size_t(i)] = AddMoveInList(db, {0, i == 0 ? "07" : "08", code, "并发"});
        });
        // Losing the race is no error: the side that comes second gets an empty optional, just as
        // for a code that existed before.
        EXPECT_EQ(errors[0], "");
        EXPECT_EQ(errors[1], "");
        EXPECT_EQ(int(ids[0].has_value()) + int(ids[1].has_value()), 1) << code.toStdString();
        EXPECT_EQ(db().scalar("SELECT count(*) FROM 进户收费清单 WHERE 代号 = ?", {code}).toInt(), 1);
    }
}
