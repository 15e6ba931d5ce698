/*
 * Supplies the estate-level steps of a shared arrears screen: read stores the result rows, fill
 * draws them, and the export skips a grid without data rows.
 */
#include "reports/arrears/frm项目欠费汇总统计.h"

#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "reports/frame/ReportFrame.h"

frm项目欠费汇总统计::frm项目欠费汇总统计(QWidget* parent) : ArrearsScreen("frm项目欠费汇总统计", "项目欠费汇总统计", parent)
{
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    Form_Load();
}

void frm项目欠费汇总统计::setHeaders(const QDate& cutoff) { reports::arrears::SetUpEstateArrearsGrid(*MSFlexGrid1, cutoff, windowTextMeasure(*this)); }

void frm项目欠费汇总统计::read(Db& db, const reports::arrears::ArrearsSelection& s) { rows_ = reports::arrears::EstateArrears(db, s); }

void frm项目欠费汇总统计::fill()
{
    reports::arrears::FillEstateArrearsGrid(*MSFlexGrid1, rows_, entries(*List1), entries(*List2), shades(),
                                            windowTextMeasure(*this));
}

// A grid with its header alone is not exported.
void frm项目欠费汇总统计::Command2_Click()
{
    if (MSFlexGrid1->rows() <= 1) return;
    reports::ExportGrid(*MSFlexGrid1, windowTitle(), windowTitle(), QString(), true);
}
