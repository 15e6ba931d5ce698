// The graded comprehensive monthly report: one estate, one daily charge item billed by graded
// standards, house natures and a month; one grid row per grade item and a total row for the
// item, and the workbook output with chosen grade rows joined into one row.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"
#include "reports/graded/GradedReport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class frm分等综合月报表 : public QWidget {
public:
    explicit frm分等综合月报表(QWidget* parent = nullptr);
    ~frm分等综合月报表() override;

    QGroupBox* Frame6;       // 选择: house natures
    QCheckBox* Check7;       // 全部
    ListBox* List2;          // FWXZ_DH name, item data FWXZ_ID
    QWidget* Picture4;       // the bar
    QPushButton* Command2;   // 选择房屋性质 / 隐藏房屋性质
    ComboBox* Combo2;        // charge items
    ComboBox* Combo1;        // estates
    QLineEdit* Text1;        // month yyyymm
    QPushButton* Command4;   // 退出
    QPushButton* Command13;  // 输出Excel
    QPushButton* Command1;   // 统计确定
    QProgressBar* ProgressBar1;
    std::array<QLabel*, 7> Label1{};
    QGroupBox* Frame3;       // 输出至Excel
    QLineEdit* Text4;        // joined row's name
    ListBox* List1;          // grade rows to join
    QPushButton* Command8;   // 确定
    QPushButton* Command7;   // 取消
    QLineEdit* Text2;        // workbook path
    QPushButton* Command3;   // 浏览
    std::array<QLineEdit*, 1> Text3{};   // the title
    QCheckBox* Check1;       // 启动Excel
    FlexGrid* MSFlexGrid1;
    StatusBar* StatusBar1;

    QString mGridFormat;
    std::vector<int> mExcelRows;

    void Form_Load();
    void Check7_Click();
    void Command2_Click();
    void Command1_Click();
    void Command13_Click();
    void Command3_Click();
    void Command7_Click();
    void Command8_Click();
    void Command4_Click();

    // The selection as the controls stand.
    reports::graded::GradedSelection selection() const;
    reports::ReportRun& run() { return *run_; }
    // Called in the run's thread before it reads (tests cancel there).
    std::function<void(Db&)> BeforeRun;
    // Connects runs elsewhere (tests); the program's connection otherwise.
    void setRunConnection(const QString& connectionString) { run_->setConnectionString(connectionString); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BT();
    void showLines(qint64 lines);
    std::unique_ptr<reports::ReportRun> run_;
};
