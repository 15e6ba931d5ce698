/*
 * Checks which management offices and departments a user may work with, and whether an office's
 * property data is locked against editing. SetUp() stores eight offices in two departments and
 * makes 1001 of department D1 the current user; the tests add grants and rights, then read the
 * results from the built lists or from currentUser(). That shared user is replaced before each
 * test, so what one test loads does not reach the next.
 */
#include "DbFixture.h"

#include "shell/OfficeScope.h"

class OfficeScopeTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Columns: code, name, kind, department, end date. The filters below show the kinds: 0 is
        // residential, 1 commercial, 2 mixed. The codes are out of order on purpose of the sorting
        // checks, and 8 is the one office with an end date.
        const char* offices[][5] = {
            {"10", "十号", "0", "D1", ""},  {"2", "二号", "0", "D1", ""},   {"3", "三号", "2", "D1", ""},
            {"4", "四号", "1", "D1", ""},   {"5", "五号", "0", "D2", ""},   {"6", "六号", "2", "D2", ""},
            {"7", "七号", "1", "D2", ""},   {"8", "八号", "0", "D1", "2025-12-31"},
        };
        // An empty end date is stored as NULL, not as an empty string.
        for (auto& o : offices)
            exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES (?, ?, ?, ?, ?)",
                 {o[0], o[1], QString(o[2]).toInt(), o[3], *o[4] ? QVariant(o[4]) : QVariant()});
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
    }
    void grantOffice(const QString& code) { exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', ?)", {code}); }
};

TEST_F(OfficeScopeTest, DepartmentOfficesThenGrantsInGrantOrder)
{
    grantOffice("6");
    grantOffice("7");     // commercial: loaded, never listed
    grantOffice("2");     // also the department's: listed twice
    grantOffice("99");    // unknown office: not loaded
    currentUser().gProjectAuditRight = false;
    // D1's residential offices come first, by number: 2, 8, 10, where text order would put 10
    // first. The grants follow as 2 and 6, though they were stored as 6, 7, 2. Office 6 is mixed
    // and still listed, so the residential filter does not narrow the grants to kind 0.
    EXPECT_EQ(BuildOfficeList(OfficeFilter::residential()),
              QStringList({"2 二号", "8 八号", "10 十号", "2 二号", "6 六号"}));
    // The test makes no load call of its own; building the list has filled the grants.
    ASSERT_EQ(currentUser().gAuthorisedEstates.size(), 3u);
    EXPECT_EQ(currentUser().gAuthorisedEstates[2].管理处代号, "7");
    EXPECT_EQ(currentUser().gAuthorisedEstates[2].商用物业, 1);
    // Mixed office 3 joins, and 8 drops out because of its end date.
    EXPECT_EQ(BuildOfficeList(OfficeFilter::activeResidentialOrMixed()),
              QStringList({"2 二号", "3 三号", "10 十号", "2 二号", "6 六号"}));
}

TEST_F(OfficeScopeTest, TheRightListsEveryOfficeOfTheKinds)
{
    grantOffice("6");
    exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', 'D1', 'P1')");
    LoadProjectAuditRight();
    ASSERT_TRUE(currentUser().gProjectAuditRight);
    // The right replaces department and grants: 5 and 6 of D2 are listed, and 6 appears once
    // despite its grant.
    EXPECT_EQ(BuildOfficeList(OfficeFilter::residentialOrMixed()),
              QStringList({"2 二号", "3 三号", "5 五号", "6 六号", "8 八号", "10 十号"}));
    // Same department, other post: the row must match both.
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P9", "别的岗位"});
    LoadProjectAuditRight();
    EXPECT_FALSE(currentUser().gProjectAuditRight);
    // The super user does not get this right from the user code alone.
    currentUser() = CurrentUser::fromValues({"超级用户"});
    LoadProjectAuditRight();
    EXPECT_FALSE(currentUser().gProjectAuditRight);
}

TEST_F(OfficeScopeTest, GrantsWithNullsAreSkippedAndNamesMayBeEmpty)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('20', NULL, 0)");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('21', '无类', NULL)");
    grantOffice("20");
    grantOffice("21");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', NULL)");
    LoadAuthorisedEstates("1001");
    // Of three grants only 20 is left: 21 has no kind and the third row has no office code. A null
    // name is kept as an empty string.
    ASSERT_EQ(currentUser().gAuthorisedEstates.size(), 1u);
    EXPECT_EQ(currentUser().gAuthorisedEstates[0].管理处代号, "20");
    EXPECT_EQ(currentUser().gAuthorisedEstates[0].Gyd_name, "");
    // A load replaces the earlier list, so a user without grants ends with an empty one.
    LoadAuthorisedEstates("nobody");
    EXPECT_TRUE(currentUser().gAuthorisedEstates.empty());
}

TEST_F(OfficeScopeTest, GrantedDepartmentsInCodeOrder)
{
    exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称) VALUES ('1001', 'D10', '十处')");
    exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称) VALUES ('1001', 'D2', NULL)");
    LoadAuthorisedDepartments("1001");
    ASSERT_EQ(currentUser().gAuthorisedDepartments.size(), 2u);
    // D10 was stored first and would also come first in text order; D2 leads because 2 is less
    // than 10.
    EXPECT_EQ(currentUser().gAuthorisedDepartments[0].部门代号, "D2");
    EXPECT_EQ(currentUser().gAuthorisedDepartments[0].部门名称, "");
    EXPECT_EQ(currentUser().gAuthorisedDepartments[1].部门名称, "十处");
}

TEST_F(OfficeScopeTest, EditLockFollowsTheNewestSetting)
{
    struct Case { const char* office; std::vector<std::pair<QVariant, QVariant>> rows; bool locked; };
    const Case cases[] = {
        {"A", {}, false},
        {"B", {{1, "2026-01-01"}, {0, "2026-03-01"}}, false},
        {"C", {{0, "2026-01-01"}, {1, "2026-03-01"}}, true},
        {"D", {{1, "2026-01-01"}, {QVariant(), "2026-03-01"}}, false},
        {"E", {{0, "2026-03-01"}, {1, "2026-03-01"}}, true},     // a tie on the newest date locks
        {"F", {{1, QVariant()}, {0, "2026-01-01"}}, false},      // undated rows are the oldest
    };
    for (const Case& c : cases) {
        // Each case has an office code of its own, so rows left by earlier cases do not affect it.
        // An office without rows is unlocked, and so is D, whose newest row has a null lock.
        for (const auto& [lock, date] : c.rows)
            exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES (?, ?, ?)", {c.office, lock, date});
        EXPECT_EQ(IsPropertyEditLocked(c.office), c.locked) << c.office;
    }
    // Takes the code back out of a list entry of the form "code name"; a text without a space is
    // the code itself.
    EXPECT_EQ(OfficeCodeOf("101 金街商铺"), "101");
    EXPECT_EQ(OfficeCodeOf("101"), "101");
}
