// Receipt usage statistics: the receipts issued in a range of days counted per office, receipt
// type and book, with their amounts and taxes; a counted row opens the receipt lines behind its
// office and type in a floating panel, and the count grid can be saved as a workbook.
#pragma once
#include "platform/ClickLabel.h"
#include "platform/DragPanel.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receipts/receipt_register/ReceiptUsageData.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class FlexGrid;

class frm票据使用数量统计 : public QWidget {
public:
    explicit frm票据使用数量统计(QWidget* parent = nullptr);
    ~frm票据使用数量统计() override;

    // Count grid columns.
    static constexpr int kCountCol = 4;
    static constexpr int kDetailCol = 7;      // "明细"
    static constexpr int kTypeCodeCol = 8;    // hidden
    static constexpr int kOfficeCodeCol = 9;  // hidden

    QWidget* Picture5;            // title strip
    QWidget* Picture1;            // left panel: dates, offices, types
    QDateEdit* DTPicker1;         // start
    QDateEdit* DTPicker2;         // end
    QCheckBox* Check1;            // 全选 (offices)
    ListBox* List1;               // "code name" per office, item data the code; any number selected
    QWidget* Picture7;
    QCheckBox* Check2;            // 全选 (types)
    KeyedTree* TreeView2;         // flat: code + "P" per receipt type, 编号字 + "Z" per custom format
    QWidget* Picture2;            // grid area
    QWidget* Picture4;
    std::array<QLabel*, 8> Label1{};   // (7) the title above the grid
    FlexGrid* MSFlexGrid1;        // the counts
    QWidget* Picture3;            // button bar
    QPushButton* Command4;        // 开始统计
    QPushButton* Command2;        // 导出Excel
    QProgressBar* ProgressBar1;
    QPushButton* Command1;        // 退出
    StatusBar* StatusBar1;
    DragPanel* Picture6;          // the detail panel, hidden at first
    QLabel* Label3;               // its title
    ClickLabel* Image1;           // its close picture
    FlexGrid* MSFlexGrid2;        // the receipt lines

    void Form_Load();
    void Check1_Click();
    void Check2_Click();
    void Command4_Click();
    void Command2_Click();
    void Command1_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid2_Click();
    void Image1_Click();

    // The office and type codes chosen for the last count.
    const QStringList& officeCodes() const { return mOfficeCodes; }
    const QStringList& typeCodes() const { return mTypeCodes; }

    reports::ReportRun& run() { return *run_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadOfficeList();
    void LoadReceiptTypeTree();
    void CountReceiptUsage();
    void ShowIssueDetail(const QString& officeCode, const QString& typeCode);
    static void highlightRow(FlexGrid& grid);

    QStringList mOfficeCodes;
    QStringList mTypeCodes;
    // The counts the grid shows, row r from row r - 1: a detail asks for its codes here.
    std::vector<receipts::usage::UsageCount> counts_;
    std::unique_ptr<reports::ReportRun> run_;
};
