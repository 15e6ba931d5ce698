/*
 * Lets the user design a receipt format by typing in three lists or by dragging on a drawn page.
 * One row number ties everything together: grid row r shows elements_ entry r - 1, and the page
 * element with index r (in Line2, Label2 or Label4) draws it, because grid row 0 is the header and
 * page index 0 a hidden template. Typed edits change elements_ first and then the row and the
 * page; drags move the page element and write its place back. Command12_Click loads a format,
 * which saving an existing one requires, and Command13_Click checks, stores and reloads it.
 */
#include "receipts/format_designer/frm自定义票据格式设置.h"
#include "platform/FlexGrid.h"
#include "shell/WindowHelpers.h"

#include "platform/FontChoiceDialog.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/grid/CellEditor.h"
#include "receipts/custom/ReceiptPage.h"
#include "receipts/format_designer/DesignerPage.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"

#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <cmath>

using namespace designer;
using namespace custom_receipt;

namespace {

const QString kDesignerNewCaption = QStringLiteral("新增格式");
// This caption doubles as the mode flag: newFormatMode compares the text of Command9 with it, so
// putting another text on the button ends the new-format mode.
const QString kDesignerCancelCaption = QStringLiteral("取消新增");
const QString kDesignerNotLoaded = QStringLiteral("请先选择格式并按“刷新”载入后再操作");

// Lets Ctrl+C and Ctrl+V through, and every key while `open` says so; runs the others through
// the decimal filter.
class DesignerCellKeys : public QObject {
public:
    // The box is the filter's parent and deletes it. An empty `open` means the decimal filter
    // applies throughout, as for Text1 and Text8.
    DesignerCellKeys(QLineEdit& box, std::function<bool()> open) : QObject(&box), box_(box), open_(std::move(open)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &box_ || event->type() != QEvent::KeyPress) return false;
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->modifiers() & Qt::ControlModifier && (e->key() == Qt::Key_C || e->key() == Qt::Key_V)) return false;
        if (open_ && open_()) return false;
        int code = 0;
        if (e->key() == Qt::Key_Backspace) code = 8;
        else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) code = 13;
        else if (!e->text().isEmpty() && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Escape && e->key() != Qt::Key_Delete) code = e->text().at(0).unicode();
        // Returning true swallows the key. Keys left at code 0, such as Tab, Escape, Delete and
        // the arrows, pass through, so moving about and leaving the box still work.
        return code != 0 && DecimalKeyFilter(code, box_.text()) == 0;
    }

private:
    QLineEdit& box_;
    std::function<bool()> open_;
};

// The column kinds of the three lists, "序" and the hidden ID included.
const std::vector<CellKind> kDesignerLineCells{CellKind::Text, CellKind::Number, CellKind::Number, CellKind::Number, CellKind::Number, CellKind::Whole, CellKind::Text};
// The position in these vectors is the grid column, so a column added to a list has to be added
// here, in designerCells and in the headers of Form_Load alike. The cell checks skip the first and
// last entry, the row number and the ID.
const std::vector<CellKind> kDesignerTextCells{CellKind::Text, CellKind::Text, CellKind::Number, CellKind::Number, CellKind::Text, CellKind::FontSize, CellKind::Text, CellKind::Text};
const std::vector<CellKind> kDesignerFieldCells{CellKind::Text, CellKind::Text, CellKind::Number, CellKind::Number, CellKind::Number, CellKind::Whole, CellKind::Text, CellKind::FontSize, CellKind::Text, CellKind::Text};

QString designerBold(bool bold)
{
    return bold ? QStringLiteral("是") : QStringLiteral("否");
}

// An element not stored yet has no id and shows an empty cell.
QString designerIdText(const std::optional<qint64>& id)
{
    return id ? QString::number(*id) : QString();
}

// A list's row as drawn from its element.
QStringList designerCells(int r, const FormatLine& l)
{
    return {QString::number(r), CellNumber(l.x1), CellNumber(l.y1), CellNumber(l.x2), CellNumber(l.y2),
            QString::number(l.width), designerIdText(l.id)};
}

QStringList designerCells(int r, const FormatText& t)
{
    return {QString::number(r), t.text, CellNumber(t.left), CellNumber(t.top), t.fontName,
            CellNumber(t.fontSize), designerBold(t.bold), designerIdText(t.id)};
}

QStringList designerCells(int r, const FormatField& f)
{
    return {QString::number(r), f.name, CellNumber(f.left), CellNumber(f.top), CellNumber(f.width),
            QString::number(f.line), f.fontName, CellNumber(f.fontSize), designerBold(f.bold), designerIdText(f.id)};
}

// A cell's text as its element keeps it; called once CellProblem has passed the text.
double designerNumber(const QString& text) { return StoredNumber(text.trimmed().toDouble()); }
// Goes through double, so a text such as "3.0", which passes the whole-number check, is taken as
// 3.
int designerWhole(const QString& text) { return int(std::nearbyint(designerNumber(text))); }

// Turns a grid row into its element: row 1 is entry 0. Row 0 is the header and must not be passed,
// since the index would wrap round to a huge number; callers test the row or the row count first.
template <typename Element>
Element& designerElement(std::vector<Element>& elements, int row)
{
    return elements[size_t(row - 1)];
}

void designerSetupGrid(FlexGrid& grid, const QStringList& headers)
{
    grid.setCols(int(headers.size()));
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    for (int c = 0; c < headers.size(); ++c) grid.setTextMatrix(0, c, headers[c]);
    grid.setColWidth(0, 400);
    // Width 0 hides the last column, which holds the ID in the three element lists.
    grid.setColWidth(int(headers.size()) - 1, 0);
}

// The rectangle is in the coordinates of the grid's parent, the frame. The editors and the "…"
// buttons are children of the same frame, so they can take it as it is.
QRect designerCellRect(FlexGrid& grid)
{
    return CellRectIn(grid, grid.row(), grid.col(), *grid.parentWidget());
}

CanvasFont designerFont(const QString& face, double size, bool bold)
{
    CanvasFont f;
    f.name = face;
    f.size = size;
    f.bold = bold;
    return f;
}

} // namespace

// What differs between the three lists, so that one routine can serve them. Columns firstEditorCol
// to lastEditorCol are typed in the editor; for texts and fields the other columns get the "…"
// button. Enter stops moving on at lastVisibleCol. Lines have neither dots nor labels, so code
// using those two must not be run for Kind::Line.
struct frm自定义票据格式设置::KindParts {
    FlexGrid* grid;
    QLineEdit* editor;
    QPushButton* dots;
    QPushButton* deleteButton;
    std::vector<PageLabel*>* labels;
    const std::vector<CellKind>* cells;
    QString listName;
    int firstEditorCol, lastEditorCol, lastVisibleCol;
};

// Reads the widget members at the time of the call, so it is of use only after buildLayout. For
// fields, columns 2 to 5 are typed, column 1 takes its name from List1, and 6 to 8 are set by the
// font dialog.
frm自定义票据格式设置::KindParts frm自定义票据格式设置::parts(Kind kind)
{
    switch (kind) {
    case Kind::Line: return {MSFlexGrid1, Text1, nullptr, Command2, nullptr, &kDesignerLineCells, QStringLiteral("画线"), 1, 5, 5};
    case Kind::Text: return {MSFlexGrid2, Text2, Command15, Command4, &Label2, &kDesignerTextCells, QStringLiteral("文字"), 1, 3, 6};
    case Kind::Field: return {MSFlexGrid3, Text8, Command16, Command6, &Label4, &kDesignerFieldCells, QStringLiteral("票据内容"), 2, 5, 8};
    }
    return {};
}

frm自定义票据格式设置::frm自定义票据格式设置(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("自定义票据格式设置"));
    // Creates the widgets that every connection below points to, so it has to come first;
    // Form_Load comes last because it already works with them.
    buildLayout();

    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }},
                    {Command9, [this] { Command9_Click(); }},
                    {Command10, [this] { Command10_Click(); }},
                    {Command12, [this] { Command12_Click(); }},
                    {Command13, [this] { Command13_Click(); }},
                    {Command14, [this] { Command14_Click(); }},
                    {Command15, [this] { Command15_Click(); }},
                    {Command16, [this] { Command16_Click(); }},
                    {Check1, [this] { Check1_Click(); }}});
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    MSFlexGrid3->Click = [this] { MSFlexGrid3_Click(); };
    List1->Click = [this] { List1_Click(); };
    Picture4->Click = [this] { Picture4_Click(); };
    // tabBarClicked comes from the user's click, not from setCurrentIndex, so showFrame can switch
    // tabs without running TabStrip1_Click. It is sent before the bar changes its current tab,
    // which is why the index is set here first.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int tab) {
        TabStrip1->setCurrentIndex(tab);
        TabStrip1_Click();
    });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_Enter(); });
    connect(Text2, &QLineEdit::returnPressed, this, [this] { Text2_Enter(); });
    connect(Text8, &QLineEdit::returnPressed, this, [this] { Text8_Enter(); });
    // textEdited reports only what the user types. The setText in Label2_DblClick therefore does
    // not write the words straight back to the row.
    connect(Text7, &QLineEdit::textEdited, this, [this] { Text7_Change(); });
    connect(Text7, &QLineEdit::returnPressed, this, [this] { Text7_Enter(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });

    Text1->installEventFilter(new DesignerCellKeys(*Text1, {}));
    // Column 1 holds the words of a text and takes every key; the other typed columns hold places
    // and take decimals.
    Text2->installEventFilter(new DesignerCellKeys(*Text2, [this] { return MSFlexGrid2->col() == 1; }));
    Text8->installEventFilter(new DesignerCellKeys(*Text8, {}));
    attachIntegerKeyFilter(*Text10);
    Picture3->installEventFilter(this);

    Form_Load();
}

void frm自定义票据格式设置::buildLayout()
{
    Combo2 = named(new ComboBox(this), "Combo2");
    Combo2->setEditable(true);
    Command9 = named(new QPushButton(kDesignerNewCaption, this), "Command9");
    Command11 = named(new QPushButton(QStringLiteral("删除格式"), this), "Command11");
    Command12 = named(new QPushButton(QStringLiteral("刷新"), this), "Command12");
    Command13 = named(new QPushButton(QStringLiteral("保存格式"), this), "Command13");
    Command14 = named(new QPushButton(QStringLiteral("退出"), this), "Command14");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    Picture1 = named(new QWidget(this), "Picture1");
    TabStrip1 = named(new QTabBar(Picture1), "TabStrip1");
    for (const char* tab : {"画线", "文字", "票据内容", "插入图片", "页面设置"}) TabStrip1->addTab(QString::fromUtf8(tab));
    Frames = named(new QStackedWidget(Picture1), "Frames");
    Frame1 = named(new QGroupBox(QStringLiteral("画线"), Frames), "Frame1");
    Frame2 = named(new QGroupBox(QStringLiteral("文字"), Frames), "Frame2");
    Frame3 = named(new QGroupBox(QStringLiteral("票据内容"), Frames), "Frame3");
    Frame4 = named(new QGroupBox(QStringLiteral("图片"), Frames), "Frame4");
    Frame5 = named(new QGroupBox(QStringLiteral("页面大小"), Frames), "Frame5");
    // The frames go in the same order as the tabs, because showFrame uses one index for both.
    for (QGroupBox* f : {Frame1, Frame2, Frame3, Frame4, Frame5}) Frames->addWidget(f);

    MSFlexGrid1 = named(new FlexGrid(Frame1), "MSFlexGrid1");
    MSFlexGrid2 = named(new FlexGrid(Frame2), "MSFlexGrid2");
    MSFlexGrid3 = named(new FlexGrid(Frame3), "MSFlexGrid3");
    MSFlexGrid4 = named(new FlexGrid(Frame4), "MSFlexGrid4");
    Command1 = named(new QPushButton(QStringLiteral("画线"), Frame1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("删除线"), Frame1), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("添加"), Frame2), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("删除"), Frame2), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("添加"), Frame3), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("删除"), Frame3), "Command6");
    Command8 = named(new QPushButton(QStringLiteral("添加"), Frame4), "Command8");
    Command7 = named(new QPushButton(QStringLiteral("删除"), Frame4), "Command7");
    form::column(Frame1, {{MSFlexGrid1, 1}, form::row({Command1, Command2, form::stretch})});
    form::column(Frame2, {{MSFlexGrid2, 1}, form::row({Command3, Command4, form::stretch})});
    form::column(Frame3, {{MSFlexGrid3, 1}, form::row({Command5, Command6, form::stretch})});
    form::column(Frame4, {{MSFlexGrid4, 1}, form::row({Command8, Command7, form::stretch})});

    // Editors laid over grid cells, outside the frames' layouts.
    const QString cyan = QStringLiteral("QLineEdit { background: rgb(224,255,255); }");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text2 = named(new QLineEdit(Frame2), "Text2");
    Text8 = named(new QLineEdit(Frame3), "Text8");
    for (QLineEdit* e : {Text1, Text2, Text8}) {
        e->setStyleSheet(cyan);
        e->hide();
    }
    Command15 = named(new QPushButton(QStringLiteral("…"), Frame2), "Command15");
    Command16 = named(new QPushButton(QStringLiteral("…"), Frame3), "Command16");
    for (QPushButton* b : {Command15, Command16}) {
        b->setFixedWidth(22);
        b->hide();
    }
    List1 = named(new ListBox(Frame3), "List1");
    for (const QString& name : FieldNames()) List1->AddItem(name);
    List1->resize(120, 160);
    List1->hide();

    Text3 = named(new QLineEdit(Frame5), "Text3");
    Text4 = named(new QLineEdit(Frame5), "Text4");
    Text9 = named(new QLineEdit(Frame5), "Text9");
    Text10 = named(new QLineEdit(QStringLiteral("100"), Frame5), "Text10");
    Check2 = named(new QCheckBox(QStringLiteral("需使用票据管理"), Frame5), "Check2");
    Check1 = named(new QCheckBox(QStringLiteral("显示网格"), Frame5), "Check1");
    Check1->setChecked(true);
    Text6 = named(new QLineEdit(QStringLiteral("5"), Frame5), "Text6");
    Text5 = named(new QLineEdit(QStringLiteral("10"), Frame5), "Text5");
    Command10 = named(new QPushButton(QStringLiteral("确定"), Frame5), "Command10");
    auto* units = new QLabel(QStringLiteral("所有尺寸单位：MM"), Frame5);
    auto* grid = new QGroupBox(Frame5);
    form::Fields(grid).add(Check1, 2).next().add("高", Text6).next().add("宽", Text5);
    form::column(Frame5, {form::Fields().add("高", Text3).next().add("宽", Text4).next()
                              .add("票据类别编号", Text9).next().add("票据份数", Text10).next().add(Check2, 2).layout(),
                          grid, units, form::row({form::stretch, Command10}), form::stretch});

    form::column(Picture1, {TabStrip1, {Frames, 1}});
    TabStrip1->setUsesScrollButtons(false);
    TabStrip1->setExpanding(false);

    Picture3 = named(new QWidget(this), "Picture3");
    Picture3->setAutoFillBackground(true);
    QPalette grey = Picture3->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Picture3->setPalette(grey);
    Picture4 = named(new DesignerPageView(Picture3), "Picture4");
    // The page draws from this window's own vector through the pointer. Whoever changes Line2 must
    // call Picture4->update() to make the change visible.
    Picture4->lines = &Line2;
    HScroll1 = named(new QScrollBar(Qt::Horizontal, Picture3), "HScroll1");
    VScroll1 = named(new QScrollBar(Qt::Vertical, Picture3), "VScroll1");
    // Without tracking a bar reports its value when the thumb is let go, so the page moves once at
    // the end of a thumb drag.
    for (QScrollBar* bar : {HScroll1, VScroll1}) bar->setTracking(false);
    Text7 = named(new QLineEdit(Picture4), "Text7");
    Text7->hide();

    // Templates: never listed, saved or shown.
    Line2.push_back({10.583, 5.821, 65.087, 5.821, 1});
    Label2.push_back(new PageLabel(Picture4, false));
    Label2[0]->setCanvasFont(CanvasFont());
    Label2[0]->setWords(QStringLiteral("请输入文字内容"));
    Label2[0]->setPlace(5.821, 4.233);
    Label4.push_back(new PageLabel(Picture4, true));
    Label4[0]->setCanvasFont(CanvasFont());
    // Written straight to the member, since no setter takes a height in millimetres; the setPlace
    // that follows brings it into the geometry. The template's width comes from setWidthMm.
    Label4[0]->height = 3.704;
    Label4[0]->setPlace(5.821, 4.233);
    Label4[0]->setWidthMm(10.054);
    Label2[0]->hide();
    Label4[0]->hide();
    for (int j = 0; j < 2; ++j) {
        // Handle 0 belongs to the start of the selected line (x1, y1), handle 1 to its end (x2,
        // y2). Both are shared by all lines and moved to whichever is selected.
        auto* h = named(new LineHandle(Picture4), "Picture5", j);
        h->MouseDown = [this, j](int b, double x, double y) { Picture5_MouseDown(j, b, x, y); };
        h->MouseMove = [this, j](int b, double x, double y) { Picture5_MouseMove(j, b, x, y); };
        h->MouseUp = [this](int, double, double) { Picture5_MouseUp(); };
        h->hide();
        Picture5[size_t(j)] = h;
    }

    auto* nameLabel = new QLabel(QStringLiteral("自定义格式名称"), this);
    auto* bottom = named(new QWidget(this), "Picture2");
    form::column(bottom, {form::row({nameLabel, {Combo2, 1}, Command9, Command11, Command12, Command13, Command14})});
    form::column(this, {{form::row({Picture1, {Picture3, 1}}), 1}, bottom, StatusBar1});
    form::setStartingSize(*this, {1000, 680});
}

void frm自定义票据格式设置::Form_Load()
{
    designerSetupGrid(*MSFlexGrid1, {"序", "X1", "Y1", "X2", "Y2", "线宽", "ID"});
    designerSetupGrid(*MSFlexGrid2, {"序", "内容", "L", "T", "字体", "字号", "粗体", "ID"});
    designerSetupGrid(*MSFlexGrid3, {"序", "内容", "L", "T", "W", "行", "字体", "字号", "粗体", "ID"});
    designerSetupGrid(*MSFlexGrid4, {"序", "图片", "L", "T", "W", "H", ""});
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        for (const ReceiptFormat& f : ListFormats(db(), currentUser().gDeptCode)) {
            // The position here equals the position in Combo2, and that is how a chosen entry
            // finds its settings. The two must grow together and in the same order.
            mFormatSettings.push_back({float(f.height), float(f.width), f.codeWord, qint16(f.bookManaged ? 1 : 0), f.copies});
            Combo2->AddItem(f.name, f.id);
        }
    });
    if (Combo2->ListCount() > 0) {
        Combo2->setListIndex(0);
        Combo2_Click();
    } else {
        // With no format stored, the window opens ready for a new one. The loops in Command9_Click
        // that reset ids and redraw rows find nothing to do yet.
        Command9_Click();
        Combo2->setEditText(QString());
    }
    // Attached last, so nothing done to the box above can reach Combo2_Click through it; the first
    // selection calls the handler itself.
    Combo2->Click = [this] { Combo2_Click(); };
}

// ---- Window, page and canvas ----

bool frm自定义票据格式设置::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture3 && event->type() == QEvent::Resize) {
        // A window too small to leave the area a size keeps its last one.
        if (Picture3->width() > 0 && Picture3->height() > 0) {
            // The bars are placed first because 纸张尺寸调整 reads their thickness to work out the
            // scroll range.
            placeScrollBars();
            纸张尺寸调整();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm自定义票据格式设置::placeScrollBars()
{
    const int w = Picture3->width(), h = Picture3->height();
    const int barW = VScroll1->sizeHint().width(), barH = HScroll1->sizeHint().height();
    // Each bar stops short of the other by its thickness, so they do not overlap in the corner.
    // The floor of 1 keeps the length positive in a very small area.
    VScroll1->setGeometry(w - barW, 0, barW, std::max(1, h - barH));
    HScroll1->setGeometry(0, h - barH, std::max(1, w - barW), barH);
    VScroll1->raise();
    HScroll1->raise();
}

// Lays out the page from the sizes now in the boxes, saved or not. Sides are held to 1 to 1,000
// mm, so a typed 0 draws as 1 mm and 5000 as 1,000 mm; the boxes keep what was typed. The
// background picture is made anew on each call, which is how a changed grid setting reaches the
// page.
void frm自定义票据格式设置::纸张尺寸调整()
{
    const double height = ClampPageSide(vbVal(Text3->text()));
    const double width = ClampPageSide(vbVal(Text4->text()));
    const double innerW = pixelsToMm(Picture3->width()), innerH = pixelsToMm(Picture3->height());
    HScroll1->setEnabled(false);
    VScroll1->setEnabled(false);
    // Each direction is given the thickness of the other bar: the horizontal bar takes height away
    // from the area, the vertical one width.
    const page_view::PageAxis v = PlaceAxis(innerH, pixelsToMm(HScroll1->height()), height);
    const page_view::PageAxis h = PlaceAxis(innerW, pixelsToMm(VScroll1->width()), width);
    pageTop_ = v.offset;
    pageLeft_ = h.offset;
    for (auto [bar, axis] : {std::pair{VScroll1, v}, std::pair{HScroll1, h}})
        page_view::ShowAxisOnBar(*bar, axis, page_view::IdleBar::Disabled);
    Picture4->widthMm = width;
    Picture4->heightMm = height;
    Picture4->setGeometry(mmToPixels(pageLeft_), mmToPixels(pageTop_), mmToPixels(width), mmToPixels(height));
    // Text6 is the distance between the horizontal grid lines and Text5 the distance between the
    // vertical ones, both in millimetres.
    Picture4->setBackground(PageBackgroundImage(width, height, Check1->isChecked(), vbVal(Text6->text()), vbVal(Text5->text())));
    // Keeps the page behind the two scroll bars, which share its parent.
    Picture4->lower();
}

void frm自定义票据格式设置::VScroll1_Change()
{
    // The bar counts whole millimetres, so a value of 20 puts the page's top edge 20 mm above the
    // area. The page is only moved; its picture is not redrawn.
    pageTop_ = -VScroll1->value();
    Picture4->move(Picture4->x(), mmToPixels(pageTop_));
}

void frm自定义票据格式设置::HScroll1_Change()
{
    pageLeft_ = -HScroll1->value();
    Picture4->move(mmToPixels(pageLeft_), Picture4->y());
}

void frm自定义票据格式设置::showFrame(int tab)
{
    TabStrip1->setCurrentIndex(tab);
    Frames->setCurrentIndex(tab);
}

void frm自定义票据格式设置::TabStrip1_Click()
{
    // The handles sit on the page, not in a frame, so changing the frame would leave them behind.
    for (LineHandle* h : Picture5) h->hide();
    Frames->setCurrentIndex(TabStrip1->currentIndex());
}

void frm自定义票据格式设置::Check1_Click()
{
    纸张尺寸调整();
}

bool frm自定义票据格式设置::newFormatMode() const
{
    return Command9->text() == kDesignerCancelCaption;
}

// The format on the screen is the one chosen in the box, loaded by "刷新", its name untouched.
bool frm自定义票据格式设置::formatLoaded() const
{
    const int index = Combo2->ListIndex();
    return !newFormatMode() && loadedIndex_ >= 0 && index == loadedIndex_ && Combo2->currentText() == Combo2->List(index);
}

qint64 frm自定义票据格式设置::chosenFormatId() const
{
    // The item data is the format's id, given to AddItem when the entry was added. An entry has to
    // be selected.
    return Combo2->ItemData(Combo2->ListIndex()).toLongLong();
}

// Choosing an entry does not load it. The page is hidden and the lists are locked until
// Command12_Click runs, because elements_ still holds the former format and would otherwise be
// edited under the new choice; loadedIndex_ = -1 makes formatLoaded refuse a save in the meantime.
void frm自定义票据格式设置::Combo2_Click()
{
    if (Combo2->ListIndex() == -1) return;
    Picture1->setEnabled(false);
    Picture3->hide();
    loadedIndex_ = -1;
}

void frm自定义票据格式设置::hideEditors()
{
    for (LineHandle* h : Picture5) h->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{List1, Command15, Command16, Text8, Text1, Text2}) w->hide();
}

void frm自定义票据格式设置::Command12_Click()
{
    RunHandler([this] {
        hideEditors();
        // Loading also leaves the new-format mode, which is how cancelling a new format works.
        Command9->setText(kDesignerNewCaption);
        const int index = Combo2->ListIndex();
        // A name typed over the chosen entry belongs to no stored format, so nothing is loaded for
        // it.
        if (index == -1 || Combo2->currentText() != Combo2->List(index)) {
            loadedIndex_ = -1;
            return;
        }
        const FormatSettings& s = mFormatSettings[size_t(index)];
        Text3->setText(CellNumber(s.height));
        Text4->setText(CellNumber(s.width));
        Text9->setText(s.codeWord);
        Check2->setChecked(s.bookManaged != 0);
        Text10->setText(QString::number(s.copies));
        纸张尺寸调整();
        Command11->setEnabled(true);
        // Has to run before the three lists are read: they append page elements at the end, and
        // any left from the former format would push the new ones off their row numbers.
        清除格式();
        try {
            线列表();
            文字列表();
            内容列表();
        } catch (const UnusableFormatRow& e) {
            // A row some other tool left without a value stops the listing; the user is told which.
            MsgBox(QStringLiteral("%1中ID为%2的记录缺少数值，该格式无法完整显示").arg(ElementTableName(e.table)).arg(e.id), vb::vbExclamation);
        }
        showFrame(0);
        Command10->setEnabled(true);
        Picture1->setEnabled(true);
        Picture3->show();
        // From here on formatLoaded can pass, and with it Command10_Click and the saving of an
        // existing format.
        loadedIndex_ = index;
    });
}

void frm自定义票据格式设置::Command9_Click()
{
    // In new-format mode the same button cancels: the chosen format is loaded again, and that load
    // also resets the caption.
    if (newFormatMode()) {
        Command12_Click();
        return;
    }
    Command9->setText(kDesignerCancelCaption);
    Command11->setEnabled(false);
    Command10->setEnabled(false);
    showFrame(4);
    // Starting size of a new page in millimetres, 290 high and 210 wide.
    Text3->setText(QStringLiteral("290"));
    Text4->setText(QStringLiteral("210"));
    Text9->clear();
    纸张尺寸调整();
    Picture1->setEnabled(true);
    Picture3->show();
    loadedIndex_ = -1;
    // Elements kept on the screen become copies for the new format.
    for (FormatLine& l : elements_.lines) l.id.reset();
    for (FormatText& t : elements_.texts) t.id.reset();
    for (FormatField& f : elements_.fields) f.id.reset();
    // Draws the rows again so that the hidden ID column goes blank together with the ids just
    // cleared.
    for (Kind kind : {Kind::Line, Kind::Text, Kind::Field})
        for (int r = 1; r < parts(kind).grid->rows(); ++r) drawRow(kind, r);
}

void frm自定义票据格式设置::Command14_Click()
{
    UnloadWindow(*this);
}

// ---- Lists and page elements ----

void frm自定义票据格式设置::清除格式()
{
    while (Line2.size() > 1) Line2.pop_back();
    // Index 0, the template, stays, since new elements copy their look from it. Deleting a label
    // also takes it off the page. Neither elements_ nor the grid rows are touched here; the list
    // functions reset those themselves.
    for (auto* set : {&Label2, &Label4})
        while (set->size() > 1) {
            delete set->back();
            set->pop_back();
        }
    Picture4->update();
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command6->setEnabled(false);
}

// Adds the line in all three places under one number. With two lines present the grid has three
// rows, so r is 3: the line becomes entry 2 of elements_.lines and, behind the template, Line2[3].
// The element must be stored before drawRow, which reads it back. The new row also becomes the
// current one, which the buttons for adding rely on.
void frm自定义票据格式设置::appendLine(const FormatLine& l)
{
    FlexGrid* g = MSFlexGrid1;
    const int r = g->rows();
    g->setRows(r + 1);
    g->setRow(r);
    elements_.lines.push_back(l);
    drawRow(Kind::Line, r);
    Line2.push_back({float(l.x1), float(l.y1), float(l.x2), float(l.y2), l.width});
    Picture4->update();
}

// As appendLine, with a label on the page. With captionFromRow false the label shows the
// template's words instead of the row's own until applyRow or Text7_Change next sets them.
void frm自定义票据格式设置::appendText(const FormatText& t, bool captionFromRow)
{
    FlexGrid* g = MSFlexGrid2;
    const int r = g->rows();
    g->setRows(r + 1);
    g->setRow(r);
    elements_.texts.push_back(t);
    drawRow(Kind::Text, r);
    auto* label = new PageLabel(Picture4, false);
    label->copyLookFrom(*Label2[0]);
    Label2.push_back(label);
    label->setCanvasFont(designerFont(t.fontName, t.fontSize, t.bold));
    label->setWords(captionFromRow ? t.text : Label2[0]->text());
    label->setPlace(t.left, t.top);
    // The handlers keep this index for the label's whole life. It stays right because labels are
    // removed only from the end: deleting a row in the middle moves the contents up and leaves the
    // labels where they are in the vector.
    const int i = int(Label2.size()) - 1;
    label->MouseDown = [this, i](int b, double x, double y) { Label2_MouseDown(i, b, x, y); };
    label->MouseMove = [this, i](int b, double x, double y) { Label2_MouseMove(i, b, x, y); };
    label->MouseUp = [this](int, double, double) { Label_MouseUp(); };
    label->DblClick = [this, i] { Label2_DblClick(i); };
    // A widget added to a page already on screen stays hidden until it is shown.
    label->show();
    label->raise();
}

void frm自定义票据格式设置::appendField(const FormatField& f)
{
    FlexGrid* g = MSFlexGrid3;
    const int r = g->rows();
    g->setRows(r + 1);
    g->setRow(r);
    elements_.fields.push_back(f);
    drawRow(Kind::Field, r);
    auto* label = new PageLabel(Picture4, true);
    label->copyLookFrom(*Label4[0]);
    // Must be in Label4 before applyRow, which looks the label up by its row.
    Label4.push_back(label);
    const int i = int(Label4.size()) - 1;
    label->MouseDown = [this, i](int b, double x, double y) { Label4_MouseDown(i, b, x, y); };
    label->MouseMove = [this, i](int b, double x, double y) { Label4_MouseMove(i, b, x, y); };
    label->MouseUp = [this](int, double, double) { Label_MouseUp(); };
    applyRow(Kind::Field, r);
    // A data field does not size itself to its font, and applyRow sets only its font, name, place
    // and width, so the height is fitted separately.
    label->fitHeight();
    label->show();
    label->raise();
}

// Gives a copy; changes meant to last go through designerElement instead.
FormatLine frm自定义票据格式设置::lineFromRow(int r) const
{
    return elements_.lines[size_t(r - 1)];
}

FormatText frm自定义票据格式设置::textFromRow(int r) const
{
    return elements_.texts[size_t(r - 1)];
}

FormatField frm自定义票据格式设置::fieldFromRow(int r) const
{
    return elements_.fields[size_t(r - 1)];
}

// Builds the cells from the elements rather than reading the grid, so checks and editors see what
// would be saved.
QStringList frm自定义票据格式设置::rowCells(Kind kind, int row) const
{
    switch (kind) {
    case Kind::Line: return designerCells(row, lineFromRow(row));
    case Kind::Text: return designerCells(row, textFromRow(row));
    case Kind::Field: return designerCells(row, fieldFromRow(row));
    }
    return {};
}

void frm自定义票据格式设置::drawRow(Kind kind, int row)
{
    FlexGrid* g = parts(kind).grid;
    const QStringList cells = rowCells(kind, row);
    for (int c = 0; c < cells.size(); ++c) g->setTextMatrix(row, c, cells[c]);
}

// Takes a typed cell into its element; the text has passed CellProblem for its column.
void frm自定义票据格式设置::setCell(Kind kind, int row, int col, const QString& text)
{
    switch (kind) {
    case Kind::Line: {
        FormatLine& l = designerElement(elements_.lines, row);
        // Columns 1 to 4 pick the coordinate: column 3 gives numbers[2], which is x2.
        double* numbers[] = {&l.x1, &l.y1, &l.x2, &l.y2};
        if (col >= 1 && col <= 4) *numbers[col - 1] = designerNumber(text);
        else if (col == 5) l.width = designerWhole(text);
        break;
    }
    case Kind::Text: {
        FormatText& t = designerElement(elements_.texts, row);
        if (col == 1) t.text = text;
        else if (col == 2) t.left = designerNumber(text);
        else if (col == 3) t.top = designerNumber(text);
        break;
    }
    case Kind::Field: {
        // The name in column 1 is missing here because List1_Click sets it, and the font columns
        // belong to chooseFont. A column not named here leaves the element as it is.
        FormatField& f = designerElement(elements_.fields, row);
        if (col == 2) f.left = designerNumber(text);
        else if (col == 3) f.top = designerNumber(text);
        else if (col == 4) f.width = designerNumber(text);
        else if (col == 5) f.line = designerWhole(text);
        break;
    }
    }
}

// Sets page element `row` from its row's element.
void frm自定义票据格式设置::applyRow(Kind kind, int row)
{
    switch (kind) {
    case Kind::Line: {
        const FormatLine l = lineFromRow(row);
        Line2[size_t(row)] = {l.x1, l.y1, l.x2, l.y2, l.width};
        Picture4->update();
        break;
    }
    case Kind::Text: {
        const FormatText t = textFromRow(row);
        PageLabel* label = Label2[size_t(row)];
        label->setCanvasFont(designerFont(t.fontName, t.fontSize, t.bold));
        label->setWords(t.text);
        label->setPlace(t.left, t.top);
        break;
    }
    case Kind::Field: {
        const FormatField f = fieldFromRow(row);
        PageLabel* label = Label4[size_t(row)];
        label->setCanvasFont(designerFont(f.fontName, f.fontSize, f.bold));
        label->setWords(f.name);
        label->setPlace(f.left, f.top);
        label->setWidthMm(f.width);
        break;
    }
    }
}

// Drops the last page element whichever row was deleted. The caller has already taken the row out
// of elements_ and must then run applyRow from that row on, because the remaining page elements
// still show their former contents.
void frm自定义票据格式设置::removeLastElement(Kind kind)
{
    if (kind == Kind::Line) {
        Line2.pop_back();
        Picture4->update();
        return;
    }
    std::vector<PageLabel*>& set = *parts(kind).labels;
    delete set.back();
    set.pop_back();
}

void frm自定义票据格式设置::线列表()
{
    // Drawing is held back while the rows go in. Rows and elements are emptied together, so that
    // the first one appended becomes row 1 and entry 0.
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setRows(1);
    elements_.lines.clear();
    for (const FormatLine& l : ReadFormatElements(db(), chosenFormatId()).lines) appendLine(l);
    MSFlexGrid1->setRedraw(true);
}

void frm自定义票据格式设置::文字列表()
{
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->setRows(1);
    elements_.texts.clear();
    for (const FormatText& t : ReadFormatElements(db(), chosenFormatId()).texts) appendText(t, true);
    MSFlexGrid2->setRedraw(true);
}

void frm自定义票据格式设置::内容列表()
{
    MSFlexGrid3->setRedraw(false);
    MSFlexGrid3->setRows(1);
    elements_.fields.clear();
    for (const FormatField& f : ReadFormatElements(db(), chosenFormatId()).fields) appendField(f);
    MSFlexGrid3->setRedraw(true);
}

// This and the next two functions copy the elements into toSave_, which is what gets stored.
// elements_ keeps its old ids until the save has come back and writeIds carries the new ones over.
void frm自定义票据格式设置::线保存()
{
    toSave_.lines = elements_.lines;
}

void frm自定义票据格式设置::文字保存()
{
    toSave_.texts = elements_.texts;
}

void frm自定义票据格式设置::内容保存()
{
    toSave_.fields = elements_.fields;
}

// ids[i] belongs to row i + 1, so the ids must come in the order of the rows and be no more than
// there are elements. The row is redrawn to bring its hidden ID column up to date.
void frm自定义票据格式设置::writeIds(Kind kind, const std::vector<std::optional<qint64>>& ids)
{
    for (size_t i = 0; i < ids.size(); ++i) {
        const int row = int(i) + 1;
        if (kind == Kind::Line) designerElement(elements_.lines, row).id = ids[i];
        else if (kind == Kind::Text) designerElement(elements_.texts, row).id = ids[i];
        else designerElement(elements_.fields, row).id = ids[i];
        drawRow(kind, row);
    }
}

// Checks the whole row with `text` standing in for column `col`, as it would be after the edit. A
// bad value in another cell of the same row therefore also stops the edit.
QString frm自定义票据格式设置::rowProblem(Kind kind, int row, int col, const QString& text) const
{
    // parts is not const because it hands out the labels for changing; here they are only read.
    const KindParts p = const_cast<frm自定义票据格式设置*>(this)->parts(kind);
    const QStringList cells = rowCells(kind, row);
    for (int c = 1; c + 1 < int(p.cells->size()); ++c) {
        const QString cell = c == col ? text : cells[c];
        const QString problem = CellProblem(p.listName, row, p.grid->textMatrix(0, c), (*p.cells)[size_t(c)], cell);
        if (!problem.isEmpty()) return problem;
    }
    return {};
}

// Refuses the first cell that a save could not store as its column needs, making it current.
bool frm自定义票据格式设置::checkAllCells()
{
    for (Kind kind : {Kind::Line, Kind::Text, Kind::Field}) {
        const KindParts p = parts(kind);
        for (int r = 1; r < p.grid->rows(); ++r) {
            const QStringList cells = rowCells(kind, r);
            for (int c = 1; c + 1 < int(p.cells->size()); ++c) {
                const QString problem = CellProblem(p.listName, r, p.grid->textMatrix(0, c), (*p.cells)[size_t(c)], cells[c]);
                if (problem.isEmpty()) continue;
                showFrame(kind == Kind::Line ? 0 : kind == Kind::Text ? 1 : 2);
                p.grid->setRow(r);
                p.grid->setCol(c);
                MsgBox(problem);
                return false;
            }
        }
    }
    return true;
}

// ---- Page settings and saving ----

void frm自定义票据格式设置::Command10_Click()
{
    RunHandler([this] {
        if (!formatLoaded()) {
            MsgBox(kDesignerNotLoaded);
            return;
        }
        const double height = vbVal(Text3->text()), width = vbVal(Text4->text());
        // Written as a negated range, so a NaN, which fails every comparison, is refused too.
        if (!(height > 0 && height <= kMaxPageMm && width > 0 && width <= kMaxPageMm)) {
            MsgBox(QStringLiteral("纸张的高和宽必须大于0且不超过1000"));
            return;
        }
        // Stores the page size and the category number only; Check2 and Text10 wait for
        // Command13_Click. A false result means no row was updated, and the exception leaves the
        // settings kept below as they were.
        if (!SaveFormatPage(db(), chosenFormatId(), height, width, Text9->text())) throw FormatRowGone(QStringLiteral("票据自定义格式"));
        // Keeps the copy in memory in step, since Command12_Click fills the boxes from it and not
        // from the database.
        FormatSettings& s = mFormatSettings[size_t(Combo2->ListIndex())];
        s.height = float(height);
        s.width = float(width);
        s.codeWord = Text9->text();
        纸张尺寸调整();
    });
}

void frm自定义票据格式设置::Command13_Click()
{
    RunHandler([this] {
        const QString name = Combo2->currentText();
        if (name.isEmpty()) {
            MsgBox(QStringLiteral("请输入自定义票据格式名称"));
            return;
        }
        if (Check2->isChecked() && vbVal(Text10->text()) == 0) {
            MsgBox(QStringLiteral("必须输入票据入库时的每本票据的票据份数"));
            return;
        }
        if (Text9->text().isEmpty()) {
            MsgBox(QStringLiteral("请输入") + name + QStringLiteral("的票据类别编号"));
            return;
        }
        const bool creating = newFormatMode();
        // An existing format must be the loaded one. Otherwise the elements on the screen could
        // belong to another format and be stored under the id chosen in the box.
        if (!creating && !formatLoaded()) {
            MsgBox(kDesignerNotLoaded);
            return;
        }
        // Looks only at the names in the box. A name missing there but already stored is caught
        // below by FormatNameTaken.
        if (creating && Combo2->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
            MsgBox(name + QStringLiteral("已经存在，请输入新的格式名称"));
            return;
        }
        const double copies = vbVal(Text10->text());
        // The count is cast to 16 bits further down, so it has to fit before that.
        if (copies < 0 || copies > 32767) {
            MsgBox(QStringLiteral("票据份数必须在0到32767之间"));
            return;
        }
        const double height = vbVal(Text3->text()), width = vbVal(Text4->text());
        if (!(height > 0 && height <= kMaxPageMm && width > 0 && width <= kMaxPageMm)) {
            MsgBox(QStringLiteral("纸张的高和宽必须大于0且不超过1000"));
            return;
        }
        // The last check before anything is written. It also puts the refused cell in view, so the
        // user can correct it and save again.
        if (!checkAllCells()) return;

        ReceiptFormat format;
        // A new format goes in with id 0; the real id comes back in `stored`.
        format.id = creating ? 0 : chosenFormatId();
        format.deptCode = currentUser().gDeptCode;
        format.name = name;
        format.height = StoredNumber(height);
        format.width = StoredNumber(width);
        format.codeWord = Text9->text();
        format.bookManaged = Check2->isChecked();
        format.copies = qint16(copies);
        线保存();
        文字保存();
        内容保存();
        ReceiptFormat stored;
        try {
            stored = SaveDesignedFormat(db(), format, toSave_);
        } catch (const FormatNameTaken&) {
            MsgBox(name + QStringLiteral("已经存在，请输入新的格式名称"));
            return;
        }
        // Once saved, toSave_ carries the ids of the stored rows; they are copied back by
        // position, list by list.
        std::vector<std::optional<qint64>> ids;
        for (const auto& l : toSave_.lines) ids.push_back(l.id);
        writeIds(Kind::Line, ids);
        ids.clear();
        for (const auto& t : toSave_.texts) ids.push_back(t.id);
        writeIds(Kind::Text, ids);
        ids.clear();
        for (const auto& f : toSave_.fields) ids.push_back(f.id);
        writeIds(Kind::Field, ids);

        const FormatSettings settings{float(stored.height), float(stored.width), stored.codeWord, qint16(stored.bookManaged ? 1 : 0), stored.copies};
        if (creating) {
            // Settings and box entry are added as a pair to keep their positions equal. The new
            // entry must also be selected before the Command12_Click at the end, which loads
            // whatever is selected.
            mFormatSettings.push_back(settings);
            Combo2->AddItem(stored.name, stored.id);
            Combo2->setListIndex(Combo2->ListCount() - 1);
            Command10->setEnabled(true);
            纸张尺寸调整();
        } else {
            mFormatSettings[size_t(Combo2->ListIndex())] = settings;
        }
        // Both messages come after the save and do not undo it. A new format without fields gets
        // the payer message, since any_of over an empty list is false.
        if (!creating && toSave_.fields.empty()) {
            MsgBox(QStringLiteral("提醒：\n您还没有设置任何票据内容"));
        } else {
            const bool payer = std::any_of(toSave_.fields.begin(), toSave_.fields.end(), [](const FormatField& f) {
                return f.name == QStringLiteral("付款人") || f.name == QStringLiteral("地址") || f.name == QStringLiteral("户名");
            });
            if (!payer) MsgBox(QStringLiteral("您没有设置付款人的字段，完整的票据应该有付款人的字段"));
        }
        // Reads the format back from the database, so lists and page show what was stored; after a
        // new format it also ends the new-format mode.
        Command12_Click();
    });
}

// ---- Adding and deleting ----

void frm自定义票据格式设置::Command1_Click()
{
    const PageLine& t = Line2[0];
    // Starts from the template line with no id, so nothing reaches the database until the format
    // is saved.
    appendLine({std::nullopt, t.x1, t.y1, t.x2, t.y2, t.width});
    MSFlexGrid1_Click();
}

void frm自定义票据格式设置::Command3_Click()
{
    const PageLabel& t = *Label2[0];
    appendText({std::nullopt, QStringLiteral("请输入文本"), t.left, t.top, t.font.name, t.font.size, false}, false);
    MSFlexGrid2_Click();
}

void frm自定义票据格式设置::Command5_Click()
{
    const PageLabel& t = *Label4[0];
    appendField({std::nullopt, QStringLiteral("请选择票据内容"), t.left, t.top, t.width, 1, t.font.name, t.font.size, false});
    // Column 1 lies before the first typed column of the fields, so the click below brings up the
    // "…" button that opens the list of names.
    MSFlexGrid3->setCol(1);
    MSFlexGrid3_Click();
}

void frm自定义票据格式设置::Command2_Click()
{
    deleteElement(Kind::Line);
}

void frm自定义票据格式设置::Command4_Click()
{
    deleteElement(Kind::Text);
}

void frm自定义票据格式设置::Command6_Click()
{
    deleteElement(Kind::Field);
}

void frm自定义票据格式设置::deleteElement(Kind kind)
{
    const KindParts p = parts(kind);
    FlexGrid* g = p.grid;
    if (g->rows() <= 1) return;
    const int r = g->row();
    QString question;
    if (kind == Kind::Line) question = QStringLiteral("确认要删除第%1条线段？").arg(r);
    else if (kind == Kind::Text) question = QStringLiteral("确认要删除[") + textFromRow(r).text + QStringLiteral("]这段文字？");
    else question = QStringLiteral("确认要删除[") + fieldFromRow(r).name + QStringLiteral("]这个票据内容？");
    if (MsgBox(question, vb::vbYesNo | vb::vbQuestion) != vb::vbYes) return;
    const std::optional<qint64> id = kind == Kind::Line ? lineFromRow(r).id : kind == Kind::Text ? textFromRow(r).id : fieldFromRow(r).id;
    const ElementTable table = kind == Kind::Line ? ElementTable::Lines : kind == Kind::Text ? ElementTable::Texts : ElementTable::Fields;
    // A stored element is deleted from the database at once, without waiting for a save. If that
    // fails, the list and the page stay as they are. An element without an id exists only in
    // memory and skips this step.
    if (id && !RunHandler([&] { DeleteFormatElement(db(), table, *id); })) return;

    if (kind == Kind::Line) elements_.lines.erase(elements_.lines.begin() + (r - 1));
    else if (kind == Kind::Text) elements_.texts.erase(elements_.texts.begin() + (r - 1));
    else elements_.fields.erase(elements_.fields.begin() + (r - 1));
    // n counts the header row, so 2 means that the only element is being deleted.
    const int n = g->rows();
    if (n == 2) {
        removeLastElement(kind);
        g->setRows(1);
        if (kind == Kind::Text) Command4->setEnabled(false);
        return;
    }
    g->setRows(n - 1);
    // With four elements n is 5. Deleting row 2 leaves rows 1 to 3: rows 2 and 3 are redrawn from
    // the shortened elements, page element 4 is dropped, and elements 2 and 3 take over their new
    // contents.
    for (int i = r; i <= n - 2; ++i) drawRow(kind, i);
    removeLastElement(kind);
    // When the last row was deleted, std::min brings the start back to the new last row, which is
    // simply applied once more.
    for (int i = std::min(r, n - 2); i <= n - 2; ++i) applyRow(kind, i);
    // The selection is cleared because its border, handles and editor may now sit on a different
    // element.
    Picture4_Click();
}

void frm自定义票据格式设置::Command15_Click()
{
    chooseFont(Kind::Text);
}

void frm自定义票据格式设置::Command16_Click()
{
    if (MSFlexGrid3->col() != 1) {
        chooseFont(Kind::Field);
        return;
    }
    FlexGrid* g = MSFlexGrid3;
    const QRect cell = CellRectIn(*g, g->row(), g->col(), *List1->parentWidget());
    const int listHeight = List1->height();
    const int below = cell.y() + cell.height();
    // Opens below the cell if the list fits there with 30 twips (2 pixels) to spare, otherwise
    // above. In a frame 400 high, a cell from 280 to 300 and a list of 160 would need 460, so the
    // list goes to 280 - 160 = 120.
    const int top = Frame3->height() - twipsToPixels(30) >= below + listHeight ? below : cell.y() - listHeight;
    List1->setGeometry(cell.x(), top, cell.width(), listHeight);
    // Pressing the button again closes the list.
    if (List1->isVisible()) {
        List1->hide();
        return;
    }
    List1->setListIndex(-1);
    List1->show();
    List1->raise();
}

// Serves texts and fields; any kind other than Text is handled as a field. The three pointers let
// one dialog call write straight into either sort of element.
void frm自定义票据格式设置::chooseFont(Kind kind)
{
    FlexGrid* g = parts(kind).grid;
    const int r = g->row();
    if (r < 1) return;
    QString* face = nullptr;
    double* size = nullptr;
    bool* bold = nullptr;
    if (kind == Kind::Text) {
        FormatText& t = designerElement(elements_.texts, r);
        face = &t.fontName, size = &t.fontSize, bold = &t.bold;
    } else {
        FormatField& f = designerElement(elements_.fields, r);
        face = &f.fontName, size = &f.fontSize, bold = &f.bold;
    }
    const FontChoice preset{*face, *size, *bold};
    const FontChoice chosen = ChooseFont(preset, this);
    // The same choice as before changes nothing, so the row and the label are left alone.
    if (chosen.face == preset.face && chosen.size == preset.size && chosen.bold == preset.bold) return;
    *face = chosen.face;
    *size = StoredNumber(chosen.size);
    *bold = chosen.bold;
    drawRow(kind, r);
    applyRow(kind, r);
    // A label for a fixed text has already sized itself in applyRow; a field's height changes only
    // through fitHeight.
    if (kind == Kind::Field) Label4[size_t(r)]->fitHeight();
}

// ---- Selection and editing ----

void frm自定义票据格式设置::MSFlexGrid1_Click()
{
    FlexGrid* g = MSFlexGrid1;
    if (g->rows() <= 1) return;
    Text1->hide();
    const PageLine& l = Line2[size_t(g->row())];
    // The handles are centred on the end points of the current row's line, so after a coordinate
    // is typed and this runs again, they follow it.
    Picture5[0]->centreOn(l.x1, l.y1);
    Picture5[1]->centreOn(l.x2, l.y2);
    for (LineHandle* h : Picture5) {
        h->show();
        h->raise();
    }
    // Column 0 is the row number and gets no editor.
    if (g->col() > 0) {
        Text1->setGeometry(designerCellRect(*g));
        Text1->setText(rowCells(Kind::Line, g->row()).value(g->col()));
        Text1->show();
        Text1->raise();
        Text1->setFocus();
    }
    Command2->setEnabled(true);
}

void frm自定义票据格式设置::MSFlexGrid2_Click()
{
    selectLabelRow(Kind::Text);
}

void frm自定义票据格式设置::MSFlexGrid3_Click()
{
    selectLabelRow(Kind::Field);
}

// Selects the current row of texts or fields and lays either the editor or the "…" button over its
// cell. It needs p.dots and p.labels, so lines have their own handler. The border put on the label
// stays until Picture4_Click takes it off.
void frm自定义票据格式设置::selectLabelRow(Kind kind)
{
    const KindParts p = parts(kind);
    FlexGrid* g = p.grid;
    p.editor->hide();
    p.dots->hide();
    if (g->rows() <= 1) return;
    (*p.labels)[size_t(g->row())]->setBordered(true);
    const int col = g->col();
    const QRect cell = designerCellRect(*g);
    if (col < p.firstEditorCol || col > p.lastEditorCol) {
        // QRect::right() is the last pixel inside the cell, hence the + 1. For a cell from x 100
        // and 100 wide, right() is 199, and the 22-pixel button starts at 178, flush with the
        // cell's edge.
        p.dots->setGeometry(cell.right() + 1 - p.dots->width(), cell.top(), p.dots->width(), cell.height());
        p.dots->show();
        p.dots->raise();
    } else {
        p.editor->setGeometry(cell);
        p.editor->setText(rowCells(kind, g->row()).value(col));
        p.editor->show();
        p.editor->raise();
        p.editor->setFocus();
    }
    p.deleteButton->setEnabled(true);
}

// Ends a selection: no handles, borders, editors or enabled delete buttons remain. It runs for a
// press on the empty page and after a deletion that leaves other elements.
void frm自定义票据格式设置::Picture4_Click()
{
    for (LineHandle* h : Picture5) h->hide();
    Text7->hide();
    for (auto* set : {&Label2, &Label4})
        for (size_t i = 1; i < set->size(); ++i) (*set)[i]->setBordered(false);
    hideEditors();
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command6->setEnabled(false);
}

void frm自定义票据格式设置::Text1_Enter()
{
    commitCell(Kind::Line);
}

void frm自定义票据格式设置::Text2_Enter()
{
    commitCell(Kind::Text);
}

void frm自定义票据格式设置::Text8_Enter()
{
    commitCell(Kind::Field);
}

// Takes the typed text once the row passes its checks: into the element first, then the list row,
// then the page, since the last two read the element. A refused text stays in the open editor and
// changes nothing.
void frm自定义票据格式设置::commitCell(Kind kind)
{
    const KindParts p = parts(kind);
    FlexGrid* g = p.grid;
    if (g->rows() <= 1) return;
    const int r = g->row(), c = g->col();
    const QString problem = rowProblem(kind, r, c, p.editor->text());
    if (!problem.isEmpty()) {
        MsgBox(problem);
        return;
    }
    setCell(kind, r, c, p.editor->text());
    drawRow(kind, r);
    applyRow(kind, r);
    // In the line list, Enter in column 5 ends the entry. In the text list, Enter in column 3
    // moves on to column 4, where the font button appears in place of the editor.
    if (c >= p.lastVisibleCol) return;
    g->setCol(c + 1);
    if (kind == Kind::Line) MSFlexGrid1_Click();
    else selectLabelRow(kind);
}

void frm自定义票据格式设置::Label2_DblClick(int index)
{
    // Makes the row current, because Text7_Change finds its text through the grid's row. Text7 is
    // a child of the page like the label, so the label's geometry fits it unchanged.
    MSFlexGrid2->setRow(index);
    const PageLabel* label = Label2[size_t(index)];
    Text7->setGeometry(label->geometry());
    Text7->setText(label->text());
    Text7->show();
    Text7->raise();
    Text7->setFocus();
    Text7->selectAll();
}

// Writes each change through to the label, the element and the list row as it is typed. That is
// why Text7_Enter has only to hide the box.
void frm自定义票据格式设置::Text7_Change()
{
    const int r = MSFlexGrid2->row();
    if (r < 1) return;
    PageLabel* label = Label2[size_t(r)];
    label->setWords(Text7->text());
    // The label has just sized itself to the new words; the box is kept 3 mm wider to leave room
    // for typing.
    Text7->resize(mmToPixels(label->width + 3), Text7->height());
    designerElement(elements_.texts, r).text = Text7->text();
    drawRow(Kind::Text, r);
    // Keeps the cell editor in step, so that a later Enter in Text2 does not bring back the old
    // words.
    Text2->setText(rowCells(Kind::Text, r).value(MSFlexGrid2->col()));
}

void frm自定义票据格式设置::Text7_Enter()
{
    Text7->hide();
}

void frm自定义票据格式设置::List1_Click()
{
    // Command16_Click sets the index to -1 before it opens the list; no name goes with that.
    if (List1->ListIndex() < 0) return;
    const QString name = List1->List(List1->ListIndex());
    const int r = MSFlexGrid3->row();
    if (r >= 1) {
        designerElement(elements_.fields, r).name = name;
        drawRow(Kind::Field, r);
        Label4[size_t(r)]->setWords(name);
    }
    List1->hide();
}

// Remembers where in the label it was gripped, with the twips divided by kDragTwipsPerMm, and
// makes its row current so that dragLabel writes to the right element.
void frm自定义票据格式设置::startDrag(Kind kind, int index, double x, double y)
{
    mDragging = true;
    mDragStartX = float(x / kDragTwipsPerMm);
    mDragStartY = float(y / kDragTwipsPerMm);
    parts(kind).grid->setRow(index);
}

void frm自定义票据格式设置::dragLabel(Kind kind, int index, double x, double y)
{
    if (!mDragging) return;
    const KindParts p = parts(kind);
    PageLabel* label = (*p.labels)[size_t(index)];
    // The pointer is measured from the label's corner, which moves along, so the difference is
    // added to the present place and not to the one at the start. Gripped at 486 twips (10 mm) and
    // now at 972 (20 mm), a label at 5 mm goes to 5 + 20 - 10 = 15 mm.
    label->setPlace(float(x / kDragTwipsPerMm + label->left - mDragStartX), float(y / kDragTwipsPerMm + label->top - mDragStartY));
    const int r = p.grid->row();
    if (kind == Kind::Text) {
        FormatText& t = designerElement(elements_.texts, r);
        // Rounded to what the cell shows, so the stored place and the one in the list agree.
        t.left = StoredNumber(label->left), t.top = StoredNumber(label->top);
    } else {
        FormatField& f = designerElement(elements_.fields, r);
        f.left = StoredNumber(label->left), f.top = StoredNumber(label->top);
    }
    drawRow(kind, r);
    // Without this, Enter in an open editor would put the old place back.
    p.editor->setText(rowCells(kind, r).value(p.grid->col()));
}

void frm自定义票据格式设置::Label2_MouseDown(int index, int, double x, double y)
{
    startDrag(Kind::Text, index, x, y);
}

void frm自定义票据格式设置::Label2_MouseMove(int index, int, double x, double y)
{
    dragLabel(Kind::Text, index, x, y);
}

void frm自定义票据格式设置::Label4_MouseDown(int index, int, double x, double y)
{
    startDrag(Kind::Field, index, x, y);
}

void frm自定义票据格式设置::Label4_MouseMove(int index, int, double x, double y)
{
    dragLabel(Kind::Field, index, x, y);
}

// One flag serves labels and line handles alike, as one press drives one drag.
void frm自定义票据格式设置::Label_MouseUp()
{
    mDragging = false;
}

// The handles report millimetres, so unlike in startDrag nothing is scaled. The row is not set
// either: the handles belong to the line list's current row.
void frm自定义票据格式设置::Picture5_MouseDown(int, int, double x, double y)
{
    mDragging = true;
    mDragStartX = float(x);
    mDragStartY = float(y);
}

void frm自定义票据格式设置::Picture5_MouseMove(int index, int, double x, double y)
{
    if (!mDragging) return;
    LineHandle* h = Picture5[size_t(index)];
    h->setPlace(float(h->left + x - mDragStartX), float(h->top + y - mDragStartY));
    const int r = MSFlexGrid1->row();
    if (r < 1) return;
    PageLine& l = Line2[size_t(r)];
    if (index == 0) {
        // The line ends at the middle of the handle, not at its corner: a handle at 9.833 mm and
        // 1.5 mm wide gives 10.583.
        l.x1 = float(h->centreX());
        l.y1 = float(h->centreY());
    } else {
        l.x2 = float(h->centreX());
        l.y2 = float(h->centreY());
    }
    Picture4->update();
    // Line2 is what the page draws and elements_ is what gets saved, so the new end point goes
    // into both.
    FormatLine& typed = designerElement(elements_.lines, r);
    typed.x1 = StoredNumber(l.x1), typed.y1 = StoredNumber(l.y1), typed.x2 = StoredNumber(l.x2), typed.y2 = StoredNumber(l.y2);
    drawRow(Kind::Line, r);
    Text1->setText(rowCells(Kind::Line, r).value(MSFlexGrid1->col()));
}

void frm自定义票据格式设置::Picture5_MouseUp()
{
    mDragging = false;
}
