// The older stand-alone rename screen: a household's change rows edited cell by cell, the entry
// row saved as a rename of the household. No menu item or screen opens it.
#pragma once
#include "register/changes/HouseholdChangeData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class FlexGrid;

class Frm更名处理 : public QWidget {
public:
    explicit Frm更名处理(QWidget* parent = nullptr);

    static constexpr int kDateColumn = 1, kRemarkColumn = 6, kIdColumn = 7;

    FlexGrid* MSFlexGrid1;   // the household's change rows and an entry row
    QLineEdit* Text1;        // the editing box laid over the current cell
    QLabel* Label1;
    QPushButton* Command1;   // 排序
    QPushButton* Command2;   // 确定
    QPushButton* Command3;   // 删除
    QPushButton* Command4;   // 退出

    // The household and its room, as a caller hands them over before showing the screen; the
    // list loads when it is shown (at once when it already is).
    void prepare(qint64 householdId, qint64 roomId);
    void Form_Activate();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    // Enter in the editing box.
    void Text1_Enter();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    // The entry row's rename: the household's five columns and the change row in one transaction,
    // then the household screen open on the household shows it again. False (after a message)
    // when the household is gone.
    bool Update_WYZH();
    bool closed() const { return closed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A listed change row (its key) or the entry row (no key yet), as typed.
    struct Row {
        std::optional<qint64> id;
        HouseholdChangeRecord record;
    };
    Row* rowAt(int gridRow);
    void drawRow(int gridRow);
    void openEditor();
    void unload();

    qint64 householdId_ = 0;
    qint64 roomId_ = 0;
    bool closed_ = false;
    bool activated_ = false;
    // The grid's rows 1.. in order: what the editor shows and the saves and deletes take.
    std::vector<Row> rows_;
};
