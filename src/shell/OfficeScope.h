// The offices a user may work on: the post's special right "项目管理", the user's department,
// and the offices and departments granted to the user personally.
#pragma once
#include "data/reference/Offices.h"
#include "shell/CurrentUser.h"

#include <QString>
#include <QStringList>
#include <vector>

// Each loader replaces its part of currentUser() whole.
void LoadAuthorisedEstates(const QString& userId);
void LoadAuthorisedDepartments(const QString& userId);
void LoadProjectAuditRight();
// True while the office's newest edit-lock setting locks its property data.
bool IsPropertyEditLocked(const QString& officeCode);

// Which offices a screen serves.
struct OfficeFilter {
    // The post's special right that widens the list to every office of the filter's kinds.
    enum class Right { ProjectManagement, RepairReception, None };

    std::vector<int> kinds;      // accepted values of 商用物业
    bool activeOnly = false;     // only offices without 终止日期
    // Without the right: the offices of the user's department, and the granted ones.
    bool department = true;
    bool grants = true;
    bool anyKind = false;        // every office, whatever its 商用物业 (kinds unused)
    bool codeAsText = false;     // the right's or department's offices by code as text ("10" before "2"),
                                 // not by length first; granted offices keep their grant order
    // Without the right: the offices of the departments of every post the user holds, in place of
    // the department's and the granted ones (OfficesOfPostsHeld).
    bool postsHeld = false;
    // With the right only: offices with 终止日期 left out (the department's and granted ones are
    // listed whatever their end).
    bool activeOnlyWithRight = false;
    // The department's offices whatever the user's right or grants (a screen of the department's
    // own work).
    bool departmentOnlyIgnoringRight = false;
    // The offices assigned to the user's department (职能部门对应管理项目设置), whatever the right
    // and the grants.
    bool assignedOnly = false;
    // "项目管理" as loaded at login; "报修接待" read from 专项审核权限表 at each build; or none.
    Right right = Right::ProjectManagement;

    static OfficeFilter residential() { return {{0}, false}; }
    static OfficeFilter residentialOrMixed() { return {{0, 2}, false}; }
    static OfficeFilter activeResidentialOrMixed() { return {{0, 2}, true}; }
    static OfficeFilter residentialOrMixedByCodeText()
    {
        OfficeFilter f = residentialOrMixed();
        f.codeAsText = true;
        return f;
    }
    static OfficeFilter assignedResidentialOrMixed()
    {
        OfficeFilter f = residentialOrMixed();
        f.assignedOnly = true;
        return f;
    }
    static OfficeFilter residentialGrantsOnly() { return {{0}, false, false, true}; }
    static OfficeFilter residentialDepartmentOnly() { return {{0}, false, true, false}; }
    static OfficeFilter residentialOrMixedDepartmentOnly() { return {{0, 2}, false, true, false}; }
    static OfficeFilter residentialCurrentDepartmentOnly() { return {{0}, true, true, false}; }
    // Residential and mixed offices; with the right only the current ones.
    static OfficeFilter residentialOrMixedActiveWithRight()
    {
        OfficeFilter f = residentialOrMixed();
        f.activeOnlyWithRight = true;
        return f;
    }
    // With the right the current residential and mixed offices; without it the department's, ended
    // ones included, and no grants.
    static OfficeFilter residentialOrMixedDepartmentActiveWithRight()
    {
        OfficeFilter f = residentialOrMixedActiveWithRight();
        f.grants = false;
        return f;
    }
    // With the right the residential and mixed offices by code as text, else those of the posts held.
    // The residential and mixed offices of the user's department by code as text, right and grants ignored.
    static OfficeFilter ownDepartmentResidentialOrMixed()
    {
        OfficeFilter f{{0, 2}, false, true, false};
        f.codeAsText = true;
        f.departmentOnlyIgnoringRight = true;
        return f;
    }
    // The service desk: with "报修接待" every residential or mixed office, else the department's;
    // no grants, by code as text.
    static OfficeFilter repairReception()
    {
        OfficeFilter f{{0, 2}, false, true, false};
        f.codeAsText = true;
        f.right = Right::RepairReception;
        return f;
    }
    // Every office whatever its kind or end; without the right the department's only, no grants.
    static OfficeFilter everyKindDepartmentOnly()
    {
        OfficeFilter f;
        f.anyKind = true;
        f.grants = false;
        return f;
    }
    static OfficeFilter postsHeldOrResidentialOrMixed() { return {{0, 2}, false, true, true, false, true, true}; }
};

// A screen's office list: "code name" entries. With the right, every office of the filter;
// otherwise the offices of the user's department, then the granted non-commercial offices in the
// grant order (an office of the department that is also granted appears twice).
QStringList BuildOfficeList(const OfficeFilter& filter);
// The same offices as records (granted offices carry no address or telephone).
std::vector<data::reference::Office> BuildOffices(const OfficeFilter& filter);
// Whether the current user's department and post hold the special right (专项审核权限表.类型),
// read now.
bool HoldsSpecialRight(const QString& type);
// The codes of the offices the filter's list holds for the current user now, grants read again:
// what a report may read at the moment it runs, whatever its list showed when it was built.
QStringList OfficesInScope(const OfficeFilter& filter);
// The office code of a list entry: the text before the first blank.
QString OfficeCodeOf(const QString& entry);
