/*
 * Lists the pre-issued receipts in a grid laid over the query screen, hands a picked one back to
 * the screen, and confirms payments. Listing fills rows_ and the grid together, so grid row n
 * stands for rows_[n - 1]. A click in the grid enables Command6, which passes the number to
 * host_.locateReceipt and hides the panel. Confirming a payment does not use the grid:
 * Command2_Click works from the choice handed to it and asks the host to relist afterwards.
 */
#include "receipts/receipt_register/PreIssuedPanel.h"

#include "data/receipts/PreIssuedPayment.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"

#include <QEvent>
#include <array>

namespace {

// The headings, the widths and the cells built for each listed row must all come to this count and
// keep the same order.
constexpr int kPreCols = 12;

} // namespace

PreIssuedPanel::PreIssuedPanel(QWidget* screen, RegisterPanelHost host) : QFrame(screen), host_(std::move(host))
{
    Label6 = SetUpRegisterPanel(*this, QStringLiteral("Picture2"), QStringLiteral("Label6"), QStringLiteral("预开票据清单"));
    MSFlexGrid2 = named(new FlexGrid(this), "MSFlexGrid2");
    Command6 = named(new QPushButton(QStringLiteral("去收款"), this), "Command6");
    Command11 = named(new QPushButton(QStringLiteral("输出EXCEL"), this), "Command11");
    Command10 = named(new QPushButton(QStringLiteral("关闭"), this), "Command10");
    form::column(this, {form::row({Label6, form::stretch}), {MSFlexGrid2, 1},
                        form::row({form::stretch, Command6, Command11, Command10})});

    const QStringList headings{"序", "票据本编号", "票据编号", "付款人信息", "项目", "摘要", "单价", "数量", "金额", "税率", "税额", "开票日期"};
    constexpr std::array<int, kPreCols> widths{500, 1300, 1100, 2200, 800, 800, 700, 700, 900, 700, 900, 1900};
    MSFlexGrid2->setCols(kPreCols);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setRows(1);
    for (int c = 0; c < kPreCols; ++c) {
        MSFlexGrid2->setTextMatrix(0, c, headings[c]);
        MSFlexGrid2->setColWidth(c, widths[size_t(c)]);
        MSFlexGrid2->setFixedAlignment(c, flex::AlignCenterCenter);
    }
    MSFlexGrid2->setColAlignment(9, flex::AlignRightCenter);
    MSFlexGrid2->setColAlignment(10, flex::AlignRightCenter);

    form::onClicks({{Command6, [this] { Command6_Click(); }},
                    {Command11, [this] { Command11_Click(); }},
                    {Command10, [this] { Command10_Click(); }}});
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    // Stays off until a listed row is clicked, so there is a row to collect for.
    Command6->setEnabled(false);
    // A child gets no event of its own when its parent is resized, so the panel watches the
    // screen's events.
    screen->installEventFilter(this);
    hide();
}

bool PreIssuedPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Laid over the screen, the panel follows its size.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
    return QFrame::eventFilter(watched, event);
}

// With an inset of 2 pixels, a screen of 1000 by 700 and a status bar of 20, the panel is 996 by
// 678 at (2, 2). It ends at 680, where a bar along the bottom edge begins.
void PreIssuedPanel::place()
{
    const QWidget& screen = *parentWidget();
    const int inset = twipsToPixels(30);
    const int statusBar = host_.statusBarPixels();
    setGeometry(inset, inset, screen.width() - 2 * inset, screen.height() - statusBar - inset);
}

void PreIssuedPanel::Command9_Click()
{
    RunHandler([this] {
        // A new listing voids the earlier pick, so a row must be clicked again.
        Command6->setEnabled(false);
        // Loaded before the grid is touched: if the read throws, rows_ and the grid both keep the
        // previous listing and still match.
        rows_ = receipt_register::LoadPreIssuedReceipts(db(), host_.deptCode);
        MSFlexGrid2->setRows(1);
        MSFlexGrid2->hide();
        FillGridFromQuery(*MSFlexGrid2, int(rows_.size()), [this](int i) {
            const receipt_register::PreIssuedRow& r = rows_[size_t(i)];
            // The mark goes in front of the payer. The five blank cells are 项目, 摘要, 单价, 数量 and 税率,
            // for which a PreIssuedRow holds no value.
            return QStringList{QString::number(i + 1), r.bookNo, r.number, r.claimedMark + r.payer, {}, {}, {}, {}, r.amount, {}, r.tax, r.issued};
        });
        // A receipt an outside act holds is greyed, as the collection lists grey a held row.
        for (size_t i = 0; i < rows_.size(); ++i)
            if (!rows_[i].claimedMark.isEmpty())
                for (int c = 0; c < kPreCols; ++c) MSFlexGrid2->setCellForeColor(int(i) + 1, c, vbRgb(128, 128, 128));
        GrowColumnWidths(*MSFlexGrid2, windowTextMeasure(*parentWidget()));
        MSFlexGrid2->show();
        // Needed before showing, because eventFilter passes over resizes while the panel is hidden
        // and its old geometry may no longer fit.
        place();
        show();
        raise();
    });
}

void PreIssuedPanel::MSFlexGrid2_Click()
{
    // Row 0 is the heading, so fewer than two rows means nothing is listed.
    if (MSFlexGrid2->rows() < 2) return;
    const int row = MSFlexGrid2->row();
    // The selection spans column 0 to the last column of the current row, marking the whole
    // receipt.
    MSFlexGrid2->setCol(0);
    MSFlexGrid2->setRowSel(row);
    MSFlexGrid2->setColSel(kPreCols - 1);
    Command6->setEnabled(true);
}

void PreIssuedPanel::Command6_Click()
{
    RunHandler([this] {
        // On the heading row this is -1, which becomes a huge size_t and fails the bounds test
        // below, so nothing is located.
        const size_t row = size_t(MSFlexGrid2->row() - 1);
        if (row < rows_.size() && host_.locateReceipt) host_.locateReceipt(rows_[row].number);
        hide();
    });
}

void PreIssuedPanel::Command11_Click()
{
    RunHandler([this] {
        if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
        ExcelExportRequest request;
        request.screen = ExcelExportRequest::Screen::ColumnChooser;
        request.modal = true;
        request.sourceGrid = MSFlexGrid2;
        request.secondTitle = QStringLiteral("开票部门：") + host_.deptName;
        request.sheetName = QStringLiteral("预开票据清单");
        request.mainTitle = QStringLiteral(" 预开票据清单");
        ShowExcelExport(request);
    });
}

// Empties the grid and rows_ together, so neither is left describing receipts the other no longer
// has.
void PreIssuedPanel::Command10_Click()
{
    MSFlexGrid2->setRows(1);
    rows_.clear();
    hide();
}

// The question comes first, then the checks for method and cashier; a No or a missing choice ends
// the click before anything is sent to the database.
void PreIssuedPanel::Command2_Click(const PreIssuedChoice& choice)
{
    if (choice.bookNo.isEmpty() || choice.receiptNumber.isEmpty()) return;
    RunHandler(
        [&] {
            if (MsgBox(QStringLiteral("确认预开票据收款？\r\n收款日期为：") + choice.paidOn.toString(QStringLiteral("yyyy-MM-dd")),
                       vb::vbYesNo | vb::vbInformation)
                == vb::vbNo)
                return;
            if (!choice.method) {
                MsgBox(QStringLiteral("请确定收款方式"));
                return;
            }
            if (!choice.cashier) {
                MsgBox(QStringLiteral("请确定收款人"));
                return;
            }
            namespace rc = data::receipts;
            // Both optionals were tested above, so they can be dereferenced here.
            const rc::PreIssuedPayment payment{host_.deptCode, choice.bookNo, choice.receiptNumber, choice.paidOn,
                                               *choice.method, *choice.cashier};
            switch (rc::ConfirmPreIssuedPayment(db(), payment)) {
            case rc::PreIssuedPaymentOutcome::ClosedPeriod:
                // Refused whichever button is pressed.
                MsgBox(QStringLiteral("该月已封帐,不能收款!"), vb::vbYesNo | vb::vbInformation);
                // Returns instead of breaking, so a closed month leaves the screen's lists as they
                // are.
                return;
            case rc::PreIssuedPaymentOutcome::NotPreIssued:
                MsgBox(QStringLiteral("票据已被修改，请重新选择！"));
                // Goes on to the relisting like a successful payment, since the receipt on screen
                // no longer matches the stored one.
                break;
            case rc::PreIssuedPaymentOutcome::Paid:
                break;
            }
            if (host_.relistAfterPayment) host_.relistAfterPayment();
        },
        ErrorBox::descriptionOnly());
}
