// The online payment query ("线上收费查询"): the receivables paid online in the ticked estates
// within a range of payment days, in one of four orders with a total row, and the list as a
// workbook.
#pragma once
#include "collection/online/OnlineOrderData.h"
#include "platform/KeyedTree.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class frm线上收费查询 : public QWidget {
public:
    explicit frm线上收费查询(QWidget* parent = nullptr);
    ~frm线上收费查询() override;

    QFrame* Picture5;                   // top bar
    std::array<QLabel*, 10> Label1{};   // 0 1 3 5 7 8 9
    std::array<QRadioButton*, 4> Option1{};
    QFrame* Picture1;                   // left panel
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    QCheckBox* Check1;                  // 全选
    KeyedTree* TreeView1;               // "L" + GYD_DH
    QFrame* Picture2;                   // list panel
    QFrame* Picture4;                   // caption strip
    FlexGrid* MSFlexGrid1;
    QFrame* Picture3;                   // bottom bar
    QPushButton* Command3;              // 查询
    QPushButton* Command2;              // 导出Excel
    QPushButton* Command1;              // 退出
    QProgressBar* ProgressBar1;
    StatusBar* StatusBar1;

    QString DeptCode;

    void Form_Load();
    void Form_Activate();
    void 小区列表();
    void 查询网格设置();
    void Command3_Click();
    void Option1_Click(int index);
    void Check1_Click();
    void MSFlexGrid1_Click();
    void Command2_Click();
    void Command1_Click();
    void 查询线上收费();
    // The codes of the ticked estates in tree order.
    QStringList 选中小区() const;

    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    online::PaymentSort chosenSort() const;

    std::unique_ptr<reports::ReportRun> run_;
};
