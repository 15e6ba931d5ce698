// The older settlement screen: an office's buildings, rooms and households in a tree; the chosen
// household's receivable rows and opening balances classified against a settlement date and an
// adjustment date ("结帐"), the classes carried out ("确认"), and both lists printed.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receivables/older_settlement/OlderSettlementData.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <optional>

class FlexGrid;

class frm单据结帐处理 : public QWidget {
public:
    explicit frm单据结帐处理(QWidget* parent = nullptr);

    QGroupBox* Frame6;           // 选择业户
    ComboBox* Combo1;            // offices
    KeyedTree* TreeView1;        // buildings "ID<L_ID>", rooms "<S_ID>S", households "<ZH_ID>Z"
    QCheckBox* Check4;           // 包含已经迁出业户
    QLineEdit* Text3[5];         // the household's path; 应收, 已收, 补收, 应退
    FlexGrid* Grid2;             // receivable rows
    QGroupBox* Frame1;
    FlexGrid* Grid3;             // opening balances
    QGroupBox* Frame3;           // 合计
    QGroupBox* Frame2;
    QPlainTextEdit* Text4;       // summary
    QGroupBox* Frame4[2];        // the right panel; 清账选项
    QLineEdit* Text1;            // settlement date
    QLineEdit* Text2;            // adjustment date
    ComboBox* Combo2;            // charge items
    QCheckBox* Check1;           // 按项目结帐
    QCheckBox* Check2;           // 补收清账
    QCheckBox* Check3;           // 退款清账
    QPushButton* Command1;       // 结帐(&C)
    QPushButton* Command2;       // 确认(&R)
    QPushButton* Command3;       // 打印(&P)
    StatusBar* StatusBar1;

    void Form_Load();
    void Combo1_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The Tag of Text3(0): the chosen household's ZH_ID, empty when none is chosen.
    const QString& householdTag() const { return householdTag_; }
    // Rows listed by the last classification in Grid2 and Grid3.
    int listedRows() const { return grid2Count_; }
    int listedOpenings() const { return grid3Count_; }

private:
    void buildControls();
    void classify();
    void post();
    void fillGrids();
    void inputsChanged();
    QString itemEntryOf(const QString& code) const;

    QString householdTag_;
    int grid2Count_ = 0;
    int grid3Count_ = 0;
    // The last classification and what it was made from: the posting's hand-off.
    std::optional<OlderSettlementPosting> classified_;
};
