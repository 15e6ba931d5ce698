// Receipts of other items: the panel's buttons and the receipt stored without printing.
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"
#include "platform/db/Db.h"

#include "collection/drafts/DraftLines.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QSet>

namespace {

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
    DeskSession& session = w_.mSession;
    session.addOtherItems(!session.addingOtherItems());
    w_.DrawReceiptMode();
    if (session.addingOtherItems()) {
        if (w_.mSession.draft().lines.empty()) return;
        Command15_Click(0);   // a line for the other item, with the item button on it
    } else {
        oitHideEditors(w_);
    }
    for (QPushButton* rowButton : w_.Command15) rowButton->setEnabled(true);
}

void ReceiptPosting::Command4_Click()
{
    const auto& lines = w_.mSession.draft().lines;
    if (!w_.mSession.otherItemsReceipt()) {
        if (!lines.empty() && w_.mSession.collectionStarted()) {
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
        w_.mSession.makeOtherItemsReceipt(true);
        w_.DrawReceiptMode();
        w_.Command2->setEnabled(false);
        for (QPushButton* rowButton : w_.Command15) rowButton->setEnabled(false);
        w_.Check4->setEnabled(true);
        w_.Check3->setEnabled(true);
        w_.Command16->setEnabled(!w_.mSession.options().noPrint);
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
    w_.mSession.makeOtherItemsReceipt(false);
    w_.DrawReceiptMode();
    w_.MSFlexGrid1->setEnabled(true);
    w_.Command1->setEnabled(true);
}

void ReceiptPosting::Command5_Click()
{
    FlexGrid& grid = *w_.MSFlexGrid2;
    w_.mSession.appendLine();
    ShowReceiptDraft();
    grid.setRow(grid.rows() - 1);
    grid.setCol(0);
    // The grid's click puts the item button on the new line.
    if (grid.Click) grid.Click();
}

void ReceiptPosting::Command6_Click()
{
    FlexGrid& grid = *w_.MSFlexGrid2;
    const auto& lines = w_.mSession.draft().lines;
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
    const auto& lines = w_.mSession.draft().lines;
    if (lines.empty()) return;
    // Only the first line's amount is looked at.
    if (drafts::FigureMoney(lines.front().amount).isZero()) {
        MsgBox(QStringLiteral("您没有输入金额"), vb::vbOKOnly);
        return;
    }
    if (!w_.mSession.options().noPrint) return;
    WaitCursor wait;
    if (!票据保存()) return;
    w_.ClearReceiptLines();
    w_.mSession.makeOtherItemsReceipt(false);
    w_.DrawReceiptMode();
    w_.Command8->hide();
    w_.Text4->hide();
    for (int i = 0; i < 4; ++i) w_.Text1[i]->setText(QStringLiteral("0"));
    w_.MSFlexGrid1->setEnabled(true);
    w_.Picture1->hide();
}

namespace {

const QString kSaveDepositRemark = QStringLiteral("押金收款");

} // namespace

bool ReceiptPosting::otherItemsSaveChecks()
{
    if (w_.mSession.draft().payMethod.isEmpty()) {
        MsgBox(QStringLiteral("请选择收款方式!"), vb::vbInformation);
        return false;
    }
    if (w_.mSession.draft().number.isEmpty()) {
        MsgBox(QStringLiteral("请选择票据"), vb::vbInformation);
        return false;
    }
    if (w_.mSession.options().recordPayer) {
        const DeskShownPayer& shown = w_.mSession.shown();
        if (w_.mSession.options().householdPayer) {
            if (shown.householdAddress.isEmpty()) {
                MsgBox(QStringLiteral("请确定缴费的业主"));
                return false;
            }
            w_.mSession.setPayerField(DeskPayerField::Name, shown.householdName);
            w_.DrawReceiptPayer();
        } else {
            if (shown.owner.isEmpty()) {
                MsgBox(QStringLiteral("请确定缴费的车主或车位产权人"));
                return false;
            }
            w_.mSession.setPayerField(DeskPayerField::Name, shown.owner + QStringLiteral(" ") + shown.ownerGroup);
            w_.DrawReceiptPayer();
        }
    } else if (w_.mSession.draft().payer.isEmpty()
               && MsgBox(QStringLiteral("没有输入付款人，是否确认不保存付款人？"), vb::vbInformation | vb::vbYesNo) == vb::vbNo) {
        return false;
    }
    std::optional<bool> closed;   // unset after a failed read (its error box shown)
    RunHandler([&] {
        closed = data::reference::DepartmentClosedOnOrAfter(db(), w_.mSession.department(),
                                                             w_.mSession.collectionDate().toString(QStringLiteral("yyyy-MM-dd")));
    });
    if (!closed) return false;
    if (*closed) {
        // Refused whichever button is pressed.
        MsgBox(QStringLiteral("该月已封帐,不能收款!"), vb::vbInformation | vb::vbYesNo);
        return false;
    }
    return true;
}

std::optional<CollectionPosting> ReceiptPosting::OtherItemsPosting()
{
    namespace recv = data::receivables;
    QSet<QString> depositItems;
    bool read = false;
    RunHandler([&] {
        for (const Row& r : db().query(QStringLiteral("SELECT DH FROM SETUPSFXM WHERE 押金 = 1")))
            depositItems.insert(r.text("DH"));
        read = true;
    });
    if (!read) return std::nullopt;

    CollectionPosting posting;
    posting.receipt = CollectionPosting::Receipt::Book;
    posting.bookNo = w_.mSession.draft().bookNo;
    posting.number = w_.mSession.draft().number;
    posting.fill = receiptOfPanel();
    posting.fill.lines = w_.mSession.draft().storedLines();

    const bool preIssued = w_.mSession.options().preIssued;
    const bool household = w_.mSession.options().householdPayer;
    recv::DepositReceivable pattern;
    if (w_.mSession.options().recordPayer && w_.mSession.recordedPayer() == DeskRecordedPayer::Household)
        pattern.householdId = ShownHouseholdId();
    pattern.month = w_.mSession.collectionDate().toString(QStringLiteral("yyyyMM"));
    if (household) pattern.nature = w_.mSession.chosen().natureCode;
    // The department-wide entry carries no office code: such a deposit belongs to no office.
    if (w_.mSession.office().chosen) pattern.office = w_.mSession.office().code;
    if (!preIssued) {
        pattern.paymentMethod = w_.mSession.draft().payMethod;
        pattern.paidOn = w_.mSession.collectionDate().toString(QStringLiteral("yyyy-MM-dd"));
        pattern.payee = w_.mSession.payer().collector;
    }
    for (auto& line : posting.fill.lines) {
        if (!depositItems.contains(line.收费项目代号)) continue;
        line.非日常 = 0;
        recv::DepositReceivable deposit = pattern;
        deposit.amount = line.不含税金额;
        deposit.item = line.收费项目代号;
        posting.deposits.push_back(std::move(deposit));
    }
    if (!posting.deposits.empty())
        posting.fill.remark = posting.fill.remark.isEmpty()
                                  ? kSaveDepositRemark
                                  : QStringLiteral("【") + posting.fill.remark + QStringLiteral("】") + kSaveDepositRemark;
    return posting;
}

bool ReceiptPosting::票据保存()
{
    if (!otherItemsSaveChecks()) return false;
    const std::optional<CollectionPosting> posting = OtherItemsPosting();
    if (!posting) return false;
    if (!post(*posting)) {
        ListFreeNumbersAgain(posting->number);
        return false;
    }
    DropUsedNumber(false);
    return true;
}
