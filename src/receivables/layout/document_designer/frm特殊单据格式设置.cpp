/*
 * Builds the layout designer's window in code and keeps its widgets in step with Page, which holds
 * the layout's elements. Each element other than a line gets an ElementWidget, found again through
 * widgets_ by kind and index, while lines are drawn by picPrint straight from Page. addElement and
 * removeElement change Page and the widgets together, and showElement carries one element's data
 * to the screen and writes its measured size back. Positions are in millimetres and become pixels
 * only when a widget is placed. The constructor creates every control before it makes the
 * DesignerEditing object and runs Form_Load.
 */
#include "receivables/layout/document_designer/frm特殊单据格式设置.h"

#include "platform/FormBuilder.h"
#include "platform/Twips.h"
#include "receivables/layout/NoticeFieldLists.h"
#include "receivables/layout/NoticeTypeData.h"
#include "receivables/layout/document_designer/DesignerEditing.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

using namespace notice_layout;

namespace {
// The control array that shows a kind on the page.
QString designerArrayName(ElementKind kind)
{
    // There is no default label, so a compiler can warn when a kind has no case; a value outside
    // the list gets an empty name.
    switch (kind) {
    case ElementKind::DataField: return "Label1";
    case ElementKind::OfficeItem: return "Label2";
    case ElementKind::LineElement: return "Line1";
    case ElementKind::FreeText: return "Label8";
    case ElementKind::ItemColumn: return "Label3";
    case ElementKind::PrintDate: return "Label6";
    case ElementKind::Total: return "Label4";
    case ElementKind::TotalInCapitals: return "Label5";
    case ElementKind::Barcode: return "PicBar";
    case ElementKind::DetailColumn: return "Label9";
    }
    return {};
}

// The barcode box keeps its template's size.
constexpr float kDesignerBarcodeWidth = 40;
// In millimetres, like the width; showElement writes both into the element at each refresh.
constexpr float kDesignerBarcodeHeight = 10;

// Index numbers are only unique within a kind, so the map key needs both parts.
std::pair<int, int> designerSlot(const ElementKey& key) { return {int(key.kind), key.index}; }
} // namespace

frm特殊单据格式设置::frm特殊单据格式设置(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm特殊单据格式设置");
    setWindowTitle("抄见数单据格式设置");

    // Comes first because the window's final layout needs the toolbar and the picker's controls.
    buildToolbar();

    Picture1 = named(new QFrame(this), "Picture1");
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Raised);
    Picture1->setAutoFillBackground(true);
    List8 = named(new ListBox(Picture1), "List8");
    Command12 = named(new QPushButton("确定", Picture1), "Command12");
    Command11 = named(new QPushButton("关闭", Picture1), "Command11");
    form::column(Picture1, {{List8, 1}, form::row({form::stretch, Command12, Command11})});
    Picture1->hide();

    PicBOX = named(new DesignerViewport(Hooks, this), "PicBOX");
    picPrint = named(new DesignerPage(Hooks, PicBOX), "picPrint");
    // Runs at each paint of the page and reads Page afresh, so after a line changes
    // picPrint->update() is enough. It relies on every index that Page.indices returns having an
    // element.
    picPrint->lines = [this] {
        std::vector<LineSegment> lines;
        for (int index : Page.indices(ElementKind::LineElement)) {
            const LayoutElement* l = Page.element({ElementKind::LineElement, index});
            lines.push_back({l->left, l->top, l->x2, l->y2});
        }
        return lines;
    };
    HScroll1 = named(new QScrollBar(Qt::Horizontal, PicBOX), "HScroll1");
    VScroll1 = named(new QScrollBar(Qt::Vertical, PicBOX), "VScroll1");
    // The bars count in millimetres: an arrow click moves by 1 mm and a click in the trough by 10
    // mm.
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setSingleStep(1);
        bar->setPageStep(10);
        bar->hide();
    }
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    // Vertical scrolling is passed to the hook, which is tested because it may be empty, while
    // horizontal scrolling moves the page directly.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] {
        if (Hooks.verticalScroll) Hooks.verticalScroll();
    });

    // The handles are children of the page, so they scroll with it and their positions count from
    // its corner. The second argument tells frame handles (false) from line handles (true), which
    // alone report presses.
    for (int i = 0; i < 8; ++i) PicFocus[size_t(i)] = named(new HandleWidget(i, false, Hooks, picPrint), "PicFocus", i);
    for (int i = 0; i < 3; ++i) PicPoint[size_t(i)] = named(new HandleWidget(i, true, Hooks, picPrint), "PicPoint", i);
    Text2 = named(new QLineEdit(picPrint), "Text2");
    Text2->setFrame(false);
    Text2->hide();

    buildPanels();

    Grid = new QAction("网格", this);
    Grid->setObjectName("Grid");
    Grid->setCheckable(true);
    Grid->setChecked(true);
    // Qt emits triggered for a user's choice or trigger(), not for setChecked, so code that sets
    // the check mark must call Form_Activate itself to refresh the page.
    connect(Grid, &QAction::triggered, this, [this] { Grid_Click(); });

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Text);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    auto* top = form::row({{Toolbar1, 1}, Text5, Text1, Command10, Command9});
    top->setContentsMargins(0, 0, 4, 0);   // keeps the picker's button off the window's edge
    form::column(this, {top, {PicBOX, 1}, StatusBar1})
        ->setContentsMargins(0, 0, 0, 0);
    form::setStartingSize(*this, {900, 640});
    // DesignerEditing receives the whole form by reference, so it is made once all the controls
    // exist, and before Form_Load uses them.
    Editing = std::make_unique<DesignerEditing>(*this);
    Form_Load();
}

// Defined here, where DesignerEditing is a complete type, as the unique_ptr needs to delete it.
frm特殊单据格式设置::~frm特殊单据格式设置() = default;

void frm特殊单据格式设置::buildToolbar()
{
    Toolbar1 = named(new QToolBar(this), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The first string is the key that Toolbar1_ButtonClick and toolbarButton work with, the
    // second only the caption. A caption can change freely; a key must change wherever it is
    // compared.
    const std::pair<const char*, const char*> buttons[] = {
        {"ZhiZhang", "纸张"}, {"Caption", "文字"}, {"Line", "线段"},   {"Fields", "字段"},   {"Item", "收费项目"},
        {"Inf", "管理项目"},  {"MXQD", "明细清单"}, {"HJ", "合计字段"}, {"DX", "大写字段"},   {"DYRQ", "日期"},
        {"SAVE", "保存"},     {"PR", "预览"},       {"Change", "配置文件"}, {"Exit", "退出"},
    };
    for (const auto& [key, caption] : buttons) {
        QAction* a = Toolbar1->addAction(QString::fromUtf8(caption));
        const QString k = QString::fromLatin1(key);
        a->setData(k);
        if (k == "MXQD") a->setToolTip("明细清单");
        // The lambda takes its own copy of k, since the loop's variable is gone by the time a
        // button is clicked.
        connect(a, &QAction::triggered, this, [this, k] { Toolbar1_ButtonClick(k); });
        // The separators split the fourteen buttons into groups of ten, two, one and one.
        if (k == "DYRQ" || k == "PR" || k == "Change") Toolbar1->addSeparator();
    }
    // The picker stands beside the buttons, so that a narrow window hides buttons rather than it.
    Text5 = named(new QLineEdit("请选择单据格式 ", this), "Text5");
    Text5->setReadOnly(true);
    Text5->setFrame(false);
    Text5->setFocusPolicy(Qt::NoFocus);   // a prompt, not a field
    Text5->setFixedWidth(Text5->fontMetrics().horizontalAdvance(Text5->text()) + 8);
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance("水电费通知单水电费"));
    Command10 = named(new QToolButton(this), "Command10");
    Command10->setArrowType(Qt::DownArrow);
    Command9 = named(new QToolButton(this), "Command9");
    Command9->setText("选择");
    connect(Command10, &QToolButton::clicked, this, [this] { Command10_Click(); });
}

QAction* frm特殊单据格式设置::toolbarButton(const QString& key) const
{
    // Separators are actions too, with no data, so they match only an empty key. An unknown key
    // gives nullptr, which callers must check.
    for (QAction* a : Toolbar1->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

void frm特殊单据格式设置::buildPanels()
{
    // titleIndex is both the label's place in Label10 and its control index, so each panel needs
    // its own number. The label starts under PicBOX and moves into the panel in ToolPanel's
    // constructor.
    const auto panel = [this](const char* name, const char* title, int titleIndex) {
        Label10[size_t(titleIndex)] = named(new QLabel(PicBOX), "Label10", titleIndex);
        return named(new ToolPanel(QString::fromUtf8(title), Label10[size_t(titleIndex)], Hooks, PicBOX), name);
    };
    // An index below zero means a single control, named without an index; otherwise the button is
    // one of a numbered group.
    const auto button = [](const char* caption, QWidget* parent, const QString& name, int index = -1) {
        auto* b = new QPushButton(QString::fromUtf8(caption), parent);
        return index < 0 ? named(b, name) : named(b, name, index);
    };
    const auto list = [](QWidget* parent, const char* name) {
        ListBox* l = named(new ListBox(parent), name);
        l->setMinimumSize(150, 180);
        return l;
    };

    PicDanju = panel("PicDanju", "字段", 0);
    List1 = list(PicDanju->body, "List1");
    // The position in the array is the number handed to Command2_Click: 0 chooses, 1 cancels. The
    // next panels follow the same pattern.
    Command2 = {button("选择", PicDanju->body, "Command2", 0), button("取消", PicDanju->body, "Command2", 1)};
    form::column(PicDanju->body, {{List1, 1}, form::row({Command2[0], Command2[1]})});

    PicGLC = panel("PicGLC", "管理项目", 1);
    List2 = list(PicGLC->body, "List2");
    Command3 = {button("选择", PicGLC->body, "Command3", 0), button("取消", PicGLC->body, "Command3", 1)};
    form::column(PicGLC->body, {{List2, 1}, form::row({Command3[0], Command3[1]})});

    PicXM = panel("PicXM", "收费项目", 2);
    List3 = list(PicXM->body, "List3");
    Command4 = {button("选择", PicXM->body, "Command4", 0), button("取消", PicXM->body, "Command4", 1)};
    form::column(PicXM->body, {{List3, 1}, form::row({Command4[0], Command4[1]})});

    Picture2 = panel("Picture2", "明细项目", 3);
    List9 = list(Picture2->body, "List9");
    Command14 = button("选择", Picture2->body, "Command14");
    Command13 = button("取消", Picture2->body, "Command13");
    form::column(Picture2->body, {{List9, 1}, form::row({Command14, Command13})});

    PicLine = panel("PicLine", "线段", 4);
    List4 = list(PicLine->body, "List4");
    // Here 0 draws a line, 1 deletes one and 2 cancels, so the cancel number differs from that of
    // the two-button panels.
    Command5 = {button("划线", PicLine->body, "Command5", 0), button("删除线", PicLine->body, "Command5", 1),
                button("取消", PicLine->body, "Command5", 2)};
    form::column(PicLine->body, {{List4, 1}, form::row({Command5[0], Command5[1], Command5[2]})});

    PicType = panel("PicType", "类型设置", 5);
    List5 = list(PicType->body, "List5");
    Command6 = button("确定", PicType->body, "Command6");
    form::column(PicType->body, {{List5, 1}, form::row({form::stretch, Command6})});

    PicDyXm = panel("PicDyXm", "收费项目", 6);
    List7 = list(PicDyXm->body, "List7");
    Command7 = button("确定", PicDyXm->body, "Command7");
    form::column(PicDyXm->body, {{List7, 1}, form::row({form::stretch, Command7})});

    PicTxt = panel("PicTxt", "配置文件", 7);
    Text4 = named(new QPlainTextEdit(PicTxt->body), "Text4");
    // Without wrapping, each line of the file's text stays on one row in the editor.
    Text4->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text4->setMinimumSize(420, 300);
    Command8 = {button("保存", PicTxt->body, "Command8", 0), button("关闭", PicTxt->body, "Command8", 1)};
    form::column(PicTxt->body, {{Text4, 1}, form::row({form::stretch, Command8[0], Command8[1]})});

    PicZhiZhang = panel("PicZhiZhang", "纸张", 8);
    // Width first, then length; both start at 100 mm, the page size that Form_Load sets.
    Text3 = {named(new QLineEdit("100", PicZhiZhang->body), "Text3", 0),
             named(new QLineEdit("100", PicZhiZhang->body), "Text3", 1)};
    for (QLineEdit* box : Text3) box->setMaximumWidth(box->fontMetrics().horizontalAdvance("0000.00") + 12);
    Command1 = button("确定", PicZhiZhang->body, "Command1");
    form::column(PicZhiZhang->body, {form::Fields().add("宽", {Text3[0], new QLabel("mm")}).next()
                                         .add("长", {Text3[1], new QLabel("mm")}).layout(),
                                     form::row({form::stretch, Command1})});

    // Only now do all the bodies have their layouts, so the size hints cover every control.
    for (ToolPanel* p : {PicDanju, PicGLC, PicXM, Picture2, PicLine, PicType, PicDyXm, PicTxt, PicZhiZhang}) p->fit();

    form::onClicks({
        {Command12, [this] { Command12_Click(); }},
        {Command11, [this] { Command11_Click(); }},
        {Command2[0], [this] { Command2_Click(0); }},
        {Command2[1], [this] { Command2_Click(1); }},
        {Command3[0], [this] { Command3_Click(0); }},
        {Command3[1], [this] { Command3_Click(1); }},
        {Command4[0], [this] { Command4_Click(0); }},
        {Command4[1], [this] { Command4_Click(1); }},
        {Command14, [this] { Command14_Click(); }},
        {Command13, [this] { Command13_Click(); }},
        {Command5[0], [this] { Command5_Click(0); }},
        {Command5[1], [this] { Command5_Click(1); }},
        {Command5[2], [this] { Command5_Click(2); }},
        {Command6, [this] { Command6_Click(); }},
        {Command7, [this] { Command7_Click(); }},
        {Command8[0], [this] { Command8_Click(0); }},
        {Command8[1], [this] { Command8_Click(1); }},
        {Command1, [this] { Command1_Click(); }},
    });
    List8->Click = [this] { List8_Click(); };
}

void frm特殊单据格式设置::Form_Load()
{
    // The page is emptied before showLineList, so that List4 starts without lines.
    Page.clear();
    showLineList();
    picPrint->setSizeMm(100, 100);
    // A failure ends the start-up silently: the lists filled so far keep their entries.
    try {
        // Each item's id is stored beside its text. The lists fill in this order, so if
        // OfficeFields throws, List7 is complete while List2, List1, List3, List8 and List9 stay
        // empty.
        for (const ChargeItemEntry& item : ChargeItemEntries(db())) List7->AddItem(item.text, item.id);
        List2->addItems(OfficeFields(db()));
        List1->addItems(NoticeDataFields(db(), currentUser().gUserName));
        List3->addItems(MeterReadingFields(db()));
        List8->addItems(NoticeTypeNames(db()));
        List9->addItems(DetailFields());
    } catch (const std::exception&) {
    }
    // Stands outside the try block, so List5 is filled even after a failed query.
    List5->addItems(PrintFormatEntries());
}

void frm特殊单据格式设置::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
    // Runs at each show event, so the page's grid flag matches the Grid action whenever the window
    // appears.
    Form_Activate();
}

void frm特殊单据格式设置::Form_Activate()
{
    picPrint->grid = Grid->isChecked();
    picPrint->update();
}

void frm特殊单据格式设置::Grid_Click()
{
    // Clears the drag flag, so a drag does not carry on after the grid is switched.
    Dragging = false;
    Form_Activate();
}

// The scroll value is how many millimetres of the page lie left of the viewport: 30 puts the
// page's left edge at -30 mm. The top position is kept.
void frm特殊单据格式设置::HScroll1_Change() { setPagePosition(-float(HScroll1->value()), pageTop_); }

void frm特殊单据格式设置::Command10_Click()
{
    // Text1's lower edge plus a gap of 30 twips, in this window's coordinates because Picture1 is
    // its child. With a window 900 pixels wide and a list 250 wide, a name box at x = 700 puts the
    // list at 650; in a window narrower than the list it starts at 0.
    const QPoint below = Text1->mapTo(this, QPoint(0, Text1->height() + twipsToPixels(30)));
    Picture1->resize(std::max(Picture1->sizeHint().width(), Text1->width() + Command10->width()), 200);
    // Under the name box, kept inside the window.
    Picture1->move(std::max(0, std::min(below.x(), width() - Picture1->width())), below.y());
    Picture1->setVisible(Picture1->isHidden());
    Picture1->raise();
    // Read after the visibility has changed, so opening the list disables the toolbar and the
    // picker, Command10 included. Whatever closes the list must therefore enable them again, as
    // Command11_Click does.
    enableToolbar(Picture1->isHidden());
}

void frm特殊单据格式设置::enableToolbar(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Toolbar1, Text1, Command10, Command9}) w->setEnabled(enabled);
}

void frm特殊单据格式设置::Command12_Click()
{
    // With no entry chosen the name box is emptied rather than left as it was.
    Text1->setText(List8->ListIndex() >= 0 ? List8->Text() : QString());
    Command11_Click();
}

void frm特殊单据格式设置::Command11_Click()
{
    Picture1->hide();
    enableToolbar(true);
}

ElementKey frm特殊单据格式设置::addElement(const LayoutElement& element)
{
    // Page.add returns the key under which the element is stored, and callers must use that one
    // from here on.
    const ElementKey key = Page.add(element);
    if (key.kind != ElementKind::LineElement) {
        createWidget(key);
        // createWidget puts the new widget on top of its siblings, so the frame handles and then
        // the text box are raised above it again; otherwise the element could cover them.
        for (QWidget* handle : PicFocus) handle->raise();
        Text2->raise();
    }
    showElement(key);
    return key;
}

void frm特殊单据格式设置::createWidget(const ElementKey& key)
{
    auto* w = named(new ElementWidget(key, Hooks, picPrint), designerArrayName(key.kind), key.index);
    // The slot must be free: an entry already there would be overwritten, and its widget would
    // stay on the page with nothing left to find it by.
    widgets_[designerSlot(key)] = w;
    w->raise();
    // A child created after its parent is visible stays hidden until it is shown explicitly.
    w->show();
}

void frm特殊单据格式设置::removeElement(const ElementKey& key)
{
    // The key is read again after the widget is deleted, so pass a copy, not a reference to that
    // widget's own key.
    Page.remove(key);
    if (const auto found = widgets_.find(designerSlot(key)); found != widgets_.end()) {
        delete found->second;
        widgets_.erase(found);
    }
    if (key.kind == ElementKind::LineElement) {
        // The point handles belong to one line at a time. If that line goes, PointLine is emptied
        // and the handles are hidden, so they cannot act on a line that no longer exists.
        if (PointLine == key.index) {
            PointLine.reset();
            showPoints(false);
        }
        // Comes after Page.remove, since the list is rebuilt from what Page still holds.
        showLineList();
        picPrint->update();
    }
}

ElementWidget* frm特殊单据格式设置::elementWidget(const ElementKey& key) const
{
    const auto found = widgets_.find(designerSlot(key));
    // Lines never get a widget through addElement, so their keys give nullptr, as do unknown ones.
    return found == widgets_.end() ? nullptr : found->second;
}

// Call it after any change to an element's text, font, position or selection. It does more than
// display: width and height in Page are overwritten, with the fixed size for a barcode and the
// measured size for a label. A key without an element is ignored.
void frm特殊单据格式设置::showElement(const ElementKey& key)
{
    LayoutElement* e = Page.element(key);
    if (!e) return;
    if (key.kind == ElementKind::LineElement) {
        picPrint->update();
        return;
    }
    ElementWidget* w = elementWidget(key);
    if (!w) return;
    if (key.kind == ElementKind::Barcode) {
        // The template font is filled in only when the name is empty, and then the size is
        // replaced with it.
        if (e->fontName.isEmpty()) {
            e->fontName = kTemplateFontName;
            e->fontSize = kTemplateFontSize;
        }
        e->width = kDesignerBarcodeWidth;
        e->height = kDesignerBarcodeHeight;
    } else {
        w->setFont(ElementFont(*e));
        // A tab (between a charge item's code and name) shows as a blank; the width is measured.
        w->setText(QString(e->caption).replace('\t', ' '));
        const QSizeF size = LabelSize(*e);
        e->width = float(size.width());
        e->height = float(size.height());
    }
    // The mark is worked out again from Page's selection, so the widget holds no separate choice
    // that could drift from it.
    w->setMarked(std::find(Page.selection().begin(), Page.selection().end(), key) != Page.selection().end());
    w->setGeometry(MmToPixels(e->left), MmToPixels(e->top), MmToPixels(e->width), MmToPixels(e->height));
}

void frm特殊单据格式设置::showLineList()
{
    const QVariant chosen = List4->ListIndex() >= 0 ? List4->ItemData(List4->ListIndex()) : QVariant();
    const QSignalBlocker quiet(List4); // rewriting the entries chooses no line
    List4->Clear();
    for (int index : Page.indices(ElementKind::LineElement)) {
        List4->AddItem("线" + QString::number(index), index);
        if (chosen.isValid() && chosen.toInt() == index) List4->setListIndex(List4->ListCount() - 1);
    }
}

void frm特殊单据格式设置::setPagePosition(float left, float top)
{
    // The exact millimetres are kept beside the rounded pixel position, so HScroll1_Change can
    // pass pageTop_ back without rounding building up.
    pageLeft_ = left;
    pageTop_ = top;
    picPrint->move(MmToPixels(left), MmToPixels(top));
}

// The arithmetic is the same as in placeOnPage; the widget's parent decides the origin. Use this
// for children of PicBOX and placeOnPage for children of picPrint.
void frm特殊单据格式设置::placeInViewport(QWidget& widget, float left, float top)
{
    widget.move(MmToPixels(left), MmToPixels(top));
}

QPointF frm特殊单据格式设置::viewportPosition(const QWidget& widget) const
{
    // Read back from whole pixels, so it can differ slightly from the millimetres given to
    // placeInViewport.
    return {PixelsToMm(widget.x()), PixelsToMm(widget.y())};
}

void frm特殊单据格式设置::placeOnPage(QWidget& widget, float left, float top)
{
    widget.move(MmToPixels(left), MmToPixels(top));
}

// 75 / 56.69 is about 1.32 mm, the side of a HandleWidget before it is rounded to pixels.
float frm特殊单据格式设置::handleWidth() const { return 75 / kDesignerTwipsPerMm; }

void frm特殊单据格式设置::showFrame(bool shown)
{
    for (QWidget* handle : PicFocus) {
        handle->setVisible(shown);
        // Elements added or raised since the last time may lie above the handles, so showing them
        // also brings them to the front.
        if (shown) handle->raise();
    }
}

void frm特殊单据格式设置::showPoints(bool shown)
{
    // Shows or hides all three handles together; it neither places them nor changes PointLine.
    for (QWidget* handle : PicPoint) {
        handle->setVisible(shown);
        if (shown) handle->raise();
    }
}
