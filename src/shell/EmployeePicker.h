// The upper part the two grant screens share: the employee box with its quick search on name or
// staff number, and the popup panel with the department tree and the clicked department's
// employees. It tells its screen of a clicked department and of a chosen employee, and keeps the
// screen's add and remove buttons enabled only while neither popup shows.
#pragma once
#include "data/reference/Departments.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class FlexGrid;
class Db;

namespace grants {

using data::reference::DepartmentRecord;
// Where the top of the tree is: the departments without a parent, or also those whose parent is
// not among the records (a list of permitted departments).
enum class DepartmentRoots { WithoutParent, ParentNotListed };
// Builds the tree from the array: each top-level department, then its sub-departments depth-first,
// keys "$" + code, texts "code name", picture 1 at the top and 2 below. A department reached a
// second time (a second parent) is skipped. The first node is expanded when there are several.
// With ParentNotListed every department of the array gets a node: one on a cycle of parents
// stands at the top.
void BuildDepartmentNodes(KeyedTree& tree, const std::vector<DepartmentRecord>& departments,
                          DepartmentRoots roots = DepartmentRoots::WithoutParent);

// An employee of a department's posts, once per post held.
struct DepartmentEmployee {
    QString staff, name, post;
};
std::vector<DepartmentEmployee> DepartmentEmployees(Db& db, const QString& departmentCode);
// An employee found by the quick search, with the department of his post.
struct FoundEmployee {
    QString staff, name, departmentName, departmentCode;
};
// Current employees with a post whose name or staff number equals the whole text.
std::vector<FoundEmployee> SearchEmployees(Db& db, const QString& text);

// The codes of the ticked entries of a check-box list, top to bottom.
QStringList CheckedCodes(const ListBox& list);
// A list's "全选" box: ticks or clears every entry; on an empty list the box clears itself.
void TickAllEntries(ListBox& list, QCheckBox& selectAll);

class EmployeePicker : public QWidget {
public:
    struct Options {
        bool enterSearches = false;   // Enter in the box runs the quick search
    };
    // The popups float over `screen` just below the employee box.
    EmployeePicker(QWidget* screen, Options options);

    QLabel* Label1_1;           // "选择员工"
    QLineEdit* Text1;
    QPushButton* Command4;      // shows or hides the panel
    QPushButton* Command7;      // "快速查找"
    FlexGrid* MSFlexGrid2;      // quick-search result
    QFrame* Picture1;           // the panel
    QLabel* Label3;             // "选择部门"
    KeyedTree* TreeView1;
    FlexGrid* MSFlexGrid1;      // the department's employees
    QPushButton* Command5;      // "确定"
    QPushButton* Command6;      // "关闭"
    StatusBar* StatusBar1;

    // The screen's add and remove buttons, which the picker enables and disables.
    void setActionButtons(QPushButton* add, QPushButton* remove);
    std::function<void(const QString& departmentCode)> DepartmentClicked;
    std::function<void(const QString& staff, const std::optional<QString>& departmentCode)> EmployeeChosen;
    // Before the quick search runs (the department screen empties its post list).
    std::function<void()> BeforeSearch;
    // The quick search found nobody: the screen empties its granted list.
    std::function<void()> NobodyFound;

    // The screen's load: status panels, empty box and grids, the department tree.
    void Load();
    // The department array of the last build.
    const std::vector<DepartmentRecord>& departments() const { return departments_; }
    // The staff number of the chosen employee: the box's text before its first blank.
    QString StaffNumber() const { return EntryCode(Text1->text()); }
    // The employee checks of an add or a removal: an empty box is refused with a message, a box
    // without a blank is emptied with the screen's granted list, silently. False ends the handler.
    bool EmployeeChecked(ListBox& granted);
    // Nobody widens his own access: true, after saying so, when the chosen employee is the user.
    bool RefusesSelfGrant() const;

    void TreeView1_NodeClick(TreeNode* node);
    void FillDepartmentEmployees(const QString& code);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid2_DblClick();

    // Whether neither popup shows (they are hidden until the screen shows).
    bool PanelShown() const { return panelShown_; }
    bool ResultShown() const { return resultShown_; }

private:
    void setActionsEnabled(bool on);
    void placeBelowBox(QWidget& popup);
    void showPanel(bool on);
    void showResult(bool on);

    QWidget* screen_;
    Options options_;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    std::vector<DepartmentRecord> departments_;
    // Kept apart from isVisible(), which is false while the screen itself is not shown.
    bool panelShown_ = false;
    bool resultShown_ = false;
};

} // namespace grants
