#include "DbFixture.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "data/reference/Offices.h"
#include "data/reference/PaymentMethods.h"
#include "data/reference/Staff.h"

namespace {

using namespace data::reference;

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
    void addItem(const QString& code, const QString& category, const QVariant& endDate = {},
                 const QVariant& account = {})
    {
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目, 应税科目, 终止日期) VALUES (?, ?, ?, ?, ?, ?)",
             {code, "项目" + code, category, account, account, endDate});
    }
};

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
    EXPECT_EQ(ChargeItemCategories(db(), true), QStringList{"日常收费"});
}

TEST_F(ReferenceListsTest, ChargeItemsByKeyCodeOrCodeLengthWithCategoryAndAccountFilters)
{
    exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5101', '物业收入')");
    addItem("2", "日常收费", {}, "5101");
    addItem("10", "代收费");
    addItem("1", "分等收费", {}, "9999");

    EXPECT_EQ(codesOf(ChargeItems(db(), {.order = ListOrder::ById})), QStringList({"2", "10", "1"}));
    EXPECT_EQ(codesOf(ChargeItems(db(), {.order = ListOrder::ByCode})), QStringList({"1", "10", "2"}));
    EXPECT_EQ(codesOf(ChargeItems(db(), {.order = ListOrder::ByCodeLength})), QStringList({"1", "2", "10"}));
    EXPECT_EQ(codesOf(ChargeItems(db(), {.categories = {"日常收费", "代收费"}})), QStringList({"10", "2"}));
    EXPECT_EQ(ChargeItemCategories(db(), false), QStringList({"代收费", "分等收费", "日常收费"}));

    // Only an account that 财务科目 holds counts; the item's own code stays as stored.
    const auto withAccount = ChargeItems(db(), {.withAccountOnly = true});
    ASSERT_EQ(codesOf(withAccount), QStringList{"2"});
    EXPECT_EQ(withAccount[0].entry(), "2 项目2");
    EXPECT_EQ(withAccount[0].accountName, std::optional<QString>("物业收入"));
    EXPECT_EQ(withAccount[0].taxAccountName, std::optional<QString>("物业收入"));
    const auto unknown = ChargeItems(db(), {.categories = {"分等收费"}});
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].account, "9999");
    EXPECT_FALSE(unknown[0].accountName.has_value());
}

TEST_F(ReferenceListsTest, OfficesByKindCurrencyDepartmentAndOrder)
{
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

    for (const char* name : {"转账", "现金"}) exec("INSERT INTO 收款方式列表 (收款方式) VALUES (?)", {name});
    EXPECT_EQ(fieldOf(PaymentMethods(db()), [](const PaymentMethod& m) { return m.name; }),
              QStringList({"转账", "现金"}));

    // A post whose department is not in the organisation gives none.
    exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '一部')");
    exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P1', 'D1', 'u1'), ('P2', 'D9', 'u1'), "
         "('P3', 'D1', 'u2')");
    EXPECT_EQ(PostDepartmentCodes(db(), "u1"), QStringList{"D1"});
}

} // namespace
