// Estate arrears at a cut-off date: one row per estate and charge item with the four year
// buckets, their total, the owing households and their rooms' area, estate shades, a totals row,
// and the export.
#pragma once
#include "reports/arrears/ArrearsScreen.h"

#include <vector>

class frm项目欠费汇总统计 : public reports::arrears::ArrearsScreen {
public:
    explicit frm项目欠费汇总统计(QWidget* parent = nullptr);
    void Command2_Click() override;
    const std::vector<reports::arrears::EstateArrearsRow>& rows() const { return rows_; }

protected:
    bool itemsByLengthAtLoad() const override { return true; }
    void setHeaders(const QDate& cutoff) override;
    void read(Db& db, const reports::arrears::ArrearsSelection& s) override;
    void fill() override;
    QString failureText() const override { return QStringLiteral("统计出现错误"); }

private:
    std::vector<reports::arrears::EstateArrearsRow> rows_;
};
