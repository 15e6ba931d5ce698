/*
 * Runs the service desk window, whose two halves, repairs and complaints, lie over each other and
 * are shown in turn. The constructor builds both halves and then fills the choice lists and grids.
 * Clicking a grid row copies its cells, hidden id columns included, into the entry boxes and their
 * tags. The save buttons turn the boxes back into a record, store it, re-read the stored row and
 * write it into the grid. The caption of Command3 or Command30 is the mode: "取消" means a new entry
 * is being typed and saving inserts; otherwise saving updates. For repairs, loaded_ ties the entry
 * to an order and its grid row, so a refill has to reset it.
 */
#include "service/frm服务受理.h"

#include "data/reference/Staff.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/StatusBar.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/db/Db.h"
#include "service/DateTimePanel.h"
#include "service/ServiceTextBox.h"
#include "service/repairs/RepairTaskSheet.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/PrintFormatsHandOff.h"
#include "shell/WindowHelpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

using namespace service;

namespace {

// Serves both as the window's object name and as the window name in the print format request.
const QString kScreenName = QStringLiteral("frm服务受理");
// Background of orders that have a dispatch time but no closing time yet.
constexpr VbColor kDispatchedOpen = vbRgb(206, 250, 247);
// 报修内容 in kListFormat; the width of this column decides how high a row must be.
constexpr int kContentCol = 7;
// The last column holds the order's id. Columns 16 to 24 have zero width and carry data that the
// entry needs but the user doesn't see.
constexpr int kLastCol = 24;

// List columns and their headings; the blanks after a heading widen its column.
const QString kComplaintFormat = QStringLiteral(
    "序|编号      |投诉类别  |投诉方式   |投诉时间                |投诉人  |地址                       |联系电话          |"
    "投诉内容            |接待    |处理状态  |处理结果         |处理时间|||");
// Background of complaints that have no 处理时间.
constexpr VbColor kUnhandled = vbRgb(255, 254, 206);

// The order of the headings must match RepairListCells. The nine empty headings at the end stand
// for the hidden columns 16 to 24.
const QString kListFormat = QStringLiteral(
    "序|任务单编号|报修来源  |报修人   |地址                       |联系电话          |报修时间            |"
    "报修内容                |报修部位   |预约时间              |接待    |派工时间         |完成|销单时间           |"
    "回访时间          |确认时间            |||||||||");

// The list form of a stored date-time; a text that is none stays as it is.
QString listTime(const QString& stored)
{
    // An unset time has to give an empty cell, because the form reads state from it: an empty
    // column 11 means not dispatched, an empty column 13 not closed.
    if (stored.isEmpty()) return {};
    // The stored form "yyyy-MM-dd HH:mm:ss" of an existing date-time is rewritten in place: a list
    // of a few hundred orders parses and formats a thousand of them, which took most of its fill.
    if (stored.size() == 19 && stored[4] == u'-' && stored[7] == u'-' && stored[10] == u' ' && stored[13] == u':'
        && stored[16] == u':') {
        // Returns -1 at the first character that isn't a digit, which fails the range checks below
        // and sends the text on to the general parser.
        const auto number = [&stored](int from, int digits) {
            int n = 0;
            for (int i = from; i < from + digits; ++i) {
                if (stored[i] < u'0' || stored[i] > u'9') return -1;
                n = n * 10 + (stored[i].unicode() - u'0');
            }
            return n;
        };
        const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
        const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
        // The shape alone isn't enough: "2024-02-30 10:00:00" has it but is no date, so it must
        // not be rewritten as if it were one.
        if (year > 0 && month >= 0 && day >= 0 && QDate::isValid(year, month, day) && hour >= 0 && minute >= 0
            && second >= 0 && QTime::isValid(hour, minute, second)) {
            // Drops the seconds and swaps the dashes: "2024-03-05 14:07:09" becomes "2024/03/05
            // 14:07", the same text the general path below gives.
            QString text = stored.left(16);
            text[4] = u'/';
            text[7] = u'/';
            return text;
        }
    }
    // Any other form goes through the parser; what it can't read is shown unchanged rather than
    // lost.
    const auto at = parseVbDate(stored);
    return at ? at->toString(QStringLiteral("yyyy/MM/dd HH:mm")) : stored;
}

// A key kept in a box's tag as a whole number; empty is none.
std::optional<qint64> keyOf(const QString& tag)
{
    // A tag of blanks counts as no key, so the record's field stays unset.
    if (tag.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 key = tag.trimmed().toLongLong(&ok);
    // Throws instead of treating a bad key as none, which would store the order without its room,
    // household or equipment. Both savers call this inside their handler, before anything is
    // written.
    if (!ok) throw NumberedError(13, QStringLiteral("类型不匹配"));
    return key;
}

// A time text as the database reads it: empty (after trimming for a new order) is Null, a text
// that is no date-time is refused.
std::optional<QDateTime> timeOf(const QString& text, bool trim)
{
    // For a new order a box of blanks becomes Null; for an update the blanks stay and go to the
    // parser as they are.
    const QString t = trim ? text.trimmed() : text;
    if (t.isEmpty()) return std::nullopt;
    const auto at = parseVbDate(t);
    // Refused here, before the record reaches the database, with a number and text that the save's
    // error box shows to the user.
    if (!at) throw NumberedError(-2147217913, QStringLiteral("从字符串转换日期和/或时间时，转换失败。"));
    return at;
}

// The checks of a save, in order: false after saying what the first empty box lacks (blanks count
// as content).
bool allFilled(std::initializer_list<std::pair<const ServiceTextBox*, const char*>> boxes)
{
    // The first empty box in list order decides the message, so one message appears per attempt
    // and the order of the pairs is the order in which the user is asked.
    for (const auto& [box, message] : boxes)
        if (box->text().isEmpty()) {
            MsgBox(QString::fromUtf8(message));
            return false;
        }
    return true;
}

// Chooses the first entry whose code (the text before its first blank) is `code`; none: unchanged.
void chooseOffice(ComboBox& offices, const QString& code)
{
    // Compares the code cut out of each entry, not the entry itself, since a grid row holds the
    // bare code.
    for (int i = 0; i < offices.ListCount(); ++i)
        if (OfficeCodeOf(offices.List(i)) == code) {
            offices.setListIndex(i);
            return;
        }
}

// Error text shared by the saves of both halves. A bad key, for example, shows "出现错误" and on the
// next line "13 类型不匹配".
ErrorBox savingErrorBox()
{
    return {[](long n, const QString& d) { return QStringLiteral("出现错误\r\n") + QString::number(n) + u' ' + d; },
            vb::vbOKOnly, QString()};
}

// Gives a panel that belongs to a half but sits in none of its layouts, so it can be moved freely
// over the other controls. It fills its own background, or the controls beneath would show
// through, and stays hidden until its button is clicked.
QFrame* pickerFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    frame->hide();
    return frame;
}

QLabel* boldTitle(const QString& text)
{
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// Gives the height that lets a wrapped text fit its column. With a text 5000 wide, a column of
// 2400 and a heading 300 high, 5000 / 2400 + 1 gives 3 rows, so 900. Text and column width must be
// in the same unit. The result is never below currentHeight, so a row can grow but doesn't shrink.
int RepairRowHeight(double textWidth, int columnWidth, int headerHeight, int currentHeight)
{
    // A hidden column has width 0 and would divide by zero below; a text that fits needs no
    // change.
    if (columnWidth <= 0 || textWidth <= columnWidth) return currentHeight;
    const int rows = int(std::lround(textWidth)) / columnWidth + 1;
    return std::max(currentHeight, rows * headerHeight);
}

// Builds one grid row from an order. The position in the list is the column number that
// MSFlexGrid1_Click, writeListRow and the button handlers use, so inserting a cell means changing
// kListFormat and all of those as well. `row` is the 1-based number shown in column 0. The
// warranty travels as "1" or "0" because the click reads it back as a number.
QStringList RepairListCells(const RepairOrder& o, int row)
{
    return {QString::number(row), o.number, o.source, o.reporter, o.address, o.telephone, listTime(o.reportTime),
            o.content, o.part, listTime(o.appointment), o.receiver, listTime(o.dispatchedAt),
            o.completed ? QStringLiteral("是") : QStringLiteral("否"), listTime(o.closedAt), listTime(o.visitedAt),
            listTime(o.confirmedAt), o.office, o.dispatcher, o.roomId, o.householdId, o.equipmentName, o.equipmentId,
            o.warranty ? QStringLiteral("1") : QStringLiteral("0"), o.repairUnit, QString::number(o.id)};
}

// The order matters: both halves must be built before the layout places them, and Form_Load comes
// last because it fills the controls created here.
frm服务受理::frm服务受理(QWidget* parent) : QWidget(parent)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("服务受理"));
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    Command14 = named(new QPushButton(QStringLiteral("报修接待")), "Command14");
    Command15 = named(new QPushButton(QStringLiteral("客户投诉")), "Command15");
    Command16 = named(new QPushButton(QStringLiteral("延伸服务")), "Command16");
    Command6 = named(new QPushButton(QStringLiteral("退出")), "Command6");
    Picture10 = named(new QWidget, "Picture10");
    Picture11 = named(new QWidget, "Picture11");
    buildRepairHalf();
    buildComplaintHalf();
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    // Both halves share the same place in the window; Command14_Click and Command15_Click show one
    // and hide the other.
    form::column(this, {form::row({Command14, Command15, Command16, form::stretch, Command6}), line,
                        {form::overlay({Picture10, Picture11}), 1}});
    form::onClicks({{Command14, [this] { Command14_Click(); }},
                    {Command15, [this] { Command15_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    form::setStartingSize(*this, QSize(1000, 680));
    Form_Load();
}

frm服务受理::~frm服务受理() = default;

// Creates the repair half: filter row, grid, entry frame, status bar and the three floating
// pickers. Handlers are connected at the end, when every control they touch exists.
void frm服务受理::buildRepairHalf()
{
    static const char* const options[] = {"默认（当月报修服务单）", "指定日期范围", "报修来源", "按报修人查询"};
    for (int i = 0; i < 4; ++i) Option1[i] = named(new QRadioButton(QString::fromUtf8(options[i])), "Option1", i);
    // Checked from the start, so the first fill during Form_Load lists the current month without
    // asking for anything.
    Option1[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        DTPicker1[i] = named(new QDateEdit, "DTPicker1", i);
        DTPicker1[i]->setCalendarPopup(true);
        DTPicker1[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    Combo1 = named(new ComboBox, "Combo1");
    Combo1->AddItem(QStringLiteral("业户报修"));
    Combo1->AddItem(QStringLiteral("内部报修"));
    // No source is preselected; FillGrid1 asks for one when the user filters by source with this
    // still at -1.
    Combo1->setListIndex(-1);
    Text2 = named(new QLineEdit, "Text2");
    Command2 = named(new QPushButton(QStringLiteral("确定")), "Command2");

    MSFlexGrid1 = named(new FlexGrid, "MSFlexGrid1");
    MSFlexGrid1->setCols(25);
    MSFlexGrid1->setFixedCols(1);
    // One row is the heading alone. The form takes rows() <= 1 as an empty list.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFormatString(kListFormat);
    // Must follow setFormatString, which sets column widths from the headings.
    for (int c = 16; c <= kLastCol; ++c) MSFlexGrid1->setColWidth(c, 0);

    // Indexed like Text1, not in screen order: caption i belongs to Text1[i], and the field layout
    // below picks them out of sequence.
    static const char* const captions[] = {"报修时间", "报修人", "地址", "联系电话", "报修内容",
                                           "预约时间", "任务单编号", "套内设备", "维修单位"};
    for (int i = 0; i < 9; ++i) {
        Text1[i] = named(new ServiceTextBox(i == 4), "Text1", i);
        Text1[i]->GotFocus = [this, i] { Text1_GotFocus(i); };
    }
    // The number comes from the database when the order is stored; the user can't type it.
    Text1[6]->setReadOnly(true);
    Command1 = named(new QPushButton(QStringLiteral("▲")), "Command1");
    Command1->setToolTip(QStringLiteral("业户选择"));
    // Without a focus policy a click leaves the focus in the box that made this button appear.
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->hide();
    Command9 = named(new QPushButton(QStringLiteral("…")), "Command9");
    Command10 = named(new QPushButton(QStringLiteral("…")), "Command10");
    Command17 = named(new QPushButton(QStringLiteral("…")), "Command17");
    Option2[0] = named(new QRadioButton(QStringLiteral("业户报修")), "Option2", 0);
    Option2[1] = named(new QRadioButton(QStringLiteral("内部报修")), "Option2", 1);
    Option3[0] = named(new QRadioButton(QStringLiteral("自用部位")), "Option3", 0);
    Option3[1] = named(new QRadioButton(QStringLiteral("公共部位")), "Option3", 1);
    Option2[0]->setChecked(true);
    Option3[0]->setChecked(true);
    // Radio buttons exclude each other within one parent widget. 报修性质 and 报修部位 each need a parent
    // of their own, or choosing a part would uncheck the source.
    auto* sourceBox = new QWidget;
    form::column(sourceBox, {form::row({Option2[0], Option2[1], form::stretch})});
    auto* partBox = new QWidget;
    form::column(partBox, {form::row({Option3[0], Option3[1], form::stretch})});
    Combo2 = named(new ComboBox, "Combo2");
    // Editable, because an order may carry a receiver who isn't in the department's staff list and
    // must still be shown and saved.
    Combo2->setEditable(true);
    Check1 = named(new QCheckBox(QStringLiteral("保修期内")), "Check1");
    Command3 = named(new QPushButton(QStringLiteral("新报修")), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("确定")), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("打印")), "Command5");
    Command11 = named(new QPushButton(QStringLiteral("打印任务单")), "Command11");
    Command12 = named(new QPushButton(QStringLiteral("派工")), "Command12");
    Command13 = named(new QPushButton(QStringLiteral("作废派工单")), "Command13");
    // These act on an order or a started entry; none exists yet. Command3_Click and
    // MSFlexGrid1_Click enable them as the state allows.
    for (QPushButton* b : {Command4, Command5, Command12, Command13}) b->setEnabled(false);

    Frame1 = named(new QGroupBox, "Frame1");
    form::Fields fields;
    fields.add(captions[0], {{Text1[0], 1}, Command9})
        .add(captions[1], {Text1[1], 1})
        .add(captions[6], {Text1[6], 1})
        .next()
        .add(captions[2], {{Text1[2], 1}, Command1}, 2)
        .add(captions[3], {Text1[3], 1})
        .next()
        .add(captions[4], {Text1[4], 1}, 3)
        .next()
        .add(captions[5], {{Text1[5], 1}, Command10})
        .add(captions[7], {{Text1[7], 1}, Command17})
        .add(captions[8], {Text1[8], 1})
        .next()
        .add("报修性质", sourceBox)
        .add("报修部位", partBox)
        .add("接待/派工人", Combo2);
    form::column(Frame1, {fields.layout(), form::row({Check1, form::stretch, Command3, Command4, Command5, Command11,
                                                      Command12, Command13})});

    StatusBar2 = named(new StatusBar, "StatusBar2");
    StatusBar2->addPanel(StatusBar::PanelStyle::Text, QStringLiteral("部门"));
    StatusBar2->addPanel(StatusBar::PanelStyle::Text, QString(), 2400);
    StatusBar2->addPanel(StatusBar::PanelStyle::Text, QStringLiteral("岗位"));
    StatusBar2->addPanel(StatusBar::PanelStyle::Text, QString(), 2400);
    StatusBar2->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);

    form::column(Picture10,
                 {form::row({boldTitle(QStringLiteral("报修信息")), Option1[0], Option1[1], DTPicker1[0],
                             new QLabel(QStringLiteral("至")), DTPicker1[1], Option1[2], Combo1, Option1[3], Text2,
                             Command2, form::stretch}),
                  {MSFlexGrid1, 1}, Frame1, StatusBar2});

    // Pickers float over the half, placed beside their buttons.
    Picture3 = named(pickerFrame(Picture10), "Picture3");
    Combo3 = named(new ComboBox, "Combo3");
    TreeView1 = named(new KeyedTree, "TreeView1");
    TreeView1->setHeaderHidden(true);
    form::column(Picture3, {boldTitle(QStringLiteral("业户选择")), form::row({new QLabel(QStringLiteral("管理项目")), {Combo3, 1}}),
                            {TreeView1, 1}});
    Picture3->resize(twipsToPixels(4935), twipsToPixels(5565));
    // One panel serves both 报修时间 and 预约时间; its `field` remembers which box asked for it.
    Picture4 = named(new DateTimePanel(Picture10), "Picture4");
    Picture5 = named(pickerFrame(Picture10), "Picture5");
    TreeView2 = named(new KeyedTree, "TreeView2");
    TreeView2->setHeaderHidden(true);
    form::column(Picture5, {boldTitle(QStringLiteral("套内设备选择")), {TreeView2, 1}});
    Picture5->resize(twipsToPixels(4935), twipsToPixels(3600));

    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command9, [this] { Command9_Click(); }},
                    {Command10, [this] { Command10_Click(); }},
                    {Command17, [this] { Command17_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command11, [this] { Command11_Click(); }},
                    {Command12, [this] { Command12_Click(); }},
                    {Command13, [this] { Command13_Click(); }}});
    // clicked is emitted for the user's clicks, not for setChecked. MSFlexGrid1_Click relies on
    // this: with toggled, loading an order of a public part would run Option3_Click and wipe the
    // equipment just loaded.
    for (int i = 0; i < 2; ++i) {
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
        connect(Option3[i], &QRadioButton::clicked, this, [this, i] { Option3_Click(i); });
    }
    Combo3->Click = [this] { Combo3_Click(); };
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    TreeView2->NodeClick = [this](TreeNode* node) { TreeView2_NodeClick(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    Picture4->Confirmed = [this] { Command7_Click(); };
}

// Creates the complaint half in the same way as the repair half, with its own grid, entry boxes,
// household picker and time panel, so an entry begun in one half survives a switch to the other.
void frm服务受理::buildComplaintHalf()
{
    Option10[0] = named(new QRadioButton(QStringLiteral("默认（当月投诉信息）")), "Option10", 0);
    Option10[1] = named(new QRadioButton(QStringLiteral("指定日期范围")), "Option10", 1);
    // The indexes used are 0, 1 and 3. No button is created for 2 here, so address the buttons by
    // index instead of looping over them.
    Option10[3] = named(new QRadioButton(QStringLiteral("按投诉人查询")), "Option10", 3);
    Option10[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        DTPicker10[i] = named(new QDateEdit, "DTPicker10", i);
        DTPicker10[i]->setCalendarPopup(true);
        DTPicker10[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    Text20 = named(new QLineEdit, "Text20");
    Command20 = named(new QPushButton(QStringLiteral("确定")), "Command20");
    MSFlexGrid11 = named(new FlexGrid, "MSFlexGrid11");
    MSFlexGrid11->setCols(16);
    MSFlexGrid11->setFixedCols(1);
    MSFlexGrid11->setRows(1);
    MSFlexGrid11->setFormatString(kComplaintFormat);
    // Column 13 stays blank, 14 holds the office code and 15 the complaint's id; the click and the
    // void read the last two.
    for (int c = 13; c <= 15; ++c) MSFlexGrid11->setColWidth(c, 0);

    // Caption i belongs to Text10[i]. The number is box 5 here, while in the repair half it is box
    // 6.
    static const char* const captions[] = {"投诉时间", "投诉人", "地址", "联系电话", "投诉内容", "编号"};
    for (int i = 0; i < 6; ++i) Text10[i] = named(new ServiceTextBox(i == 4), "Text10", i);
    Text10[5]->setReadOnly(true);
    Text10[5]->setText(QStringLiteral("<保存时自动生成编号"));
    Combo20 = named(new ComboBox, "Combo20");
    Combo20->setEditable(true);
    Combo40 = named(new ComboBox, "Combo40");
    Combo50 = named(new ComboBox, "Combo50");
    Command90 = named(new QPushButton(QStringLiteral("…")), "Command90");
    Command100 = named(new QPushButton(QStringLiteral("▲")), "Command100");
    Command100->setToolTip(QStringLiteral("业户选择"));
    Command100->setFocusPolicy(Qt::NoFocus);
    Command30 = named(new QPushButton(QStringLiteral("新投诉")), "Command30");
    Command40 = named(new QPushButton(QStringLiteral("确定")), "Command40");
    Command130 = named(new QPushButton(QStringLiteral("投诉作废")), "Command130");
    Frame10 = named(new QGroupBox, "Frame10");
    form::Fields fields;
    fields.add(captions[0], {{Text10[0], 1}, Command90})
        .add(captions[1], {{Text10[1], 1}, Command100})
        .add(captions[5], {Text10[5], 1})
        .next()
        .add(captions[2], {Text10[2], 1}, 2)
        .add(captions[3], {Text10[3], 1})
        .next()
        .add(captions[4], {Text10[4], 1}, 3)
        .next()
        .add("投诉类别", Combo40)
        .add("投诉方式", Combo50)
        .add("接待人", Combo20);
    form::column(Frame10, {fields.layout(), form::row({form::stretch, Command30, Command40, Command130})});
    StatusBar20 = named(new StatusBar, "StatusBar20");
    StatusBar20->addPanel(StatusBar::PanelStyle::Text, QStringLiteral("部门"));
    StatusBar20->addPanel(StatusBar::PanelStyle::Text, QString(), 2400);
    StatusBar20->addPanel(StatusBar::PanelStyle::Text, QStringLiteral("岗位"));
    StatusBar20->addPanel(StatusBar::PanelStyle::Text, QString(), 2400);
    StatusBar20->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    auto* hint = new QLabel(QStringLiteral("提示：上表中红色表示尚未处理的投诉"));
    form::column(Picture11, {form::row({boldTitle(QStringLiteral("投诉信息")), Option10[0], Option10[1], DTPicker10[0],
                                        new QLabel(QStringLiteral("至")), DTPicker10[1], Option10[3], Text20, Command20,
                                        form::stretch}),
                             {MSFlexGrid11, 1}, hint, Frame10, StatusBar20});
    Picture30 = named(pickerFrame(Picture11), "Picture30");
    Combo30 = named(new ComboBox, "Combo30");
    TreeView10 = named(new KeyedTree, "TreeView10");
    TreeView10->setHeaderHidden(true);
    form::column(Picture30, {boldTitle(QStringLiteral("业户选择")), form::row({new QLabel(QStringLiteral("管理项目")), {Combo30, 1}}),
                             {TreeView10, 1}});
    Picture30->resize(twipsToPixels(4935), twipsToPixels(5565));
    Picture40 = named(new DateTimePanel(Picture11), "Picture40");
    // A second name for the panel's own button, not a button created by this form.
    Command80 = Picture40->Command8;
    Picture40->dateClickComposes = false;
    // This panel has one target, 投诉时间, so unlike Command7_Click it needn't look at `field`.
    Picture40->Confirmed = [this] {
        Text10[0]->setText(Picture40->Text3->text());
        Picture40->hide();
    };
    // The repair half is the one shown first.
    Picture11->hide();
    form::onClicks({{Command100, [this] { Command100_Click(); }},
                    {Command20, [this] { Command20_Click(); }},
                    {Command30, [this] { Command30_Click(); }},
                    {Command40, [this] { Command40_Click(); }},
                    {Command130, [this] { Command130_Click(); }},
                    {Command90, [this] { Command90_Click(); }}});
    Combo30->Click = [this] { Combo30_Click(); };
    TreeView10->NodeClick = [this](TreeNode* node) { TreeView10_NodeClick(node); };
    MSFlexGrid11->Click = [this] { MSFlexGrid11_Click(); };
}

void frm服务受理::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown. The flag makes sure the activation hook is
    // registered once, not again with each show.
    if (activated_) return;
    activated_ = true;
    ActivateOnReturn(*this, [this] { Form_Activate(); });
    // The first activation is run by hand; later ones come through the hook registered above.
    Form_Activate();
}

void frm服务受理::Form_Activate()
{
    // The parent is a sub-window only when the form is hosted in an MDI area; elsewhere the cast
    // gives null and the size is left alone.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
    // Each activation ends on the repair half, even when the complaint half was showing before.
    Command14_Click();
}

// Fills everything the user chooses from and then both grids. The office lists have handlers of
// their own, so an error in one of them doesn't keep the rest from loading. Within the block
// below, an error skips the steps after it.
void frm服务受理::Form_Load()
{
    FillOfficeList();
    LoadComplaintOffices();
    RunHandler(
        [this] {
            for (QDateEdit* d : {DTPicker1[0], DTPicker1[1], DTPicker10[0], DTPicker10[1]}) d->setDate(Today());
            const CurrentUser& user = currentUser();
            for (const data::reference::StaffMember& s : data::reference::DepartmentStaff(db(), user.gDeptCode)) {
                Combo2->AddItem(s.name);
                Combo20->AddItem(s.name);
            }
            // Presets the receiver to the logged-in user when the department's staff includes that
            // name. Otherwise both boxes start empty instead of showing the first colleague.
            for (ComboBox* receivers : {Combo2, Combo20}) {
                receivers->setListIndex(-1);
                receivers->setEditText(QString());
                for (int i = 0; i < receivers->ListCount(); ++i)
                    if (receivers->List(i).trimmed() == user.gUserName.trimmed()) {
                        receivers->setListIndex(i);
                        break;
                    }
            }
            Combo40->Clear();
            // Entries read "编号 类别", for instance "3 噪音". nameOf later cuts off the code, since a
            // complaint stores the name alone.
            for (const Row& r : db().query(QStringLiteral("SELECT 编号, 类别 FROM 投诉类别 ORDER BY 编号")))
                Combo40->AddItem(r.text(QStringLiteral("编号")) + u' ' + r.text(QStringLiteral("类别")));
            Combo50->Clear();
            for (const Row& r : db().query(QStringLiteral("SELECT 编号, 方式 FROM 投诉方式 ORDER BY 编号")))
                Combo50->AddItem(r.text(QStringLiteral("编号")) + u' ' + r.text(QStringLiteral("方式")));
            // Comes after the pickers' dates and the default options are set, because the fill
            // reads them.
            FillGrid1();
            FillComplaintGrid();
            for (StatusBar* bar : {StatusBar2, StatusBar20}) {
                // Panels count from 1: 1 and 3 are the fixed captions, 2 and 4 their values, 5 the
                // message area.
                bar->setPanelText(5, QString());
                bar->setPanelText(2, user.gDeptName + u' ');
                bar->setPanelText(4, user.gPostName + u' ');
            }
        },
        ErrorBox::numbered());
}

void frm服务受理::FillOfficeList()
{
    RunHandler(
        [this] {
            Combo3->Clear();
            // Combo3 and mOffices run in parallel: entry i of the list is mOffices[i]. SaveData
            // and showTaskSheet index the vector with the list's choice, so the two must be
            // cleared, filled and ordered together.
            mOffices.clear();
            for (data::reference::Office& office : BuildOffices(OfficeFilter::repairReception())) {
                Combo3->AddItem(office.entry());
                // The move empties the office, so its list entry has to be taken first, as above.
                mOffices.push_back(std::move(office));
            }
            if (Combo3->ListCount() > 0) Combo3->setListIndex(0);
        },
        ErrorBox::numberedLines());
}

void frm服务受理::Combo3_Click()
{
    // Nothing chosen means there is no office whose buildings could be read.
    if (Combo3->ListIndex() < 0 || Combo3->ListCount() == 0) return;
    WaitCursor wait;
    FillBuildingTree();
}

void frm服务受理::FillBuildingTree()
{
    RunHandler(
        [this] {
            const QString code = OfficeCodeOf(Combo3->Text());
            TreeView1->clear();
            // rooms_ is keyed by the tree's node keys, so it must go when the nodes go.
            rooms_.clear();
            // The first character of a key tells the level: "$" plus the building's id here, "@"
            // plus the room's id for the rooms added on demand.
            for (const ServiceBuilding& b : BuildingsOfOffice(db(), code))
                TreeView1->addNode(nullptr, QStringLiteral("$") + QString::number(b.id), b.address, 1);
        },
        ErrorBox::numberedLines());
}

// Works in two levels. A click on a building loads its rooms beneath it; a click on a room copies
// the household into the entry and closes the picker.
void frm服务受理::TreeView1_NodeClick(TreeNode* node)
{
    if (TreeView1->nodeCount() == 0 || !node) return;
    RunHandler(
        [this, node] {
            if (node->key().startsWith(u'$')) {
                // The rooms are already there, so no second query runs and no duplicate keys are
                // added.
                if (node->children() > 0) return;
                TreeView1->hide();
                WaitCursor wait;
                // Brings the tree back on every way out, including a query that throws; otherwise
                // the picker would stay empty.
                const auto showAgain = qScopeGuard([this] { TreeView1->show(); });
                std::vector<KeyedTree::NewNode> nodes;
                const std::vector<ServiceRoom> rooms = RoomsOfBuilding(db(), node->key().mid(1).toLongLong());
                for (const ServiceRoom& r : rooms) {
                    const QString key = QStringLiteral("@") + QString::number(r.id);
                    nodes.push_back({key, r.label + QStringLiteral(" [") + r.name + u']', 2});
                    // Keeps the whole room, so that the later click can fill the entry without
                    // asking the database again.
                    rooms_.insert(key, r);
                }
                TreeView1->addNodes(node, nodes);
                node->setExpanded(true);
            } else if (node->key().startsWith(u'@')) {
                const ServiceRoom room = rooms_.value(node->key());
                Text1[1]->setText(room.name);
                // The ids go into tags beside the visible texts. entryRecord reads them from
                // there, so text and tag must be set together.
                Text1Tag[1] = room.householdId;
                const QString text = node->text();
                const int bracket = text.indexOf(QStringLiteral(" ["));
                // Building address plus room label, with the name in brackets cut off: "101室
                // [name]" under "和平路1号" gives "和平路1号101室".
                Text1[2]->setText((node->parentNode() ? node->parentNode()->text() : QString())
                                  + (bracket < 0 ? text : text.left(bracket)));
                // "@57" leaves "57", the room's id as keyOf expects it.
                Text1Tag[2] = node->key().mid(1);
                Text1[3]->setText(ServiceTelephone(room.fixedPhone, room.mobilePhone));
                Picture3->hide();
                Text1[4]->setFocus();
            }
        },
        ErrorBox::numberedLines());
    StatusBar2->setPanelText(5, QString());
}

// Places a picker over its button. With the button at x 500 and 30 wide, a panel 300 wide starts
// at 500 + 30 - 300 = 230.
void frm服务受理::placeAbove(QWidget* panel, QWidget* button)
{
    // The panel's lower edge on the button's upper edge, right edges aligned, kept inside the half.
    const QPoint at = button->mapTo(panel->parentWidget(), QPoint(0, 0));
    const QSize room = panel->parentWidget()->size();
    // A panel wider than the half would give a negative upper bound, and std::clamp requires that
    // the upper bound isn't below the lower one; the max with 0 keeps that true. The next line
    // does the same for the height.
    const int x = std::clamp(at.x() + button->width() - panel->width(), 0, std::max(0, room.width() - panel->width()));
    const int y = std::clamp(at.y() - panel->height(), 0, std::max(0, room.height() - panel->height()));
    panel->move(x, y);
}

void frm服务受理::Command1_Click()
{
    // The two pickers may cover the same area, so opening one closes the other; Command17_Click
    // does the reverse.
    Picture5->hide();
    placeAbove(Picture3, Command1);
    // isVisibleTo looks at the panel's own state within the half, so the toggle doesn't depend on
    // whether the window itself is on screen.
    Picture3->setVisible(!Picture3->isVisibleTo(Picture10));
    Picture3->raise();
}

void frm服务受理::Command100_Click()
{
    // Placed anew on each click, because the button moves when the window is resized.
    placeAbove(Picture30, Command100);
    Picture30->setVisible(!Picture30->isVisibleTo(Picture11));
    Picture30->raise();
}

void frm服务受理::Command80_Click() { Picture40->hide(); }

// Boxes 1 to 3 are 报修人, 地址 and 联系电话, the ones the household picker fills; the button is offered
// only while one of them was focused last.
void frm服务受理::Text1_GotFocus(int index) { Command1->setVisible(index >= 1 && index <= 3); }

// Opens the time panel for one box, in either half. `field` is the box's index and is stored in
// the panel, because the confirmation arrives later without saying which button opened it.
void frm服务受理::openTimePicker(DateTimePanel* panel, const QString& text, int field, QPushButton* button)
{
    panel->Text3->setText(text);
    panel->field = field;
    panel->LoadTime(text);
    // Must come before the move, which works with the panel's width and height.
    panel->adjustSize();
    // Above the button, kept inside the half.
    QWidget* half = panel->parentWidget();
    const QPoint at = button->mapTo(half, QPoint(0, 0));
    const QSize room = half->size();
    // Centred on the button's left edge, unlike placeAbove, which aligns the right edges. A panel
    // 200 wide with the button at x 60 would start at -40 and is held at 0.
    panel->move(std::clamp(at.x() - panel->width() / 2, 0, std::max(0, room.width() - panel->width())),
                std::clamp(at.y() - panel->height(), 0, std::max(0, room.height() - panel->height())));
    panel->show();
    panel->raise();
}

void frm服务受理::Command9_Click() { openTimePicker(Picture4, Text1[0]->text(), 0, Command9); }

void frm服务受理::Command10_Click() { openTimePicker(Picture4, Text1[5]->text(), 5, Command10); }

// Copies the confirmed time into the box that asked for it. Field 5 is the appointment, 0 the
// report time.
void frm服务受理::Command7_Click()
{
    if (Picture4->field != 0) {
        Text1[5]->setText(Picture4->Text3->text());
    } else {
        Text1[0]->setText(Picture4->Text3->text());
        // An empty appointment takes over the report time; one already entered is kept.
        if (Text1[5]->text().isEmpty()) Text1[5]->setText(Text1[0]->text());
    }
    Picture4->hide();
}

// The source suggests the part: 业户报修 selects 自用部位, 内部报修 selects 公共部位. The user can still change
// the part afterwards.
void frm服务受理::Option2_Click(int)
{
    const int part = Option2[1]->isChecked() ? 1 : 0;
    Option3[part]->setChecked(true);
    // setChecked emits no clicked signal, so the consequences of the new part have to be applied
    // by hand.
    Option3_Click(part);
}

void frm服务受理::Option3_Click(int index)
{
    // Equipment belongs to a household's own rooms. For a public part the choice is hidden, and
    // both name and id are cleared; an id left in the tag would be saved with the order although
    // nothing shows it.
    if (index != 0) {
        Command17->hide();
        Text1[7]->setText(QString());
        Text1Tag[7].clear();
    } else {
        Command17->show();
    }
}

void frm服务受理::Command14_Click()
{
    Picture10->show();
    Picture11->hide();
}

void frm服务受理::Command15_Click()
{
    Picture11->show();
    Picture10->hide();
}

void frm服务受理::Command6_Click() { UnloadWindow(*this); }

// ---- Entry -------------------------------------------------------------------------------

void frm服务受理::Command3_Click()
{
    // The caption decides what the button does. "新报修" starts an empty entry; "取消" gives it up.
    if (Command3->text() == QStringLiteral("新报修")) {
        Command3->setText(QStringLiteral("取消"));
        for (ServiceTextBox* box : Text1) box->setText(QString());
        const QString now = Now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        Text1[0]->setText(now);
        // The appointment starts equal to the report time, so the user changes it only when the
        // visit is agreed for later.
        Text1[5]->setText(now);
        Text1[1]->setFocus();
        Text1[6]->setText(QStringLiteral("<保存时自动生成>"));
        Command5->setEnabled(false);
        Command4->setEnabled(true);
        Command12->setEnabled(false);
        Command13->setEnabled(false);
        // The tags are invisible, so clearing the boxes isn't enough: a household or room id of
        // the order shown before would be stored with the new one.
        Text1Tag[1].clear();
        Text1Tag[2].clear();
        Text1Tag[7].clear();
        // While a new entry is open no order is loaded, and update, dispatch and void return at
        // once without one.
        loaded_.reset();
        return;
    }
    Command3->setText(QStringLiteral("新报修"));
    // Cancelling puts the grid's current row back into the entry; that handler also resets the
    // buttons and loaded_.
    MSFlexGrid1_Click();
}

void frm服务受理::Command4_Click()
{
    // "取消" on the other button means a new entry is open, so the save inserts it.
    if (Command3->text() == QStringLiteral("取消"))
        SaveData();
    else
        UpdateData();
}

// Reads the boxes, options and tags into a record and changes nothing. It can throw on a bad key
// or time, so call it inside a handler. `insert` affects just the trimming of the two times.
RepairOrderRecord frm服务受理::entryRecord(bool insert) const
{
    RepairOrderRecord r;
    r.roomId = keyOf(Text1Tag[2]);
    r.reporter = Text1[1]->text();
    r.address = Text1[2]->text();
    r.telephone = Text1[3]->text();
    r.content = Text1[4]->text();
    // The captions themselves are stored. MSFlexGrid1_Click compares the stored texts with these
    // words, so rewording a button also changes what is saved and how rows are read back.
    r.source = Option2[0]->isChecked() ? Option2[0]->text() : Option2[1]->text();
    r.part = Option3[0]->isChecked() ? Option3[0]->text() : Option3[1]->text();
    r.reportTime = timeOf(Text1[0]->text(), insert);
    r.appointment = timeOf(Text1[5]->text(), insert);
    r.receiver = Combo2->currentText();
    r.householdId = keyOf(Text1Tag[1]);
    r.equipmentName = Text1[7]->text();
    r.equipmentId = keyOf(Text1Tag[7]);
    r.repairUnit = Text1[8]->text();
    r.warranty = Check1->isChecked();
    return r;
}

// Stores a new order and appends it to the grid. The order of steps matters: once the insert
// returns, the form leaves new-entry mode before it does anything else that could fail.
void frm服务受理::SaveData()
{
    if (!allFilled({{Text1[1], "请输入报修人"}, {Text1[4], "请输入报修内容"}})) return;
    WaitCursor wait;
    RunHandler(
        [this] {
            const RepairOrderRecord record = entryRecord(true);
            const int office = Combo3->ListIndex();
            // Without a chosen office the code stays empty; the range check guards the parallel
            // vector.
            const QString officeCode = office >= 0 && office < int(mOffices.size()) ? mOffices[size_t(office)].code : QString();
            const CurrentUser& user = currentUser();
            const NewRepairOrder stored = InsertRepairOrder(db(), user.gDeptCode, user.gDeptName, officeCode, record);
            // Stored: the entry now shows that order, whatever happens to its list row.
            Text1[6]->setText(stored.number);
            // From here a second click on save updates this order. If the caption changed only
            // after the row was written, an error in between would let the user store the same
            // repair twice.
            Command3->setText(QStringLiteral("新报修"));
            // rows() counts the heading, so it is also the index of the row appended below. With
            // the heading and 4 orders it is 5.
            const int row = MSFlexGrid1->rows();
            loaded_ = LoadedOrder{stored.id, stored.number, row};
            const std::optional<RepairOrder> order = RepairOrderById(db(), stored.id);
            // If the order can't be read back, the list stays as it is. loaded_ then points one
            // row past the end, which is why other code compares its row with rows() before using
            // it.
            if (!order) return;
            MSFlexGrid1->setRows(row + 1);
            MSFlexGrid1->setRow(row);
            writeListRow(row, *order, true);
            applyRowHeight(row);
            // setRow above made the new row current, so this loads it into the entry and enables
            // the buttons that suit it.
            MSFlexGrid1_Click();
        },
        savingErrorBox());
}

// Rewrites the loaded order and refreshes the cells that an edit can change.
void frm服务受理::UpdateData()
{
    if (!allFilled({{Text1[1], "请输入报修人"}, {Text1[4], "请输入报修内容"}})) return;
    // Without a loaded order there is no id to update.
    if (!loaded_) return;
    WaitCursor wait;
    RunHandler(
        [this] {
            if (!UpdateRepairOrder(db(), loaded_->id, loaded_->number, entryRecord(false))) {
                // False from the update means the order no longer accepts the change. The user is
                // told and the list is read again; nothing after it may use loaded_, as the refill
                // resets it.
                staleOrder();
                return;
            }
            const std::optional<RepairOrder> order = RepairOrderById(db(), loaded_->id);
            if (!order || loaded_->row >= MSFlexGrid1->rows()) return;
            writeListRow(loaded_->row, *order, false);
            applyRowHeight(loaded_->row);
        },
        savingErrorBox());
}

// Writes an order's cells into one grid row. A whole row (a new order) takes all but the dispatch,
// closing, visit and confirmation times and the dispatcher, columns 11, 13, 14, 15 and 17. A
// refresh takes what the entry edits: 2 to 10 and 18 to 23.
void frm服务受理::writeListRow(int row, const RepairOrder& order, bool whole)
{
    const QStringList cells = RepairListCells(order, row);
    for (int c = 0; c <= kLastCol; ++c) {
        const bool refreshed = (c >= 2 && c <= 10) || (c >= 18 && c <= 23);
        // In a refresh the number, the state columns, the office and the id keep what they show;
        // column 11, for one, stays as the dispatch handler wrote it.
        if (whole ? (c == 11 || c == 13 || c == 14 || c == 15 || c == 17) : !refreshed) continue;
        MSFlexGrid1->setTextMatrix(row, c, cells[c]);
    }
}

// Fits the row to its 报修内容. The present height is passed as the lower limit, so shortening the
// text doesn't make the row lower.
void frm服务受理::applyRowHeight(int row)
{
    const double width = ScreenTextWidthTwips(MSFlexGrid1->font(), MSFlexGrid1->textMatrix(row, kContentCol));
    MSFlexGrid1->setRowHeight(row, RepairRowHeight(width, MSFlexGrid1->colWidth(kContentCol), MSFlexGrid1->rowHeight(0),
                                                   MSFlexGrid1->rowHeight(row)));
}

// ---- List --------------------------------------------------------------------------------

void frm服务受理::Command2_Click() { RunHandler([this] { FillGrid1(); }, ErrorBox::numbered()); }

// Turns the chosen filter into a query, runs it and rebuilds the grid. An incomplete filter ends
// with a message and leaves the old list in place. Database errors pass through, so call it inside
// a handler.
void frm服务受理::FillGrid1()
{
    RepairListQuery query;
    if (Option1[2]->isChecked()) {
        if (Combo1->ListIndex() < 0) {
            MsgBox(QStringLiteral("请选择报修来源"));
            return;
        }
        query.filter = RepairListQuery::Filter::Source;
        query.text = Combo1->Text();
    } else if (Option1[3]->isChecked()) {
        if (Text2->text().isEmpty()) {
            MsgBox(QStringLiteral("请输入报修人"));
            return;
        }
        query.filter = RepairListQuery::Filter::Reporter;
        query.text = Text2->text();
    } else if (Option1[1]->isChecked()) {
        query.filter = RepairListQuery::Filter::DateRange;
        query.from = DTPicker1[0]->date();
        query.to = DTPicker1[1]->date();
    } else {
        // The remaining option is the current month, by the program's clock and not by the date
        // pickers.
        query.month = Now().date();
    }
    // Users without this right see the orders of their own department; for the others the
    // department is left unset.
    if (!HoldsSpecialRight(QStringLiteral("报修接待"))) query.department = currentUser().gDeptCode;
    // Runs before the grid is touched, so a failing query leaves both the old list and the loaded
    // order intact.
    const std::vector<RepairOrder> orders = RepairOrders(db(), query);

    MSFlexGrid1->hide();
    const auto showAgain = qScopeGuard([this] { MSFlexGrid1->show(); });
    // The row number in loaded_ would point at some other order after the refill.
    clearLoadedOrder();
    // The callback counts orders from 0, while the shown number and the grid row count from 1.
    FillGridFromQuery(*MSFlexGrid1, int(orders.size()),
                      [&orders](int i) { return RepairListCells(orders[size_t(i)], i + 1); });
    if (orders.empty()) MSFlexGrid1->setRows(1);
    for (int i = 0; i < int(orders.size()); ++i) {
        const RepairOrder& o = orders[size_t(i)];
        // Dispatched and not closed: work still under way. Both times are tested as text, empty
        // meaning unset.
        if (!o.dispatchedAt.isEmpty() && o.closedAt.isEmpty())
            for (int c = 1; c <= kLastCol; ++c) MSFlexGrid1->setCellBackColor(i + 1, c, kDispatchedOpen);
    }
    if (!orders.empty()) {
        GrowColumnWidthsToCells(*MSFlexGrid1, listMeasure(*MSFlexGrid1), 90, 0, 14, 1, int(orders.size()));
        // The last order becomes the current row, the one that cancelling a new entry loads.
        MSFlexGrid1->setRow(int(orders.size()));
    }
    // Hides the id and data columns again after the refill, so they stay out of the user's sight.
    for (int c = 16; c <= kLastCol; ++c) MSFlexGrid1->setColWidth(c, 0);
}

// Returns a measuring function that looks a text up in listWidths_ and measures it only when it is
// missing. The function holds `this` and adds to that cache, so it must not outlive the form.
TextMeasure frm服务受理::listMeasure(const QWidget& grid)
{
    // Refills (after each dispatch, void or query) show mostly the same texts: their widths are
    // kept while the font stays, as measuring was most of a fill.
    if (listWidthsFont_ != grid.font().key() || listWidths_.size() > kKeptListWidths) {
        // Widths hold for one font, so a grid with another font key starts from empty. The size
        // limit is tested here alone, before a fill; within a fill the cache may grow past it.
        listWidths_.clear();
        listWidthsFont_ = grid.font().key();
    }
    return [this, measure = windowTextMeasure(grid)](const QString& text) {
        auto known = listWidths_.constFind(text);
        if (known == listWidths_.constEnd()) known = listWidths_.insert(text, measure(text));
        return *known;
    };
}

// Buttons and loaded_ change together: without a loaded order, none of these four may be clicked.
void frm服务受理::clearLoadedOrder()
{
    loaded_.reset();
    for (QPushButton* b : {Command4, Command5, Command12, Command13}) b->setEnabled(false);
}

// Answers a write that found the order already changed. The refill normally resets loaded_, so a
// caller has to return right after this call.
void frm服务受理::staleOrder()
{
    MsgBox(QStringLiteral("该派工单已被其他用户派工或作废，请重新查询！"));
    FillGrid1();
}

// Loads the grid's current row into the entry. The save and the cancel call it too, so it must
// rely on the current row alone and not on a mouse position.
void frm服务受理::MSFlexGrid1_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    if (g.rows() <= 1) return;
    // Row 0 is the heading; when it is current, the first order is taken.
    const int r = std::max(1, g.row());
    const auto cell = [&g, r](int c) { return g.textMatrix(r, c); };
    // Choosing a row gives up a new entry that was being typed.
    Command3->setText(QStringLiteral("新报修"));
    const bool undispatched = cell(11).isEmpty();
    Command4->setEnabled(undispatched);
    Command5->setEnabled(true);
    // Any source other than 业户报修 counts as internal. Option2_Click doesn't run here, so the part
    // comes from the row below and not from the source.
    Option2[cell(2) == QStringLiteral("业户报修") ? 0 : 1]->setChecked(true);
    Text1[0]->setText(cell(6));
    Text1[1]->setText(cell(3));
    // The hidden columns 19, 18 and 21 supply the household, room and equipment ids, which an
    // update would otherwise store as Null.
    Text1Tag[1] = cell(19);
    Text1[2]->setText(cell(4));
    Text1Tag[2] = cell(18);
    Text1[3]->setText(cell(5));
    Text1[4]->setText(cell(7));
    Text1[5]->setText(cell(9));
    Text1[6]->setText(cell(1));
    Text1[7]->setText(cell(20));
    Text1Tag[7] = cell(21);
    Text1[8]->setText(cell(23));
    Check1->setChecked(vbVal(cell(22)) == 1);
    const int part = cell(8) == QStringLiteral("自用部位") ? 0 : 1;
    Option3[part]->setChecked(true);
    // Set directly, because Option3_Click would clear the equipment loaded a few lines above.
    Command17->setVisible(part == 0);
    Command12->setEnabled(undispatched);
    // An order can be voided until it has a closing time, also after its dispatch, while editing
    // and dispatching end with the dispatch.
    Command13->setEnabled(cell(13).isEmpty());
    loaded_ = LoadedOrder{cell(kLastCol).toLongLong(), cell(1), r};
    const QString office = cell(16);
    // An order without an office falls back to the first entry, so the office of the row loaded
    // before isn't kept.
    if (!office.isEmpty()) {
        chooseOffice(*Combo3, office);
    } else if (Combo3->ListCount() > 0) {
        Combo3->setListIndex(0);
    }
    Combo2->setEditText(cell(10));
    // Selects from column 0 to the last one, so the whole row is marked and stays current for
    // later calls.
    g.setRow(r);
    g.setCol(0);
    g.setRowSel(r);
    g.setColSel(kLastCol);
}

// Marks the loaded order as dispatched. The cell check is a quick test on what the list shows;
// DispatchRepairOrder has the last word, as another user may have been faster.
void frm服务受理::Command12_Click()
{
    if (!loaded_) return;
    const int r = loaded_->row;
    if (r >= MSFlexGrid1->rows() || !MSFlexGrid1->textMatrix(r, 11).isEmpty()) return;
    RunHandler(
        [this, r] {
            // Read once, so the stored time and the one shown are the same.
            const QDateTime now = Now();
            if (!DispatchRepairOrder(db(), loaded_->id, now)) {
                staleOrder();
                return;
            }
            // Any text in column 11 marks the row as dispatched, which blocks a second dispatch
            // and keeps save disabled when the row is clicked again.
            MSFlexGrid1->setTextMatrix(r, 11, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            for (int c = 0; c <= kLastCol; ++c) MSFlexGrid1->setCellBackColor(r, c, kDispatchedOpen);
            Command4->setEnabled(false);
            Command12->setEnabled(false);
        },
        ErrorBox::numbered());
}

void frm服务受理::Command13_Click()
{
    if (!loaded_) return;
    // Asked before the handler starts; any answer but yes leaves the order untouched.
    if (MsgBox(QStringLiteral("确认要作废这份派工单"), vb::vbYesNo) != vb::vbYes) return;
    RunHandler(
        [this] {
            if (!VoidRepairOrder(db(), loaded_->id, loaded_->number, Now(), currentUser().gUserName)) {
                staleOrder();
                return;
            }
            const int r = loaded_->row;
            // The row is recoloured, not removed, so the other rows keep their numbers and loaded_
            // still points at the right one.
            if (r < MSFlexGrid1->rows())
                for (int c = 1; c <= kLastCol; ++c) MSFlexGrid1->setCellBackColor(r, c, vbcolor::vbButtonFace);
            Command13->setEnabled(false);
            Command12->setEnabled(false);
        },
        ErrorBox::numbered());
}

// Opens or closes the list of the household's equipment. The tree is loaded when it opens for a
// household other than the one it was last filled for.
void frm服务受理::Command17_Click()
{
    placeAbove(Picture5, Command17);
    Picture3->hide();
    // The tag, not the visible name, decides: a name typed by hand has no household id and so no
    // equipment to list.
    if (Text1Tag[1].isEmpty()) {
        MsgBox(QStringLiteral("无业户"));
        return;
    }
    if (Picture5->isVisibleTo(Picture10)) {
        Picture5->hide();
        return;
    }
    RunHandler(
        [this] {
            if (equipmentHousehold_ != Text1Tag[1]) {
                TreeView2->clear();
                // Forgotten before the load and set only after it succeeds. If the query throws
                // halfway, the next click loads again instead of showing a partial tree as
                // complete.
                equipmentHousehold_.clear();
                for (const EquipmentPiece& p : CurrentEquipmentOf(db(), Text1Tag[1].toLongLong())) {
                    TreeNode* node = TreeView2->addNode(nullptr, QStringLiteral("P") + QString::number(p.id),
                                                        p.name + QStringLiteral(" <") + p.form + QStringLiteral("> [")
                                                            + p.repairCount + u']',
                                                        4);
                    // The repair unit isn't part of the node's text; the click takes it from here
                    // into Text1[8].
                    node->setTag(p.repairUnit);
                }
                equipmentHousehold_ = Text1Tag[1];
            }
            Picture5->show();
            Picture5->raise();
        },
        ErrorBox::numbered());
}

void frm服务受理::TreeView2_NodeClick(TreeNode* node)
{
    if (!node) return;
    const QString text = node->text();
    // The name is what comes before the form's " <" (a name may hold "<" itself).
    const int form = text.lastIndexOf(QStringLiteral(" <"));
    // "门锁 <A> [2]" gives "门锁"; the form and the repair count are left out of the order.
    Text1[7]->setText(form < 0 ? text : text.left(form));
    Text1[8]->setText(node->tag());
    // "P12" leaves "12", the id that entryRecord stores with the name.
    Text1Tag[7] = node->key().mid(1);
    Picture5->hide();
}

// ---- Printing ----------------------------------------------------------------------------

void frm服务受理::showTaskSheet(bool blank)
{
    const int office = Combo3->ListIndex();
    const bool officeChosen = office >= 0 && office < int(mOffices.size());
    // A blank sheet needs a chosen office and stops here without one. A filled sheet can go on and
    // says through officeChosen that the office details are missing.
    if (blank && !officeChosen) throw NumberedError(9, QStringLiteral("下标越界"));
    const CurrentUser& user = currentUser();
    // Filled from the entry boxes, not from the stored order, so the sheet shows what is on
    // screen, edits not yet saved included.
    RepairTaskSheetInput in;
    in.blank = blank;
    in.internal = Option2[1]->isChecked();
    in.officeChosen = officeChosen;
    if (officeChosen) {
        const data::reference::Office& o = mOffices[size_t(office)];
        in.officeName = o.name;
        in.officeAddress = o.address;
        in.officeTelephone = o.telephone;
    }
    in.deptName = user.gDeptName;
    in.companyName = gCompanyName;
    in.companyNameEn = gCompanyNameEn;
    in.number = Text1[6]->text();
    in.reporter = Text1[1]->text();
    in.reportTime = Text1[0]->text();
    in.address = Text1[2]->text();
    in.telephone = Text1[3]->text();
    in.receiver = Combo2->currentText();
    in.appointment = Text1[5]->text();
    in.content = Text1[4]->text();
    in.privatePart = Option3[0]->isChecked();
    in.partCaption = in.privatePart ? Option3[0]->text() : Option3[1]->text();
    // Passes in how to measure a text at a font size, in twips, so the filling itself needs no
    // access to the screen.
    const RepairTaskSheetFill fill = FillRepairTaskSheet(in, [](const QString& text, double size) {
        CanvasFont font;
        font.size = size;
        return ScreenTextWidthTwips(font.qfont(), text);
    });
    // The filling may return a changed content. The box then takes it over, so screen and paper
    // agree; for a blank sheet the entry is left alone.
    if (!blank && fill.content != in.content) Text1[4]->setText(fill.content);
    // The hook may be unset, and calling an empty one would fail.
    if (ShowRepairTaskSheet) ShowRepairTaskSheet(fill);
}

void frm服务受理::Command5_Click()
{
    RunHandler(
        [this] {
            PrintFormatRequest request;
            request.windowName = kScreenName;
            // The order is named by a condition with a parameter; the number is passed as a value
            // and not built into the text.
            request.documents.push_back({QStringLiteral("编号 = ?"), {Text1[6]->text()}, QString(), {}});
            // The print formats come first. When they report true, the built-in task sheet isn't
            // shown and the window is activated again.
            if (ShowPrintFormats && ShowPrintFormats(request)) {
                Form_Activate();
                return;
            }
            showTaskSheet(false);
        },
        ErrorBox::numbered());
}

void frm服务受理::Command11_Click() { RunHandler([this] { showTaskSheet(true); }, ErrorBox::numbered()); }

// ---- Complaint half ----------------------------------------------------------------------

void frm服务受理::LoadComplaintOffices()
{
    RunHandler(
        [this] {
            Combo30->Clear();
            // No parallel vector is kept here, unlike Combo3: the code is cut from the entry's
            // text whenever it is needed.
            for (const QString& entry : DepartmentOfficeEntries(db(), currentUser().gDeptCode)) Combo30->AddItem(entry);
            if (Combo30->ListCount() > 0) Combo30->setListIndex(0);
        },
        ErrorBox::numberedLines());
}

void frm服务受理::Combo30_Click()
{
    // Same guard as in Combo3_Click: no choice, no buildings to read.
    if (Combo30->ListIndex() < 0 || Combo30->ListCount() == 0) return;
    WaitCursor wait;
    FillComplaintBuildingTree();
}

void frm服务受理::FillComplaintBuildingTree()
{
    RunHandler(
        [this] {
            const QString code = OfficeCodeOf(Combo30->Text());
            // No room data is cached for this tree; a click on a household reads its details from
            // the database.
            TreeView10->clear();
            for (const ServiceBuilding& b : BuildingsOfOffice(db(), code))
                TreeView10->addNode(nullptr, QStringLiteral("$") + QString::number(b.id), b.address, 1);
        },
        ErrorBox::numberedLines());
}

// Two levels as in TreeView1_NodeClick, but the lower one lists households, and their details are
// fetched at the click.
void frm服务受理::TreeView10_NodeClick(TreeNode* node)
{
    if (TreeView10->nodeCount() == 0 || !node) return;
    RunHandler(
        [this, node] {
            if (node->key().startsWith(u'$')) {
                if (node->children() > 0) return;
                TreeView10->setEnabled(false);
                WaitCursor wait;
                // Makes the tree usable again even when the query throws.
                const auto enableAgain = qScopeGuard([this] { TreeView10->setEnabled(true); });
                std::vector<KeyedTree::NewNode> nodes;
                for (const ServiceRoom& r : CurrentHouseholdsOfBuilding(db(), node->key().mid(1).toLongLong()))
                    nodes.push_back({QStringLiteral("@") + QString::number(r.id) + u' ' + r.householdId,
                                     r.label + u' ' + r.name, 2});
                TreeView10->addNodes(node, nodes);
                node->setExpanded(true);
            } else if (node->key().startsWith(u'@')) {
                // The key is "@" plus room id, a blank and household id. From "@57 1203" the part
                // after the blank, 1203, is looked up.
                const std::optional<ComplaintHouseholdInfo> h =
                    ComplaintHousehold(db(), node->key().section(u' ', 1).toLongLong());
                // Without a result the entry keeps its texts and the picker stays open for another
                // choice.
                if (!h) return;
                Text10[1]->setText(h->name);
                Text10[2]->setText(h->address);
                Text10[3]->setText(h->telephone);
                // Goes into the next save. It stays unset when no household was picked, and an
                // update then leaves the stored room as it is.
                complaintRoom_ = h->roomId;
                Picture30->hide();
                Text10[4]->setFocus();
            }
        },
        ErrorBox::numberedLines());
    StatusBar20->setPanelText(5, QString());
}

void frm服务受理::Command20_Click() { RunHandler([this] { FillComplaintGrid(); }, ErrorBox::numbered()); }

namespace {
// Builds one grid row; as with RepairListCells, the position is the column number. The complaint
// time keeps its seconds, so saving a loaded complaint with its time untouched writes the same
// second back. Column 13 is always blank.
QStringList complaintCells(const Complaint& c, int row)
{
    const auto at = parseVbDate(c.time);
    return {QString::number(row), c.number, c.category, c.channel,
            c.time.isEmpty() ? QString() : (at ? at->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : c.time),
            c.complainant, c.address, c.telephone, c.content, c.receiver, c.state, c.result, listTime(c.handledAt),
            QString(), c.office, QString::number(c.id)};
}
// The part of a list entry after its first blank; the whole text without one.
QString nameOf(const QString& entry)
{
    // "3 噪音" gives "噪音". The cut is at the first blank, so a name may hold blanks itself.
    const int blank = entry.indexOf(u' ');
    return blank < 0 ? entry : entry.mid(blank + 1);
}
} // namespace

// Builds the query from the chosen option and refills the grid. As in FillGrid1, an incomplete
// filter or a failing query leaves the old list untouched.
void frm服务受理::FillComplaintGrid()
{
    ComplaintQuery query;
    query.department = currentUser().gDeptCode;
    if (Option10[0]->isChecked()) {
        query.month = Now().date();
    } else if (Option10[1]->isChecked()) {
        query.mode = ComplaintQuery::Mode::DateRange;
        query.from = DTPicker10[0]->date();
        query.to = DTPicker10[1]->date();
    } else {
        // An empty search text is refused instead of being sent as a search that would match any
        // name.
        if (Text20->text().isEmpty()) {
            MsgBox(QStringLiteral("请输入投诉人"));
            return;
        }
        query.mode = ComplaintQuery::Mode::Complainant;
        query.text = Text20->text();
    }
    const std::vector<Complaint> complaints = Complaints(db(), query);
    MSFlexGrid11->hide();
    const auto showAgain = qScopeGuard([this] { MSFlexGrid11->show(); });
    FillGridFromQuery(*MSFlexGrid11, int(complaints.size()),
                      [&complaints](int i) { return complaintCells(complaints[size_t(i)], i + 1); });
    if (complaints.empty()) MSFlexGrid11->setRows(1);
    for (int i = 0; i < int(complaints.size()); ++i)
        if (complaints[size_t(i)].handledAt.isEmpty())
            for (int c = 1; c <= 15; ++c) MSFlexGrid11->setCellBackColor(i + 1, c, kUnhandled);
    if (!complaints.empty()) {
        GrowColumnWidthsToCells(*MSFlexGrid11, listMeasure(*MSFlexGrid11), 90, 0, 12, 1, int(complaints.size()));
        // Makes the last complaint current. Updating and voiding work on the current row, so a
        // refill also moves their target.
        MSFlexGrid11->setRow(int(complaints.size()));
    }
    for (int c = 13; c <= 15; ++c) MSFlexGrid11->setColWidth(c, 0);
}

// Loads the grid's current row into the entry, after a click, a save or a cancel.
void frm服务受理::MSFlexGrid11_Click()
{
    FlexGrid& g = *MSFlexGrid11;
    if (g.rows() <= 1) return;
    const int r = std::max(1, g.row());
    const auto cell = [&g, r](int c) { return g.textMatrix(r, c); };
    Command30->setText(QStringLiteral("新投诉"));
    // Grid column for each entry box: time, complainant, address, telephone, content, number.
    // Text10[5] therefore takes column 1.
    static const int columns[] = {4, 5, 6, 7, 8, 1};
    for (int i = 0; i < 6; ++i) Text10[i]->setText(cell(columns[i]));
    // The row doesn't carry the room's id. Unset tells the update to keep the stored room; a value
    // left from an earlier pick would move the complaint to another room.
    complaintRoom_.reset();
    const QString office = cell(14);
    if (!office.isEmpty()) {
        chooseOffice(*Combo30, office);
    } else if (Combo30->ListCount() > 0) {
        Combo30->setListIndex(0);
    }
    // The row holds the bare name and the lists hold code and name, so the entries are compared by
    // the part after the code.
    for (const auto& [list, column] : {std::pair{Combo40, 2}, std::pair{Combo50, 3}}) {
        if (cell(column).isEmpty()) continue;
        for (int i = 0; i < list->ListCount(); ++i)
            if (nameOf(list->List(i)) == cell(column)) {
                list->setListIndex(i);
                break;
            }
    }
    Combo20->setEditText(cell(9));
    g.setRow(r);
    g.setCol(0);
    g.setRowSel(r);
    g.setColSel(15);
}

void frm服务受理::Command30_Click()
{
    if (Command30->text() != QStringLiteral("取消")) {
        Command30->setText(QStringLiteral("取消"));
        // Empties the number box too, so its placeholder text has to be set after this loop.
        for (ServiceTextBox* box : Text10) box->setText(QString());
        Text10[0]->setText(Now().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        Text10[1]->setFocus();
        Text10[5]->setText(QStringLiteral("<保存时自动生成>"));
        Command40->setEnabled(true);
        // Voiding acts on the grid's current row, not on the entry, and during a new entry that
        // row is some other complaint.
        Command130->setEnabled(false);
        complaintRoom_.reset();
        return;
    }
    Command30->setText(QStringLiteral("新投诉"));
    Command130->setEnabled(true);
    MSFlexGrid11_Click();
}

void frm服务受理::Command40_Click()
{
    // The caption is the mode here too: "取消" means the entry isn't stored yet.
    if (Command30->text() == QStringLiteral("取消"))
        SaveDataTS();
    else
        UpdateDataTS();
}

// Reads the complaint entry into a record without changing anything. A time that can't be read
// throws, so call it inside a handler.
ComplaintRecord frm服务受理::complaintRecord(bool insert) const
{
    const CurrentUser& user = currentUser();
    ComplaintRecord r;
    r.deptCode = user.gDeptCode;
    r.deptName = user.gDeptName;
    // With no office chosen the field stays empty, which leaves the stored office alone on an
    // update.
    if (Combo30->ListIndex() >= 0) r.office = OfficeCodeOf(Combo30->Text());
    r.roomId = complaintRoom_;
    r.complainant = Text10[1]->text();
    r.address = Text10[2]->text();
    r.telephone = Text10[3]->text();
    // The table keeps names, so the code before the blank is removed here and on the next line.
    r.category = nameOf(Combo40->currentText());
    r.channel = nameOf(Combo50->currentText());
    r.time = timeOf(Text10[0]->text(), insert);
    r.content = Text10[4]->text();
    r.receiver = Combo20->currentText();
    return r;
}

// Writes a complaint into one grid row. A refresh leaves the running number, the result, the
// handling time and the id as they are; column 13 is skipped either way.
void frm服务受理::writeComplaintRow(int row, const Complaint& complaint, bool whole)
{
    const QStringList cells = complaintCells(complaint, row);
    for (int c = 0; c <= 15; ++c) {
        if (c == 13 || (!whole && (c == 0 || c == 11 || c == 12 || c == 15))) continue;
        MSFlexGrid11->setTextMatrix(row, c, cells[c]);
    }
    for (int c = 1; c <= 15; ++c) MSFlexGrid11->setCellBackColor(row, c, kUnhandled);
    // Column 8 is 投诉内容. The repair list's height rule is reused, so these rows too can grow but
    // don't shrink.
    const double width = ScreenTextWidthTwips(MSFlexGrid11->font(), MSFlexGrid11->textMatrix(row, 8));
    MSFlexGrid11->setRowHeight(row, RepairRowHeight(width, MSFlexGrid11->colWidth(8), MSFlexGrid11->rowHeight(0),
                                                    MSFlexGrid11->rowHeight(row)));
}

void frm服务受理::SaveDataTS()
{
    if (!allFilled({{Text10[1], "请输入投诉人"}, {Text10[4], "请输入投诉内容"}})) return;
    // A new complaint needs a category and a channel picked from the lists; these checks run
    // before anything is written.
    if (Combo40->ListIndex() < 0) {
        MsgBox(QStringLiteral("请选择投诉类别！"));
        return;
    }
    if (Combo50->ListIndex() < 0) {
        MsgBox(QStringLiteral("请选择投诉方式！"));
        return;
    }
    WaitCursor wait;
    RunHandler(
        [this] {
            const NewComplaint stored = InsertComplaint(db(), complaintRecord(true));
            // Stored: the entry shows that complaint, whatever happens to its list row.
            Text10[5]->setText(stored.number);
            // Leaves new-entry mode as soon as the complaint is stored, so that an error in the
            // list steps below can't lead to a second insert of the same complaint.
            Command30->setText(QStringLiteral("新投诉"));
            Command130->setEnabled(true);
            // The picked room has been stored with this complaint and must not carry over to the
            // next save.
            complaintRoom_.reset();
            const std::optional<Complaint> c = ComplaintById(db(), stored.id);
            if (!c) return;
            // The index of the row about to be appended, since rows() includes the heading.
            const int row = MSFlexGrid11->rows();
            MSFlexGrid11->setRows(row + 1);
            MSFlexGrid11->setRow(row);
            writeComplaintRow(row, *c, true);
            MSFlexGrid11_Click();
        },
        savingErrorBox());
}

void frm服务受理::UpdateDataTS()
{
    if (!allFilled({{Text10[1], "请输入投诉人"}, {Text10[4], "请输入投诉内容"}})) return;
    WaitCursor wait;
    RunHandler(
        [this] {
            // The read-only number box identifies the complaint; the entry holds no id.
            const QString number = Text10[5]->text();
            if (!UpdateComplaint(db(), number, complaintRecord(false))) return;
            // ComplaintById needs the id, so it is looked up by the number just updated.
            const std::optional<Row> id = db().queryOne(QStringLiteral("SELECT ID FROM 投诉信息 WHERE 投诉编号 = ?"), {number});
            const std::optional<Complaint> c = id ? ComplaintById(db(), id->toLongLong(QStringLiteral("ID"))) : std::nullopt;
            const int row = MSFlexGrid11->row();
            // The heading must not be overwritten, so a current row below 1 ends the refresh; the
            // update itself is already stored.
            if (!c || row < 1 || row >= MSFlexGrid11->rows()) return;
            writeComplaintRow(row, *c, false);
            // Reloads the entry from the refreshed row and drops the picked room, which has now
            // been saved.
            MSFlexGrid11_Click();
        },
        savingErrorBox());
}

// Voids the complaint in the grid's current row, whatever the entry boxes show.
void frm服务受理::Command130_Click()
{
    FlexGrid& g = *MSFlexGrid11;
    // Without an id in column 15 there is no complaint to void, as with an empty list.
    if (g.rows() <= 1 || g.row() < 1 || g.textMatrix(g.row(), 15).isEmpty()) return;
    const auto refused = [] { MsgBox(QStringLiteral("已经处理完成的投诉不能作废！"), vb::vbInformation, AppExeName()); };
    // A handling time already in the list settles it without asking the database.
    if (!g.textMatrix(g.row(), 12).isEmpty()) {
        refused();
        return;
    }
    RunHandler(
        [this, &g, &refused] {
            // Handled or voided elsewhere since the list was filled: refused, and the list rebuilt.
            if (!VoidComplaint(db(), g.textMatrix(g.row(), 15).toLongLong(), Now())) refused();
            // Runs after success as well: the query leaves out voided complaints, so the row
            // disappears.
            FillComplaintGrid();
        },
        ErrorBox::numbered());
}

// Field 0 is passed for form's sake; this panel's confirmation writes to 投诉时间 without reading it.
void frm服务受理::Command90_Click() { openTimePicker(Picture40, Text10[0]->text(), 0, Command90); }
