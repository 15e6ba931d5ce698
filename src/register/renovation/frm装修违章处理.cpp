/*
 * Records violations of a renovation, follows them until they are finished, and keeps the pick
 * list of their natures. Activation reads the list into the grid and listed_; a click reads the
 * chosen violation afresh into the fields and remembers it in chosenId. Saving and finishing write
 * to the database first and to the grid row after it, and a refused write loads the violation
 * again. The mode is not held in a flag but in button captions. A caller runs prepare, then
 * Form_Activate, then shows the dialog.
 */
#include "register/renovation/frm装修违章处理.h"

#include "data/reference/Staff.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/canvas/FontSubstitution.h"
#include "register/renovation/PickListData.h"
#include "register/renovation/ViolationsHandOff.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/ScreenRegistry.h"

#include <QMouseEvent>
#include <QTableView>

namespace {

// These captions carry state: newMode() and the nature editor compare button text with them.
// Setting such a button to a text other than these constants would put the screen in the wrong
// mode.
const QString kNewCaption = QStringLiteral("新违章记录");
const QString kCancelNewCaption = QStringLiteral("取消新增违章记录");
const QString kAddCaption = QStringLiteral("新增");
const QString kCancelAddCaption = QStringLiteral("取消");
const QString kFinishedRefused = QStringLiteral("该违章已处理结束，不能修改！");
// The last grid column holds the id and is given width 0 in Form_Load, so it is never seen.
constexpr int kViolationIdCol = 6;
constexpr int kViolationStateCol = 5;

QString violationIsoDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// Dates as the list and the note show them.
QString violationShownDate(const QString& stored)
{
    // Ten characters drop a time part. The month and day lose their leading zero, so a month
    // stored as 03 shows as 3, and text that is no date comes back unchanged.
    const QDate d = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-M-d")) : stored;
}

QDateEdit* violationDatePicker(QWidget* parent, const char* name)
{
    auto* d = named(new QDateEdit(parent), QString::fromUtf8(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QPlainTextEdit* violationTextArea(QWidget* parent, const char* name)
{
    auto* t = named(new QPlainTextEdit(parent), QString::fromUtf8(name));
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of being typed into the text.
    t->setTabChangesFocus(true);
    return t;
}

void setViolationTextColor(QWidget* w, VbColor color)
{
    // The palette is copied and one role changed, so the widget's other colours stay as they are.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, toQColor(color));
    w->setPalette(p);
}

} // namespace

// Picks text and colour by state: green when finished, red when open and not passed on, magenta
// when passed on but not finished. Finished is tested first, so a violation that was passed on and
// then finished shows green.
ViolationNote ViolationStatusNote(const violations::Violation& v, const QDate& today)
{
    if (!v.open()) return {QStringLiteral("此违章已经在") + violationShownDate(v.finishedOn) + QStringLiteral("处理结束"), vbRgb(0, 255, 0)};
    const QDate found = QDate::fromString(v.fields.foundOn.left(10), QStringLiteral("yyyy-MM-dd"));
    // Days run from the day of finding to today, also for a violation passed on later: found on
    // the 1st and seen on the 11th of the same month gives 10. An unreadable date counts as 0.
    const QString days = QString::number(found.isValid() ? found.daysTo(today) : 0);
    if (v.passedOn.isEmpty()) return {QStringLiteral("此违章尚未处理，至今已近") + days + QStringLiteral("天"), vbRgb(255, 0, 0)};
    return {QStringLiteral("此违章已经在") + violationShownDate(v.passedOn) + QStringLiteral("上报上级处理，处理还未结束，至今已经") + days + QStringLiteral("天"),
            vbRgb(255, 0, 255)};
}

void ClickFrame::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // Only the left button counts, and a frame without a Click handler ignores it.
    if (event->button() == Qt::LeftButton && Click) Click();
}

void ClickFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (Resized) Resized();
}

// Creates the widgets, lays them out, connects them and loads the lists, in that order. The
// violations themselves are not read here, since the request arrives only through prepare.
frm装修违章处理::frm装修违章处理(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm装修违章处理");
    setWindowTitle("装修违章处理");

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setMinimumSize(twipsToPixels(11000), twipsToPixels(2000));
    DTPicker1 = violationDatePicker(this, "DTPicker1");
    DTPicker2 = violationDatePicker(this, "DTPicker2");
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo2 = named(new ComboBox(this), "Combo2");
    Combo3 = named(new ComboBox(this), "Combo3");
    for (ComboBox* c : {Combo1, Combo2, Combo3}) {
        // Text that is not in the list may be typed, and NoInsert keeps it from being added to the
        // list.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(twipsToPixels(1800));
    }
    Command9 = named(new QPushButton("编辑常用违章性质", this), "Command9");
    Text1 = violationTextArea(this, "Text1");
    Text4 = violationTextArea(this, "Text4");
    Text2 = violationTextArea(this, "Text2");
    Text3 = violationTextArea(this, "Text3");
    Label3 = named(new QLabel("注：", this), "Label3");
    QFont noteFont(InstalledFontFamily(QStringLiteral("微软雅黑")));
    noteFont.setPointSizeF(10.5);
    noteFont.setBold(true);
    Label3->setFont(noteFont);
    setViolationTextColor(Label3, vbRgb(255, 0, 0));
    Command4 = named(new QPushButton(kNewCaption, this), "Command4");
    Command5 = named(new QPushButton("保存", this), "Command5");
    Command14 = named(new QPushButton("打印违章处理单", this), "Command14");
    Command7 = named(new QPushButton("违章处理结束", this), "Command7");
    Command8 = named(new QPushButton("关闭", this), "Command8");

    // The layout below places Picture2 and Command1 to Command3, which are not created above, so
    // this call has to come before it.
    buildStrip();

    form::Fields top;
    top.add("日期", DTPicker1).add("现场处置人", Combo1).add("违章性质", {{Combo2, 1}, Command9});
    form::Fields texts;
    texts.add("违章情况", Text1).add("对应法律法规及有关规定依据", Text4);
    form::Fields handling;
    handling.add("现场处置", Text2).add("处理意见及处理结果", Text3);
    form::Fields end;
    end.add("处理结束日期", DTPicker2).add("处理人", Combo3).add(form::stretch);
    form::column(this, {new QLabel("违章记录", this), {MSFlexGrid1, 2}, top.layout(), {texts.layout(), 1},
                        form::row({new QLabel("违章图片资料或处理文档资料", this), Command1, Command2, Command3, form::stretch}), Picture2,
                        {handling.layout(), 1}, end.layout(),
                        form::row({Label3, form::stretch, Command4, Command5, Command14, Command7, Command8})});
    form::setStartingSize(*this, {twipsToPixels(12540), twipsToPixels(8850)});

    // Picture3 stays out of the column layout, so it can float over the form where Command9_Click
    // moves it.
    buildNatureEditor();
    buildSheet();

    form::onClicks({{Command4, [this] { Command4_Click(); }}, {Command5, [this] { Command5_Click(); }},
                    {Command7, [this] { Command7_Click(); }}, {Command8, [this] { Command8_Click(); }},
                    {Command9, [this] { Command9_Click(); }}, {Command14, [this] { Command14_Click(); }}});
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };

    QFont listFont(InstalledFontFamily(QStringLiteral("微软雅黑")));
    listFont.setPointSizeF(9);
    MSFlexGrid1->setFont(listFont);
    MSFlexGrid1->setStyleSheet(QStringLiteral("QTableView { gridline-color: silver; }"));
    MSFlexGrid1->setCols(7);
    MSFlexGrid1->setFixedCols(1);
    // The blanks behind the captions widen their columns. The bar at the end opens a seventh
    // column without a caption, the one for the id.
    MSFlexGrid1->setFormatString(QStringLiteral("<序  |<日期             |<违章性质          |<违章情况") + QString(52, ' ') + QStringLiteral("|<现场处理")
                                 + QString(53, ' ') + QStringLiteral("|<处理状态       |"));
    // Finishing and attachments need a stored violation, so these buttons wait until one is chosen
    // or saved.
    for (QPushButton* b : {Command7, Command1, Command2, Command3}) b->setEnabled(false);

    // Comes last because it fills the combo boxes and both grids, and MSFlexGrid2 exists only
    // after buildNatureEditor.
    Form_Load();
}


bool frm装修违章处理::newMode() const { return Command4->text() == kCancelNewCaption; }

void frm装修违章处理::Form_Load()
{
    RunHandler([this] {
        Combo1->Clear();
        Combo3->Clear();
        // The staff of the user's own department are offered both as the person on site and as the
        // handler.
        for (const data::reference::StaffMember& s : data::reference::DepartmentStaff(db(), currentUser().gDeptCode)) {
            Combo1->AddItem(s.name);
            Combo3->AddItem(s.name);
        }
        // Qt selects the first item added to an empty combo box; clearing index and text keeps
        // that name from being saved by accident.
        Combo1->setCurrentIndex(-1);
        Combo3->setCurrentIndex(-1);
        Combo1->setEditText(QString());
        Combo3->setEditText(QString());
    });
    MSFlexGrid1->setColWidth(kViolationIdCol, 0);
    MSFlexGrid1->setRows(1);
    MSFlexGrid2->setColWidth(0, int(pixelsToTwips(MSFlexGrid2->width())) - 240);
    MSFlexGrid2->setRows(0);
    显示装修违章性质();
    DTPicker1->setDate(Today());
    DTPicker2->setDate(Today());
}

// Reads the list anew each time it runs. The last row becomes the current one, but its violation
// is not loaded into the fields and chosenId does not change.
void frm装修违章处理::Form_Activate()
{
    Picture4->hide();
    RunHandler([this] {
        // A registration id above 0 decides the list; without one the household's violations are
        // shown.
        const std::vector<violations::Violation> list = request_.registrationId > 0
                                                            ? violations::ViolationsOf(db(), request_.registrationId)
                                                            : violations::ViolationsOfHousehold(db(), request_.householdId);
        // Drawn once: hidden while it is filled.
        MSFlexGrid1->setRedraw(false);
        MSFlexGrid1->setRows(1);
        // Cleared along with the grid rows, because writeListRow recognises a new row by the size
        // of listed_.
        listed_.clear();
        MSFlexGrid1->setRows(int(list.size()) + 1);
        for (size_t i = 0; i < list.size(); ++i) writeListRow(int(i) + 1, list[i]);
        if (MSFlexGrid1->rows() > 1) MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
        MSFlexGrid1->setRedraw(true);
        // With nothing to choose from, the screen starts in new mode, so the first save adds a
        // violation.
        if (list.empty()) Command4->setText(kCancelNewCaption);
    });
    清空附件();
}

// Writes one grid row and its copy in listed_ together. Grid row n belongs to listed_[n - 1], as
// row 0 is the header.
void frm装修违章处理::writeListRow(int row, const violations::Violation& v)
{
    // With three violations listed, row 4 is appended while row 2 replaces element 1. Rows must be
    // filled without gaps, since a row further on would index past the end.
    if (row == int(listed_.size()) + 1) listed_.push_back(v);
    else listed_[size_t(row - 1)] = v;
    MSFlexGrid1->setTextMatrix(row, 0, QString::number(row));
    MSFlexGrid1->setTextMatrix(row, 1, violationShownDate(v.fields.foundOn));
    MSFlexGrid1->setTextMatrix(row, 2, v.fields.nature);
    MSFlexGrid1->setTextMatrix(row, 3, v.fields.details);
    MSFlexGrid1->setTextMatrix(row, 4, v.fields.onSite);
    MSFlexGrid1->setTextMatrix(row, kViolationStateCol, v.state);
    MSFlexGrid1->setTextMatrix(row, kViolationIdCol, QString::number(v.id));
}

// Gives the grid row, counted from 1, or -1 for an id not listed; callers test for a row above 0.
int frm装修违章处理::listRowOf(qint64 id) const
{
    for (size_t i = 0; i < listed_.size(); ++i)
        if (listed_[i].id == id) return int(i) + 1;
    return -1;
}

void frm装修违章处理::setAttachmentButtons(bool on)
{
    for (QPushButton* b : {Command1, Command2, Command3}) b->setEnabled(on);
}

void frm装修违章处理::MSFlexGrid1_Click()
{
    const int row = MSFlexGrid1->row();
    // The header row and rows without a violation behind them do nothing.
    if (row < 1 || row > int(listed_.size())) return;
    chooseViolation(listed_[size_t(row - 1)].id);
}

// Loads the stored state and not the copy in listed_, so changes made elsewhere show up. A
// violation that no longer exists leaves the fields and chosenId untouched. Loading one also ends
// new mode.
void frm装修违章处理::chooseViolation(qint64 id)
{
    RunHandler([&] {
        const std::optional<violations::Violation> v = violations::ViolationById(db(), id);
        if (!v) return;
        chosenId = v->id;
        DTPicker1->setDate(QDate::fromString(v->fields.foundOn.left(10), QStringLiteral("yyyy-MM-dd")));
        Combo1->setEditText(v->fields.reporter);
        Combo2->setEditText(v->fields.nature);
        Text1->setPlainText(v->fields.details);
        Text4->setPlainText(v->fields.rules);
        Text2->setPlainText(v->fields.onSite);
        Text3->setPlainText(v->fields.opinion);
        Combo3->setEditText(v->fields.handler);
        // Whether it is still open decides everything that can be changed: the finish date,
        // saving, finishing and the attachments. An open violation is offered today as its finish
        // date.
        const bool open = v->open();
        DTPicker2->setDate(open ? Today() : QDate::fromString(v->finishedOn.left(10), QStringLiteral("yyyy-MM-dd")));
        DTPicker2->setEnabled(open);
        Command5->setEnabled(open);
        Command7->setEnabled(open);
        setAttachmentButtons(open);
        const ViolationNote note = ViolationStatusNote(*v, Today());
        Label3->setText(note.text);
        setViolationTextColor(Label3, note.color);
        Label3->adjustSize();
        附件列表(v->id);
        Command4->setText(kNewCaption);
        const int row = listRowOf(v->id);
        // The violation may be missing from the list, and then no row is marked.
        if (row > 0) {
            MSFlexGrid1->setRow(row);
            MSFlexGrid1->setCol(0);
            // Extends the selection over the whole row. It follows the setting of row and column,
            // which fix where the selection starts.
            MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
        }
    });
}

// Called when a save or finish was refused. Loading the violation again replaces the typed text
// with what is stored and switches the buttons to match its state.
void frm装修违章处理::refusedFinished()
{
    MsgBox(kFinishedRefused);
    chooseViolation(chosenId);
}

// Starts a new violation, or cancels one and goes back to a listed violation, depending on the
// caption. chosenId is left alone while a new one is typed, so cancelling finds the earlier choice
// again.
void frm装修违章处理::Command4_Click()
{
    if (!newMode()) {
        Command4->setText(kCancelNewCaption);
        // Only the four text areas are emptied; the persons and the nature in the combo boxes stay
        // as a start for the new violation.
        for (QPlainTextEdit* t : {Text1, Text2, Text3, Text4}) t->clear();
        DTPicker1->setDate(Today());
        DTPicker2->setDate(Today());
        // A violation without an id can be neither finished nor given attachments.
        DTPicker2->setEnabled(false);
        Command7->setEnabled(false);
        setAttachmentButtons(false);
        Command5->setEnabled(true);
        清空附件();
        Combo2->setFocus();
        return;
    }
    // There is nothing to go back to, so the screen stays in new mode.
    if (listed_.empty()) return;
    const int row = chosenId > 0 ? listRowOf(chosenId) : -1;
    if (row > 0) {
        chooseViolation(chosenId);
        return;
    }
    // Without a usable earlier choice, the grid's current row is loaded instead.
    MSFlexGrid1_Click();
}

violations::ViolationRecord frm装修违章处理::fieldsRecord() const
{
    // The values are matched by position: found on, reporter, nature, details, rules, on site,
    // opinion, handler. All are text, so a swapped pair would still compile; note that Text4 comes
    // before Text2.
    return {violationIsoDate(DTPicker1->date()), Combo1->Text(), Combo2->Text(), Text1->toPlainText(), Text4->toPlainText(),
            Text2->toPlainText(), Text3->toPlainText(), Combo3->Text()};
}

// Adds or updates according to the mode, then reads the violation back so its grid row shows what
// was stored.
void frm装修违章处理::Command5_Click()
{
    // Outside new mode there must be a chosen violation, as the update goes by its id.
    if (!newMode() && chosenId <= 0) {
        MsgBox(QStringLiteral("请先选择违章记录"));
        return;
    }
    RunHandler([this] {
        const violations::ViolationRecord record = fieldsRecord();
        int row = 0;
        if (newMode()) {
            const qint64 id = violations::AddViolation(db(), request_.registrationId, request_.householdId, record);
            // The count includes the header, so it is also the index of the new row: three
            // violations make 4 rows, and the new one goes to row 4.
            row = MSFlexGrid1->rows();
            MSFlexGrid1->setRows(row + 1);
            // Listed by its id even if another workstation removes it before it is read back.
            violations::Violation added;
            added.id = id;
            writeListRow(row, added);
            MSFlexGrid1->setRow(row);
            // Set only after the violation was added, so a failed insert leaves the earlier choice
            // in place.
            chosenId = id;
        } else {
            // False is taken to mean that the violation was finished already; nothing in the list
            // is changed then.
            if (!violations::SaveViolation(db(), chosenId, record)) {
                refusedFinished();
                return;
            }
            row = listRowOf(chosenId);
        }
        // If the violation cannot be read back or is not listed, the grid row stays as it is.
        if (const auto saved = violations::ViolationById(db(), chosenId); saved && row > 0) writeListRow(row, *saved);
        Command4->setText(kNewCaption);
        // From here on the violation has an id that attachments can refer to.
        setAttachmentButtons(true);
    });
}

// Finishing needs an outcome and a handler; both are asked for before the check that a violation
// is chosen.
void frm装修违章处理::Command7_Click()
{
    if (Text3->toPlainText().isEmpty()) {
        MsgBox(QStringLiteral("请输入处理情况或处理结果"));
        return;
    }
    if (Combo3->Text().isEmpty()) {
        MsgBox(QStringLiteral("请输入或选择处理人"));
        return;
    }
    if (chosenId <= 0) return;
    RunHandler([this] {
        // Read once, so the database and the grid row get the same values.
        const QString finishedOn = violationIsoDate(DTPicker2->date());
        const QString opinion = Text3->toPlainText();
        const QString handler = Combo3->Text();
        if (!violations::FinishViolation(db(), chosenId, finishedOn, opinion, handler)) {
            refusedFinished();
            return;
        }
        if (const int row = listRowOf(chosenId); row > 0) {
            // A copy of the listed violation is amended rather than read again, so texts edited in
            // other fields but not saved do not reach the list.
            violations::Violation finished = listed_[size_t(row - 1)];
            finished.state = QStringLiteral("处理结束");
            finished.finishedOn = finishedOn;
            finished.fields.opinion = opinion;
            finished.fields.handler = handler;
            writeListRow(row, finished);
        }
        // A finished violation is closed to changes, as it is when chooseViolation loads one.
        Command5->setEnabled(false);
        Command7->setEnabled(false);
        setAttachmentButtons(false);
    });
}

void frm装修违章处理::Command8_Click() { reject(); }

// The nature list and its editor.

void frm装修违章处理::buildNatureEditor()
{
    Picture3 = named(new QFrame(this), "Picture3");
    Picture3->setFrameShape(QFrame::Box);
    Picture3->setAutoFillBackground(true);
    MSFlexGrid2 = named(new FlexGrid(Picture3), "MSFlexGrid2");
    MSFlexGrid2->setFixedSize(twipsToPixels(4485), twipsToPixels(1845));
    MSFlexGrid2->setCols(1);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setFixedRows(0);
    MSFlexGrid2->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(toQColor(vbcolor::vbWindowBackground).name()));
    Text5 = named(new QLineEdit(Picture3), "Text5");
    Command10 = named(new QPushButton(kAddCaption, Picture3), "Command10");
    Command11 = named(new QPushButton("保存", Picture3), "Command11");
    Command12 = named(new QPushButton("删除", Picture3), "Command12");
    Command13 = named(new QPushButton("关闭", Picture3), "Command13");
    form::column(Picture3, {MSFlexGrid2, form::row({new QLabel("违章性质", Picture3), {Text5, 1}}),
                            form::row({Command10, Command11, Command12, Command13})});
    // Sized while it is being built, because Command9_Click needs its width to place it before it
    // is shown.
    Picture3->adjustSize();
    Picture3->hide();

    // The band lies over the current row of MSFlexGrid2 as a highlight that can be clicked. It
    // belongs to Picture3 but not to its layout, so it can be moved freely.
    Picture8 = named(new ClickFrame(Picture3), "Picture8");
    Picture8->setAutoFillBackground(true);
    QPalette band = Picture8->palette();
    band.setColor(QPalette::Window, toQColor(vbcolor::vbBlue));
    Picture8->setPalette(band);
    Picture8->setCursor(Qt::PointingHandCursor);
    Picture8->resize(MSFlexGrid2->width(), twipsToPixels(255));
    Label6 = named(new QLabel(Picture8), "Label6");
    setViolationTextColor(Label6, vbcolor::vbWhite);
    Label6->move(twipsToPixels(30), twipsToPixels(60));
    // Lets clicks on the text fall through to the band, whose handler then sees them.
    Label6->setAttribute(Qt::WA_TransparentForMouseEvents);
    Picture8->hide();

    form::onClicks({{Command10, [this] { Command10_Click(); }}, {Command11, [this] { Command11_Click(); }},
                    {Command13, [this] { Command13_Click(); }}});
    Picture8->Click = [this] { Picture8_Click(); };
    Picture8->Resized = [this] { Picture8_Resize(); };
    // Without tracking, Qt reports mouse moves only while a button is held down, and the band
    // would not follow the pointer.
    MSFlexGrid2->view()->viewport()->setMouseTracking(true);
    MSFlexGrid2->view()->viewport()->installEventFilter(this);
}

// Loads the natures into the editor's grid, the ids and Combo2 in one pass. The grid has no
// header, so element i of 性质ID belongs to grid row i, and whatever changes one has to keep the
// other in step.
void frm装修违章处理::显示装修违章性质()
{
    RunHandler([this] {
        const std::vector<picklist::PickEntry> entries = picklist::PickList(db(), picklist::kViolationNatures);
        MSFlexGrid2->setRows(0);
        性质ID.clear();
        Combo2->Clear();
        Combo2->setEditText(QString());
        MSFlexGrid2->setRows(int(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            // MSFlexGrid2_MouseMove works out the row from this height, so the two must change
            // together.
            MSFlexGrid2->setRowHeight(int(i), 300);
            MSFlexGrid2->setTextMatrix(int(i), 0, entries[i].text);
            Combo2->AddItem(entries[i].text);
            性质ID.push_back(entries[i].id);
        }
        Combo2->setCurrentIndex(-1);
        Combo2->setEditText(QString());
        if (MSFlexGrid2->rows() > 0) MSFlexGrid2->setRow(MSFlexGrid2->rows() - 1);
    });
}

// Opens or closes the editor below its button. Either way the editor goes back to adding: no band,
// empty text, deletion off.
void frm装修违章处理::Command9_Click()
{
    if (Picture3->isHidden()) {
        const QPoint at = Command9->mapTo(this, QPoint(0, Command9->height()));
        // Keeps the editor inside the form: at width 800, an editor 300 wide under a button at 600
        // moves to 500. The outer max holds it at 0 when the form is narrower than the editor.
        Picture3->move(std::max(0, std::min(at.x(), width() - Picture3->width())), at.y());
        Picture3->show();
    } else {
        Picture3->hide();
    }
    Picture3->raise();
    Picture8->hide();
    Text5->clear();
    Command12->setEnabled(false);
    Command10->setText(kCancelAddCaption);
}

void frm装修违章处理::layBandOverCurrentRow()
{
    const QPoint grid = MSFlexGrid2->pos();
    const QRect cell = MSFlexGrid2->cellRect(MSFlexGrid2->row(), 0);
    // The cell is measured within the grid, while the band is placed within Picture3, so the
    // grid's own position is added.
    Picture8->setGeometry(grid.x() + cell.x(), grid.y() + cell.y(), MSFlexGrid2->width() - 1, cell.height());
    Picture8->raise();
    Picture8->show();
}

// Switches between adding and editing. With the caption 新增 it empties the text for a new nature;
// otherwise it goes back to the current row and puts its text up for renaming.
void frm装修违章处理::Command10_Click()
{
    if (Command10->text() == kAddCaption) {
        Command10->setText(kCancelAddCaption);
        Picture8->hide();
        Text5->clear();
        Command12->setEnabled(false);
        Text5->setFocus();
        return;
    }
    // An empty list has no row to go back to, so adding stays on.
    if (MSFlexGrid2->rows() == 0) return;
    layBandOverCurrentRow();
    Label6->setText(MSFlexGrid2->textMatrix(MSFlexGrid2->row(), 0));
    Label6->adjustSize();
    Command10->setText(kAddCaption);
    Command12->setEnabled(false);
    Text5->setText(MSFlexGrid2->textMatrix(MSFlexGrid2->row(), 0));
}

// Stores the text as a new nature or as a new name for the current row, depending on the caption
// of Command10. The text is trimmed for the empty check only and is stored as typed.
void frm装修违章处理::Command11_Click()
{
    if (Text5->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("请输入违章性质"));
        Text5->setFocus();
        return;
    }
    RunHandler([this] {
        const QString text = Text5->text();
        if (Command10->text() == kCancelAddCaption) {
            const qint64 id = picklist::AddPickEntry(db(), picklist::kViolationNatures, text);
            const int row = MSFlexGrid2->rows();
            MSFlexGrid2->setRows(row + 1);
            MSFlexGrid2->setRowHeight(row, 300);
            MSFlexGrid2->setTextMatrix(row, 0, text);
            MSFlexGrid2->setRow(row);
            // Pushed along with the new grid row, so a rename right after it finds the right id.
            性质ID.push_back(id);
            Command10->setText(kAddCaption);
            layBandOverCurrentRow();
            Label6->setText(text);
            Label6->adjustSize();
        } else {
            const int row = MSFlexGrid2->row();
            // Guards the lookup of the id when no row is current.
            if (row < 0 || row >= int(性质ID.size())) return;
            picklist::RenamePickEntry(db(), 性质ID[size_t(row)], text);
            MSFlexGrid2->setTextMatrix(row, 0, text);
        }
        rebuildNatureChoices();
    });
}

// Refills Combo2 from the grid without asking the database. The nature typed or chosen in the form
// is emptied by it and has to be picked again.
void frm装修违章处理::rebuildNatureChoices()
{
    Combo2->Clear();
    for (int r = 0; r < MSFlexGrid2->rows(); ++r) Combo2->AddItem(MSFlexGrid2->textMatrix(r, 0));
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
}

void frm装修违章处理::Command13_Click() { Picture3->hide(); }

// Moves the band to the row under the pointer and takes its text for editing, which also ends
// adding.
void frm装修违章处理::MSFlexGrid2_MouseMove(int, int, double, double y)
{
    // Takes y in twips, less 15 for the edge, over rows of 300: y = 640 gives 625 / 300, row 2. A
    // y of 0 gives -15 / 300, which integer division makes row 0.
    const int r = int(std::lround(y - 15)) / 300;
    if (r > MSFlexGrid2->rows() - 1 || r < 0) return;
    MSFlexGrid2->setRow(r);
    layBandOverCurrentRow();
    Label6->setText(MSFlexGrid2->textMatrix(r, 0));
    Label6->adjustSize();
    Command10->setText(kAddCaption);
    // Moving over a row is not enough to allow deletion; that waits for a click on the band.
    Command12->setEnabled(false);
    Text5->setText(Label6->text());
}

void frm装修违章处理::Picture8_Click()
{
    Text5->setText(Label6->text());
    Command10->setText(kAddCaption);
    Command12->setEnabled(true);
}

void frm装修违章处理::Label6_Click() { Picture8_Click(); }

// Centres the text in the band and keeps its left position: a band 20 high with a label of 14 puts
// it at 3.
void frm装修违章处理::Picture8_Resize() { Label6->move(Label6->x(), (Picture8->height() - Label6->height()) / 2); }

bool frm装修违章处理::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched == MSFlexGrid2->view()->viewport()) {
        auto* e = static_cast<QMouseEvent*>(event);
        // The event counts from the viewport while the handler expects twips from the grid's
        // corner, so the point is mapped and then converted.
        const QPoint at = MSFlexGrid2->view()->viewport()->mapTo(MSFlexGrid2, e->position().toPoint());
        MSFlexGrid2_MouseMove(int(e->buttons()), int(e->modifiers()), pixelsToTwips(at.x()), pixelsToTwips(at.y()));
    }
    // The move is passed on, so the grid still handles it as usual.
    return QDialog::eventFilter(watched, event);
}

void frm装修违章处理::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Picture4 is not part of the layout and covers the whole dialog, so it has to be stretched by
    // hand while it is shown.
    if (Picture4->isVisible()) Picture4->setGeometry(rect());
    Form_Resize();
}

void RegisterViolationScreens()
{
    RegisterScreen("frm装修违章处理", [] { return new frm装修违章处理; }, ScreenOpener::OtherScreen);
    // This way in passes a request, and Form_Activate must follow prepare because it picks the
    // list by the ids in it.
    ShowViolations = [](const ViolationsRequest& request) {
        frm装修违章处理 screen;
        screen.prepare(request);
        screen.Form_Activate();
        ExecModal(screen);
    };
}
