/*
 * Hosts a DifferencePanel in a window of its own, gives it the residential offices to choose from
 * and shows its progress in the status bar.
 */
#include "receivables/adjustments/frm应收差额生成.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/WaitCursor.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

frm应收差额生成::frm应收差额生成(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm应收差额生成");
    setWindowTitle("应收差额生成");
    Panel = new DifferencePanel(DifferencePanel::Screen, this);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);
    // Set after the bar and its panels exist, because the callback writes straight into panel 7.
    Panel->ShowProgress = [this](const QString& text) { StatusBar1->setPanelText(7, text); };
    form::column(this, {{Panel, 1}, StatusBar1});
    form::setStartingSize(*this, {1040, 600});
    Form_Load();
}

void frm应收差额生成::Form_Load()
{
    WaitCursor hourglass;
    CenterInMDI(*this);
    ShowOperator(*StatusBar1);
    RunHandler([this] { Panel->setOfficeEntries(BuildOfficeList(OfficeFilter::residential())); },
               ErrorBox::procedure("Form_Load"));
}
