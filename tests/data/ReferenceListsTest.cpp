/*
 * Checks the lookups that read catalogue and settings tables, each test filling the tables itself
 * and comparing whole lists, so a wrong order, a missing row or an extra one all fail. Entries are
 * inserted out of code order on purpose, which lets the sort orders be told apart. The cases lean
 * on the line between NULL, empty text and no row, because the lookups report these differently.
 * Some rules are also tested as SQL fragments placed inside a larger statement, where they must
 * agree with the list functions.
 */
#include "DbFixture.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "data/reference/Offices.h"
#include "data/reference/PaymentMethods.h"
#include "data/reference/ReceiptTypes.h"
#include "data/reference/Staff.h"
#include "data/reference/SystemSettings.h"

namespace {

using namespace data::reference;

// Keeps the order and the repeats of the rows, so comparing the result with a QStringList checks
// the sort order as well as the content.
template <typename T, typename F>
QStringList fieldOf(const std::vector<T>& rows, F field)
{
    QStringList out;
    for (const T& row : rows) out << field(row);
    return out;
}

QStringList codesOf(const std::vector<ChargeItem>& items)
{
    return fieldOf(items, [](const ChargeItem& i) { return i.code; });
}

class ReferenceListsTest : public DbFixture {
protected:
    // The one account goes into both 对应科目 and 应税科目, so a test that gives one expects the same name
    // from each. Left-out arguments are stored as NULL, not as empty text.
    void addItem(const QString& code, const QString& category, const QVariant& endDate = {},
                 const QVariant& account = {})
    {
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目, 应税科目, 终止日期) VALUES (?, ?, ?, ?, ?, ?)",
             {code, "项目" + code, category, account, account, endDate});
    }
};

// Currency is not a comparison with today: code 4 ends in 2999 and is still not current, because
// any date that is filled in ends the item.
TEST_F(ReferenceListsTest, AChargeItemIsCurrentWhileItsEndDateIsNullOrEmpty)
{
    struct Case {
        const char* code;
        QVariant endDate;
        bool current;
    } cases[] = {
        {"1", QVariant(), true},
        {"2", "", true},
        {"3", "2020-01-31", false},
        {"4", "2999-12-31 00:00:00", false},
    };
    for (const Case& c : cases) addItem(c.code, "日常收费", c.endDate);
    // A statement that joins the items tests currency with the same fragment.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) SELECT 1, DH, '202601', 1 FROM SETUPSFXM");
    // The lambda runs at once. The insert above gave WYZJ one row per item, with the item's code
    // in ZJ_LX, so the join by itself would return all four codes and only the condition can drop
    // 3 and 4. The alias x is passed in so that the fragment refers to the joined table.
    const QStringList joined = [&] {
        QStringList codes;
        for (const Row& r : db().query("SELECT x.DH FROM WYZJ w JOIN SETUPSFXM x ON x.DH = w.ZJ_LX WHERE " +
                                       CurrentChargeItemCondition("x")))
            codes << r.text("DH");
        return codes;
    }();

    const QStringList current = codesOf(ChargeItems(db(), {.currentOnly = true}));
    const QStringList all = codesOf(ChargeItems(db()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(current.contains(c.code), c.current);
        EXPECT_EQ(joined.contains(c.code), c.current);
        EXPECT_TRUE(all.contains(c.code));
    }
    // Items 1 and 2 are both current and share a category, which is still returned once.
    EXPECT_EQ(ChargeItemCategories(db(), true), QStringList{"日常收费"});
}

TEST_F(ReferenceListsTest, ChargeItemsByKeyCodeOrCodeLengthWithCategoryAndAccountFilters)
{
    // Only 5101 is entered here, so the 9999 given to item 1 below is an account code with no
    // match.
    exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '物业收入')");
    addItem("2", "日常收费", {}, "5101");
    addItem("10", "代收费");
    addItem("1", "分等收费", {}, "9999");

    // Three orders from the same rows: by key it is the order of entry, 2, 10, 1; by code it is
    // text order, so 10 comes before 2; by code length the shorter codes come first, 1, 2, then
    // 10.
    EXPECT_EQ(codesOf(ChargeItems(db(), {.order = ListOrder::ById})), QStringList({"2", "10", "1"}));
    EXPECT_EQ(codesOf(ChargeItems(db(), {.order = ListOrder::ByCode})), QStringList({"1", "10", "2"}));
    EXPECT_EQ(codesOf(ChargeItems(db(), {.order = ListOrder::ByCodeLength})), QStringList({"1", "2", "10"}));
    // No order is asked for and 10 comes before 2, so the default is text order by code. Neither
    // the order of entry nor that of the categories in the filter matters.
    EXPECT_EQ(codesOf(ChargeItems(db(), {.categories = {"日常收费", "代收费"}})), QStringList({"10", "2"}));
    EXPECT_EQ(ChargeItemCategories(db(), false), QStringList({"代收费", "分等收费", "日常收费"}));

    // Only an account that 财务科目 holds counts; the item's own code stays as stored.
    const auto withAccount = ChargeItems(db(), {.withAccountOnly = true});
    // An ASSERT, because the next lines index the first element, which must exist.
    ASSERT_EQ(codesOf(withAccount), QStringList{"2"});
    EXPECT_EQ(withAccount[0].entry(), "2 项目2");
    EXPECT_EQ(withAccount[0].accountName, std::optional<QString>("物业收入"));
    EXPECT_EQ(withAccount[0].taxAccountName, std::optional<QString>("物业收入"));
    // Without the account filter an item with an unknown account is still listed: it keeps its
    // code 9999 and has no account name.
    const auto unknown = ChargeItems(db(), {.categories = {"分等收费"}});
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].account, "9999");
    EXPECT_FALSE(unknown[0].accountName.has_value());
}

TEST_F(ReferenceListsTest, OfficesByKindCurrencyDepartmentAndOrder)
{
    // Office 10 has an empty end date and office 2 a NULL one, and both count as current; office 1
    // has a real date and does not.
    struct {
        const char* code;
        int kind;
        const char* department;
        QVariant endDate;
    } offices[] = {
        {"2", 0, "D1", QVariant()},
        {"10", 2, "D1", ""},
        {"3", 1, "D2", QVariant()},
        {"1", 0, "D2", "2024-06-30"},
    };
    for (const auto& o : offices)
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES (?, ?, ?, ?, ?)",
             {o.code, QString("处") + o.code, o.kind, o.department, o.endDate});
    const auto codes = [&](const OfficeQuery& q) {
        return fieldOf(Offices(db(), q), [](const Office& o) { return o.code; });
    };

    EXPECT_EQ(codes({}), QStringList({"1", "10", "2", "3"}));
    EXPECT_EQ(codes({.order = ListOrder::ByCodeLength}), QStringList({"1", "2", "3", "10"}));
    EXPECT_EQ(codes({.kinds = {0, 2}}), QStringList({"1", "10", "2"}));
    EXPECT_EQ(codes({.currentOnly = true}), QStringList({"10", "2", "3"}));
    EXPECT_EQ(codes({.departments = QStringList{"D2"}}), QStringList({"1", "3"}));
    // An absent department list means no restriction, while a list that is present but empty
    // matches no office. A caller whose user has no departments therefore gets nothing, not
    // everything.
    EXPECT_EQ(codes({.departments = QStringList{}}), QStringList{});
    EXPECT_EQ(Offices(db(), {.kinds = {1}})[0].entry(), "3 处3");
}

TEST_F(ReferenceListsTest, NaturesMethodsAndPostDepartmentsInTheirOrder)
{
    for (const char* code : {"2", "10", "1"})
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES (?, ?)", {code, QString("性质") + code});
    const auto natures = [&](ListOrder order) {
        return fieldOf(HouseNatures(db(), order), [](const HouseNature& n) { return n.code + ' ' + n.name; });
    };
    EXPECT_EQ(natures(ListOrder::ByCode), QStringList({"1 性质1", "10 性质10", "2 性质2"}));
    EXPECT_EQ(natures(ListOrder::ByCodeLength), QStringList({"1 性质1", "2 性质2", "10 性质10"}));

    // Entered in this order and expected back in it: payment methods are not sorted by name.
    for (const char* name : {"转账", "现金"}) exec("INSERT INTO 收款方式列表 (收款方式) VALUES (?)", {name});
    EXPECT_EQ(fieldOf(PaymentMethods(db()), [](const PaymentMethod& m) { return m.name; }),
              QStringList({"转账", "现金"}));

    // A post whose department is not in the organisation gives none.
    exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '一部')");
    // P3 is in D1 too but belongs to u2, so a lookup that ignored the staff number could return D1
    // twice.
    exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P1', 'D1', 'u1'), ('P2', 'D9', 'u1'), "
         "('P3', 'D1', 'u2')");
    EXPECT_EQ(PostDepartmentCodes(db(), "u1"), QStringList{"D1"});
}

TEST_F(ReferenceListsTest, AnOfficesDepartmentAloneInBulkIfListedOrInAStatement)
{
    // Four situations: office 1 has a listed department, office 2 names D9, which 职能部门new does not
    // hold, office 3 has NULL, and office 4, asked for below, does not exist.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('1', '一处', 'D1'), ('2', '二处', 'D9'), "
         "('3', '三处', NULL)");
    exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '一部')");
    const std::map<QString, QString> all = OfficeDepartmentCodes(db(), {"1", "2", "3", "4"});
    EXPECT_EQ(all, (std::map<QString, QString>{{"1", "D1"}, {"2", "D9"}, {"3", ""}})) << "a missing office is left out";
    EXPECT_TRUE(OfficeDepartmentCodes(db(), {}).empty());
    // OfficeDepartmentCode gives empty text both for a NULL department and for a missing office,
    // so a caller cannot tell them apart by it. ListedOfficeDepartmentCode gives no value for
    // these and also for D9, which is set but not listed.
    for (const auto& [office, department, listed] : {std::tuple<QString, QString, std::optional<QString>>{"1", "D1", "D1"},
                                                     {"2", "D9", std::nullopt},
                                                     {"3", "", std::nullopt},
                                                     {"4", "", std::nullopt}}) {
        EXPECT_EQ(OfficeDepartmentCode(db(), office), department) << office.toStdString();
        EXPECT_EQ(ListedOfficeDepartmentCode(db(), office), listed) << office.toStdString();
    }
    // In a statement a missing office or department is Null and matches nothing, not an empty code.
    exec("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号) VALUES ('B', '1', 'D1'), ('B', '2', '')");
    // The office code binds to the placeholder inside the subquery. Receipt 2 has an empty
    // department code, so offices 3 and 4 would find it if the subquery turned NULL or no row into
    // empty text.
    const auto issuedBy = [&](const QString& office) {
        return db().query("SELECT 票据编号 FROM 票据 WHERE 开票部门编号 IN " + OfficeDepartmentSubquery(), {office}).size();
    };
    EXPECT_EQ(issuedBy("1"), 1u);
    EXPECT_EQ(issuedBy("3"), 0u);
    EXPECT_EQ(issuedBy("4"), 0u);
}

TEST_F(ReferenceListsTest, ReceiptTypesByCodeOrEntryWithoutFixedValue)
{
    // The lists below are compared in full, so the table may hold nothing but the four rows
    // inserted next.
    exec("DELETE FROM 票据类型");
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额, 无票据编号, 行数, 面值) VALUES "
         "('2', '二', '发票', 0, 0, 8, NULL), ('10', '十', '收据', 1, 0, NULL, 50), ('1', NULL, NULL, 0, 1, 0, NULL),"
         " ('2', '二乙', '收据', 0, 0, 5, NULL)");
    const auto entries = [&](const ReceiptTypeQuery& q) {
        return fieldOf(ReceiptTypes(db(), q), [](const ReceiptType& t) { return t.entry(); });
    };
    // A NULL name leaves the code and its space, "1 ". The two types with code 2 stay in the order
    // they were entered.
    EXPECT_EQ(entries({}), QStringList({"1 ", "10 十", "2 二", "2 二乙"}));
    EXPECT_EQ(entries({.order = ListOrder::ById}), QStringList({"2 二", "10 十", "1 ", "2 二乙"}));
    EXPECT_EQ(entries({.withoutFixedValue = true}), QStringList({"1 ", "2 二", "2 二乙"}));
    // Where a type whose 定额 was never set counts as not fixed-value, a fixed-value one still does not.
    EXPECT_EQ(entries({.withoutFixedValue = true, .fixedValueUnsetToo = true}), QStringList({"1 ", "2 二", "2 二乙"}));
    EXPECT_EQ(ReceiptTypeOf(db(), "10")->faceValue, Money::fromInteger(50));

    const std::optional<ReceiptType> two = ReceiptTypeOf(db(), "2");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->name, "二") << "the first entered of a repeated code";
    EXPECT_EQ(two->category, "发票");
    EXPECT_EQ(two->lineLimit, 8);
    // NULL is read differently by column: a NULL 面值 becomes zero, but a NULL 行数 stays without a
    // value, as type 10 shows, so it differs from the stored 0 of type 1.
    EXPECT_EQ(two->faceValue, Money());
    const std::optional<ReceiptType> one = ReceiptTypeOf(db(), "1");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->lineLimit, 0);
    EXPECT_NE(one->withoutNumbers, 0);
    EXPECT_EQ(ReceiptTypeOf(db(), "10")->lineLimit, std::nullopt);
    EXPECT_EQ(ReceiptTypeOf(db(), "9"), std::nullopt);
}

TEST_F(ReferenceListsTest, SettingsByNameTellNoRowFromANullValue)
{
    // An empty optional means there is no row at all; a row holding NULL gives a TextSetting with
    // its null flag set and an empty value.
    EXPECT_EQ(EInvoiceServiceUrl(db()), std::nullopt);
    EXPECT_EQ(ReductionNatures(db()), QStringList());
    exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', NULL), ('扫码支付接口URL', 'http://pay'), "
         "('减免性质', '困难减免'), ('减免性质', NULL), ('减免性质', '空置减免')");
    const std::optional<TextSetting> einvoice = EInvoiceServiceUrl(db());
    ASSERT_TRUE(einvoice);
    EXPECT_TRUE(einvoice->null);
    EXPECT_EQ(einvoice->value, "");
    const std::optional<TextSetting> scanPay = ScanPayServiceUrl(db());
    ASSERT_TRUE(scanPay);
    EXPECT_FALSE(scanPay->null);
    EXPECT_EQ(scanPay->value, "http://pay");
    // A setting that has several rows keeps them all in order of entry, with the NULL one as empty
    // text.
    EXPECT_EQ(ReductionNatures(db()), QStringList({"困难减免", "", "空置减免"}));
}

TEST_F(ReferenceListsTest, ServiceAddressesAreSetInTheirOneRowOrMadeWhenMissing)
{
    // One address has a row with NULL and the other has no row, so both paths are taken: the first
    // setter fills its row, the second creates one, and the third call overwrites that. Two rows
    // plus one created make the 3 counted below.
    exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', NULL), ('服务器版打印增票', '1')");
    SetEInvoiceServiceUrl(db(), "http://127.0.0.1:40001/einvoice");
    SetScanPayServiceUrl(db(), "http://127.0.0.1:40002/scanpay");
    SetScanPayServiceUrl(db(), "http://127.0.0.1:40003/scanpay");
    EXPECT_EQ(EInvoiceServiceUrl(db())->value, "http://127.0.0.1:40001/einvoice");
    EXPECT_EQ(ScanPayServiceUrl(db())->value, "http://127.0.0.1:40003/scanpay");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 系统设置表").toInt(), 3);
    EXPECT_TRUE(ServerPrintsVatInvoices(db()));
}

} // namespace
