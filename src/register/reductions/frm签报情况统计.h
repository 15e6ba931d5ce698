// The report of reductions granted under approval documents, per office with subtotals and a
// total, with its export.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>

class FlexGrid;

class frm签报情况统计 : public QWidget {
public:
    explicit frm签报情况统计(QWidget* parent = nullptr);
    ~frm签报情况统计() override;

    QGroupBox* Frame1;       // 选择管理项目
    ListBox* List1;          // offices, ticked; item data the code
    QCheckBox* Check1;       // 全选 of the offices
    QWidget* Picture1;
    ListBox* List2;          // reduction kinds, ticked; item data the kind
    QCheckBox* Check2;       // 全选 of the kinds
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    QCheckBox* Check3;       // 含无减免性质签报
    QPushButton* Command1;   // 统计
    QPushButton* Command2;   // 导出EXCEL
    QPushButton* Command3;   // 退出
    QLabel* Label2;
    FlexGrid* MSFlexGrid1;
    StatusBar* StatusBar1;

    void Form_Load();
    void LoadOfficeList();
    void Check1_Click();
    void Check2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void resetGrid();

    std::unique_ptr<reports::ReportRun> run_;
};
