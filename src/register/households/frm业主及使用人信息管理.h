// The household screen: an office's house numbers and rooms in a tree, and for the chosen room a
// panel with its current household, bank account, reminders and action buttons.
#pragma once
#include "data/register/HouseholdData.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "register/households/HouseholdBoxes.h"
#include "register/households/HouseholdMembers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <vector>

class Frm业户查询;

class frm业主及使用人信息管理 : public QWidget {
public:
    explicit frm业主及使用人信息管理(QWidget* parent = nullptr);

    ComboBox* Combo1;            // offices: "code name"
    KeyedTree* TreeView1;        // house numbers "ID<L_ID>", rooms "<S_ID>S"
    QWidget* Picture1;           // bottom bar
    QPushButton* Command16;      // 业户查询
    QLabel* HitCount;            // Label1(0): the number of search hits
    QPushButton* CmdCX[2];       // next hit, previous hit
    QPushButton* Command11;      // 业户信息处理
    QPushButton* Command9;       // 退出
    StatusBar* StatusBar1;

    QWidget* Picture2;           // household panel
    QLabel* AddressLabel;        // Label1(16)
    QLabel* ReminderLabel;       // Label1(22)
    QLabel* AreaLabel;           // Label1(1); its area text is areaText()
    QGroupBox* Frame1[2];        // household, members
    QLineEdit* Text2[10];        // name, phones, id card, four dates, employer, residence
    QPlainTextEdit* Text2_10;    // 备注
    QLineEdit* Text5[5];         // bank, account, account name, province, city
    QPushButton* Command13;      // shows and hides the bank names
    ListBox* List1;              // bank names
    QCheckBox* Check1;           // 允许短信通知
    QPushButton* Command3;       // 确定(&T)
    QPushButton* Command10;      // 收费标准设置 / 查看收费标准
    QPushButton* Command1;       // 进户收费
    QPushButton* Command2;       // 迁出处理
    QPushButton* Command15;      // 了解变更
    QPushButton* Command12;      // 关闭
    HouseholdMembers* Members;   // in Frame1(1)
    QGroupBox* Frame2;           // 迁出信息输入
    QLineEdit* Text1;            // 迁出日期
    QPlainTextEdit* Text4;       // 迁出原因
    QPushButton* Command4;       // 确定: moves the household out
    QPushButton* Command8;       // 关闭

    void Form_Load();
    void Combo1_Click();
    // Selects a node as a click does; other screens call it with a room node and then mark the
    // node selected themselves.
    void TreeView1_NodeClick(TreeNode* node);
    // Chooses the office by code and shows the room (showRoom); false when the office, the
    // building or the room is not listed.
    bool positionOnRoom(const QString& officeCode, qint64 L_ID, qint64 S_ID);
    // Adds the room nodes of a house number under its node; the caller checks existing children.
    void 添加室节点(const QString& buildingId);
    // Fills the bank-name list.
    void List赋值();
    void Command13_Click();
    void List1_Click();
    // Saves the panel: a move-in for a room without household, else a correction.
    void Command3_Click();
    // Empties the household fields, the member fields and the member grid.
    void ClearCol();
    // Lists the members of the household shown.
    void 住户资料();
    // Opens the move-out frame for a settled household.
    void Command2_Click();
    void Command4_Click();
    void Command8_Click();
    // Searches the office's current households by the first four household boxes.
    void Command16_Click();
    // Steps to the next (0) or previous (1) search hit.
    void CmdCX_Click(int index);
    // Selects a room as a click on its node does, opening its house number when its rooms are not
    // read yet. True when the room's node was already in the tree.
    bool showRoom(qint64 roomId, qint64 buildingId);
    Frm业户查询* searchResults() const;
    // Opens the move-in inspection of the household shown; nothing without a household. Returns
    // the window opened, or null.
    QWidget* OpenMoveInInspection();
    // Opens the household's move-in charges, not modal.
    void Command1_Click();
    // Opens the household's charge standards, modal, with the charging start typed on the panel.
    void Command10_Click();
    // Opens the household history of the chosen room.
    void Command15_Click();
    void Command11_Click();
    void Command12_Click();
    void Command9_Click();

    qint64 roomId() const { return mRoomId; }
    // The household shown on the panel; 0 when the room has none.
    qint64 householdId() const { return householdId_; }
    // Shows the panel's household again as stored (after another screen renamed it).
    void showHouseholdAgain();
    // The selected room's area as the area label shows it.
    const QString& areaText() const { return areaText_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void clearHousehold();
    void showHousehold(const data::registry::HouseholdRecord& household);
    void disableRoomButtons();
    void enableHouseholdScreens();
    HouseholdBoxes householdBoxes() const;
    void saveSteps();
    void moveOutSteps();

    qint64 mRoomId = 0;
    std::vector<QString> mRoomAreas{QStringLiteral("0")};
    qint64 householdId_ = 0;
    QString areaText_;
    std::vector<data::registry::HouseholdHit> mSearchHits;
    size_t searchPosition_ = 0;
    QPointer<Frm业户查询> searchScreen_;
};
