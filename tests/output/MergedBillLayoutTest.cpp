// The merged-bill layout file: values, items of eight, the 201-item table and its errors.
#include "output/merged_bill/MergedBillLayout.h"
#include "platform/NumberedError.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

QString repeatedItems(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) text += QString("\"I%1\",4,-1,%1,2.5,\"宋体\",9,\"T\"\r\n").arg(i);
    return text;
}

long errorOf(const QString& text)
{
    try {
        ParseLayout(gbk(text));
    } catch (const NumberedError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(MergedBillLayout, ValuesBecomeItemsOfEight)
{
    const auto items = ParseLayout(gbk("\"GLC\",2,-1,8.5,60,\"宋体\",16,\"\"\r\n"
                                       "标题,4,-1,16,70,黑体,14,\"物业费, 通知单\"\n"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ItemName, "GLC");
    EXPECT_EQ(items[0].Kind, 2);
    EXPECT_EQ(items[0].Shown, -1);
    EXPECT_DOUBLE_EQ(items[0].Top, 8.5);
    EXPECT_DOUBLE_EQ(items[0].Left, 60);
    EXPECT_EQ(items[0].FontName, "宋体");
    EXPECT_DOUBLE_EQ(items[0].FontSize, 16);
    EXPECT_EQ(items[0].Text, "");
    EXPECT_EQ(items[1].ItemName, "标题");
    EXPECT_EQ(items[1].FontName, "黑体");
    EXPECT_EQ(items[1].Text, "物业费, 通知单");   // a quoted comma stays in the value
}

TEST(MergedBillLayout, ANineValueLineShiftsTheItemsAfterIt)
{
    // The ninth value of the first line starts the second item, which ends a value early.
    const auto items = ParseLayout(gbk("\"A\",4,-1,1,2,\"宋体\",9,\"x\",\"B\"\n"
                                       "3,-1,5,6,\"黑体\",12,\"y\"\n"
                                       "\"C\",1,0,7,8,\"宋体\",10,\"T\"\n"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].ItemName, "B");
    EXPECT_EQ(items[1].Kind, 3);
    EXPECT_EQ(items[1].FontName, "黑体");
    EXPECT_EQ(items[1].Text, "y");
    EXPECT_EQ(items[2].ItemName, "C");
    EXPECT_DOUBLE_EQ(items[2].Left, 8);
    // A full line after nine values puts a name where the kind belongs.
    EXPECT_THROW(ParseLayout(gbk("\"A\",4,-1,1,2,\"宋体\",9,\"x\",\"B\"\n\"C\",4,-1,1,2,\"宋体\",9,\"x\"\n")),
                 NumberedError);
}

TEST(MergedBillLayout, SizesAndErrors)
{
    EXPECT_EQ(ParseLayout(gbk(repeatedItems(201))).size(), 201u);
    EXPECT_EQ(ParseLayout(gbk(repeatedItems(201))).back().ItemName, "I200");
    EXPECT_TRUE(ParseLayout(QByteArray()).empty());
    EXPECT_TRUE(ParseLayout("\r\n\r\n").empty());

    const struct {
        QString text;
        long error;
    } cases[] = {
        {repeatedItems(202), 9},                         // the table has room for 201
        {"\"A\",4,-1,1,2,\"宋体\",9", 62},               // the file ends inside an item
        {"\"A\",x,-1,1,2,\"宋体\",9,\"T\"", 13},         // a kind that is no number
        {"\"A\",4,-1,1cm,2,\"宋体\",9,\"T\"", 13},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text.left(40).toStdString();
}
