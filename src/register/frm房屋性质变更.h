// The house-nature change screen: an office's buildings and rooms in a tree, the chosen room's
// dated nature history in a grid, and the entry fields to add, correct and delete history rows.
#pragma once
#include "platform/FlexGrid.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "register/NatureHistoryData.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class frm房屋性质变更 : public QWidget {
public:
    explicit frm房屋性质变更(QWidget* parent = nullptr);

    ComboBox* Combo1;        // offices
    KeyedTree* TreeView1;    // buildings "ID<L_ID>", rooms "<S_ID>S"
    QGroupBox* Frame1;
    FlexGrid* Grid3;
    QLineEdit* Text1[3];     // date, document number, remark
    ComboBox* Combo2;        // natures
    QPushButton* Command1;   // save
    QPushButton* Command2;   // delete
    QPushButton* Command3;   // close
    StatusBar* StatusBar1;

    void Form_Load();
    void Combo1_Click();
    void TreeView1_NodeClick(TreeNode* node);
    // Chooses the office by code and shows the room as its tree nodes' clicks would; false when
    // the office, the building or the room is not listed.
    bool positionOnRoom(const QString& officeCode, qint64 L_ID, qint64 S_ID);
    void Grid3_Click();
    void To_Data_Grid3();
    void Command2_Click();
    void Command3_Click();

    // Opens the screen on a room as another screen does: chooses the office (by its list
    // position or its code), then the building's node, then the room's node. False when the
    // office, building or room is not in the lists.
    bool preselectRoom(int officeIndex, qint64 L_ID, qint64 S_ID);
    bool preselectRoom(const QString& officeCode, qint64 L_ID, qint64 S_ID);

    // The room whose history the grid holds.
    std::optional<qint64> roomShown() const { return roomShown_; }

private:
    static constexpr int kModePanel = 7;

    void buildControls();
    void resetEntry();
    void addRoomNodes(TreeNode* building);
    int newEntryRow() const { return Grid3->rows() - 1; }
    bool isHistoryRow(int row) const { return row >= 1 && row <= int(history_.size()); }
    // Keeps the change as the grid row's and draws it; the row after the last one adds it.
    void fillRow(int row, const NatureChange& change);
    void clearHistory();
    void widenColumnsTo(int row);
    int natureIndexOf(const QString& code) const;
    bool refuseWhenLocked();
    void saveSteps();
    void deleteSteps();

    QStringList natureCodes_;          // parallel to Combo2's entries
    QString officeCode_;
    bool officeEditable_ = false;
    std::optional<qint64> roomShown_;
    // The room's history beside Grid3's rows after the heading; the entry row below has none. The
    // boxes, saves and deletes take these, never the cells.
    std::vector<NatureChange> history_;
};
