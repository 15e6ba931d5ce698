// The names offered by the designer's panels, read from the database's own columns.
#include "ReceivablesFixture.h"

#include "receivables/layout/NoticeFieldLists.h"

using namespace notice_layout;

// Checks the name lists and code entries offered by the designer's panels against the fixture's
// database. Field lists are compared whole, so a renamed, added or reordered column fails the
// test.
class NoticeFieldListsTest : public ReceivablesFixture {};

TEST_F(NoticeFieldListsTest, PanelsOfferTheColumnsTheNoticeReads)
{
    addHousehold("101", "李明"); // rows exist, yet no query returns one
    // The stored household is 李明 while the call passes 张敏, so the full list has to come back
    // without a matching row.
    EXPECT_EQ(NoticeDataFields(db(), "张敏"),
              QStringList({"地址", "建筑面积", "客户名称", "单据年月", "本月抄见数", "大写", "备注", "上月抄见数", "单价",
                           "实耗数", "本月应收", "倍率", "车牌号", "操作员"}));
    EXPECT_EQ(OfficeFields(db()), QStringList({"名称", "地址"}));
    EXPECT_EQ(MeterReadingFields(db()), QStringList({"表具编号", "倍率", "收费项目", "本月抄见数", "备注", "上月抄见数",
                                                     "单价", "实耗数", "本月应收", "抄表日期"}));
    // DetailFields takes no database handle; its length and both ends are pinned here instead of
    // the whole list.
    EXPECT_EQ(DetailFields().size(), 23);
    EXPECT_EQ(DetailFields().first(), "明细项目代号");
    EXPECT_EQ(DetailFields().last(), "账期");
}

TEST_F(NoticeFieldListsTest, ChargeItemsAndPrintFormats)
{
    const qint64 id = db().insert("INSERT INTO SETUPSFXM (DH, XM) VALUES ('003', '电费')", {});
    const auto entries = ChargeItemEntries(db());
    // The fixture already supplies two items, so the inserted one makes three and is expected
    // last.
    ASSERT_EQ(entries.size(), size_t(3));
    EXPECT_EQ(entries.back().text, "003\t电费");
    EXPECT_EQ(entries.back().id, id);
    EXPECT_LT(entries.front().id, id);

    QStringList codes;
    for (const QString& entry : PrintFormatEntries()) codes << PrintFormatCode(entry);
    EXPECT_EQ(codes, QStringList({"T", "YYYY", "MM", "DD", "N", "C", "L4", "R2", "XZ"}));
}
