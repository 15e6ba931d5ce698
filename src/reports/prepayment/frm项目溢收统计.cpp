/*
 * Connects the household prepayment query to the arrears grid functions. The grid is set up once
 * in the constructor; a new cut-off date changes just the bucket headers, and fill shows the rows
 * that read stored.
 */
#include "reports/prepayment/frm项目溢收统计.h"

#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "reports/arrears/ArrearsGrids.h"
#include "reports/frame/ReportFrame.h"
#include "reports/prepayment/PrepaymentCutoff.h"

using namespace reports::prepayment;

frm项目溢收统计::frm项目溢收统计(QWidget* parent) : PrepaymentFrame("frm项目溢收统计", "项目溢收统计", parent)
{
    reports::arrears::SetUpHouseholdArrearsGrid(*MSFlexGrid1, HouseholdPrepaymentWords());
    MSFlexGrid1->setColWidth(0, 450);
    // Comes after the grid setup, and in this constructor so that virtual calls reach the
    // overrides here.
    Form_Load();
}

void frm项目溢收统计::setHeaders(const QDate& cutoff)
{
    reports::arrears::SetHouseholdBucketHeaders(*MSFlexGrid1, PrepaymentCutoff(cutoff).bucketHeaders(), windowTextMeasure(*this));
}

void frm项目溢收统计::read(Db& db, const PrepaymentSelection& s) { rows_ = HouseholdPrepayments(db, s); }

void frm项目溢收统计::fill()
{
    reports::arrears::FillHouseholdArrearsGrid(*MSFlexGrid1, rows_, entries(*List1), entries(*List2), shades(),
                                               windowTextMeasure(*this));
}

// A grid with its header alone is not exported.
void frm项目溢收统计::Command2_Click()
{
    if (MSFlexGrid1->rows() <= 1) return;
    reports::ExportGrid(*MSFlexGrid1, windowTitle(), windowTitle(), QString(), true);
}
