// Yearly collections by charge year: for the chosen estates, charge items and house natures and a
// range of collection days, what each estate collected split by the year of the charge month,
// with its total and a subtotal row; a cell's "…" opens the per-room detail over the summary.
#pragma once
#include "reports/arrears/YearlyCollections.h"
#include "reports/arrears/YearlySummaryScreen.h"

#include <QDateEdit>

class frm项目实收年度汇总统计 : public reports::arrears::YearlySummaryScreen {
public:
    explicit frm项目实收年度汇总统计(QWidget* parent = nullptr);

    QCheckBox* Check3;       // 全选 of the house natures
    QLabel* Label1;          // 收款日期范围
    QDateEdit* DTPicker1;
    QLabel* Label4;          // 至
    QDateEdit* DTPicker2;

    void Form_Load();
    void Check3_Click() { naturesAll_Click(); }
    void Command1_Click() override;
    void Command2_Click() override;
    void Command4_Click() override;
    void Command6_Click() override;

private:
    reports::arrears::CollectionSelection selection() const;
    QString rangeTitle() const;
};
