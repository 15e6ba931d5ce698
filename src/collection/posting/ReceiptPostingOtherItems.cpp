#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/drafts/DraftLines.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"

namespace {

// The captions carry the state: other Parts of the desk test them.
const QString kOitAddItems = QStringLiteral("添加其它项目");
const QString kOitEndAdding = QStringLiteral("添加项目结束");
const QString kOitStart = QStringLiteral("开具其他收费项目票据");
const QString kOitCancel = QStringLiteral("取消其他收费项目票据");

void oitHideEditors(frm前台收款处理& w)
{
    w.Text4->hide();
    w.TreeView3->hide();
    w.Command8->hide();
}

} // namespace

void ReceiptPosting::connectOtherItems()
{
    const std::pair<QPushButton*, void (ReceiptPosting::*)()> handlers[] = {
        {w_.Command2, &ReceiptPosting::Command2_Click}, {w_.Command4, &ReceiptPosting::Command4_Click},
        {w_.Command5, &ReceiptPosting::Command5_Click}, {w_.Command6, &ReceiptPosting::Command6_Click},
        {w_.Command7, &ReceiptPosting::Command7_Click},
    };
    for (const auto& [button, handler] : handlers)
        QObject::connect(button, &QPushButton::clicked, &w_, [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
}

void ReceiptPosting::Command2_Click()
{
    if (w_.Command2->text() == kOitAddItems) {
        w_.Command2->setText(kOitEndAdding);
        if (w_.mReceiptDraft.lines.empty()) return;
        Command15_Click(0);   // a line for the other item, with the item button on it
    } else {
        w_.Command2->setText(kOitAddItems);
        oitHideEditors(w_);
    }
    for (QPushButton* rowButton : w_.Command15) rowButton->setEnabled(true);
}

void ReceiptPosting::Command4_Click()
{
    const auto& lines = w_.mReceiptDraft.lines;
    if (w_.Command4->text() == kOitStart) {
        if (!lines.empty() && w_.mDailyCollectionActive) {
            if (MsgBox(QStringLiteral("您正在处理日常收费，是否要终止日常收费处理？"), vb::vbYesNo | vb::vbExclamation) == vb::vbNo)
                return;
            w_.ClearReceivableMarks();
            w_.ClearReceiptLines();
            oitHideEditors(w_);
        }
        w_.Picture1->show();
        w_.Picture1->raise();
        w_.MSFlexGrid1->setEnabled(false);
        Command5_Click();
        w_.Command1->setEnabled(false);
        w_.Command4->setText(kOitCancel);
        w_.Command2->setEnabled(false);
        for (QPushButton* rowButton : w_.Command15) rowButton->setEnabled(false);
        w_.Check4->setEnabled(true);
        w_.Check3->setEnabled(true);
        w_.Command16->setEnabled(!w_.mSession.options.noPrint);
        return;
    }
    w_.Check4->setEnabled(false);
    // Over the fixed-value panel the click closes that panel and ends the receipt as well, so the
    // caption never says the receipt ended while its panel stays.
    if (!w_.Picture2->isHidden()) {
        w_.Picture2->hide();
        w_.Check3->setChecked(false);
        w_.Check3_Click();   // the other-items buttons come back with it
    }
    if (!lines.empty() && lines.front().amount
        && MsgBox(QStringLiteral("您是否要保存已处理其他收费项目票据数据？"), vb::vbYesNo | vb::vbInformation) == vb::vbYes
        && !票据保存()) {
        MsgBox(QStringLiteral("其他收费项目票据数据未能保存，请处理后再保存其他收费项目票据数据"), vb::vbOKOnly);
        return;
    }
    w_.ClearReceiptLines();
    ShowReceiptDraft();
    oitHideEditors(w_);
    w_.Picture1->hide();
    w_.Command4->setText(kOitStart);
    w_.MSFlexGrid1->setEnabled(true);
    w_.Command1->setEnabled(true);
}

void ReceiptPosting::Command5_Click()
{
    FlexGrid& grid = *w_.MSFlexGrid2;
    w_.mReceiptDraft.lines.emplace_back();
    ShowReceiptDraft();
    grid.setRow(grid.rows() - 1);
    grid.setCol(0);
    // The grid's click puts the item button on the new line.
    if (grid.Click) grid.Click();
}

void ReceiptPosting::Command6_Click()
{
    FlexGrid& grid = *w_.MSFlexGrid2;
    const auto& lines = w_.mReceiptDraft.lines;
    if (lines.empty()) return;
    const int row = grid.row();
    if (MsgBox(QStringLiteral("是否要删除第 ") + QString::number(row) + QStringLiteral(" 行票据数据？"), vb::vbYesNo | vb::vbInformation)
        == vb::vbNo)
        return;
    if (lines.size() == 1) {
        w_.ClearReceiptLines();
        Command5_Click();
    } else if (row >= 1 && row <= int(lines.size())) {
        RemoveDraftLine(row);
        grid.setRow(grid.rows() - 1);
        grid.setCol(0);
        if (grid.Click) grid.Click();
    }
    ShowReceiptDraft();
}

void ReceiptPosting::Command7_Click()
{
    const auto& lines = w_.mReceiptDraft.lines;
    if (lines.empty()) return;
    // Only the first line's amount is looked at.
    if (drafts::FigureMoney(lines.front().amount).isZero()) {
        MsgBox(QStringLiteral("您没有输入金额"), vb::vbOKOnly);
        return;
    }
    if (!w_.mSession.options.noPrint) return;
    WaitCursor wait;
    if (!票据保存()) return;
    w_.ClearReceiptLines();
    w_.Command4->setText(kOitStart);
    w_.Command8->hide();
    w_.Text4->hide();
    for (int i = 0; i < 4; ++i) w_.Text1[i]->setText(QStringLiteral("0"));
    w_.MSFlexGrid1->setEnabled(true);
    w_.Picture1->hide();
}
