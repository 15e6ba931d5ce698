// The account-opening data of rooms: a small window that edits the rooms a grid of the window
// opening it lists, saves them into ZHSZ and steps through the grid's rows. Its boxes and saves
// take the rooms its opener handed over, never the grid's cells; the grid is redrawn from what it
// saved. Nothing opens it.
#pragma once
#include "register/propertydata/AccountOpeningData.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <optional>
#include <vector>

class FlexGrid;
class StatusBar;

class frm添加与修改 : public QDialog {
public:
    explicit frm添加与修改(QWidget* parent = nullptr);

    // The owner grid's columns as a save redraws them: 1 account, 2 owner, 3-7 street, 弄, 支弄, 号,
    // 室, 9-11 the funds, 12-14 the dates, the second to last S_ID, the last SZ_ID (empty before the
    // room's first save).
    enum OwnerColumn { ColAccount = 1, ColOwner = 2, ColStreet = 3, ColFirstFund = 9, ColFirstDate = 12 };

    QLabel* Label1_2;                      // the room's address
    std::array<QLineEdit*, 8> Text2{};     // 业主号, 业主姓名, the three funds, the three dates
    std::array<QPushButton*, 2> Command3{};   // 0 next (downward), 1 previous (upward)
    QPushButton* Command1;                 // 确定
    QPushButton* Command2;                 // 取消
    StatusBar* StatusBar1;

    // A room the owner grid lists: the ids a save takes and what the boxes show.
    struct OwnerRow {
        qint64 S_ID = 0;
        std::optional<qint64> SZ_ID;       // none before the room's first save
        std::array<QString, 5> address;    // street, 弄, 支弄, 号, 室
        AccountOpening values;             // as stored
    };

    // The grid to work on, positioned on a data row, the rooms it lists beside its data rows and
    // the committee's account prefix (the account box's tag); fills the boxes from the current row.
    void prepare(FlexGrid& ownerGrid, std::vector<OwnerRow> rooms, const QString& accountPrefix);
    const QString& accountPrefix() const { return accountPrefix_; }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click(int Index);
    void Form_Activate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillFromRow(int row);
    void drawRow(int row);
    void selectAccountTail();

    QPointer<FlexGrid> grid_;
    std::vector<OwnerRow> rooms_;   // beside grid_'s rows after the header
    int shown_ = 0;                 // the grid row whose room the boxes show and a save writes; 0 for none
    QString accountPrefix_;
};
