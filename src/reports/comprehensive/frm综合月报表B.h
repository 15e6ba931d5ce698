// The comprehensive monthly report window of report B.
#pragma once
#include "reports/comprehensive/ComprehensiveReportWindow.h"

class frm综合月报表B : public reports::comprehensive::ComprehensiveReportWindow {
public:
    explicit frm综合月报表B(QWidget* parent = nullptr)
        : ComprehensiveReportWindow(reports::comprehensive::VariantB(), parent) {}
};
