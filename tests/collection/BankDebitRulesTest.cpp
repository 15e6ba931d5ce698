// The bank debit's rules without a database: order states, bank codes, household details, the
// lines of a new order, the file names, the reply and the invoices of a group.
#include "collection/bankdebit/DebitRules.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bankdebit;

// The dates are tested in the order export, confirmation, invoicing, and the first one missing
// decides the state; later ones are not consulted. So {false, true, true} gives the same text,
// picture and buttons as {false, false, false}. A new state needs its own row here.
TEST(BankDebitRules, StateFollowsTheFirstNullDateAndOffersItsButtons)
{
    struct Case {
        bool exported, confirmed, invoiced;
        const char* text;
        int image;
        const char* buttons;   // export, delete, import, confirm, print
    };
    for (const Case& c : {Case{false, false, false, "文件未导出", 2, "11000"}, Case{false, true, true, "文件未导出", 2, "11000"},
                          Case{true, false, true, "扣缴尚未确认", 4, "00110"}, Case{true, true, false, "发票尚未打印", 3, "00001"},
                          Case{true, true, true, "扣缴处理完成", 3, "00000"}}) {
        const DebitOrderState s = OrderStateOf(c.exported, c.confirmed, c.invoiced);
        EXPECT_EQ(s.text, QString::fromUtf8(c.text));
        EXPECT_EQ(s.image, c.image);
        // The five flags become one string of 0 and 1 in the order given at Case::buttons, so a
        // single comparison covers them and a failure shows which button differs.
        const QString buttons = QString::number(s.exportFile) + QString::number(s.deleteOrder) + QString::number(s.importReply)
                                + QString::number(s.confirm) + QString::number(s.printInvoices);
        EXPECT_EQ(buttons, QString::fromUtf8(c.buttons)) << c.text;
    }
}

// The lookup compares whole names character by character. A short form, a trailing blank, or
// full-width brackets where the table has ASCII ones gives an empty code, not a near match. Some
// names carry a mixed pair of brackets or a blank before the bracket, and they are found in just
// that spelling, so tidying the table would break lookups.
TEST(BankDebitRules, BankCodeIsTheFirstExactName)
{
    // The size is pinned, so adding or dropping a bank has to be matched here.
    EXPECT_EQ(BankCodeTable().size(), 86u);
    const std::pair<const char*, const char*> cases[] = {
        {"中国工商银行", "102"}, {"工商银行", ""}, {"中国工商银行 ", ""}, {"恒生银行(中国)有限公司", "504"},
        {"恒生银行（中国）有限公司", ""}, {"中国银行（香港）有限公司", "505"}, {"中国银行", "104"},
        {"星展银行（中国）有限公司", "509"}, {"(香港地区)银行", "989"}, {"", ""}, {"农村商业银行 (江苏)", "314"},
        {"三菱东京日联银行(中国）有限公司", "561"}, {"法国兴业银行（中国)有限公司", "691"}, {"华一银行", "787"},
        {"泰国盘谷银行 (大众有限公司)", "631"}, {"德国德累斯登银行股份公司", "711"}};
    for (const auto& [name, code] : cases) EXPECT_EQ(BankCodeOf(QString::fromUtf8(name)), QString::fromUtf8(code)) << name;
}

TEST(BankDebitRules, HouseholdDetailsJoinRoomsAndCutMobileAndIdNumber)
{
    // There is one row per room, and the household's own data repeats on its rows. Rooms are
    // gathered by household id, and a building's name is written once before its rooms: 101 and
    // 102 of A栋, then 201 of B栋, give "A栋 101 102,B栋 201".
    const std::vector<HouseholdRoomRow> rows = {
        {"", "", std::nullopt, std::nullopt, "301", "A栋"},   // a room without a household
        {"7", "王五", QString("139001, 138002"), QString("3201 X"), "101", "A栋"},
        {"7", "王五", QString("139001, 138002"), QString("3201 X"), "102", "A栋"},
        {"7", "王五", QString("139001, 138002"), QString("3201 X"), "201", "B栋"},
        {"9", "赵六", std::nullopt, std::nullopt, "202", "B栋"},
        {"11", "钱七", QString(""), QString(""), "203", "B栋"},
    };
    const auto details = BuildHouseholdDetails(rows);
    // Six rows make four details: the room without a household, then households 7, 9 and 11 in row
    // order.
    ASSERT_EQ(details.size(), 4u);
    EXPECT_EQ(details[0].householdId, "");
    EXPECT_EQ(details[1].location, "A栋 101 102,B栋 201");
    // The mobile is cut before the comma and the id number before the blank, so "139001, 138002"
    // leaves "139001" and "3201 X" leaves "3201".
    EXPECT_EQ(details[1].mobile, "139001");
    EXPECT_EQ(details[1].idNumber, "3201");
    EXPECT_EQ(details[1].idType, "身份证");
    // A null and an empty string both come out as empty text, while the id type is filled in even
    // where there is no id number.
    EXPECT_EQ(details[2].mobile, "");
    EXPECT_EQ(details[2].idNumber, "");
    EXPECT_EQ(details[2].idType, "身份证");
    EXPECT_EQ(details[3].mobile, "");
    EXPECT_EQ(details[3].idNumber, "");
    const auto index = IndexHouseholdDetails(details);
    // The detail without a household id stays in the list but is kept out of the index, so looking
    // up an empty id cannot return some vacant room.
    EXPECT_FALSE(index.contains(""));
    EXPECT_EQ(index.value("9").location, "B栋 202");
    EXPECT_TRUE(IndexHouseholdDetails(BuildHouseholdDetails({})).isEmpty());
}

TEST(BankDebitRules, LinesGroupReceivablesByAccountAndItemName)
{
    // Builds one receivable. The item's account is "51" followed by its code, and the row's own
    // name is fixed at "户", so a line named 张三 must have taken the name from the household
    // details.
    const auto row = [](qint64 h, const char* code, const char* account, qint64 id, const char* amount, const char* name,
                        const char* bank = "中国工商银行") {
        return CandidateRow{h, code, account, "户", bank, "江苏", "", id, *Money::parse(QString(amount)), QStringLiteral("51") + code,
                            QString::fromUtf8(name)};
    };
    // Three accounts give three lines. A1 holds receivables 10 and 11 of one item name and 12 of
    // another; A2 belongs to the same household but still gets its own line.
    const std::vector<CandidateRow> rows = {
        row(1, "101", "A1", 10, "60", "物业费"), row(1, "101", "A1", 11, "60", "物业费"), row(1, "105", "A1", 12, "35.5", "停车费"),
        row(1, "105", "A2", 13, "0.75", "停车费"), row(2, "101", "B1", 14, "120.25", "物业费", "工商银行")};
    QHash<QString, HouseholdDetail> details;
    details.insert("1", {"1", "张三", "阳光路1号 101", "身份证", "3201", "139"});
    const CandidateLines lines = BuildDebitLines(rows, details);
    ASSERT_EQ(lines.lines.size(), 3u);
    const CandidateLine& a = lines.lines[0];
    // 60 + 60 + 35.5 is 155.5. Amounts are summed per item name and each is preceded by a bar,
    // while codes and accounts have bars only between them. Piece n of the names, codes and
    // accounts therefore belongs to amount n after the leading bar.
    EXPECT_EQ(a.total, Money::parse(u"155.5"));
    EXPECT_EQ(a.groupAmounts, "|120|35.5");
    EXPECT_EQ(a.itemCodes, "101|105");
    EXPECT_EQ(a.itemAccounts, "51101|51105");
    EXPECT_EQ(a.itemNames, "物业费,停车费");
    EXPECT_EQ(a.receivableIdText(), "10,11,12");
    EXPECT_EQ(a.name, "张三");
    EXPECT_EQ(a.bankCode, "102");
    EXPECT_EQ(lines.lines[1].groupAmounts, "|0.75");
    EXPECT_EQ(lines.lines[1].receivableIdText(), "13");
    // A household the estate does not list has no details.
    EXPECT_EQ(lines.lines[2].name, "");
    EXPECT_EQ(lines.lines[2].idType, "");
    // The overall total adds the three lines: 155.5 + 0.75 + 120.25 = 276.5.
    EXPECT_EQ(lines.total, Money::parse(u"276.5"));
    // The message counts lines from 1, so lines[2] is reported as the third. Its bank is given by
    // a short name, which has no code.
    EXPECT_EQ(MissingBankCodeMessage(lines.lines),
              "第3行  业主的开户行 工商银行 未找到银行编号，可能输入了简称或非银联的银行名称");
    EXPECT_TRUE(BuildDebitLines({}, details).lines.empty());
}

TEST(BankDebitRules, MonthsNumbersAndFileNames)
{
    // A month is exactly six digits whose last two run from 01 to 12; 202400 and 202413 have the
    // right length and still fail.
    for (const char* good : {"202401", "199912", "202410"}) EXPECT_TRUE(IsDebitMonth(good)) << good;
    for (const char* bad : {"202413", "202400", "20241", "2024011", "2024-1", "", "abcdef"}) EXPECT_FALSE(IsDebitMonth(bad)) << bad;
    // The estate's code is dropped but the blank after it is kept, so order numbers begin with a
    // blank. The serial is padded to two digits and simply grows past 99.
    EXPECT_EQ(DebitOrderNumber("01 阳光花园", "202405", 1), " 阳光花园202405-01");
    EXPECT_EQ(DebitOrderNumber("01 阳光花园", "202405", 100), " 阳光花园202405-100");

    const QDate day(2024, 1, 5);
    // The serial is what follows the last dash of the order number, padded to five digits; a dash
    // inside the estate's name must not be taken for it, as the case ending in -07 shows.
    EXPECT_EQ(CollectionFileName("898", day, " 阳光花园202401-03"), "898_S0220240105_00003.xlsx");
    EXPECT_EQ(CollectionFileName("898", day, " 阳光花园202401-12"), "898_S0220240105_00012.xlsx");
    EXPECT_EQ(CollectionFileName("898", day, " 阳光花园202401-1"), "898_S0220240105_00001.xlsx");
    EXPECT_EQ(CollectionFileName("898", day, " 阳光-花园202401-07"), "898_S0220240105_00007.xlsx");
    // The folder is cut off at either kind of slash, so a path stored on Windows gives the same
    // reply name on other systems.
    EXPECT_EQ(ReplyFileName("/data/银行代收文件/898_S0220240105_00003.xlsx"), "898_S0220240105_00003_rnt.xlsx");
    EXPECT_EQ(ReplyFileName("C:\\银行代收文件\\898_S0220240105_00003.xlsx"), "898_S0220240105_00003_rnt.xlsx");

    // The merchant number becomes part of a file name, so separators, wildcards, control
    // characters, an empty text and the bare names "." and ".." are refused. A dot inside, as in
    // "a.b", is allowed.
    for (const char* bad : {"../x", "a/b", "a\\b", "a:b", "a*", "a?", "a\"", "a<", "a>", "a|", "..", ".", "", "a\tb"})
        EXPECT_TRUE(IsBadMerchantNumber(QString::fromUtf8(bad))) << bad;
    for (const char* good : {"898320155", "a.b", "商户1"}) EXPECT_FALSE(IsBadMerchantNumber(QString::fromUtf8(good))) << good;
    // Amounts go out in hundredths. 0.29 is a telling value: 0.29 * 100 in double is slightly
    // under 29 and would truncate to 28.
    EXPECT_EQ(FenText(*Money::parse(u"0.29")), "29");
    EXPECT_EQ(FenText(*Money::parse(u"1234.50")), "123450");
}

namespace {

std::vector<FileLine> replyLines(int n)
{
    std::vector<FileLine> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back({"102", QStringLiteral("6222%1").arg(i), "户", "", "", "中国工商银行", Money::fromInteger(i)});
    return lines;
}

} // namespace

TEST(BankDebitRules, ReplyMarksLinesByColumnT)
{
    xl::Workbook book = xl::Workbook::create();
    xl::Worksheet& sheet = book.addSheet("Sheet1");
    sheet.setText(2, 20, "0000");
    sheet.setText(3, 20, "3008");
    // The code has to be a text cell. The same digits as a number give no remark, though the line
    // still turns red.
    sheet.setNumber(4, 20, 3008);
    sheet.setText(5, 20, "9999");
    // row 6 empty; row 7 names its line
    sheet.setText(7, 1, "000006");
    sheet.setText(7, 5, "62226");
    sheet.setText(7, 11, "600");
    sheet.setText(7, 20, "0000");
    sheet.setText(9, 20, "0000");   // beyond the lines: ignored
    const auto outcome = ReadDebitReply(sheet, replyLines(7));
    ASSERT_TRUE(std::holds_alternative<ReplyRead>(outcome));
    const ReplyRead& read = std::get<ReplyRead>(outcome);
    ASSERT_EQ(read.lines.size(), 7u);
    EXPECT_TRUE(read.lines[0].succeeded);
    EXPECT_FALSE(read.lines[1].succeeded);
    EXPECT_EQ(read.lines[1].remark, QString("3008 余额不足"));
    EXPECT_TRUE(read.lines[1].red);
    EXPECT_FALSE(read.lines[2].remark.has_value());   // a number cell
    EXPECT_TRUE(read.lines[2].red);
    EXPECT_FALSE(read.lines[3].remark.has_value());   // an unknown code
    EXPECT_TRUE(read.lines[3].red);
    EXPECT_FALSE(read.lines[4].red);                  // empty
    EXPECT_TRUE(read.lines[5].succeeded);
    EXPECT_FALSE(read.lines[6].succeeded);            // missing row
    // Seven lines less the two with 0000. An empty or missing return code counts as a failure
    // although the line is not coloured red.
    EXPECT_EQ(read.failures, 5);
    EXPECT_EQ(ReturnCodeList().size(), 61);
}

// The sequence number, account and amount in a reply row are compared with the order's line where
// they are filled in; blank ones are passed over. The single line here expects sequence 1, account
// 62221 and 100 hundredths.
TEST(BankDebitRules, AReplyRowNamingAnotherLineIsRefused)
{
    struct Case {
        int col;
        bool number;
        const char* value;
        bool refused;
    };
    // The sequence is compared by value, so "1" matches as text or number without its leading
    // zeros, while text that is no whole number, such as "x" or "100.5", is refused.
    for (const Case& c : {Case{1, false, "000002", true}, Case{1, true, "1", false}, Case{1, false, "1", false},
                          Case{5, false, "62229", true}, Case{5, false, "62221", false}, Case{11, false, "101", true},
                          Case{11, true, "100", false}, Case{11, false, "100.5", true}, Case{1, false, "x", true}}) {
        xl::Workbook book = xl::Workbook::create();
        xl::Worksheet& sheet = book.addSheet("Sheet1");
        if (c.number) sheet.setNumber(2, c.col, QString(c.value).toDouble());
        else sheet.setText(2, c.col, c.value);
        // The return code reports success in each case, so a refusal can come only from the cell
        // under test.
        sheet.setText(2, 20, "0000");
        const auto outcome = ReadDebitReply(sheet, replyLines(1));
        EXPECT_EQ(std::holds_alternative<ReplyMismatch>(outcome), c.refused) << c.col << ' ' << c.value;
        if (const auto* m = std::get_if<ReplyMismatch>(&outcome)) {
            EXPECT_EQ(m->message(), "银行回复文件第2行与扣缴明细第1行不符，导入失败");
        }
    }
}

// Empty text is a valid list without amounts, whereas nullopt means the text was refused as a
// whole. A lone bar is refused because it announces an amount that is not there; exponents,
// trailing letters and five decimals are refused too.
TEST(BankDebitRules, StoredGroupAmountsAreReadOnceAndStrictly)
{
    const struct {
        const char* text;
        std::optional<std::vector<Money>> read;
    } cases[] = {
        {"", std::vector<Money>{}},
        {"|120|35.5", std::vector<Money>{Money::fromInteger(120), *Money::parse(u"35.5")}},
        {"|-0.75", std::vector<Money>{*Money::parse(u"-0.75")}},
        {"120|35.5", std::nullopt},   // the text begins with the bar
        {"|", std::nullopt},
        {"|120||5", std::nullopt},
        {"|12abc", std::nullopt},
        {"|1e3", std::nullopt},
        {"|12.34567", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseGroupAmounts(QString::fromUtf8(c.text)), c.read) << c.text;
    // Stored amounts drop trailing zeros, unlike the two decimals shown for totals.
    EXPECT_EQ(GroupAmountText(*Money::parse(u"35.50")), "35.5");
}

TEST(BankDebitRules, InvoicesOfAGroupTakeTheLinesItemsInGroupOrder)
{
    // The text is the invoicing item followed by its charge items in braces. Parsing and writing
    // it back must give the same text, in the same item order.
    const auto group = ParseInvoiceGroup("0799 其他服务业 {105 停车费,101 物业费,109 水费}");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->invoicingItem, "0799 其他服务业");
    EXPECT_EQ(group->codes(), QStringList({"105", "101", "109"}));
    EXPECT_EQ(InvoiceGroupText(*group), "0799 其他服务业 {105 停车费,101 物业费,109 水费}");
    // A group without an invoicing item is no group, but one with empty braces is valid and has no
    // items.
    EXPECT_FALSE(ParseInvoiceGroup(" {101 物业费}"));
    EXPECT_TRUE(ParseInvoiceGroup("0799 其他服务业 {}")->items.isEmpty());

    const auto amounts = [](const QString& text) { return ParseGroupAmounts(text).value(); };
    std::vector<InvoiceSourceLine> lines = {
        {1, 1, true, "张三", "物业费,停车费", "139", "身份证", "3201", "101|105", amounts("|120|35.5"), "5101|5105"},
        {2, 2, false, "李四", "物业费", "", "身份证", "", "101", amounts("|60"), "5101"},
        {3, 3, true, "王五", "物业费", "", "", "", "101", amounts("|60"), "5101"},
        {4, 4, true, "赵六", "电费", "", "", "", "201", amounts("|9"), "5201"},
    };
    const auto invoices = BuildDebitInvoices(*group, lines, "202401-202403", {});
    ASSERT_EQ(invoices.size(), 2u);
    EXPECT_EQ(invoices[0].lineId, 1);
    ASSERT_EQ(invoices[0].items.size(), 2u);
    // The group lists 105 before 101 while the line stores them the other way round. Amount and
    // account must be found by the code's position in the line: 105 is second there, hence 35.5
    // and 5105. Item 109 is not on the line and is skipped.
    EXPECT_EQ(invoices[0].items[0].code, "105");
    EXPECT_EQ(invoices[0].items[0].account, "5105");
    EXPECT_EQ(invoices[0].items[0].amount, *Money::parse(u"35.5"));
    EXPECT_EQ(invoices[0].total, *Money::parse(u"155.5"));
    const auto& a = invoices[0].shown;
    EXPECT_EQ(a.InvoiceItem, "0799 其他服务业");
    EXPECT_EQ(a.PayerKind, "0 个人");
    EXPECT_EQ(a.PayerName, "张三");
    EXPECT_EQ(a.PayerIdType, "6 身份证");
    EXPECT_EQ(a.ItemLines, "停车费,35.5,202401-202403|物业费,120,202401-202403|");
    EXPECT_EQ(a.ChargeItemCodes, "'105','101'");
    EXPECT_EQ(a.AccountCodes, "5105,5101");
    EXPECT_EQ(a.ItemAmounts, "35.5,120");
    EXPECT_EQ(a.TotalAmount, "155.50");
    EXPECT_EQ(a.SourceRow, "1");
    EXPECT_EQ(invoices[1].shown.PayerName, "王五");
    EXPECT_EQ(invoices[1].shown.PayerIdType, "");
    // Items already invoiced are left out; a line with nothing left gets no invoice.
    const auto rest = BuildDebitInvoices(*group, lines, "202401-202403", {InvoicedKey(1, "105"), InvoicedKey(3, "101")});
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].shown.ItemLines, "物业费,120,202401-202403|");
}

// Row 1 is the heading and the details start in row 2. Account 0012 and type 00600 would lose
// their leading zeros as numbers, so the cells hold text.
TEST(BankDebitRules, CollectionWorkbookKeepsCodesAsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.xlsx");
    WriteCollectionWorkbook(path, {"898", QDate(2024, 1, 5), *Money::parse(u"1234.50"), "00600"},
                            {{"102", "0012", "户", "", "", "中国工商银行", *Money::parse(u"1234.50")}});
    xl::Workbook book = xl::Workbook::open(path);
    const xl::Worksheet& s = book.sheet(0);
    EXPECT_EQ(s.name(), "数据");
    EXPECT_EQ(s.text(1, 3), "20240105");
    EXPECT_EQ(s.text(1, 4), "1");
    EXPECT_EQ(s.text(1, 5), "123450");
    EXPECT_EQ(s.text(1, 6), "00600");
    EXPECT_EQ(s.text(2, 5), "0012");
    // With a single line its amount has to equal the heading's total.
    EXPECT_EQ(s.text(2, 11), s.text(1, 5));
    EXPECT_TRUE(s.value(1, 6).isText());
    // "@" is the workbook format for text, which keeps a spreadsheet program from turning retyped
    // digits into numbers.
    EXPECT_EQ(s.numberFormat(2, 13), "@");
}
