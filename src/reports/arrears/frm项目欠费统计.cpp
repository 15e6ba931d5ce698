/*
 * Supplies the household-level steps of a shared arrears screen: read stores the rows that fill
 * then draws, and the export has no row check.
 */
#include "reports/arrears/frm项目欠费统计.h"

#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "reports/frame/ReportFrame.h"

frm项目欠费统计::frm项目欠费统计(QWidget* parent) : ArrearsScreen("frm项目欠费统计", "项目欠费统计", parent)
{
    // The grid is laid out once, before loading; setHeaders later only renews the headers for a
    // cut-off date.
    reports::arrears::SetUpHouseholdArrearsGrid(*MSFlexGrid1);
    MSFlexGrid1->setColWidth(0, 450);
    Form_Load();
}

void frm项目欠费统计::setHeaders(const QDate& cutoff) { reports::arrears::SetHouseholdArrearsHeaders(*MSFlexGrid1, cutoff, windowTextMeasure(*this)); }

void frm项目欠费统计::read(Db& db, const reports::arrears::ArrearsSelection& s) { rows_ = reports::arrears::HouseholdArrears(db, s); }

void frm项目欠费统计::fill()
{
    reports::arrears::FillHouseholdArrearsGrid(*MSFlexGrid1, rows_, entries(*List1), entries(*List2), shades(),
                                               windowTextMeasure(*this));
}

// The whole grid, also a header alone.
void frm项目欠费统计::Command2_Click() { reports::ExportGrid(*MSFlexGrid1, windowTitle(), windowTitle(), QString(), true); }
