// The exchange screen's construction, its loading and layout.
#include "receipts/exchange/frm内部凭证换税控发票处理.h"

#include "data/receipts/ReceiptData.h"
#include "data/reference/ReceiptTypes.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GbkTextFiles.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/db/Db.h"
#include "receipts/exchange/FoundFileInvoices.h"
#include "receipts/vat_files/UnstoredInvoices.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// The warning under the confirm button, wrapped at the width of its first sentence and as high as
// that needs: a height that followed the width would keep the scrolled screen at its full height.
class ExchangeNote : public QLabel {
public:
    // The font metrics are read here, so the label must already have its final font. It inherits
    // one from its parents, which is why the screen sets its font before buildUi. Word wrap has to
    // be on before the height is measured, because heightForWidth is asked about wrapped text.
    ExchangeNote(const QString& text, QWidget* parent) : QLabel(text, parent)
    {
        setWordWrap(true);
        setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("一张内部收据只能换税控发票一次。")));
        setMinimumHeight(heightForWidth(minimumWidth()));
    }
    // A wrapping QLabel normally tells its layout that its height depends on its width. Answering
    // false makes the layout rely on the minimum height fixed in the constructor.
    bool hasHeightForWidth() const override { return false; }
};

// Twips are 1/1440 inch, so at 96 dots per inch 4515 comes to 301 pixels. Label2_Click goes back
// to this same width when it folds the tree again.
constexpr int kExchTreeTwips = 4515;
constexpr int kExchPanelTopTwips = 540;

// A small square mark drawn once: a red cross for a negative invoice to issue, a grey circle for none.
QPixmap exchMark(bool marked)
{
    QPixmap p(14, 14);
    // A new QPixmap has undefined contents, so it is cleared before painting. Transparent pixels
    // let whatever lies behind the mark show around it.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(marked ? QColor(200, 0, 0) : QColor(128, 128, 128), 2));
    if (marked) {
        // Both strokes and the circle stay in the same box, from 3 to 11 on a 14 pixel square, so
        // the two marks keep the same size and place when one replaces the other.
        painter.drawLine(3, 3, 11, 11);
        painter.drawLine(11, 3, 3, 11);
    } else {
        painter.drawEllipse(3, 3, 8, 8);
    }
    return p;
}

// Makes the ✕ of a floating panel. It does nothing until buildUi assigns its Click, which happens
// after the panels are built.
ClickLabel* exchCloseLabel(QWidget* owner, const QString& name)
{
    auto* l = named(new ClickLabel(QStringLiteral("✕"), owner), name);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

// The order matters. The font comes before buildUi so that the child widgets inherit it and
// ExchangeNote measures with it. Form_Load fills controls that buildUi creates, through pointers
// that hold nothing usable before then. The unstored file invoices come last, when the screen is
// complete, with StoreFoundFileInvoice passed along as the function to store one.
frm内部凭证换税控发票处理::frm内部凭证换税控发票处理(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm内部凭证换税控发票处理");
    setWindowTitle("内部凭证换税控发票处理");
    setFont(QFont(InstalledFontFamily("宋体"), 9));
    printers_ = internal_exchange::MakeScreenExchangePrinters();
    buildUi();
    Form_Load();
    vat_files::ShowUnstoredFileInvoices(receipt_exchange::StoreFoundFileInvoice);
}

frm内部凭证换税控发票处理::~frm内部凭证换税控发票处理() = default;

void frm内部凭证换税控发票处理::setPrinters(std::unique_ptr<internal_exchange::ExchangePrinters> printers)
{
    // The screen takes ownership, and the printers made in the constructor are destroyed by this
    // assignment.
    printers_ = std::move(printers);
}

// Creates the widgets, lays them out and only then connects their handlers, so no handler can run
// while some of the pointers are still unset. The widgets belong to their Qt parents; the members
// are plain pointers for access and are not deleted by hand.
void frm内部凭证换税控发票处理::buildUi()
{
    Image1 = exchMark(false);
    Image2 = exchMark(true);

    // The upper panel: found receipts, the shown receipt and the exchange list.
    Picture3 = named(new QFrame(this), "Picture3");
    TreeView1 = named(new KeyedTree(Picture3), "TreeView1");
    // The first icon is empty, which puts the file icon in second place. Nodes refer to icons by
    // position, so the order must stay.
    TreeView1->setImageList({QIcon(), style()->standardIcon(QStyle::SP_FileIcon)});
    // Equal minimum and maximum pin the tree's width, leaving extra room to the receipt beside it.
    // Label2_Click lifts the maximum to unfold the tree.
    TreeView1->setMinimumWidth(twipsToPixels(kExchTreeTwips));
    TreeView1->setMaximumWidth(twipsToPixels(kExchTreeTwips));
    Label2 = named(new ClickLabel("展开", Picture3), "Label2");
    Label2->setCursor(Qt::PointingHandCursor);
    // The captions run parallel to Text2: caption i labels box i. Adding or moving one means
    // changing the array size, the loops and whatever fills Text2 by index.
    const char* detailCaptions[] = {"票据类型", "入库单", "编号", "开票日期", "付款人", "企业税号", "地址", "银行账号", "合计金额", "合计税额"};
    for (int i = 0; i < 10; ++i) {
        Text2[size_t(i)] = named(new QLineEdit(Picture3), "Text2", i);
        Text2[size_t(i)]->setReadOnly(true);
    }
    MSFlexGrid1 = named(new FlexGrid(Picture3), "MSFlexGrid1");
    Picture8 = named(new QLabel("电子发票", Picture3), "Picture8");
    Picture8->setStyleSheet("color: red; font-weight: bold");
    Picture8->hide();
    Command3 = named(new QPushButton("↓   添加至换票列表中", Picture3), "Command3");
    Command12 = named(new QPushButton("票据检索", Picture3), "Command12");
    Command6 = named(new QPushButton("退出", Picture3), "Command6");
    Command2 = named(new QPushButton("移除票据", Picture3), "Command2");
    Command4 = named(new QPushButton("移除全部票据", Picture3), "Command4");
    Picture5 = named(new QFrame(Picture3), "Picture5");
    auto* listCaption = new QLabel("换票票据列表", Picture5);
    MSFlexGrid2 = named(new FlexGrid(Picture5), "MSFlexGrid2");
    Check3 = named(new QCheckBox("按收费项目合并", Picture5), "Check3");
    form::column(Picture5, {form::row({listCaption, form::stretch, Check3}), {MSFlexGrid2, 1}});
    // These five are left out of Picture5's layout, which is already set above, so they take no
    // room and keep the geometry they are given. Being created after MSFlexGrid2, they also stack
    // above it.
    Text8 = named(new QLineEdit(Picture5), "Text8");
    Command8 = named(new QPushButton("▼", Picture5), "Command8");
    Command9 = named(new QPushButton("▼", Picture5), "Command9");
    List2 = named(new ListBox(Picture5), "List2");
    List3 = named(new ListBox(Picture5), "List3");
    for (QWidget* w : std::initializer_list<QWidget*>{Text8, Command8, Command9, List2, List3}) w->hide();

    form::Fields detail;
    for (int i = 0; i < 8; ++i) {
        detail.add(detailCaptions[i], Text2[size_t(i)]);
        // An odd index ends a row, which gives pairs: boxes 0 and 1, then 2 and 3, up to 6 and 7.
        // The two totals follow as a fifth row.
        if (i % 2 == 1) detail.next();
    }
    detail.add(detailCaptions[8], Text2[8]).add(detailCaptions[9], Text2[9]).next();
    form::column(Picture3,
                 {{form::row({form::column({form::row({Command12, form::stretch, Label2}), {TreeView1, 1}}),
                              {form::column({detail.layout(), form::row({Picture8, form::stretch}), {MSFlexGrid1, 1},
                                             form::row({Command3, form::stretch, Command2, Command4, Command6})}),
                               1}}),
                   1},
                  {Picture5, 1}});

    // The lower panel: the new invoice.
    Picture1 = named(new QFrame(this), "Picture1");
    auto* newCaption = new QLabel("新票据信息", Picture1);
    Picture4 = named(new QFrame(Picture1), "Picture4");
    const char* newCaptions[] = {"付款人", "企业税号", "地址", "银行账号", "备注", "合计金额", "合计税额"};
    for (int i = 0; i < 7; ++i) Text7[size_t(i)] = named(new QLineEdit(Picture4), "Text7", i);
    // The totals in boxes 5 and 6 cannot be typed over, while the payer's four boxes and the
    // remark stay open to the cashier.
    Text7[5]->setReadOnly(true);
    Text7[6]->setReadOnly(true);
    MSFlexGrid3 = named(new FlexGrid(Picture4), "MSFlexGrid3");
    form::Fields head;
    head.add(newCaptions[0], Text7[0]).add(newCaptions[1], Text7[1]).next();
    head.add(newCaptions[2], Text7[2]).add(newCaptions[3], Text7[3]).next();
    head.add(newCaptions[4], Text7[4]).add(newCaptions[5], Text7[5]).add(newCaptions[6], Text7[6]).next();
    form::column(Picture4, {head.layout(), {MSFlexGrid3, 1}});
    Picture7 = named(new QFrame(Picture1), "Picture7");
    Combo6 = named(new ComboBox(Picture7), "Combo6");
    Combo2 = named(new ComboBox(Picture7), "Combo2");
    Combo3 = named(new ComboBox(Picture7), "Combo3");
    Text3 = named(new QLineEdit(Picture7), "Text3");
    Command7 = named(new QPushButton("▼", Picture7), "Command7");
    List1 = named(new ListBox(Picture7), "List1");
    // Unlike List2 and List3, this list is part of its panel's layout. A hidden widget takes no
    // space there, so the controls below move down when it is shown.
    List1->hide();
    DTPicker3 = named(new QDateEdit(Picture7), "DTPicker3");
    Check1 = named(new QCheckBox("不打印票据", Picture7), "Check1");
    Command5 = named(new QPushButton("换票确定", Picture7), "Command5");
    auto* note = new ExchangeNote("一张内部收据只能换税控发票一次。且换票后，信息就不能修改，所以在换票确定前，认真核对数据。", Picture7);
    note->setStyleSheet("color: red");
    form::Fields choice;
    choice.add("税率标准", Combo6).next().add("票据类型", Combo2).next().add("入库单", Combo3).next();
    choice.add("发票编号", {{Text3, 1}, Command7}).next().add("开票日期", DTPicker3).next();
    form::column(Picture7, {choice.layout(), List1, form::row({Check1, form::stretch, Command5}), note, form::stretch});
    form::column(Picture1, {newCaption, {form::row({{Picture4, 1}, Picture7}), 1}});

    // The body gets no parent here; form::scrolled takes it in. Only the upper and lower panels
    // are inside it, so the floating panels, which are children of the screen itself, do not
    // scroll with them.
    auto* body = new QWidget;
    form::column(body, {{Picture3, 3}, {Picture1, 2}});
    form::column(this, {form::scrolled(body)});

    // The search panel floats over the screen.
    Picture2 = named(new QFrame(this), "Picture2");
    Picture2->setFrameShape(QFrame::Box);
    // A child widget paints no background of its own by default, so without this the controls
    // underneath would show through the floating panel.
    Picture2->setAutoFillBackground(true);
    auto* searchTitle = new QLabel("票据检索", Picture2);
    Image3 = exchCloseLabel(Picture2, "Image3");
    Combo1 = named(new ComboBox(Picture2), "Combo1");
    DTPicker1 = named(new QDateEdit(Picture2), "DTPicker1");
    DTPicker2 = named(new QDateEdit(Picture2), "DTPicker2");
    // DTPicker3 belongs to the lower panel but is set up here with the two search dates, so that
    // the three share one format and a calendar.
    for (QDateEdit* d : {DTPicker1, DTPicker2, DTPicker3}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy-MM-dd");
    }
    const char* options[] = {"按票据台头查询（可模糊查询）", "按业户查询", "按车主查询", "按车位产权人查询（可模糊查询）"};
    // Option i goes with text box i. The buttons share Picture2 as parent, which makes Qt treat
    // them as one exclusive group, and none is checked here.
    for (int i = 0; i < 4; ++i) {
        Option1[size_t(i)] = named(new QRadioButton(options[i], Picture2), "Option1", i);
        Text1[size_t(i)] = named(new QLineEdit(Picture2), "Text1", i);
    }
    Text1[1]->setReadOnly(true);
    Combo4 = named(new ComboBox(Picture2), "Combo4");
    Command10 = named(new QPushButton("…", Picture2), "Command10");
    Command1 = named(new QPushButton("检索", Picture2), "Command1");
    Command11 = named(new QPushButton("取消", Picture2), "Command11");
    form::Fields range;
    range.add("日期范围", {DTPicker1, new QLabel("至", Picture2), DTPicker2}).next().add("票据类型", Combo1).next();
    form::column(Picture2, {form::row({searchTitle, form::stretch, Image3}), range.layout(), new QLabel("以下选项非必选项", Picture2),
                            Option1[0], form::row({new QLabel("付款人", Picture2), {Text1[0], 1}}), Option1[1],
                            form::row({new QLabel("业户", Picture2), {Text1[1], 1}, Command10}), Option1[2],
                            form::row({new QLabel("选项", Picture2), Combo4, {Text1[2], 1}}), Option1[3],
                            form::row({new QLabel("产权人", Picture2), {Text1[3], 1}}),
                            form::row({form::stretch, Command1, Command11})});
    Picture2->hide();

    // The household chooser floats beside it.
    Picture6 = named(new QFrame(this), "Picture6");
    Picture6->setFrameShape(QFrame::Box);
    Picture6->setAutoFillBackground(true);
    Image4 = exchCloseLabel(Picture6, "Image4");
    Combo5 = named(new ComboBox(Picture6), "Combo5");
    TreeView2 = named(new KeyedTree(Picture6), "TreeView2");
    // Two empty icons come first, so the file icon is third and the folder icon fourth. The
    // positions matter, as in TreeView1.
    TreeView2->setImageList({QIcon(), QIcon(), style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_DirIcon)});
    Label1_35 = named(new QLabel("请选择业户", Picture6), "Label1(35)");
    Command14 = named(new QPushButton("确定", Picture6), "Command14");
    Command13 = named(new QPushButton("取消", Picture6), "Command13");
    form::column(Picture6, {form::row({new QLabel("业主选择", Picture6), form::stretch, Image4}),
                            form::row({new QLabel("管理项目", Picture6), {Combo5, 1}}), {TreeView2, 1}, Label1_35,
                            form::row({form::stretch, Command14, Command13})});
    Picture6->hide();

    form::setStartingSize(*this, {1100, 720});

    form::onClicks({{Command1, [this] { Command1_Click(); }},     {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},     {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},     {Command6, [this] { Command6_Click(); }},
                    {Command7, [this] { Command7_Click(); }},     {Command8, [this] { Command8_Click(); }},
                    {Command9, [this] { Command9_Click(); }},     {Command10, [this] { Command10_Click(); }},
                    {Command11, [this] { Command11_Click(); }},   {Command12, [this] { Command12_Click(); }},
                    {Command13, [this] { Command13_Click(); }},   {Command14, [this] { Command14_Click(); }},
                    {Check1, [this] { Check1_Click(); }}});
    Label2->Click = [this] { Label2_Click(); };
    Image3->Click = [this] { Image3_Click(); };
    Image4->Click = [this] { Image4_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    Combo3->Click = [this] { Combo3_Click(); };
    Combo5->Click = [this] { Combo5_Click(); };
    Combo6->Click = [this] { Combo6_Click(); };
    List1->Click = [this] { List1_Click(); };
    List2->Click = [this] { List2_Click(); };
    List3->Click = [this] { List3_Click(); };
    MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    TreeView1->NodeClick = [this](TreeNode* n) { TreeView1_NodeClick(n); };
    TreeView2->NodeClick = [this](TreeNode* n) { TreeView2_NodeClick(n); };
    // textChanged also fires when code sets the text, so Text8_Change runs for a value written by
    // the program as well as for typing.
    connect(Text8, &QLineEdit::textChanged, this, [this] { Text8_Change(); });
    // The retry of a held invoice takes the type, the office, the print choice and the buyer boxes.
    const std::vector<QLineEdit*> buyer(Text7.begin(), Text7.begin() + 4);
    // This must follow the creation of the controls, since their pointers are copied into the
    // lists. The buyer boxes are the first four of Text7, from payer to bank account; the remark
    // and the totals are not among them.
    held_.emplace(std::vector<ComboBox*>{Combo2, Combo6}, buyer, std::vector<QAbstractButton*>{Check1});
    // textEdited fires for typing but not for setText. When unsavedInvoiceKept puts a box back to
    // its held text, that write therefore does not call it again.
    for (QLineEdit* box : buyer) connect(box, &QLineEdit::textEdited, this, [this] { unsavedInvoiceKept(); });
}

void frm内部凭证换税控发票处理::placePanels()
{
    // Both panels float at the left edge, 540 twips from the top.
    const int top = twipsToPixels(kExchPanelTopTwips);
    // adjustSize has to come first, because the chooser's height and position below are taken from
    // the search panel's size. It also explains why Form_Load calls this last, when the combos
    // already hold their entries.
    Picture2->adjustSize();
    Picture2->move(0, top);
    // The chooser is as high as the search panel but at least 5400 twips, 360 pixels at 96 dots
    // per inch. A search panel 400 pixels high gives 400, one of 300 gives 360.
    Picture6->resize(twipsToPixels(4200), std::max(Picture2->height(), twipsToPixels(5400)));
    Picture6->move(Picture2->width(), top);
}

// Sets the grids' headings and the starting state, then fills the type lists, the offices and the
// preset type, in that order. The preset can only be found once Combo2 has its entries.
void frm内部凭证换税控发票处理::Form_Load()
{
    // The number of captions sets the number of columns. alignment has one character for each
    // visible column, counted from the left, and hidden is the number of columns at the right end
    // given no width.
    struct Header {
        FlexGrid* grid;
        QStringList captions;
        QString alignment;
        int hidden;
    };
    // The counts must agree with the enums in the header: 15 captions for ListColumns in
    // MSFlexGrid2 and 16 for LineColumns in MSFlexGrid3. The empty captions belong to the hidden
    // columns, which carry data for the code, starting at LcNegId and at NcCode.
    const Header headers[] = {
        {MSFlexGrid1, {"序", "项  目", "摘  要", "单位", "数量", "单价", "金额", "税率", "税额", "对应科目", "应税科目", "", "", ""},
         "^<<^>>>>><<", 3},
        {MSFlexGrid2,
         {"序", "入库单编号", "票据编号", "付款人", "开票日期", "金额", "税额", "负票红冲", "负票入库单", "负票号码", "", "", "", "", ""},
         "^<<<<>>^<<", 5},
        {MSFlexGrid3, {"序", "项  目", "摘  要", "单位", "数量", "单价", "金额", "税率", "税额", "对应科目", "应税科目", "", "", "", "", ""},
         "^<<^>>>>><<", 5},
    };
    for (const Header& h : headers) {
        h.grid->setCols(int(h.captions.size()));
        // Row 0 is the heading, so one row means an empty grid.
        h.grid->setRows(1);
        h.grid->setFixedRows(1);
        h.grid->setFixedCols(0);
        for (int c = 0; c < h.captions.size(); ++c) {
            h.grid->setTextMatrix(0, c, h.captions[c]);
            h.grid->setFixedAlignment(c, 4);
            // '<' becomes 1, '>' becomes 7 and '^' becomes 4. The string is shorter than the
            // caption list, so the check keeps the hidden columns from reading past its end.
            if (c < h.alignment.size())
                h.grid->setColAlignment(c, h.alignment[c] == '<' ? 1 : h.alignment[c] == '>' ? 7 : 4);
            h.grid->setColWidth(c, c == 0 ? 500 : 1100);
        }
        // Runs after the loop above, which has just given these columns a width of 1100. For
        // MSFlexGrid2, 15 captions less 5 hidden makes columns 10 to 14 disappear.
        for (int c = int(h.captions.size()) - h.hidden; c < h.captions.size(); ++c) h.grid->setColWidth(c, 0);
    }
    // These exceptions must follow the loop too, or it would set them back to 1100. Column 2 is
    // the summary, which needs more room than the figures.
    MSFlexGrid1->setColWidth(2, 2200);
    MSFlexGrid3->setColWidth(2, 2200);
    MSFlexGrid2->setColWidth(LcMark, 900);

    const QDate today = Today();
    // The search starts with the last month. addMonths falls back to the last day of a shorter
    // month, so 31 March gives 28 or 29 February.
    DTPicker1->setDate(today.addMonths(-1));
    DTPicker2->setDate(today);
    DTPicker3->setDate(today);
    Combo4->AddItem(internal_exchange::kCarByPlate);
    Combo4->AddItem(internal_exchange::kCarByOwner);
    Combo4->setListIndex(-1);
    // No type is chosen and no receipt gathered yet, so the controls that need one start disabled.
    // Searching and leaving stay possible.
    Combo3->setEnabled(false);
    Command7->setEnabled(false);
    DTPicker3->setEnabled(false);
    for (QPushButton* b : {Command2, Command3, Command4, Command5}) b->setEnabled(false);

    RunHandler([this] {
        // The empty first elements stand beside "全部类型" in Combo1. Combo2 has no such entry, so its
        // index is one behind: its entry 0 belongs to element 1 of both lists. The four lists must
        // be filled in step below.
        TypeListCodes = QStringList{QString()};
        TypeListNames = QStringList{QString()};
        Combo1->AddItem("全部类型");
        for (const data::reference::ReceiptType& type : data::reference::ReceiptTypes(db())) {
            // The kind travels as item data with the entry, so later code can tell an invoice from
            // a plain receipt without reading the text.
            const int kind = type.category == "发票" ? InvoiceType : PlainType;
            Combo1->AddItem(type.entry(), kind);
            Combo2->AddItem(type.entry(), kind);
            TypeListCodes << type.code;
            TypeListNames << type.name;
        }
        // Formats without a department are offered to users of every department. NULL needs its
        // own test because an SQL comparison with = never matches it.
        for (const Row& r : db().query("SELECT 编号字, 格式名称, 票据管理 FROM 票据自定义格式 WHERE 部门编号 = ? OR 部门编号 IS NULL "
                                       "OR 部门编号 = '' ORDER BY ID",
                                       {currentUser().gDeptCode})) {
            const int kind = r.toInt("票据管理") != 0 ? BookFormat : SelfNumberedFormat;
            const QString text = r.text("编号字") + ' ' + r.text("格式名称");
            Combo1->AddItem(text, kind);
            Combo2->AddItem(text, kind);
            TypeListCodes << r.text("编号字");
            // For a format the name list gets 编号字 as well; 格式名称 appears only in the text of the
            // combo entries.
            TypeListNames << r.text("编号字");
        }
        Combo1->setListIndex(0);
        Combo2->setListIndex(-1);
    });
    管理处列表();
    RunHandler([this] {
        const std::optional<QString> preset = vat_files::ReadBesideProgramValue(vat_files::kVatReceiptTypeFile);
        // Without a stored preset Combo2 keeps no selection. The same happens when no entry
        // matches, as the whole entry text has to be equal.
        if (!preset) return;
        for (int i = 0; i < Combo2->ListCount(); ++i)
            if (Combo2->List(i) == *preset) {
                Combo2->setListIndex(i);
                break;
            }
    });
    placePanels();
}

// Fills both office combos from one list, clearing them first so that a repeated call does not
// double the entries.
void frm内部凭证换税控发票处理::管理处列表()
{
    RunHandler(
        [this] {
            Combo6->Clear();
            Combo5->Clear();
            for (const QString& entry : BuildOfficeList(OfficeFilter::ownDepartmentResidentialOrMixed())) {
                Combo6->AddItem(entry);
                Combo5->AddItem(entry);
            }
            // With a single office there is nothing to choose, so the combo is locked on it. With
            // none it stays disabled and empty, which is why the selection below checks the count.
            Combo6->setEnabled(Combo6->ListCount() >= 2);
            // The chooser starts without an office, whereas Combo6 takes the first one.
            Combo5->setListIndex(-1);
            if (Combo6->ListCount() > 0) Combo6->setListIndex(0);
        },
        ErrorBox::numberedLines());
}

// When an issued invoice is waiting to be stored, unsavedInvoiceKept has already put the old
// office back, so returning before the refresh keeps taxes_ matching the office shown.
void frm内部凭证换税控发票处理::Combo6_Click()
{
    // The office's settings price the lines of a negative invoice still to be stored.
    if (unsavedInvoiceKept()) return;
    // With nothing selected there is no entry to take a code from, so an empty one is passed.
    RunHandler([this] { taxes_.收费项目设置刷新(db(), Combo6->ListIndex() < 0 ? QString() : OfficeCodeOf(Combo6->Text())); });
}

// The caption doubles as the state: "展开" means the tree is folded and "恢复" that it is unfolded.
// Changing the wording in buildUi means changing it here too.
void frm内部凭证换税控发票处理::Label2_Click()
{
    if (Label2->text() == "展开") {
        // The maximum is lifted before the minimum grows, and the other branch lowers the minimum
        // first, so the minimum does not pass the maximum on the way.
        TreeView1->setMaximumWidth(QWIDGETSIZE_MAX);
        // Reaches from the tree's left edge to the screen's right edge, less 60 twips. On a screen
        // 1100 pixels wide with the tree at 10, at 96 dots per inch, that is 1100 - 10 - 4 = 1086.
        // The width is worked out at the click and does not follow a later resize.
        TreeView1->setMinimumWidth(width() - TreeView1->mapTo(this, QPoint(0, 0)).x() - twipsToPixels(60));
        TreeView1->raise();
        Label2->setText("恢复");
    } else {
        TreeView1->setMinimumWidth(twipsToPixels(kExchTreeTwips));
        TreeView1->setMaximumWidth(twipsToPixels(kExchTreeTwips));
        Label2->setText("展开");
    }
}

void frm内部凭证换税控发票处理::Image3_Click()
{
    // The chooser serves the search panel, so it closes along with it. Its own ✕ leaves the search
    // panel open.
    Picture2->hide();
    Picture6->hide();
}

void frm内部凭证换税控发票处理::Image4_Click() { Picture6->hide(); }

void frm内部凭证换税控发票处理::Command6_Click() { UnloadWindow(*this); }

void frm内部凭证换税控发票处理::closeEvent(QCloseEvent* event)
{
    // Every way out, the program's exit too: an issued invoice not yet stored keeps the screen
    // open, or its record would be lost.
    if (unsavedInvoiceKept()) {
        // Ignoring the event is what keeps the window open. The return matters as well, so that
        // the base class does not handle a close that was refused.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
