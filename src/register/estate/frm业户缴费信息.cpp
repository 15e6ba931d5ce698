/*
 * Shows the charges of one household in a grid with the arrears total below. The constructor only
 * builds the controls; the data is read when the window is shown, so prepare must be called first,
 * or the household id is still 0. PrepareChargesGrid and FillChargesList share one look, which
 * keeps headings and rows in step.
 */
#include "register/estate/frm业户缴费信息.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Money.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "register/estate/ChargesList.h"

namespace {
const ChargesListLook kWindowChargesLook{{"序", "项目", "应收年月", "应收金额", "收费日期", "备注"}, true};
}

frm业户缴费信息::frm业户缴费信息(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm业户缴费信息");
    setWindowTitle("业户缴费信息");
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    PrepareChargesGrid(*MSFlexGrid1, kWindowChargesLook);
    MSFlexGrid1->setFixedCols(2);
    Text1 = named(new QLineEdit("0.00", this), "Text1");
    Command1 = named(new QPushButton("关闭", this), "Command1");
    form::column(this, {new QLabel("缴费情况列表", this), {MSFlexGrid1, 1},
                        form::row({new QLabel("欠缴合计", this), Text1, form::stretch, Command1})});
    form::setStartingSize(*this, {twipsToPixels(9000), twipsToPixels(6000)});
    form::onClicks({{Command1, [this] { Command1_Click(); }}});
}

void frm业户缴费信息::showEvent(QShowEvent* event)
{
    // Qt also sends show events when a minimised window is restored, so the list may be read again
    // while the dialog is open.
    QDialog::showEvent(event);
    Form_Activate();
}

void frm业户缴费信息::Form_Activate()
{
    WaitCursor hourglass;
    RunHandler([this] {
        const Money total = FillChargesList(*MSFlexGrid1, HouseholdChargeLines(householdId_), kWindowChargesLook,
                                            Today().toString("yyyyMM"), windowTextMeasure(*this));
        // This is inside the handler, so a failed read skips it and the box keeps its previous
        // text, "0.00" at first.
        Text1->setText(total.format(2));
        MSFlexGrid1->setMergeCol(1, true);
    }, ErrorBox::numberedLines());
}

void frm业户缴费信息::Command1_Click()
{
    reject();
}
