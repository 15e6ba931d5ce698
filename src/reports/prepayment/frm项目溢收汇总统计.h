// Estate prepayments at a cut-off date: one row per office and charge item with the four year
// buckets, their total, the prepaying households and their rooms' area, office shades, a totals
// row, and the export.
#pragma once
#include "reports/prepayment/PrepaymentFrame.h"

#include <vector>

class frm项目溢收汇总统计 : public reports::prepayment::PrepaymentFrame {
public:
    explicit frm项目溢收汇总统计(QWidget* parent = nullptr);
    void Command2_Click() override;
    const std::vector<reports::prepayment::EstatePrepaymentRow>& rows() const { return rows_; }

protected:
    void setHeaders(const QDate& cutoff) override;
    void read(Db& db, const reports::prepayment::PrepaymentSelection& s) override;
    void fill() override;

private:
    std::vector<reports::prepayment::EstatePrepaymentRow> rows_;
};
