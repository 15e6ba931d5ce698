// The frame both prepayment screens stand on: the arrears screens' frame (lists with "全部",
// the cut-off date, "显示终止项目", the buttons, the shading labels, the run through ReportRun with
// its refusals and progress texts) with its own frame captions and the items listed by code.
#pragma once
#include "reports/arrears/ArrearsScreen.h"
#include "reports/prepayment/PrepaymentStatistics.h"

namespace reports::prepayment {

class PrepaymentFrame : public arrears::ArrearsScreen {
protected:
    PrepaymentFrame(const QString& name, const QString& caption, QWidget* parent)
        : ArrearsScreen(name, caption, parent, {QStringLiteral("请选择项目"), QStringLiteral("请选择收费项目")})
    {
    }
    bool itemsByLengthAtLoad() const override { return false; }
};

// The headers telling the prepayment grids from the arrears grids.
inline arrears::BucketGridWords HouseholdPrepaymentWords() { return {QStringLiteral("收费项目"), QStringLiteral("溢费合计金额")}; }
inline arrears::BucketGridWords EstatePrepaymentWords()
{
    return {QStringLiteral("收费项目"), QStringLiteral("溢收合计金额"), QStringLiteral("溢收户数"), QStringLiteral("溢收面积")};
}

} // namespace reports::prepayment
