/*
 * Lays out the operator panels of a status bar and later fills them by position, so the panels
 * must be added first.
 */
#include "shell/OperatorStatus.h"

#include "platform/Clock.h"
#include "platform/StatusBar.h"
#include "shell/CurrentUser.h"

void AddOperatorPanels(StatusBar& bar)
{
    bar.setClock([] { return Now(); });
    bar.addPanel(StatusBar::PanelStyle::Text, "操作员");
    bar.addPanel(StatusBar::PanelStyle::Text, QString(), 1200);
    bar.addPanel(StatusBar::PanelStyle::Text, "部门");
    bar.addPanel(StatusBar::PanelStyle::Text, QString(), 1500);
    bar.addPanel(StatusBar::PanelStyle::Text, "岗位");
    bar.addPanel(StatusBar::PanelStyle::Text, QString(), 1200);
    bar.addPanel(StatusBar::PanelStyle::Text, QString(), 1200, true);
    bar.addPanel(StatusBar::PanelStyle::Date);
    bar.addPanel(StatusBar::PanelStyle::Time);
}

void ShowOperator(StatusBar& bar)
{
    // Panels count from 1 in the order added: the label 操作员 is 1 and its value 2, so a panel
    // inserted earlier would shift these numbers.
    bar.setPanelText(2, currentUser().gUserName);
    bar.setPanelText(4, currentUser().gDeptName);
    bar.setPanelText(6, currentUser().gPostName);
}
