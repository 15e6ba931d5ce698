// Household arrears at a cut-off date: one row per household and charge item of the chosen
// estates with its standard, charging start and four year buckets, estate and row shades, a
// totals row, and the export.
#pragma once
#include "reports/arrears/ArrearsScreen.h"

#include <vector>

class frm项目欠费统计 : public reports::arrears::ArrearsScreen {
public:
    explicit frm项目欠费统计(QWidget* parent = nullptr);
    void Command2_Click() override;
    const std::vector<reports::arrears::HouseholdArrearsRow>& rows() const { return rows_; }

protected:
    bool itemsByLengthAtLoad() const override { return false; }
    void setHeaders(const QDate& cutoff) override;
    void read(Db& db, const reports::arrears::ArrearsSelection& s) override;
    void fill() override;

private:
    std::vector<reports::arrears::HouseholdArrearsRow> rows_;
};
