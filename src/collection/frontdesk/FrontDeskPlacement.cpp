// Where the front desk's controls lie: every element at its designed place in twips, then the
// layout pass on each resize moves what follows the window's size. The window keeps its own
// font, so the designed places fit its captions at any desktop font size.
#include "collection/frontdesk/DeskLayout.h"
#include "collection/frontdesk/DeskPanel.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/canvas/FontSubstitution.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLayout>
#include <QProxyStyle>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr VbColor kDeskScanColour = vbRgb(129, 185, 209);

// Buttons as wide as their caption needs, without the style's usual least width: the designed
// buttons are narrower than that and their captions still fit.
class DeskButtonStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_PushButton)
            size.setWidth(contents.width() + 2 * (pixelMetric(PM_ButtonMargin, option, widget) +
                                                  pixelMetric(PM_DefaultFrameWidth, option, widget)));
        return size;
    }
};

QRect deskPixels(const TwipRect& r, int inset = 0)
{
    return QRect(twipsToPixels(r.left + inset), twipsToPixels(r.top + inset), twipsToPixels(r.width),
                 twipsToPixels(r.height));
}

// A control at its designed place inside its container (`inset`: the container's border); a
// caption that needs more room than designed gets it to the right.
void deskPut(QWidget* w, const TwipRect& r, int inset = 0)
{
    QRect g = deskPixels(r, inset);
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) g.setWidth(std::max(g.width(), w->sizeHint().width()));
    w->setGeometry(g);
}

// A button of two short caption lines at its designed size: the style's least width of a text
// button (80 px) would push it over its neighbours or out of its frame, and its caption fits.
void deskPutExact(QWidget* w, const TwipRect& r) { w->setGeometry(deskPixels(r)); }

void deskCaption(QWidget* parent, const QString& text, const TwipRect& r) { deskPut(new QLabel(text, parent), r); }

// A caption's row lies 60 below its box's top.
TwipRect deskCaptionBefore(int left, int width, int boxTop) { return {left, boxTop + 60, width, 255}; }

} // namespace

void frm前台收款处理::addPanelPictures()
{
    Picture2 = new DeskPanel(this, "Picture2", "定额票据销账处理");
    Check3 = named(new QCheckBox("采用定额发票", Picture4), "Check3");
    // Offered once a paper receipt chosen by book is (the receipt type's choice enables it).
    Check3->setEnabled(false);
    TreeView4 = named(new KeyedTree(Picture2), "TreeView4");
    Combo10 = named(new ComboBox(Picture2), "Combo10");
    Combo4 = named(new ComboBox(Picture2), "Combo4");
    List3 = named(new ListBox(Picture2), "List3");
    Check5 = named(new QCheckBox("全部", Picture2), "Check5");
    Frame6 = named(new QGroupBox("定额票据开票", Picture2), "Frame6");
    Text6 = named(new QLineEdit(Frame6), "Text6");
    Text7 = named(new QLineEdit(Frame6), "Text7");
    Text11 = named(new QLineEdit(Frame6), "Text11");
    Text8 = named(new QLineEdit(Frame6), "Text8");
    for (QLineEdit* shown : {Text6, Text11}) shown->setReadOnly(true);
    Command9 = named(new QPushButton("定额发票销账", Frame6), "Command9");
    Command10 = named(new QPushButton("关闭", Frame6), "Command10");
    Command9->setEnabled(false);
    Picture7 = named(new QWidget(this), "Picture7");
    Picture9 = named(new QWidget(Picture7), "Picture9");
    for (QWidget* scan : {Picture7, Picture9}) {
        QPalette palette = scan->palette();
        palette.setColor(QPalette::Window, toQColor(kDeskScanColour));
        scan->setPalette(palette);
        scan->setAutoFillBackground(true);
    }
    Picture7->hide();
    auto* scanHint = new QLabel("扫码前请把光标置于条码框内", Picture9);
    for (int i = 0; i < 3; ++i) Text12[i] = named(new QLineEdit(Picture9), "Text12", i);
    Text12[2]->setReadOnly(true);
    Command19 = named(new QPushButton("取消", Picture9), "Command19");
    auto* scanFields = form::Fields().add("条码", Text12[0]).next().add("金额", Text12[1]).next().add(Text12[2]).layout();
    form::column(Picture9, {form::stretch, scanHint, scanFields, form::row({form::stretch, Command19}), form::stretch});
    Image3 = named(new QLabel(Picture2), "Image3");
    Image4 = named(new QLabel(Picture4), "Image4");
    Image5 = named(new QLabel(Picture6), "Image5");
    for (QLabel* close : {Image3, Image4, Image5}) {
        close->setPixmap(DeskClosePicture());
        close->setGeometry(deskPixels({10200, 30, 465, 255}, kDeskPanelBorder));
        close->setCursor(Qt::PointingHandCursor);
    }
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    WatchDeskPicture(Image3, [this] { Image3_Click(); });
    WatchDeskPicture(Image4, [this] { Image4_Click(); }, [this] { Image4_MouseDown(); }, [this] { Image4_MouseUp(); });
    WatchDeskPicture(Image5, [this] { Image5_Click(); });
}

void frm前台收款处理::placeControls()
{
    setFont(QFont(InstalledFontFamily("微软雅黑"), 9));
    auto* buttonStyle = new DeskButtonStyle;
    buttonStyle->setParent(this);
    for (QPushButton* button : findChildren<QPushButton*>()) button->setStyle(buttonStyle);
    mDesk_ = DesignedDeskPlacement();
    // The payer-kind caption names the kind: room for the longer of the two.
    const int kindCaption = fontMetrics().horizontalAdvance("收款对象:" + Option3[1]->text()) + 4;
    mDesk_.Check7.width = std::max(mDesk_.Check7.width, int(pixelsToTwips(Check7->sizeHint().width())));

    deskPut(Label6_0, {105, 120, 900, 255});
    deskPut(Label5, {150, 570, std::max(720, int(pixelsToTwips(kindCaption))), 255});
    deskPut(Image1, {3420, 630, 195, 180});
    deskPut(Image2, {3420, 420, 195, 180});

    deskPut(Option3[0], {180, 480, 1335, 255});
    deskPut(Option3[1], {180, 900, 2895, 255});
    // The two parking options on one line: under the kind options, each as wide as its caption,
    // the name option right of the history option (a check box here does not break its caption over two lines).
    const int historyWidth = int(pixelsToTwips(Check10->sizeHint().width()));
    deskPut(Check10, {180, 1170, historyWidth, 285});
    deskPut(Check9, {180 + historyWidth + 90, 1170, 0, 285});

    deskCaption(Frame1, "业户地址", deskCaptionBefore(120, 840, 300));
    deskCaption(Frame1, "业户名称", deskCaptionBefore(120, 840, 720));
    deskCaption(Frame1, "联系电话", deskCaptionBefore(120, 840, 1140));
    deskCaption(Frame1, "房屋性质", deskCaptionBefore(4050, 750, 720));
    deskCaption(Frame1, "建筑面积", deskCaptionBefore(4050, 750, 1140));
    deskPut(Text2[0], {960, 300, 5265, 375});
    deskPut(Text2[1], {960, 720, 3045, 375});
    deskPut(Text2[2], {4800, 720, 1425, 375});
    deskPut(Text2[3], {960, 1140, 1455, 375});
    deskPut(Text2[4], {2430, 1140, 1575, 375});
    deskPut(Text9, {4800, 1140, 1425, 375});
    deskPutExact(Command11, {6330, 510, 645, 675});
    Command11->setText("合并\n收费");

    deskCaption(Frame9, "车主/产权人", deskCaptionBefore(120, 1740, 300));
    deskCaption(Frame9, "车库", deskCaptionBefore(120, 840, 720));
    deskCaption(Frame9, "车牌号", deskCaptionBefore(120, 840, 1140));
    deskCaption(Frame9, "车位号", deskCaptionBefore(3270, 750, 720));
    deskCaption(Frame9, "联系电话", deskCaptionBefore(3270, 750, 1140));
    deskPut(Text2[5], {1950, 300, 4290, 375});
    deskPut(Text2[6], {960, 720, 2205, 375});
    deskPut(Text2[7], {4050, 720, 2190, 375});
    deskPut(Text2[8], {960, 1140, 2190, 375});
    deskPut(Text2[9], {4050, 1140, 2190, 375});
    deskPutExact(Command21, {6330, 480, 645, 675});
    Command21->setText("合并\n收费");

    deskCaption(Frame2, "租赁户地址", {120, 270, 960, 255});
    deskCaption(Frame2, "租赁户名称", {120, 540, 960, 255});
    deskCaption(Frame2, "房屋性质", {3600, 540, 750, 255});
    deskCaption(Frame2, "联系电话", {120, 810, 960, 255});
    deskPut(Text3[0], {1110, 270, 5775, 270});
    deskPut(Text3[1], {1110, 540, 2415, 270});
    deskPut(Text3[2], {4890, 540, 2000, 270});
    deskPut(Text3[3], {1110, 810, 5775, 270});

    deskPut(Check1, {150, 330, 1920, 255});
    deskPut(Option1[0], {3840, 330, 1245, 285});
    deskPut(Option1[1], {5430, 330, 1635, 285});
    deskPut(Command20, {9480, 240, 1125, 345});

    deskCaption(Frame4, "合计金额", deskCaptionBefore(120, 1000, 300));
    deskPut(Text1[0], {1170, 300, 1770, 375});
    deskPut(Command17, {6570, 300, 1980, 345});
    deskPut(Command18, {8820, 300, 1590, 345});

    deskPut(named(new QLabel("收款人定位", Picture8), "Label2"), {75, 375, 900, 255});

    deskPut(Command12, {6240, 990, 1155, 375}, kDeskPanelBorder);
    deskPut(Command13, {6240, 1560, 1155, 375}, kDeskPanelBorder);
    deskPut(Command14, {6240, 2700, 1155, 375}, kDeskPanelBorder);
    deskPut(Command25, {8850, 510, 1155, 375}, kDeskPanelBorder);
    deskPut(Command24, {8850, 1080, 1155, 375}, kDeskPanelBorder);
    deskPut(Command23, {8850, 2730, 1155, 375}, kDeskPanelBorder);

    deskPut(Option3[3], {120, 450, 1245, 285}, kDeskPanelBorder);
    deskPut(Option3[2], {1500, 450, 1245, 285}, kDeskPanelBorder);
    deskPut(Check8, {2900, 450, 2000, 285}, kDeskPanelBorder);
    deskPut(MSFlexGrid4, {60, 810, 10560, 5730}, kDeskPanelBorder);
    // The legend right of the options, in the order the colours are explained.
    int legendLeft = 5000;
    for (QLabel* legend : {Label1_23, Label1_22, Label1_21, Label1_20}) {
        deskPut(legend, {legendLeft, 450, 1300, 285}, kDeskPanelBorder);
        legendLeft += 1400;
    }

    // The receipt panel's own fields follow its size below the band.
    auto* receipt = form::Fields()
                        .add("票据类型", Combo2).add("收款方式", {Combo1, Command26}).next()
                        .add(Label1_18, Combo5).add(Label1_19, Combo8).next()
                        .add(Label3, Text10).add(form::row({Check6, Check2, Check4})).next()
                        .add("开票人", Combo6).add("收款人", Combo7).next()
                        .add("收款日期", DTPicker1).add("开票日期", DTPicker2).next()
                        .add("付款人", Text5[0], 3).next()
                        .add("税   号", Text5[1]).add("地   址", Text5[2]).next()
                        .add("账   号", Text5[3]).add("备注", Text5[4]).next()
                        .add("合计", Text1[1]).add("合计收入", Text1[2]).next()
                        .add("合计税额", Text1[3]).add("移动电话号码", Text1[4]).next()
                        .add("邮箱地址", Text1[5]).add(form::row({Option2[0], Option2[1]}))
                        // The lines' row buttons right above the lines: the button row below is full.
                        .add(form::row({form::stretch, Command15[0], Command15[1]})).layout();
    // The other-items buttons take a row of their own under the lines while that receipt is made,
    // so the receipt's type, book, number and payer stay in reach.
    form::column(Picture4, {receipt, Label1_25, {MSFlexGrid2, 1}, Picture1,
                            form::row({Check3, Command4, Command2, Command22, Command3, form::stretch, Command1, Command16})});
    Picture4->layout()->setContentsMargins(6, twipsToPixels(450), 6, 6);
    // The fixed-value panel: type, book and numbers, the items, and the write-off on Frame6.
    auto* fixedValueEntry = form::Fields()
                                .add("起始编号", Text6).next()
                                .add("张数", Text7).next()
                                .add("合计金额", Text11).next()
                                .add("摘要", Text8).next()
                                .add("请选择收款方式", Combo9).layout();
    form::column(Frame6, {fixedValueEntry, new QLabel("定额发票的收款方式系统自动设定为“现金”方式"), form::stretch,
                          form::row({form::stretch, Command9, Command10})});
    auto* fixedValueBooks = form::Fields()
                                .add("票面值", Combo10).next()
                                .add("票据簿", Combo4).next()
                                .add("票据号", {List3, 1}).next()
                                .add(Check5).layout();
    auto* fixedValueItems = form::column({new QLabel("收费项目"), {TreeView4, 1}});
    form::column(Picture2, {form::row({{fixedValueBooks, 1}, {fixedValueItems, 1}, {Frame6, 1}})});
    Picture2->layout()->setContentsMargins(6, twipsToPixels(450), 6, 6);
    // The item editor floats over the receipt lines.
    form::column(Picture1, {form::row({Command5, Command6, Command7, form::stretch})});
    Picture1->layout()->setContentsMargins(0, 0, 0, 0);

    resize(twipsToPixels(20610), twipsToPixels(13320));
    Form_Resize();
}

void frm前台收款处理::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frm前台收款处理::Form_Resize()
{
    const int statusHeight = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusHeight, width(), statusHeight);
    const DeskPlacement before = mDesk_;
    mDesk_ = LayOutDesk(int(pixelsToTwips(width())), int(pixelsToTwips(height())), int(pixelsToTwips(statusHeight)), mDesk_);
    applyDeskPlacement();
    if (mDesk_.Picture4.width != before.Picture4.width || mDesk_.Picture4.height != before.Picture4.height)
        Picture4_Resize();
    if (mDesk_.Picture7.width != before.Picture7.width || mDesk_.Picture7.height != before.Picture7.height)
        Picture7_Resize();
}

void frm前台收款处理::applyDeskPlacement()
{
    const DeskPlacement& d = mDesk_;
    const std::pair<QWidget*, const TwipRect&> windowChildren[] = {
        {Frame7, d.Frame7},       {Frame1, d.Frame1},       {Frame9, d.Frame9},     {Frame2, d.Frame2},
        {Frame3, d.Frame3},       {Frame4, d.Frame4},       {Picture4, d.Picture4}, {Picture3, d.Picture3},
        {Picture5, d.Picture5},   {TreeView1, d.TreeView1}, {TreeView2, d.TreeView2}, {Combo3, d.Combo3},
        {Check7, d.Check7},       {Picture6, d.Picture6},   {Picture7, d.Picture7}, {Picture8, d.Picture8},
        {MSFlexGrid1, d.MSFlexGrid1}, {Text13, d.Text13},       {Command27, d.Command27},
        {Text14, d.Text14},           {Command28, d.Command28},
    };
    for (const auto& [w, r] : windowChildren) w->setGeometry(deskPixels(r));
    List5->setGeometry(deskPixels(d.List5, kDeskPanelBorder));
    List1->setGeometry(deskPixels(d.List1, kDeskPanelBorder));
    MSFlexGrid3->setGeometry(deskPixels(d.MSFlexGrid3, kDeskPanelBorder));
}

void frm前台收款处理::Picture4_Resize()
{
    mPicture2_ = PlaceFixedValuePanel(mDesk_.Picture4, mPicture2_);
    Picture2->setGeometry(deskPixels(mPicture2_));
}

void frm前台收款处理::Picture7_Resize()
{
    mPicture9_ = CentreScanBox(mDesk_.Picture7.width, mDesk_.Picture7.height, mPicture9_);
    Picture9->setGeometry(deskPixels(mPicture9_));
}

void frm前台收款处理::Check3_Click()
{
    posting_->FixedValueBoxChanged();
    if (Check3->isChecked()) {
        Picture2->show();
        Picture2->raise();
    } else {
        Picture2->hide();
    }
}

void frm前台收款处理::Image3_Click()
{
    QCoreApplication::processEvents();
    Picture2->hide();
    if (Check3->isChecked()) {
        Check3->setChecked(false);
        Check3_Click();
    }
}

void frm前台收款处理::Image4_Click() { Picture4->hide(); }

void frm前台收款处理::Image4_MouseDown()
{
    Image4->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image4->setLineWidth(1);
}

void frm前台收款处理::Image4_MouseUp() { Image4->setFrameStyle(QFrame::NoFrame); }

void frm前台收款处理::Image5_Click() { Picture6->hide(); }
