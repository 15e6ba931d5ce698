// Yearly arrears by office and charge year: for the chosen offices, charge items and house natures
// at a receivable cut-off month and a receipt cut-off day, what each office still owed split by
// charge year, for households or owned parking spaces; a cell's "…" opens the household or
// parking-space lines behind it over the summary.
#pragma once
#include "reports/arrears/YearlyArrears.h"
#include "reports/arrears/YearlySummaryScreen.h"

#include <QDateEdit>
#include <array>

class frm项目欠费年度汇总 : public reports::arrears::YearlySummaryScreen {
public:
    explicit frm项目欠费年度汇总(QWidget* parent = nullptr);

    QCheckBox* Check4;                 // 全选 of the house natures
    std::array<QLabel*, 4> Label1{};   // (0) 收款截止日期, (3) 应收截止年月
    QDateEdit* DTPicker1;              // the receipt cut-off day
    QDateEdit* DTPicker2;              // the receivable cut-off month
    QCheckBox* Check3;                 // " 车位产权"

    void Form_Load();
    void Check3_Click();
    void Check4_Click() { naturesAll_Click(); }
    void Command1_Click() override;
    void Command2_Click() override;
    void Command4_Click() override;
    void Command6_Click() override;

private:
    reports::arrears::YearlyArrearsSelection selection() const;
    reports::ChargeItemTreeStyle treeStyle() const;
};
