// The comprehensive monthly report window of report C, with VAT.
#pragma once
#include "reports/comprehensive/ComprehensiveReportWindow.h"

class frm综合月报表C : public reports::comprehensive::ComprehensiveReportWindow {
public:
    explicit frm综合月报表C(QWidget* parent = nullptr)
        : ComprehensiveReportWindow(reports::comprehensive::VariantC(), parent) {}
};
