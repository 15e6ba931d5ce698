/*
 * Connects the estate prepayment query to the arrears grid functions through the overrides of the
 * shared frame. read stores the rows that fill later shows, so fill depends on an earlier read.
 */
#include "reports/prepayment/frm项目溢收汇总统计.h"

#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "reports/arrears/ArrearsGrids.h"
#include "reports/frame/ReportFrame.h"
#include "reports/prepayment/PrepaymentCutoff.h"

using namespace reports::prepayment;

frm项目溢收汇总统计::frm项目溢收汇总统计(QWidget* parent) : PrepaymentFrame("frm项目溢收汇总统计", "项目溢收汇总统计", parent)
{
    // Called here and not in a base constructor, where virtual calls would not yet reach this
    // class's overrides.
    Form_Load();
}

void frm项目溢收汇总统计::setHeaders(const QDate& cutoff)
{
    reports::arrears::SetUpEstateBucketGrid(*MSFlexGrid1, PrepaymentCutoff(cutoff).bucketHeaders(), EstatePrepaymentWords(),
                                            windowTextMeasure(*this));
}

void frm项目溢收汇总统计::read(Db& db, const PrepaymentSelection& s) { rows_ = EstatePrepayments(db, s); }

void frm项目溢收汇总统计::fill()
{
    reports::arrears::FillEstateArrearsGrid(*MSFlexGrid1, rows_, entries(*List1), entries(*List2), shades(),
                                            windowTextMeasure(*this));
}

// Also a grid of its header and totals row alone.
void frm项目溢收汇总统计::Command2_Click() { reports::ExportGrid(*MSFlexGrid1, windowTitle(), windowTitle(), QString(), true); }
