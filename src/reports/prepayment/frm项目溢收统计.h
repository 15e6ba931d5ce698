// Household prepayments at a cut-off date: one row per household and charge item of the chosen
// offices with its standard, charging start and four year buckets, office and row shades, a
// totals row, and the export.
#pragma once
#include "reports/prepayment/PrepaymentFrame.h"

#include <vector>

class frm项目溢收统计 : public reports::prepayment::PrepaymentFrame {
public:
    explicit frm项目溢收统计(QWidget* parent = nullptr);
    void Command2_Click() override;
    const std::vector<reports::prepayment::HouseholdPrepaymentRow>& rows() const { return rows_; }

protected:
    void setHeaders(const QDate& cutoff) override;
    void read(Db& db, const reports::prepayment::PrepaymentSelection& s) override;
    void fill() override;

private:
    std::vector<reports::prepayment::HouseholdPrepaymentRow> rows_;
};
