// The completeness check: for an estate's ticked rooms, one charge item and a month range, the
// months a standard of non-zero amount is in force and the household has no receivable of the item.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receivables/CompletenessData.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

class FlexGrid;

class frm日常应收数据完整性核对 : public QWidget {
public:
    explicit frm日常应收数据完整性核对(QWidget* parent = nullptr);

    ComboBox* Combo1;          // estates
    KeyedTree* TreeView1;      // "$" + L_ID buildings, "@" + S_ID rooms
    QCheckBox* Check2;         // tick all
    ComboBox* Combo2;          // charge items
    QLineEdit* Text1[4];       // 0 total, 1 count, 2 first month, 3 last month
    QPushButton* Command3;     // search
    FlexGrid* Grid1;
    QCheckBox* Check1;         // mark back-dated rows
    QPushButton* Command1;     // fill
    QPushButton* Command4;     // workbook export
    QPushButton* Command2;
    QProgressBar* ProgressBar1;
    StatusBar* StatusBar1;

    void Form_Load();
    void Combo1_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Check2_Click();
    void Command3_Click();
    void DJHD();
    void Grid1_Click();
    void Grid1_KeyUp(int keyCode);
    void Grid1_MouseUp(Qt::MouseButton button);
    void Command1_Click();
    void Command4_Click();

    // The rows listed, shown as the first grid rows below the header; the total, the fill and the
    // export take them.
    int listedCount() const { return int(listed_.size()); }
    const std::vector<MissingReceivable>& listed() const { return listed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheckSunItem(TreeNode* node, bool checked);
    void showTotals();

    std::vector<MissingReceivable> listed_;
    QString searchItem_;       // the item code of the search that made the list
};
