/*
 * Lets a clerk list an office's arrears, tick households and queue a reminder for each. Loading
 * the form fills the item tree, the offices and the two texts; the statistic button then fills the
 * grid, ticks are set on its rows, and sending reads the rows back from the grid. The grid is thus
 * the only store of the list, and a tick exists only as the picture in column 1. queuedInRun_
 * records what was queued since the last statistic, so that a repeated send adds nothing twice.
 */
#include "service/sms/frm欠费短信提醒.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/Messages.h"
#include "platform/SelectionMarks.h"
#include "platform/StatusBar.h"
#include "platform/WaitCursor.h"
#include "service/ServiceAddresses.h"
#include "service/sms/ArrearsStatistic.h"
#include "service/sms/SmsQueueData.h"
#include "service/sms/SmsTexts.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using namespace service;

namespace {

const QString kReminderListTitle = QStringLiteral("应收帐款到期提醒清单");
// Last grid column, matching the last cell of ArrearsCells; the row shading and the column fitting
// end here too.
constexpr int kPhoneCol = 7;
constexpr VbColor kEvenRowColor = vbRgb(224, 224, 224);
// Node pictures of the item tree.
constexpr int kItemPicture = 1;
constexpr int kCategoryPicture = 2;

// The edit box separates lines with LF, while the files and the messages use CR LF. These two
// helpers convert in each direction, so a loaded text is saved with the line ends it came with.
QString smsBoxText(const QPlainTextEdit& box) { return box.toPlainText().replace(u'\n', QStringLiteral("\r\n")); }
void setSmsBoxText(QPlainTextEdit& box, QString text) { box.setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))); }

} // namespace

// Builds the widgets, then connects the handlers, and loads the data last, because Form_Load
// writes into the combo box, the tree and the text boxes.
frm欠费短信提醒::frm欠费短信提醒(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm欠费短信提醒"));
    setWindowTitle(QStringLiteral("欠费短信提醒"));

    Frame1 = named(new QGroupBox(QStringLiteral("管理处"), this), "Frame1");
    Combo1 = named(new ComboBox(Frame1), "Combo1");
    Combo1->setMinimumContentsLength(16);
    Label1 = named(new QLabel(QStringLiteral("收费项目"), Frame1), "Label1");
    Check3 = named(new QCheckBox(QStringLiteral("全选"), Frame1), "Check3");
    TreeView1 = named(new KeyedTree(Frame1), "TreeView1");
    TreeView1->setCheckBoxes(true);
    // The order counts: kItemPicture 1 is the file icon and kCategoryPicture 2 the folder icon.
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_DirIcon)});
    Picture3 = named(new QWidget(Frame1), "Picture3");
    Label4 = named(new QLabel(QStringLiteral("统计年月"), Picture3), "Label4");
    DTPicker1 = named(new QDateEdit(Picture3), "DTPicker1");
    DTPicker1->setDisplayFormat(QStringLiteral("yyyyMM"));
    DTPicker1->setDate(Now().date());
    Check1 = named(new QCheckBox(QStringLiteral("  选择全部客户"), Picture3), "Check1");
    form::column(Picture3, {form::row({Label4, {DTPicker1, 1}}), Check1});
    form::column(Frame1, {Combo1, form::row({Label1, form::stretch, Check3}), {TreeView1, 1}, Picture3});

    Picture1 = named(new QWidget(this), "Picture1");
    Command1 = named(new QPushButton(QStringLiteral("统计"), Picture1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("输出EXCEL"), Picture1), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("退出"), Picture1), "Command3");
    Picture1->setLayout(form::row({Command1, Command2, Command3}));

    Picture2 = named(new QWidget(this), "Picture2");
    Label2 = named(new QLabel(QStringLiteral("短信前段内容"), Picture2), "Label2");
    Text1 = named(new QPlainTextEdit(Picture2), "Text1");
    Label3 = named(new QLabel(QStringLiteral("短信末段内容"), Picture2), "Label3");
    Text2 = named(new QPlainTextEdit(Picture2), "Text2");
    for (QPlainTextEdit* box : {Text1, Text2}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    }
    Command4 = named(new QPushButton(QStringLiteral("保存为模板"), Picture2), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("发送"), Picture2), "Command5");
    form::column(Picture2, {form::row({{form::column({Label2, Text1}), 1}, {form::column({Label3, Text2}), 1}}),
                            form::row({form::stretch, Command4, Command5})});

    Label5 = named(new QLabel(QStringLiteral("欠费清单"), this), "Label5");
    Label5->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label5->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    Label5->setFont(titleFont);
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setCols(8);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(2);
    // The columns must stay in the order of ArrearsCells, since listedRows picks address, item,
    // amount and mobile number by index 2, 4, 6 and 7.
    MSFlexGrid1->setFormatString(QStringLiteral("<序 |选择|<地址|<姓名|<项目名称|<欠费时段|>欠费金额|<移动电话"));

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    // Image1 holds the empty mark and Image2 the ticked one; setTick and isTicked both rely on
    // these two pictures.
    MakeSelectionMarkImages(this, Image1, Image2);

    form::column(this, {{form::row({form::column({{Frame1, 1}, Picture1}),
                                    {form::column({Picture2, Label5, {MSFlexGrid1, 1}}), 1}}),
                         1},
                        StatusBar1});
    form::setStartingSize(*this, {1000, 640});

    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}});
    Form_Load();
}

void frm欠费短信提醒::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

// All steps share one guarded handler, so an exception while the tree is filled also leaves the
// offices and texts unloaded.
void frm欠费短信提醒::Form_Load()
{
    RunHandler(
        [this] {
            CenterInMDI(*this);
            fillItemTree();
            Combo1->Clear();
            // An entry is kept as plain text; Command1_Click gets the office code back from the
            // chosen one through OfficeCodeOf.
            for (const QString& entry : DepartmentOfficeEntries(db(), currentUser().gDeptCode)) Combo1->AddItem(entry);
            setFrontText(LoadSmsText(kSmsTopFile));
            setBackText(LoadSmsText(kSmsBottomFile));
        },
        ErrorBox::numbered());
}

// Keys carry the node's kind: S for a category, X for an item. Command1_Click collects names by
// the leading X, so a category node is never taken for a charge item.
void frm欠费短信提醒::fillItemTree()
{
    TreeView1->clear();
    for (const ArrearsItemCategory& category : ArrearsItemCategories(db())) {
        TreeNode* parent = TreeView1->addNode(nullptr, QStringLiteral("S") + category.category, category.category, kCategoryPicture);
        for (const QString& name : category.names) {
            // A display name under a second category gets a node there too, under a key of its own.
            QString key = QStringLiteral("X") + name;
            // Names are unique within a category and categories are unique too, so adding the
            // category is enough to tell the nodes apart. The prefix stays X and the node text
            // stays the bare name, so the statistic treats both nodes alike.
            if (TreeView1->findNode(key)) key += QChar(0x1F) + category.category;
            TreeView1->addNode(parent, key, name, kItemPicture);
        }
    }
}

QString frm欠费短信提醒::frontText() const { return smsBoxText(*Text1); }
QString frm欠费短信提醒::backText() const { return smsBoxText(*Text2); }
void frm欠费短信提醒::setFrontText(const QString& text) { setSmsBoxText(*Text1, text); }
void frm欠费短信提醒::setBackText(const QString& text) { setSmsBoxText(*Text2, text); }

// Copies of a QPixmap share their cache key until one is changed, so equal keys mean the cell was
// given Image2's picture. Replacing that pixmap while a list is shown would make its ticked rows
// read as unticked.
bool frm欠费短信提醒::isTicked(int row) const
{
    return MSFlexGrid1->cellPicture(row, 1).cacheKey() == Image2->pixmap().cacheKey();
}

void frm欠费短信提醒::setTick(int row, bool ticked)
{
    MSFlexGrid1->setCellPicture(row, 1, (ticked ? Image2 : Image1)->pixmap());
    MSFlexGrid1->setCellPictureAlignment(row, 1, flex::AlignCenterCenter);
}

// Checks the choices, reads the arrears and rebuilds the grid with all rows unticked. Both checks
// come before the wait cursor, so their messages appear under the normal one.
void frm欠费短信提醒::Command1_Click()
{
    if (Combo1->ListIndex() < 0) return void(MsgBox(QStringLiteral("请选择管理处！")));
    QStringList names;
    for (const TreeNode* node : TreeView1->nodes())
        if (node->key().startsWith(u'X') && node->checked()) names << node->text();
    // A name checked under two categories is passed to the query once.
    names.removeDuplicates();
    if (names.isEmpty()) return void(MsgBox(QStringLiteral("未选择收费项目，请选择收费项目！")));
    const QString office = OfficeCodeOf(Combo1->Text());
    const QString month = DTPicker1->date().toString(QStringLiteral("yyyyMM"));

    WaitCursor wait;
    RunHandler(
        [&] {
            // The query runs before anything is changed: if it throws, the old list and its record
            // of queued messages remain together.
            const std::vector<ArrearsRow> rows = ArrearsRows(db(), office, month, names);
            // A new statistic starts a new run, so a message queued under the previous list may be
            // queued again.
            queuedInRun_.clear();
            FlexGrid& g = *MSFlexGrid1;
            const int count = int(rows.size());
            FillGridFromQuery(g, count, [&rows](int i) { return ArrearsCells(rows[size_t(i)], i + 1); });
            g.setRedraw(false);
            // Row 0 is the heading, so data row r shows rows[r - 1]. Even rows are shaded from
            // column 2 on, leaving the two fixed columns as they are.
            for (int r = 1; r <= count; ++r) {
                setTick(r, false);
                if (r % 2 == 0)
                    for (int c = 2; c <= kPhoneCol; ++c) g.setCellBackColor(r, c, kEvenRowColor);
            }
            if (count > 0) GrowColumnWidthsToCells(g, windowTextMeasure(*this), 95, 1, kPhoneCol, 1, count);
            g.setRedraw(true);
        },
        ErrorBox::numbered());
    // Repeated outside the handler, because an exception after setRedraw(false) would skip the
    // call inside and leave the grid frozen.
    MSFlexGrid1->setRedraw(true);
}

// Ticks only rows that have a mobile number, but clears each ticked row. The number's form is not
// tested here; PlanArrearsSend does that when sending.
void frm欠费短信提醒::Check1_Click()
{
    const bool on = Check1->isChecked();
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        if (on && !isTicked(r) && !MSFlexGrid1->textMatrix(r, kPhoneCol).isEmpty()) setTick(r, true);
        else if (!on && isTicked(r)) setTick(r, false);
    }
}

// A click in any column toggles the current row. The heading and rows without a mobile number are
// passed over, the same rule as in Check1_Click.
void frm欠费短信提醒::MSFlexGrid1_Click()
{
    const int r = MSFlexGrid1->row();
    if (r < 1 || r >= MSFlexGrid1->rows() || MSFlexGrid1->textMatrix(r, kPhoneCol).isEmpty()) return;
    setTick(r, !isTicked(r));
}

void frm欠费短信提醒::Check3_Click()
{
    for (TreeNode* node : TreeView1->nodes()) node->setChecked(Check3->isChecked());
}

// Passes a category's check down to its items; an item has no children, so the loop does nothing
// for it. Nothing goes upward: a category may stay checked with an item cleared, which is harmless
// as the statistic reads item nodes only.
void frm欠费短信提醒::TreeView1_NodeCheck(TreeNode* node)
{
    for (int i = 0; i < node->children(); ++i) node->childNode(i)->setChecked(node->checked());
}

// Takes the texts as displayed, so the amount in the message is the one on screen: item 水费 with
// 35.50 becomes "水费 35.50; ". Unticked rows are handed over too and dropped by PlanArrearsSend.
std::vector<ArrearsListRow> frm欠费短信提醒::listedRows() const
{
    std::vector<ArrearsListRow> rows;
    const FlexGrid& g = *MSFlexGrid1;
    for (int r = 1; r < g.rows(); ++r)
        rows.push_back({isTicked(r), g.textMatrix(r, 2), g.textMatrix(r, 4), g.textMatrix(r, 6), g.textMatrix(r, kPhoneCol)});
    return rows;
}

// Plans the messages from the grid, queues them, records them as queued and finally reports the
// addresses left out.
void frm欠费短信提醒::Command5_Click()
{
    if (MSFlexGrid1->rows() <= 1)
        return void(MsgBox(QStringLiteral("您没有需要发送的欠费信息！"), vb::vbInformation, AppExeName()));
    StatusBar1->setPanelText(1, QStringLiteral("请稍候，正在发送！"));
    // Declared outside the block because the bad addresses are still needed after the wait cursor
    // has gone.
    ArrearsSend send;
    {
        WaitCursor wait;
        send = PlanArrearsSend(listedRows(), frontText(), backText(), currentUser().gDeptCode, Now(), queuedInRun_);
        // One transaction: a failure queues nothing and counts nothing as sent.
        if (!RunHandler([&] { QueueMessages(db(), send.messages); }, ErrorBox::numbered())) {
            StatusBar1->setPanelText(1, QString());
            return;
        }
        // Recorded only after queueing succeeded, so a failed send can be tried again in full.
        // Pressing the button twice queues nothing the second time, but a changed front or back
        // text, or another set of ticked items, makes a different message that is queued.
        for (const QueuedMessage& m : send.messages) queuedInRun_.insert({m.phone, m.text});
        StatusBar1->setPanelText(1, QStringLiteral("发送结束！"));
    }
    // Shown after the block has ended, so the wait cursor is gone while the box is open; the valid
    // messages are already queued by then.
    if (!send.badAddresses.isEmpty())
        MsgBox(QStringLiteral("下列地址的移动电话号码不正确，未发送短信：\r\n") + send.badAddresses.join(QStringLiteral("\r\n")),
               vb::vbExclamation, AppExeName());
}

// The front text is written first; if that throws, the back text is not saved either.
void frm欠费短信提醒::Command4_Click()
{
    RunHandler(
        [this] {
            SaveSmsText(kSmsTopFile, frontText());
            SaveSmsText(kSmsBottomFile, backText());
        },
        ErrorBox::numbered());
}

void frm欠费短信提醒::Command2_Click()
{
    // ShowExcelExport is a replaceable hook; while none is set the button does nothing.
    if (!ShowExcelExport) return;
    ExcelExportRequest request = GridExportRequest(*MSFlexGrid1, kReminderListTitle, kReminderListTitle);
    request.screen = ExcelExportRequest::Screen::ColumnChooser;
    // Today's month, whatever month the list was made for.
    request.secondTitle = QStringLiteral("统计截止年月：") + Now().date().toString(QStringLiteral("yyyyMM"));
    request.modal = true;
    ShowExcelExport(request);
}

void frm欠费短信提醒::Command3_Click() { UnloadWindow(*this); }
