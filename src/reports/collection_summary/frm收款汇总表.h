// The collection summary table: ticked offices and charge items, a payment method, a date range
// and a mode give per office and item what was collected, with subtotals and a total; the "…"
// button over a row's "明细" cell lists the receipts and payments behind it in a frame laid over
// the summary. The summary prints; both grids export.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "reports/collection_summary/CollectionSummaryData.h"
#include "shell/ReportRun.h"
#include "shell/OfficeScope.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

struct ErrorBox;

class FlexGrid;

class frm收款汇总表 : public QWidget {
public:
    explicit frm收款汇总表(QWidget* parent = nullptr);
    ~frm收款汇总表() override;

    QGroupBox* Frame1;               // 管理项目
    QCheckBox* Check1;               // 全选 of the offices
    ListBox* List1;                  // offices, ticked
    std::array<QLabel*, 3> Label1{}; // 2 "收费项目"
    QCheckBox* Check2;               // 全选 of the items
    KeyedTree* TreeView1;            // "L"+category, "X"+DH
    QWidget* Picture1;               // the options
    QLabel* Label2;                  // 收款日期范围
    QDateEdit* DTPicker1;
    QLabel* Label3;                  // 至
    QDateEdit* DTPicker2;
    QLabel* Label4;                  // 收款方式
    ComboBox* Combo2;
    QLabel* Label6;                  // 统计方式
    ComboBox* Combo4;
    QGroupBox* Frame2;               // 收费汇总清单
    FlexGrid* MSFlexGrid1;
    QPushButton* Command2;           // "…" over the 明细 cell
    QGroupBox* Frame3;               // 收费明细清单
    QPushButton* Command4;           // 输出EXCEL of the detail
    QPushButton* Command3;           // 关闭
    FlexGrid* MSFlexGrid2;
    QWidget* Picture2;               // the button bar
    std::array<QPushButton*, 4> Command1{};   // 统计, 输出EXCEL, 退出, 打印
    StatusBar* StatusBar1;

    // The office scope of this screen: residential and mixed offices by code as text, then the grants.
    static OfficeFilter OfficeScopeFilter();

    void Form_Load();
    void FillOffices();
    void FillItems();
    void Check1_Click();
    void Check2_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command1_Click(int index);
    void MSFlexGrid1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void RunSummaryStatistic();
    void RunDetailStatistic();

    // The "日期范围:" line of the print (separator "-") and of the exports (separator "至").
    QString DateRangeText(const QString& separator) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The summary grid back to its header, with nothing of an earlier run behind it.
    void clearSummary();
    // The grid from a finished run's groups, one list per counted office in list order.
    void fillSummary(const std::vector<std::vector<reports::SummaryRow>>& offices);
    // The box of a failed detail listing, which first replaces the running text.
    ErrorBox failedRunBox(const ErrorBox& box);
    // The methods of Combo2: the chosen one, or every one when "选择全部" is chosen; throws when
    // there is none to choose.
    QStringList ChosenMethods() const;
    // The offices among `codes` (with their entries) that left the user's scope; names them in one box.
    QStringList OfficesOutOfScope(const QStringList& entries) const;

    // The summary's reads, in a worker while the window stays live.
    std::unique_ptr<reports::ReportRun> run_;
    // The group behind each row of the summary grid from row 1 on; a subtotal's or the total's is
    // empty. The drill-down starts from these, never from the grid's texts.
    std::vector<reports::SummaryRow> shownRows_;
};
