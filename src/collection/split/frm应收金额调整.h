// The split of one open receivable into parts ("应收金额调整"): a fixed modal dialog that the front
// desk's split cell opens; the receivable keeps the first part and the others become new rows.
#pragma once
#include "platform/ListControls.h"
#include "platform/TypedAmount.h"
#include "shell/ReceivableSplitHandOff.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <vector>

class Money;
class FlexGrid;

class frm应收金额调整 : public QDialog {
public:
    explicit frm应收金额调整(QWidget* parent = nullptr);

    FlexGrid* MSFlexGrid1;             // the parts; row 1 is the receivable being split
    QLineEdit* Text1;                  // 拆分前金额
    QLineEdit* Text3;                  // 拆分后金额
    QLineEdit* Text4;                  // 拆分余额
    QLineEdit* Text2;                  // amount editor over a cell
    QLineEdit* Text5;                  // remark editor over a cell
    ListBox* List1;                    // current charge items
    QToolButton* Command5;             // opens and closes List1
    QPushButton* Command1;             // 新增
    QPushButton* Command2;             // 删除
    QPushButton* Command3;             // 保存
    QPushButton* Command4;             // 退出
    std::array<QLabel*, 3> Label1;

    void prepareSplit(const ReceivableSplitRequest& request);

    void Form_Load();
    void MSFlexGrid1_Click();
    void Text2_Change();
    void Text2_Enter();
    void Text5_Change();
    void Text5_Enter();
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void List1_Click();
    // A key that types a character (also Enter, Esc and Backspace) in the item list.
    void List1_KeyPress();
    void Command3_Click();
    void Command4_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ItemChoice {
        QString code;      // DH
        QString account;   // 对应科目
    };

    // A part's amount as typed, parsed where it is typed: the save takes `typed`, never the cell.
    struct PartAmount {
        QString text;
        TypedAmount typed;
    };
    static PartAmount partAmount(const QString& text);
    // Shows the message for the first part whose text is not an amount of two decimals.
    bool partsAreAmounts() const;

    void openEditor(QLineEdit* editor, int& editorRow);
    void openAmountEditor();
    void recount();
    void numberParts();
    Money partsTotal() const;
    void placeDropDownButton();

    std::vector<ItemChoice> items_;    // beside List1, entry by entry
    std::vector<PartAmount> parts_;    // one per grid row; element 0, the header, unused
    Money amountBefore_;               // the receivable's amount, exactly
    int amountRow_ = 0;                // the row each editor was opened on
    int remarkRow_ = 0;
};
