// The member part of the household screens: the member grid and the panel below it, where the
// members of one household are listed, shown, added, changed and deleted.
#pragma once
#include "data/register/HouseholdMemberData.h"
#include "platform/FlexGrid.h"
#include "platform/ListControls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

// The household screen's member part, and the household dialog's plainer one: the relation
// captioned "关系", pick lists for sex and marital status, no Enter or select-on-focus habits, the
// focus running down the fields, centred grid headings, a grid click that needs a member row, and
// an empty sex stored as empty text.
enum class MemberPanelKind { Screen, Dialog };

class HouseholdMembers : public QWidget {
public:
    explicit HouseholdMembers(QWidget* parent = nullptr, MemberPanelKind kind = MemberPanelKind::Screen);

    FlexGrid* Grid2;
    QLineEdit* Text3[12];        // the one-line member fields
    QPlainTextEdit* Text3_12;    // 备注
    ComboBox* Combo4;            // 性别
    ComboBox* Combo5;            // 婚姻状况
    QPushButton* Command6;       // 新增(&A) / 取消新增
    QPushButton* Command5;       // 确定(&Q)
    QPushButton* Command7;       // 删除(&D)

    // Empties the fields and cuts the grid to its header row.
    void clear();
    // The panel as a room-node click leaves it: not adding, nothing to save or delete.
    void reset();
    // The household whose members a save adds, without reading them.
    void setHousehold(qint64 householdId) { householdId_ = householdId; }
    // Lists the household's members.
    void load(qint64 householdId);

    void Grid2_Click();
    void Command6_Click();
    void Command5_Click();
    void Command7_Click();

    bool adding() const;
    // Members are listed below the heading row.
    int memberCount() const { return Grid2->rows() - 1; }
    // The panel as it opens for adding a member.
    void startAdding();

private:
    void saveSteps();
    void deleteSteps();
    data::registry::MemberRecord panelMember() const;
    void showMember(int row);
    void fillRow(int row, const data::registry::MemberRecord& member, qint64 memberId);
    bool isMemberRow(int row) const { return row >= 1 && row <= int(members_.size()); }

    MemberPanelKind kind_;
    qint64 householdId_ = 0;
    // The grid row whose member the panel shows and a save changes; 0 for none.
    int shownRow_ = 0;
    // The listed members beside Grid2's rows after the heading; the panel, saves and deletes take
    // these, never the cells.
    std::vector<data::registry::StoredMember> members_;
};
