/*
 * Gives the program one call that puts the report screens into the screen registry. Every entry
 * pairs a name with a captureless lambda that creates the screen, so registering builds no window:
 * a screen comes into being when its lambda is run. The includes above the function are needed
 * because `new` requires each complete class.
 */
#include "reports/ReportsScreens.h"

#include "reports/arrears/frm项目欠费汇总统计.h"
#include "reports/arrears/frm项目欠费统计.h"
#include "reports/arrears/frm项目实收年度汇总统计.h"
#include "reports/arrears/frm项目欠费年度汇总.h"
#include "reports/collection_summary/frm收款汇总表.h"
#include "reports/collection_status/frm租金收缴情况.h"
#include "reports/collection_status/frm考核统计.h"
#include "reports/collection_status/frm退款情况统计.h"
#include "reports/comprehensive/frm综合月报表B.h"
#include "reports/comprehensive/frm综合月报表C.h"
#include "reports/comprehensive/frm选择门牌.h"
#include "reports/daily/frm开票数据统计.h"
#include "reports/daily/frm日常收费项目收款日报表.h"
#include "reports/daily/frm收款日报表.h"
#include "reports/monthly/Frm月报表.h"
#include "reports/graded/frm分等综合月报表.h"
#include "reports/property/Frm房产汇总.h"
#include "reports/property/HouseholdLedgerData.h"
#include "reports/property/frm住户台帐.h"
#include "reports/property/frm楼室台帐.h"
#include "reports/property/frm空房情况统计.h"
#include "reports/prepayment/frm项目溢收汇总统计.h"
#include "reports/prepayment/frm项目溢收统计.h"
#include "reports/summaries/frm收款分析.h"
#include "reports/summaries/frm欠收与溢收汇总.h"
#include "reports/summaries/frm收费汇总.h"
#include "shell/ScreenRegistry.h"

void RegisterReportsScreens()
{
    // The name is plain text and the class stands apart in the lambda, so the compiler can't catch
    // a mismatch between them; change both together when a screen is renamed. Each run of the
    // lambda makes a new object and hands its raw pointer to the caller.
    RegisterScreen("frm收款日报表", [] { return new frm收款日报表; });
    RegisterScreen("frm开票数据统计", [] { return new frm开票数据统计; });
    RegisterScreen("frm日常收费项目收款日报表", [] { return new frm日常收费项目收款日报表; });
    RegisterScreen("frm收款汇总表", [] { return new frm收款汇总表; });
    RegisterScreen("Frm房产汇总", [] { return new Frm房产汇总; });
    RegisterScreen("frm欠收与溢收汇总", [] { return new frm欠收与溢收汇总; });
    RegisterScreen("frm收款分析", [] { return new frm收款分析; });
    RegisterScreen("frm收费汇总", [] { return new frm收费汇总; });
    RegisterScreen("frm租金收缴情况", [] { return new frm租金收缴情况; });
    RegisterScreen("frm考核统计", [] { return new frm考核统计; });
    // The opener is given explicitly for this screen, 住户台帐 and 选择门牌; the other entries leave the
    // argument out.
    RegisterScreen("frm退款情况统计", [] { return new frm退款情况统计; }, ScreenOpener::Nothing);
    RegisterScreen("frm楼室台帐", [] { return new frm楼室台帐; });
    RegisterScreen("frm空房情况统计", [] { return new frm空房情况统计; });
    RegisterScreen("frm住户台帐", [] { return new frm住户台帐; }, ScreenOpener::Nothing);
    // Adds layouts rather than a screen, so it takes no name or lambda here.
    reports::RegisterHouseholdLedgerLayouts();
    RegisterScreen("Frm月报表", [] { return new Frm月报表; });
    RegisterScreen("frm综合月报表B", [] { return new frm综合月报表B; });
    RegisterScreen("frm综合月报表C", [] { return new frm综合月报表C; });
    RegisterScreen("frm选择门牌", [] { return new frm选择门牌; }, ScreenOpener::Nothing);
    RegisterScreen("frm分等综合月报表", [] { return new frm分等综合月报表; });
    RegisterScreen("frm项目欠费统计", [] { return new frm项目欠费统计; });
    RegisterScreen("frm项目欠费汇总统计", [] { return new frm项目欠费汇总统计; });
    RegisterScreen("frm项目实收年度汇总统计", [] { return new frm项目实收年度汇总统计; });
    RegisterScreen("frm项目欠费年度汇总", [] { return new frm项目欠费年度汇总; });
    RegisterScreen("frm项目溢收统计", [] { return new frm项目溢收统计; });
    RegisterScreen("frm项目溢收汇总统计", [] { return new frm项目溢收汇总统计; });
}
