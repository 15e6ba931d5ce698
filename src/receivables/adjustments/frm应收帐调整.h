// The household receivable adjustment screen: an office's buildings, rooms and households in a
// tree; for the chosen household and charge item its receivables in a list with a detail panel
// that adds, saves and deletes one row; batch changes of the payment date or the amount of the
// marked rows. The second tab's content is a separate widget placed in differencePage().
#pragma once
#include "data/receivables/ReceivableAdjustment.h"
#include "platform/FlexGrid.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receivables/adjustments/BatchMarks.h"
#include "receivables/adjustments/HouseholdAdjustmentData.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <optional>
#include <vector>

class DifferencePanel;

class frm应收帐调整 : public QWidget {
public:
    explicit frm应收帐调整(QWidget* parent = nullptr);

    // List columns.
    enum ListColumn {
        kColNumber = 0, kColMark = 1, kColParking = 2, kColMonth = 3, kColDocument = 4, kColAmount = 5,
        kColPaidAt = 6, kColCapitals = 7, kColMethod = 8, kColNotice = 18, kColNature = 19, kListCols = 20,
    };

    QTabBar* TabStrip1;
    QPushButton* Command3[2] = {};   // only index 1, "退出", exists
    StatusBar* StatusBar2;
    QWidget* Picture10;              // tab "修正处理"
    QWidget* Picture3;               // tab "差额单据生成": holds the difference panel
    DifferencePanel* Differences;

    QLabel* Label2[5] = {};          // 0 "收费项目", 4 "管理项目" (1 to 3 are on the other tab)
    QLabel* Label7[2] = {};          // 0 "地址列表"
    ComboBox* Combo6;                // offices
    QCheckBox* Check1;               // 显示时包含已迁出业户
    QCheckBox* Check3;               // 批量修改
    QPushButton* SSCommand7;         // 批量修改收款日期
    QPushButton* Command4;           // 批量修改应收金额
    KeyedTree* TreeView1;
    ComboBox* Combo3;                // charge items, editable
    FlexGrid* MSFlexGrid1;

    QGroupBox* Frame1;               // the detail panel
    QLineEdit* Text1[11] = {};
    ComboBox* Combo1;                // payment methods, editable
    ComboBox* Combo2;                // house natures
    ComboBox* Combo5;                // remark, editable, offers "差额"
    QCheckBox* Check4;               // 是否打印过
    QPushButton* SSCommand3;         // 新增 / 取消
    QPushButton* SSCommand4;         // 确定
    QPushButton* SSCommand5;         // 删除

    QWidget* Picture1;               // date batch panel
    QLineEdit* Text4;                // marked rows
    QLineEdit* Text5;                // their sum
    QLineEdit* Text3;                // the new payment date
    QPushButton* Command1;           // 确认
    QPushButton* Command2;           // 关闭
    QWidget* Picture2;               // amount batch panel
    QLineEdit* Text7;                // marked rows
    QLineEdit* Text6;                // their sum
    QLineEdit* Text8;                // the new amount
    QPushButton* Command6;           // 确认
    QPushButton* Command5;           // 关闭

    void Form_Load();
    void Combo6_Click();
    void Check1_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Combo3_Click();
    void TabStrip1_Click();
    void Command3_Click();

    // Lists the household's receivables of the item in Combo3 and empties the panel.
    void 显示单据(qint64 householdId);
    void MSFlexGrid1_Click();

    void SSCommand3_Click();
    void SSCommand4_Click();
    void SSCommand5_Click();

    void Check3_Click();
    void SSCommand7_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();
    void Command5_Click();

    // The second tab's frame (zero-margin layout) for the difference panel.
    QWidget* differencePage() const { return Picture3; }
    // Combo6's entries, which the second tab's office list repeats.
    QStringList officeEntries() const;
    // The department whose closed periods the save and the delete test; an office chosen on the
    // second tab sets it too.
    void setOfficeDepartment(const QString& deptCode) { officeDept_ = deptCode; }
    const QString& officeDepartment() const { return officeDept_; }
    qint64 currentHousehold() const { return household_; }
    // The row's state as listed (grid row 1 is the first).
    const data::receivables::ReceivableState& listedState(int gridRow) const { return listed_[size_t(gridRow - 1)].state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QWidget* buildPanel();
    QWidget* buildBatchPanels();
    void clearPanel();
    void fillPanelFromRow(int gridRow);
    void refreshPanelAfterBatch(const std::vector<int>& writtenRows);
    // The panel holds a new row ("新增" pressed, not yet saved or cancelled).
    bool addingRow() const;
    void enableByClosedMonth(int gridRow);
    bool batchMode() const { return Check3->isChecked(); }
    int dataRows() const { return MSFlexGrid1->rows() - 1; }
    QString itemCode() const;
    QString officeCode() const;
    // Empties the list, its rows and their marks.
    void emptyList();
    void setRowCells(int gridRow, const AdjustmentListRow& row, bool withParking);
    void growWidths(int firstRow, int lastRow);
    // Reports rows another workstation changed and reads the list again.
    void reportChanged(const std::vector<qint64>& ids);
    data::receivables::ReceivablePanel panelValues() const;
    void saveSteps();
    void deleteSteps();
    // Back to editing the current row after a refusal (the panel shows that row again).
    void backToCurrentRow();
    // The data rows whose receivables are marked, from the top.
    std::vector<int> markedRows() const;
    std::vector<data::receivables::ReceivableState> markedStates(const std::vector<int>& rows) const;
    // Hides the other panel and shows the marked rows' count and sum; false, with the message,
    // when no row is marked.
    bool openBatchPanel(QWidget* otherPanel, const QString& noneMarked, QLineEdit* count, QLineEdit* sum);
    // The rows read again (nullopt where gone); their states follow.
    std::vector<std::optional<AdjustmentListRow>> rereadRows(const std::vector<int>& rows);

    qint64 household_ = 0;
    QString officeDept_;
    // The rows as listed or last read, by data row: the panel, the checks and the writes take these,
    // never the cells.
    std::vector<AdjustmentListRow> listed_;
    // The listed rows marked in batch mode: the mark cells show them and the batches take them.
    BatchMarks marks_;
};
