// Format storage: listing by department, creating, the two page updates, reading and writing
// elements with their ids kept, single deletes, and the lookup printing uses.
#include "receipts/custom/FormatData.h"
#include "support/DbFixture.h"

using namespace custom_receipt;

namespace {

// Runs the format storage functions against the fixture's database and judges them mostly by
// reading the data again. A format is created first in each test, since updates, elements and
// lookups hang on the id that CreateFormat hands back. Two ways of finding a format are set
// against each other: ListFormats still returns a withdrawn one, while FindPrintFormat passes over
// it. A withdrawal date or a NULL column is planted with plain SQL before the call under test.
class CustomFormatDataTest : public DbFixture {
protected:
    // Sets just the three values given and leaves sizes, book flag and copies at the defaults of
    // ReceiptFormat. The stored copy is returned, so its id can go into later calls.
    ReceiptFormat make(const QString& dept, const QString& name, const QString& code = "Z1")
    {
        ReceiptFormat f;
        f.deptCode = dept;
        f.name = name;
        f.codeWord = code;
        return CreateFormat(db(), f);
    }
};

TEST_F(CustomFormatDataTest, CreateReadsBackIdAndValuesAndListsByDepartment)
{
    ReceiptFormat f;
    f.deptCode = "0101";
    f.name = "收据A";
    f.height = 120.5;
    f.width = 210;
    f.codeWord = "ZD";
    f.bookManaged = true;
    f.copies = 50;
    const ReceiptFormat stored = CreateFormat(db(), f);
    EXPECT_GT(stored.id, 0);
    EXPECT_DOUBLE_EQ(stored.height, 120.5);
    EXPECT_TRUE(stored.bookManaged);
    EXPECT_EQ(stored.copies, 50);
    make("0102", "收据A");   // same name, other department
    exec("UPDATE 票据自定义格式 SET 停用日期 = '2024-01-01' WHERE ID = ?", {stored.id});

    const auto own = ListFormats(db(), "0101");
    ASSERT_EQ(own.size(), 1u);   // withdrawn formats are still listed for the designer
    EXPECT_EQ(own[0].id, stored.id);
    EXPECT_EQ(own[0].codeWord, "ZD");
    EXPECT_EQ(ListFormats(db(), "0102").size(), 1u);
}

TEST_F(CustomFormatDataTest, PageUpdatesTouchOnlyTheirColumns)
{
    ReceiptFormat f = make("0101", "收据A");
    f.height = 100;
    f.width = 150;
    f.codeWord = "Z2";
    f.bookManaged = true;
    f.copies = 25;
    SaveFormatSettings(db(), f);
    // Runs second on the same row with other values: 100 becomes 90, 150 becomes 140 and Z2
    // becomes Z3. The book flag and the 25 copies are not passed here, so they survive only if
    // this update leaves their columns alone.
    SaveFormatPage(db(), f.id, 90, 140, "Z3");
    const ReceiptFormat back = ListFormats(db(), "0101").at(0);
    EXPECT_DOUBLE_EQ(back.height, 90);
    EXPECT_DOUBLE_EQ(back.width, 140);
    EXPECT_EQ(back.codeWord, "Z3");
    EXPECT_TRUE(back.bookManaged);
    EXPECT_EQ(back.copies, 25);
    EXPECT_EQ(back.name, "收据A");
}

TEST_F(CustomFormatDataTest, ElementsKeepTheirIdsAcrossSavesAndDeletes)
{
    const ReceiptFormat f = make("0101", "收据A");
    FormatElements e;
    // An empty id marks an element that is not stored yet. WriteFormatElements fills the id into
    // this same object.
    e.lines.push_back({std::nullopt, 1, 2, 3, 4, 1});
    e.texts.push_back({std::nullopt, "收款收据", 10, 5, "宋体", 18, true});
    e.fields.push_back({std::nullopt, "项目", 10, 30, 40, 1, "宋体", 9, false});
    e.fields.push_back({std::nullopt, "付款人", 10, 20, 60, 0, "黑体", 10.5, true});
    WriteFormatElements(db(), f.id, e);
    ASSERT_TRUE(e.lines[0].id && e.texts[0].id && e.fields[0].id && e.fields[1].id);
    const qint64 fieldId = *e.fields[0].id;

    // The second save mixes stored elements with a new one. A stored element has to be updated in
    // place, keeping its id while left goes from 10 to 12.
    e.fields[0].left = 12;
    e.fields.push_back({std::nullopt, "金额", 80, 30, 30, 1, "宋体", 9, false});
    WriteFormatElements(db(), f.id, e);
    EXPECT_EQ(*e.fields[0].id, fieldId);
    DeleteFormatElement(db(), ElementTable::Fields, *e.fields[1].id);

    // The object e still holds the deleted 付款人, so the result is read from the database: 2 fields,
    // plus 1 added, minus 1 deleted, gives 2.
    const FormatElements back = ReadFormatElements(db(), f.id);
    ASSERT_EQ(back.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(back.lines[0].x2, 3);
    EXPECT_DOUBLE_EQ(back.lines[0].y2, 4);
    ASSERT_EQ(back.texts.size(), 1u);
    EXPECT_EQ(back.texts[0].text, "收款收据");
    EXPECT_TRUE(back.texts[0].bold);
    ASSERT_EQ(back.fields.size(), 2u);
    EXPECT_EQ(*back.fields[0].id, fieldId);
    EXPECT_DOUBLE_EQ(back.fields[0].left, 12);
    EXPECT_EQ(back.fields[1].name, "金额");
    EXPECT_TRUE(ReadFormatElements(db(), f.id + 1000).fields.empty());
}

TEST_F(CustomFormatDataTest, RowWithAnEmptyColumnIsReportedWithTableAndId)
{
    const ReceiptFormat f = make("0101", "收据A");
    const qint64 id = db().insert("INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) VALUES (?, '金额', 1, 2, NULL, 1, '宋体', 9, 0)", {f.id});
    try {
        ReadFormatElements(db(), f.id);
        // Without this line a read that simply returned would pass the test.
        FAIL() << "an empty width was accepted";
    } catch (const UnusableFormatRow& e) {
        EXPECT_EQ(e.table, ElementTable::Fields);
        EXPECT_EQ(e.id, id);
    }
}

TEST_F(CustomFormatDataTest, PrintLookupSkipsWithdrawnAndHonoursDepartment)
{
    const ReceiptFormat mine = make("0101", "收据A", "A1");
    const ReceiptFormat other = make("0102", "收据B", "B1");
    // Created after the one in 0102, so it has the higher ID and must lose when no department is
    // given.
    const ReceiptFormat otherLater = make("0103", "收据B", "B2");
    const ReceiptFormat withdrawn = make("0101", "收据C");
    exec("UPDATE 票据自定义格式 SET 停用日期 = '2024-01-01' WHERE ID = ?", {withdrawn.id});

    EXPECT_EQ(FindPrintFormat(db(), "收据A", QString("0101"))->id, mine.id);
    EXPECT_FALSE(FindPrintFormat(db(), "收据B", QString("0101")));
    EXPECT_EQ(FindPrintFormat(db(), "收据B", std::nullopt)->id, other.id);   // lowest ID of two departments
    EXPECT_NE(otherLater.id, other.id);
    EXPECT_FALSE(FindPrintFormat(db(), "收据C", QString("0101")));
    EXPECT_FALSE(FindPrintFormat(db(), "收据C", std::nullopt));
}

} // namespace
