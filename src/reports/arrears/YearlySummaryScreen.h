// The frame both yearly summary screens stand on: the office list, the charge-item tree and the
// house-nature list with their "全选" boxes, the bottom bar (the screen adds its own controls
// above the buttons), the summary of offices by charge year under its title, the "…" button over
// a year or total cell, and the detail panel laid over the summary with its lines and total.
#pragma once
#include "platform/FlexGrid.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/Money.h"
#include "platform/StatusBar.h"
#include "reports/arrears/YearlyGrids.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace reports::arrears {

struct YearlyScreenTexts {
    QString name, caption;
    QString summaryTitle, detailTitle;
    QString naturesAllName;   // the object name of the natures' "全选" box
    QString detailFormat;     // the detail grid's FormatString
};

class YearlySummaryScreen : public QWidget {
public:
    ~YearlySummaryScreen() override;

    QGroupBox* Frame1;
    ListBox* List1;          // offices
    QCheckBox* Check1;       // 全选 of List1
    QLabel* Label3;          // 收费项目
    KeyedTree* TreeView1;    // "L" + category, "X" + DH
    QCheckBox* Check2;       // 全选 of the tree
    QLabel* Label6;          // 房屋性质
    ListBox* List2;          // house natures, item data FWXZ_ID
    QWidget* Picture1;       // the bottom bar
    QPushButton* Command1;   // 统计
    QPushButton* Command2;   // 导出EXCEL
    QPushButton* Command3;   // 退出
    QLabel* Label2;          // the title over the summary
    FlexGrid* MSFlexGrid1;   // the summary
    QPushButton* Command4;   // "…" over a cell
    QWidget* Picture2;       // the detail panel
    QLabel* Label5;
    FlexGrid* MSFlexGrid2;   // the detail
    QPushButton* Command6;   // 导出明细
    QPushButton* Command5;   // 关闭
    StatusBar* StatusBar1;

    void Check1_Click();
    void Check2_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void MSFlexGrid1_Click();
    void Command5_Click();
    virtual void Command1_Click() = 0;
    virtual void Command2_Click() = 0;
    virtual void Command4_Click() = 0;
    virtual void Command6_Click() = 0;

    ReportRun& run() { return *run_; }
    // Called on the run's connection before a read (tests cancel or fail a run there).
    std::function<void(Db&)> BeforeRead;

protected:
    YearlySummaryScreen(const YearlyScreenTexts& texts, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The natures' "全选" box (Check3 or Check4 of the screen).
    QCheckBox* naturesAll_;
    // The bar's own rows, above the buttons; called once by the screen's constructor.
    void layOutBar(QLayout* controls);
    // The loading: operator panels, offices, the tree, the natures, the grids cut to their headers.
    void loadLists(const ChargeItemTreeStyle& tree);
    void naturesAll_Click();
    // What the selection refuses: offices, then items, with their message boxes; false when refused.
    struct Refusal {
        QString text;
        int buttons;
        QString title;
    };
    bool accepts(const QStringList& offices, const QStringList& items, const Refusal& noOffice, const Refusal& noItem) const;
    // The summary run: the grid cut to its header, `read` on the run's connection, the grid filled.
    void runSummary(const std::function<YearlySums(Db&)>& read, const YearlyGridStyle& style);
    // The detail of the current cell: lines' texts from column 1 on, made into the grid's rows on
    // the worker (numbered in column 0), and the total of their amounts as shown.
    struct DetailLines {
        FlexRows rows;
        Money total;
        template <class... Texts>
        void add(const Money& amount, Texts&&... lineTexts)
        {
            if (rows.count() == 0) rows = FlexRows(int(sizeof...(lineTexts)) + 1);
            const int r = rows.addRow();
            rows.setText(r, 0, QString::number(r + 1));
            int c = 1;
            (rows.setText(r, c++, QString(std::forward<Texts>(lineTexts))), ...);
            total += ShownCents(amount);
        }
    };
    // Refuses no item ticked with its message; the current cell gives the office and the year.
    void runDetail(const QStringList& items,
                   const std::function<DetailLines(Db&, const QString& office, std::optional<int> year)>& read, int amountCol);

private:
    std::unique_ptr<ReportRun> run_;
};

} // namespace reports::arrears
