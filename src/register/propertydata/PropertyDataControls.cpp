/*
 * Fills the status bar the editor's windows share and words two messages, the elapsed time and a
 * copy error. AddDepartmentPanels has to run before ShowDepartment, which writes into panels by
 * position.
 */
#include "register/propertydata/PropertyDataControls.h"

#include "platform/Messages.h"
#include "platform/StatusBar.h"
#include "platform/ValueFormat.h"
#include "shell/CurrentUser.h"

void AddDepartmentPanels(StatusBar& bar)
{
    bar.addPanel(StatusBar::PanelStyle::Text, "部门");
    bar.addPanel(StatusBar::PanelStyle::Text, QString(), 1500);
    bar.addPanel(StatusBar::PanelStyle::Text, "岗位");
    bar.addPanel(StatusBar::PanelStyle::Text, QString(), 1200);
    bar.addPanel(StatusBar::PanelStyle::Text, QString(), 2400, true);
    bar.addPanel(StatusBar::PanelStyle::Date);
    bar.addPanel(StatusBar::PanelStyle::Time);
}

void ShowDepartment(StatusBar& bar)
{
    // Panels count from 1 in the order they were added, so 2 and 4 are the empty ones after the
    // two captions.
    bar.setPanelText(2, u' ' + currentUser().gDeptName);
    bar.setPanelText(4, u' ' + currentUser().gPostName);
}

QString ElapsedText(double seconds)
{
    // For example, 12.5 seconds reads "1:2.5000".
    return QStringLiteral("统计完成!耗时") + FormatValue(seconds, QStringLiteral("0:0.0000")) + QStringLiteral("秒");
}

ErrorBox CopyErrorBox()
{
    ErrorBox box;
    box.text = [](long number, const QString& description) {
        return "出现错误(" + QString::number(number) + ") " + description;
    };
    box.style = vb::vbInformation;
    return box;
}
