// The refund of a stored charge line by payment voucher, its view, and the voucher sheet.
#include "data/vouchers/PaymentVoucherData.h"
#include "platform/AmountInCapitals.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/TypedAmount.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/canvas/SystemPrinter.h"
#include "register/renovation/frm装修登记.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/RoomScreensHandOff.h"

#include <QLocale>
#include <QPainter>

namespace {

// Used for an amount that is not above zero on the screen and for a refusal by
// RefundRenovationLine. The screen itself does not compare the amount with the sum received.
const QString kRefundAmountRefused = QStringLiteral("退款金额必须大于0且不能超过收款金额！");
const QString kLineGone = QStringLiteral("该收费记录已不存在");

// One table serves both the dialog and the printed page. Command15_Click fills labels 2, 4, 5, 6,
// 8 and 11 by index, so inserting or reordering entries changes what lands where.
struct SheetLabel {
    const char* text;   // fixed text; empty for a filled label
    int left, top;
    const char* font;
    double size;
};
// The sheet's labels in index order, in twips.
const SheetLabel kSheetLabels[12] = {
    {"退 款 凭 证", 2220, 120, "微软雅黑", 12}, {"受款人", 240, 840, "微软雅黑", 9}, {"", 960, 840, "微软雅黑", 9},
    {"日期", 3660, 840, "微软雅黑", 9},         {"", 4230, 840, "微软雅黑", 9},     {"", 240, 1230, "微软雅黑", 9},
    {"", 4680, 1230, "微软雅黑", 9},            {"大写", 270, 2430, "微软雅黑", 9}, {"", 810, 2430, "微软雅黑", 9},
    {"制单：", 690, 2880, "微软雅黑", 9},       {"受款人：", 3330, 2880, "微软雅黑", 9}, {"", 3345, 540, "宋体", 9},
};

} // namespace

void frm装修登记::Command10_Click()
{
    const int row = MSFlexGrid1->row();
    // A row outside mLines or a line not stored yet gives id 0, and the click ends without a
    // message.
    const qint64 id = row >= 1 && row < int(mLines.size()) ? mLines[size_t(row)].storedId : 0;
    if (id <= 0) return;
    RunHandler([&] {
        // Read again because the line may have gone from the database since the grid was filled;
        // in that case the grid is refilled.
        const std::optional<renovation::ChargeLine> line = renovation::LineById(db(), id);
        if (!line) {
            MsgBox(kLineGone);
            fillGrid();
            return;
        }
        openRefundPanel(*line);
    });
}

// An empty voucher number opens the panel for a new refund, any other number shows the existing
// one. Account, item and amount of a new refund come from the current grid row, which must
// therefore be the row of the line passed in.
void frm装修登记::openRefundPanel(const renovation::ChargeLine& line)
{
    const int row = MSFlexGrid1->row();
    if (line.voucherNumber.isEmpty()) {
        const QString account = mLines[size_t(row)].account;
        Text3[1]->setText(account);
        QString accountName;
        // The first matching code gives the name; an account not in the list leaves the name
        // empty.
        for (size_t i = 0; i < mItemSubjectCodes.size(); ++i) {
            if (mItemSubjectCodes[i] == account) {
                accountName = mItemSubjectNames[i];
                break;
            }
        }
        Text3[2]->setText(accountName);
        // An empty amount is offered as zero, which Command6_Click refuses until another is typed.
        Text3[3]->setText(mLines[size_t(row)].amount.value.value_or(Money()).toString());
        Text3[0]->setText(QStringLiteral("退") + mLines[size_t(row)].item);
        Label1_23->setText(QStringLiteral("制单人：") + currentUser().gUserName);
        Label1_19->setText(QStringLiteral("<保存时自动获取>"));
        Text5->setText(Text1[2]->text());
        Text6->clear();
        Option2[0]->setChecked(true);
        // Saving and printing exclude each other: a refund without a voucher cannot be printed,
        // and one that has a voucher cannot be saved again.
        Command15->setEnabled(false);
        Command6->setEnabled(true);
        DTPicker1->setDate(Today());
        DTPicker1->setEnabled(true);
    } else {
        Text6->setText(line.refundNote);
        // Ten characters are the date alone; a time part behind it would make the parse fail.
        DTPicker1->setDate(QDate::fromString(line.refundDate.left(10), QStringLiteral("yyyy-MM-dd")));
        DTPicker1->setEnabled(false);
        Command15->setEnabled(true);
        Command6->setEnabled(false);
        显示凭证(line.voucherNumber);
    }
    Picture2->show();
    Picture2->raise();
}

void frm装修登记::显示凭证(const QString& voucherNumber)
{
    const std::optional<data::vouchers::VoucherView> v = data::vouchers::VoucherByNumber(db(), voucherNumber);
    if (!v) return;
    Text3[0]->setText(v->summary);
    Text3[1]->setText(v->account);
    Text3[2]->setText(v->accountName);
    // Command15_Click prints this field and not the text box, so typing in the box afterwards does
    // not change the printed amount.
    RefundAmount = v->amount;
    Text3[3]->setText(v->amount.toString());
    Label1_19->setText(v->number);
    // Any kind other than 预算 selects the second option.
    Option2[v->kind == QStringLiteral("预算") ? 0 : 1]->setChecked(true);
    Text5->setText(v->claimant);
    Label1_23->setText(QStringLiteral("制单人：") + v->preparer);
}

// Takes the refund from the panel, lets RefundRenovationLine decide, and turns each outcome into a
// state of the panel. The amount is parsed outside the handler so that a refusal leaves the panel
// as it is.
void frm装修登记::Command6_Click()
{
    const int row = MSFlexGrid1->row();
    const qint64 id = row >= 1 && row < int(mLines.size()) ? mLines[size_t(row)].storedId : 0;
    if (id <= 0) return;
    const std::optional<Money> amount = ParseTypedAmount(Text3[3]->text()).value;
    // Unreadable text, zero and a negative amount all get the same refusal.
    if (!amount || *amount <= Money()) {
        MsgBox(kRefundAmountRefused);
        Text3[3]->setFocus();
        return;
    }
    RunHandler([&] {
        // The clock is read once, so today, now and year agree even when the save runs across
        // midnight at the end of a year. The refund date is separate and comes from the picker.
        const QDateTime now = Now();
        renovation::RenovationRefund f;
        f.lineId = id;
        f.amount = *amount;
        f.refundDate = DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
        f.note = Text6->text();
        f.kind = Option2[0]->isChecked() ? QStringLiteral("预算") : QStringLiteral("非预算");
        f.payee = Text5->text();
        f.summary = Text3[0]->text();
        f.account = Text3[1]->text();
        f.deptCode = currentUser().gDeptCode;
        f.preparer = currentUser().gUserName;
        f.userId = currentUser().gUserId;
        f.today = now.date().toString(QStringLiteral("yyyy-MM-dd"));
        f.now = now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        f.year = now.date().toString(QStringLiteral("yyyy"));
        const renovation::RefundOutcome out = renovation::RefundRenovationLine(db(), f);
        // A line that is gone or an amount that is refused returns from the handler. The other two
        // outcomes break out to the last statement, because in both the line is refunded and its
        // row has to show it.
        switch (out.status) {
        case renovation::RefundOutcome::Status::LineGone:
            MsgBox(kLineGone);
            Picture2->hide();
            fillGrid();
            return;
        case renovation::RefundOutcome::Status::AmountRefused:
            MsgBox(kRefundAmountRefused);
            Text3[3]->setFocus();
            return;
        case renovation::RefundOutcome::Status::AlreadyRefunded:
            MsgBox(QStringLiteral("该收费已退款，不能重复退款！"));
            // The line is read afresh and the panel opened again, which shows the voucher that
            // already exists instead of the typed entries.
            if (const auto line = renovation::LineById(db(), id)) openRefundPanel(*line);
            break;
        case renovation::RefundOutcome::Status::Refunded:
            Command6->setEnabled(false);
            Command15->setEnabled(true);
            // Set only after the refund went through, so the print takes the amount that was
            // stored.
            RefundAmount = *amount;
            Label1_19->setText(out.voucherNumber);
            break;
        }
        MSFlexGrid1->setTextMatrix(row, renovation::kFinishedCol, QStringLiteral("OK"));
    });
}

void frm装修登记::Command15_Click()
{
    frm退款凭证打印 sheet(this);
    sheet.Label1[2]->setText(Text5->text());
    sheet.Label1[4]->setText(QLocale().toString(DTPicker1->date(), QLocale::ShortFormat));
    sheet.Label1[5]->setText(Text3[0]->text());
    sheet.Label1[6]->setText(RefundAmount.toString());
    // Figures and capitals are made from the same amount, so the two on the sheet agree.
    sheet.Label1[8]->setText(AmountInCapitals(RefundAmount.toString()));
    sheet.Label1[11]->setText(QStringLiteral("No.") + Label1_19->text());
    // The constructor sized the filled labels for empty text, so they must grow once their text is
    // set.
    for (QLabel* l : sheet.Label1) l->adjustSize();
    ExecModal(sheet);
}

// Builds the preview from the label table and the line list, both in twips; only the widgets are
// converted to pixels, so the printing can use the same numbers unconverted.
frm退款凭证打印::frm退款凭证打印(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm退款凭证打印");
    setWindowTitle("退款凭证打印");
    for (int i = 0; i < 12; ++i) {
        const SheetLabel& s = kSheetLabels[i];
        QLabel* label = named(new QLabel(QString::fromUtf8(s.text), this), "Label1", i);
        QFont font(InstalledFontFamily(QString::fromUtf8(s.font)));
        font.setPointSizeF(s.size);
        label->setFont(font);
        label->move(twipsToPixels(s.left), twipsToPixels(s.top));
        label->adjustSize();
        Label1[size_t(i)] = label;
    }
    // Each entry is x1, y1, x2, y2 in twips: the frame of the voucher and the dividers between its
    // cells.
    Line1 = {{{150, 780, 150, 2760}, {150, 780, 5490, 780}, {870, 780, 870, 1140}, {3510, 780, 3510, 1140}, {4170, 780, 4170, 2370},
              {5490, 780, 5490, 2760}, {150, 1140, 5490, 1140}, {150, 2370, 5490, 2370}, {750, 2370, 750, 2760}, {150, 2760, 5510, 2760}}};
    Command1 = named(new QPushButton("打印", this), "Command1");
    Command2 = named(new QPushButton("退出", this), "Command2");
    Command1->setGeometry(twipsToPixels(2760), twipsToPixels(3300), twipsToPixels(1125), twipsToPixels(375));
    Command2->setGeometry(twipsToPixels(4230), twipsToPixels(3300), twipsToPixels(1125), twipsToPixels(375));
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }}});
    setFixedSize(twipsToPixels(5640), twipsToPixels(3840));
}

void frm退款凭证打印::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    for (const Line& l : Line1)
        p.drawLine(QPointF(twipsToPixels(l.x1), twipsToPixels(l.y1)), QPointF(twipsToPixels(l.x2), twipsToPixels(l.y2)));
}

// Draws the page from the same twips as the preview. Positions and font sizes come from the table,
// while the text and the bold setting come from the labels, which hold the filled values.
void frm退款凭证打印::Command1_Click()
{
    RunHandler([this] {
        Canvas& printer = Printer();
        // Must come before the first line is drawn, since all coordinates below are twips.
        printer.setScaleMode(ScaleUnit::Twips);
        for (const Line& l : Line1) printer.Line(l.x1, l.y1, l.x2, l.y2);
        for (int i = 0; i < 12; ++i) {
            const SheetLabel& s = kSheetLabels[i];
            printer.setFontName(QString::fromUtf8(s.font));
            printer.setFontSize(s.size);
            printer.setFontBold(Label1[size_t(i)]->font().bold());
            printer.setCurrentX(s.left);
            printer.setCurrentY(s.top);
            printer.Print(Label1[size_t(i)]->text());
        }
        printer.EndDoc();
    });
}

void frm退款凭证打印::Command2_Click() { accept(); }

void RegisterRenovationScreens()
{
    // Each request gets a fresh screen that lives until its dialog closes. The request must be
    // handed over by prepare before Form_Activate runs.
    ShowRenovation = [](const RenovationRequest& request) {
        frm装修登记 screen;
        screen.prepare(request);
        screen.Form_Activate();
        ExecModal(screen);
    };
}
