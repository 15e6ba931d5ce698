// The move-in charges of one household: its stored move-in receivables, the office's lists priced
// for its room, lines added and edited in the grid, stored and deleted. The lines are kept typed;
// the grid shows them and edits change them. One instance, opened from
// the household screen and prepared again at each request.
#pragma once
#include "charges/movein_charges/MoveInLines.h"
#include "charges/movein_charges/MoveInListData.h"
#include "data/reference/ChargeItems.h"
#include "platform/ListControls.h"
#include "shell/HouseholdChargesHandOff.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <vector>

class FlexGrid;

class Frm进户收费 : public QDialog {
public:
    explicit Frm进户收费(QWidget* parent = nullptr);

    std::array<QLabel*, 13> Label1{};   // (0) 进户收费, (12) 合计金额
    ComboBox* Combo1;             // the office's lists
    FlexGrid* Grid3;              // the household's items
    ListBox* List1;               // the move-in charge items
    ListBox* List2;               // 发票, 收据
    QPushButton* Command7;        // … opens List1
    QPushButton* Command8;        // … opens List2
    QLineEdit* Text2;             // the in-cell editor
    QLineEdit* Text1;             // the total
    QPushButton* Command1;        // 新增 / 取消新增
    QPushButton* Command2;        // 确定
    QPushButton* Command3;        // 删除
    QPushButton* Command9;        // 收款确定
    QPushButton* Command4;        // 清单打印
    QPushButton* Command5;        // 票据打印
    QPushButton* Command6;        // 关闭

    enum Column { ColNumber, ColItem, ColQuantity, ColPrice, ColAmount, ColAccount, ColAccountCode, ColReceipt,
                  ColReceiptNumber, ColId, ColumnCount };

    // What the household screen hands over; loads again when the window is already shown.
    void prepare(const MoveInChargesRequest& request);

    void Form_Load();
    void Form_Activate();
    void 调用();
    QString 金额合计() const;
    void Combo1_Click();
    void Grid3_Click();
    void Command1_Click();
    void Command7_Click();
    void Command8_Click();
    void List1_Click();
    void List2_Click();
    void Text2_KeyPress(int& keyAscii);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();

    bool isPaidRow(int row) const;
    // The grid's data rows, row r being line r - 1.
    const std::vector<movein::MoveInLine>& lines() const { return lines_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool adding() const;
    void loadStoredRows();
    // Fills the grid from the lines; the current cell stays.
    void showLines();
    void appendLine(const movein::MoveInLine& line);
    void openEditor();
    void placeList(ListBox& list);
    void placeButtonInCell(QPushButton& button);
    void widenColumnFor(int col, const QString& text);

    MoveInChargesRequest request_;
    QString runSuffix_;   // the statement view's suffix while the run has no work-table suffix
    bool shown_ = false;
    std::vector<movein::MoveInList> lists_;                 // Combo1's entries, in order
    std::vector<data::reference::ChargeItem> items_;       // List1's entries, in order
    std::vector<movein::MoveInLine> lines_;
};
