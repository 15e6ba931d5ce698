/*
 * Builds the renovation registration screen and runs its registration and attachment handling. The
 * constructor creates the controls and fills the choice lists; prepare then sets the household,
 * and the first activation loads its open registration or prepares a new one. registrationId tells
 * the two states apart: zero means nothing is registered yet, and saving then inserts instead of
 * updating. Chosen files wait in the attachment list, marked as queued, until a save has a
 * registration to store them under. Database work runs inside RunHandler, whose result tells the
 * caller whether it succeeded.
 */
#include "register/renovation/frm装修登记.h"

#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Program.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/db/Blob.h"
#include "register/offices/OfficeDetailsData.h"
#include "register/renovation/ViolationsHandOff.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/RoomScreensHandOff.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QPainter>
#include <QStyle>

namespace {

// A stored entry carries its database key under the first role. A queued one carries kQueuedTag
// under the second and has no key yet.
constexpr int kAttachmentKeyRole = Qt::UserRole;
constexpr int kAttachmentTagRole = Qt::UserRole + 1;
const QString kQueuedTag = QStringLiteral("New");
const QString kDuplicateSuffix = QStringLiteral("资料已经添加。如果是不同的资料，请改变文件名称");

QString renoIsoDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// Keeps four decimals, with halves rounded away from zero, and gives zero when the text yields no
// number.
Decimal ReadGridQuantity(const QString& text)
{
    return Decimal::fromDigits(vbValDigits(text), 4, Rounding::HalfAwayFromZero).value_or(Decimal());
}

TypedAmount ReadGridAmount(const QString& text)
{
    // A blank cell is a zero amount without a fault; other text goes to the parser, which can
    // report one.
    if (text.trimmed().isEmpty()) return {Money(), AmountFault::None};
    return ParseTypedAmount(text, 2);
}

int DuplicateAttachmentEntry(const QStringList& entryTexts, const QString& chosenPath)
{
    // Stored entries show a file name and queued ones a whole path, so the test looks for the
    // entry's text inside the chosen path. "plan.pdf" is found in "D:/docs/Plan.pdf", as case is
    // ignored. Returns the first match, or -1.
    for (int i = 0; i < entryTexts.size(); ++i)
        if (chosenPath.contains(entryTexts[i], Qt::CaseInsensitive)) return i;
    return -1;
}

frm装修登记::frm装修登记(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm装修登记");
    setWindowTitle("装修登记");

    for (int i = 0; i < 8; ++i) Text1[size_t(i)] = named(new QLineEdit(this), "Text1", i);
    // Date, address and owner name are filled by prepare and Form_Activate, not typed by the user.
    for (int i : {0, 1, 2}) Text1[size_t(i)]->setReadOnly(true);
    Text1[1]->setMinimumWidth(twipsToPixels(4000));
    const char* checks[] = {"有设计方案(图)", "领取(告知)装修须知", "设计方案认可"};
    for (int i = 0; i < 3; ++i) Check1[size_t(i)] = named(new QCheckBox(QString::fromUtf8(checks[i]), this), "Check1", i);

    Command1 = named(new QPushButton("登记", this), "Command1");
    Command2 = named(new QPushButton("关闭", this), "Command2");
    Command3 = named(new QPushButton("装修结束", this), "Command3");
    Command4 = named(new QPushButton("添加资料", this), "Command4");
    Command5 = named(new QPushButton("删除资料", this), "Command5");
    Command8 = named(new QPushButton("删除一行", this), "Command8");
    Command9 = named(new QPushButton("票据打印/保存相关收费数据", this), "Command9");
    Command10 = named(new QPushButton("退款处理", this), "Command10");
    Command16 = named(new QPushButton("违章处理", this), "Command16");

    ListView1 = named(new QListWidget(this), "ListView1");
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMinimumHeight(twipsToPixels(900));
    ListView1->setMaximumHeight(twipsToPixels(1500));

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setMinimumSize(twipsToPixels(11000), twipsToPixels(2600));
    // A child of the grid, like the drop buttons below, so its position is relative to the grid
    // and it is drawn on top of the cells.
    Text2 = named(new QLineEdit(MSFlexGrid1), "Text2");
    List1 = named(new ListBox(this), "List1");
    List2 = named(new ListBox(this), "List2");
    List3 = named(new ListBox(this), "List3");
    List4 = named(new ListBox(this), "List4");
    List2->setFixedWidth(twipsToPixels(2400));
    const auto dropButton = [this](const char* name) {
        auto* b = named(new QToolButton(MSFlexGrid1), QString::fromUtf8(name));
        b->setArrowType(Qt::DownArrow);
        // Lets the button take the focus by click as well as by Tab.
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    Command7 = dropButton("Command7");
    Command11 = dropButton("Command11");
    Command12 = dropButton("Command12");
    Command13 = dropButton("Command13");

    // The refund-voucher panel, over the charge grid while shown.
    Picture2 = named(new QFrame(this), "Picture2");
    Picture2->setFrameShape(QFrame::Box);
    // The panel lies over the charge group in the same layout place; without its own background
    // the grid would show through.
    Picture2->setAutoFillBackground(true);
    Label1_15 = named(new QLabel("退款凭证", Picture2), "Label1", 15);
    QFont title = Label1_15->font();
    title.setPointSizeF(title.pointSizeF() * 1.4);
    title.setBold(true);
    Label1_15->setFont(title);
    Label1_19 = named(new QLabel("<保存时自动获取>", Picture2), "Label1", 19);
    Label1_23 = named(new QLabel("制单人：", Picture2), "Label1", 23);
    DTPicker1 = named(new QDateEdit(Picture2), "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    Text6 = named(new QLineEdit(Picture2), "Text6");
    Text5 = named(new QLineEdit(Picture2), "Text5");
    Option2[0] = named(new QRadioButton("预算", Picture2), "Option2", 0);
    Option2[1] = named(new QRadioButton("非预算", Picture2), "Option2", 1);
    for (int i = 0; i < 4; ++i) Text3[size_t(i)] = named(new QLineEdit(Picture2), "Text3", i);
    Text3[0]->setMinimumWidth(twipsToPixels(3000));
    Command6 = named(new QPushButton("确定", Picture2), "Command6");
    Command15 = named(new QPushButton("凭证打印", Picture2), "Command15");
    Command14 = named(new QPushButton("关闭/取消", Picture2), "Command14");
    form::Fields voucher;
    voucher.add("摘  要", Text3[0]).add("科目代号", Text3[1]).add("科目名称", Text3[2]).add("借方金额", Text3[3]);
    form::column(Picture2, {form::row({form::stretch, Label1_15, form::stretch}),
                            form::row({new QLabel("凭证编号", Picture2), Label1_19, form::stretch, new QLabel("退款日期", Picture2), DTPicker1}),
                            form::row({new QLabel("相关情况说明", Picture2), {Text6, 1}}),
                            form::row({new QLabel("收款人", Picture2), {Text5, 1}, named(new QLabel("付款方式：现金", Picture2), "Label1", 25),
                                       new QLabel("报销类型", Picture2), Option2[0], Option2[1]}),
                            voucher.layout(),
                            form::row({Label1_23, form::stretch, Command6, Command15, Command14})});

    auto* charges = new QGroupBox("相关收费清单", this);
    form::column(charges, {{MSFlexGrid1, 1}, form::row({Command8, Command10, form::stretch, Command9})});
    form::Fields fields;
    fields.add("登记日期", Text1[0]).add("地址", Text1[1], 3).next()
        .add("业主姓名", Text1[2]).add("联系电话", Text1[3]).add("开工日期", Text1[4]).next()
        .add("装修单位", Text1[5]).add("装修负责人", Text1[6]).add("联系电话", Text1[7]);
    // The overlay puts the charge group and the voucher panel in one place, so showing or hiding
    // Picture2 does not move the rest of the screen.
    form::column(this, {fields.layout(), form::row({Check1[0], Check1[1], Check1[2], form::stretch}),
                        form::row({new QLabel("装修资料", this), form::stretch, Command4, Command5}), ListView1,
                        form::overlay({{charges, 1}, Picture2}), form::row({Command1, Command3, Command16, form::stretch, Command2})});
    form::setStartingSize(*this, {twipsToPixels(12000), twipsToPixels(9000)});

    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}, {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}, {Command6, [this] { Command6_Click(); }},
                    {Command7, [this] { Command7_Click(); }}, {Command8, [this] { Command8_Click(); }},
                    {Command9, [this] { Command9_Click(); }}, {Command10, [this] { Command10_Click(); }},
                    {Command11, [this] { Command11_Click(); }}, {Command12, [this] { Command12_Click(); }},
                    {Command13, [this] { Command13_Click(); }}, {Command14, [this] { Command14_Click(); }},
                    {Command15, [this] { Command15_Click(); }}, {Command16, [this] { Command16_Click(); }}});
    connect(ListView1, &QListWidget::itemClicked, this, [this] { ListView1_ItemClick(); });
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    // textEdited fires for the user's typing only, so text set by code does not run Text2_Change.
    connect(Text2, &QLineEdit::textEdited, this, [this] { Text2_Change(); });
    // Enter is passed on as key code 13, the carriage return.
    connect(Text2, &QLineEdit::returnPressed, this, [this] { Text2_KeyPress(13); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // Both scroll bars report to one handler, because the controls placed over the cells do not
    // move with the cells by themselves.
    connect(MSFlexGrid1->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid1->view()->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { MSFlexGrid1_Scroll(); });
    List1->Click = [this] { List1_Click(); };
    List2->Click = [this] { List2_Click(); };
    List3->Click = [this] { List3_Click(); };
    List4->Click = [this] { List4_Click(); };

    MSFlexGrid1->setCols(12);
    MSFlexGrid1->setFixedCols(1);
    // The signs align a column: < left, > right, ^ centred. Counted from 0, the receipt type is
    // column 6, the print mark 7, the receipt book 8 and the number 9. The last two of the twelve
    // columns have no heading.
    MSFlexGrid1->setFormatString("<序|<收费项目       |<科目编号       |>数量 |>单价 |>金额   |<票据类型     |^打印|<票据簿编号    |<票据编号   ||");
    MSFlexGrid1->setRows(2);

    // Comes last because it hides, disables and fills controls that must exist by then.
    Form_Load();
}

void frm装修登记::prepare(const RenovationRequest& request)
{
    // Has to run before the first activation, which looks up the registration by householdId. An
    // ID of zero or below becomes 0 there, meaning no household, while dashboardHouseholdId keeps
    // the value as received for the violations screen.
    Text1[1]->setText(request.roomTitle);
    householdId = request.householdId > 0 ? request.householdId : 0;
    dashboardHouseholdId = request.householdId;
}

void frm装修登记::Form_Load()
{
    // These buttons need a registration, an attachment or a charge line to work on, so they start
    // disabled.
    for (QPushButton* b : {Command3, Command5, Command8, Command9, Command10}) b->setEnabled(false);
    Command16->setEnabled(bool(ShowViolations));
    for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, List3, List4, Command7, Command11, Command12, Command13, Text2, Picture2})
        w->hide();
    RunHandler([this] {
        List2->Clear();
        // Filled in step with List2: the prefix at an index belongs to the list entry at the same
        // index. Both are cleared together for that reason.
        mFormatPrefixes.clear();
        for (const renovation::ReceiptKind& k : renovation::ReceiptKindsOf(db(), currentUser().gDeptCode)) {
            List2->AddItem(k.entry, k.custom ? 2 : 1);
            mFormatPrefixes.push_back(k.prefix);
        }
        // List1 and the three vectors run in parallel, so an index in the list finds the item's
        // code, account code and account name. Each pass of the loop must add to all four.
        List1->Clear();
        mItemCodes.clear();
        mItemSubjectCodes.clear();
        mItemSubjectNames.clear();
        data::reference::ChargeItemQuery query;
        query.currentOnly = true;
        query.categories = {QStringLiteral("装修收费")};
        query.withAccountOnly = true;
        for (const data::reference::ChargeItem& item : data::reference::ChargeItems(db(), query)) {
            List1->AddItem(item.name);
            mItemSubjectCodes.push_back(item.account);
            mItemCodes.push_back(item.code);
            // A missing account name is stored as empty text rather than skipped, which would
            // shift the names after it.
            mItemSubjectNames.push_back(item.accountName.value_or(QString()));
        }
    });
}

void frm装修登记::Form_Activate()
{
    // Loads once only. Windows are activated again whenever the user returns to them, for example
    // after a message box, and a second load would overwrite what was typed. The tag is set before
    // the loading starts, so an activation during it also returns here.
    if (!formTag.isEmpty()) return;
    formTag = QStringLiteral("OLD");
    // Charge lines belong to a registration, so the grid stays disabled until one is found below
    // or saved by Command1_Click.
    MSFlexGrid1->setEnabled(false);
    RunHandler([this] {
        // Without a household nothing is looked up, and no button writes.
        const std::optional<renovation::RenovationRecord> open = householdId > 0 ? renovation::OpenRegistration(db(), householdId) : std::nullopt;
        // No open registration: the owner's name and phone are suggested from the household's
        // contact, and the date shown is today's. Command1_Click sets the date again when it
        // saves.
        if (!open) {
            if (householdId > 0) {
                if (const auto contact = renovation::HouseholdContactOf(db(), householdId)) {
                    Text1[2]->setText(contact->name);
                    Text1[3]->setText(contact->phone);
                }
            }
            Text1[0]->setText(renoIsoDate(Today()));
            Command5->setEnabled(false);
        } else {
            Text1[1]->setText(open->address);
            Text1[2]->setText(open->ownerName);
            Text1[3]->setText(open->ownerPhone);
            Text1[4]->setText(open->startDate);
            Text1[5]->setText(open->contractor);
            Text1[6]->setText(open->manager);
            Text1[7]->setText(open->managerPhone);
            Check1[0]->setChecked(open->designPlan);
            Check1[1]->setChecked(open->rulesTaken);
            Check1[2]->setChecked(open->approved);
            Text1[0]->setText(open->registeredOn);
            // From here on a save updates this registration instead of adding another.
            registrationId = open->id;
            Command3->setEnabled(true);
            Command4->setEnabled(true);
            Command1->setText(QStringLiteral("修改数据"));
            MSFlexGrid1->setEnabled(true);
            Command9->setEnabled(true);
        }
        // Needs registrationId, so it follows the branch that sets it. A new registration has no
        // stored attachments to read.
        if (registrationId > 0) loadAttachments();
        fillGrid();
    });
    if (householdId <= 0) {
        for (QPushButton* b : {Command1, Command3, Command4}) b->setEnabled(false);
    }
}

void frm装修登记::Command1_Click()
{
    // One row per check, run from top to bottom, and only the first failure is reported. Box 4 has
    // two rows: the empty test stands first so that a blank start date gets its own message and
    // not the one for an invalid date.
    struct Check {
        int box;
        bool (*fails)(const QString&);
        const char* message;
    };
    static const Check checks[] = {
        {3, [](const QString& t) { return t.isEmpty(); }, "请输入业主的联系方式"},
        {4, [](const QString& t) { return t.isEmpty(); }, "请输入开工日期"},
        {4, [](const QString& t) { return !vbIsDate(t); }, "开工日期非法"},
        {5, [](const QString& t) { return t.isEmpty(); }, "请输入装修单位"},
        {6, [](const QString& t) { return t.isEmpty(); }, "请输入装修负责人"},
        {7, [](const QString& t) { return t.isEmpty(); }, "请输入装修负责人的联系电话"},
    };
    for (const Check& c : checks) {
        if (c.fails(Text1[size_t(c.box)]->text())) {
            MsgBox(QString::fromUtf8(c.message));
            return;
        }
    }
    if (householdId <= 0) return;
    RunHandler([this] {
        WaitCursor hourglass;
        renovation::RenovationRecord r;
        r.id = registrationId;
        r.householdId = householdId;
        r.address = Text1[1]->text();
        r.ownerName = Text1[2]->text();
        r.ownerPhone = Text1[3]->text();
        // The parsed date is used without a test, so this relies on the vbIsDate check above
        // having passed. Any accepted way of writing the date is stored as yyyy-MM-dd.
        r.startDate = renoIsoDate(parseVbDate(Text1[4]->text())->date());
        r.contractor = Text1[5]->text();
        r.manager = Text1[6]->text();
        r.managerPhone = Text1[7]->text();
        r.designPlan = Check1[0]->isChecked();
        r.rulesTaken = Check1[1]->isChecked();
        r.approved = Check1[2]->isChecked();
        r.handler = currentUser().gUserName;
        // The same button registers and updates; registrationId alone decides which.
        if (registrationId > 0) {
            renovation::UpdateRegistration(db(), r);
        } else {
            const QString today = renoIsoDate(Today());
            const std::optional<qint64> id = renovation::RegisterRenovation(db(), r, today);
            // No ID means the household already has an unfinished registration. Returning here
            // leaves registrationId at 0 and the chosen files queued, so the screen stays as it
            // was.
            if (!id) {
                MsgBox(QStringLiteral("该业户已有未完工的装修登记"));
                return;
            }
            // Puts the screen in the state Form_Activate gives an existing registration. Without
            // the new ID, the next click would try to register again.
            Text1[0]->setText(today);
            registrationId = *id;
            Command1->setText(QStringLiteral("修改数据"));
            Command3->setEnabled(true);
            MSFlexGrid1->setEnabled(true);
            Command9->setEnabled(true);
        }
        // Runs after both branches, because only now is there sure to be a registration for the
        // files to belong to.
        storeQueuedAttachments();
    });
}

void frm装修登记::Command2_Click() { reject(); }

void frm装修登记::keyPressEvent(QKeyEvent* event)
{
    // The screen closes by "关闭" only: Escape would drop the grid's unsaved lines unasked.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void frm装修登记::Command3_Click()
{
    if (registrationId <= 0 || householdId <= 0) return;
    RunHandler([this] {
        // The question is asked only when unfinished lines exist; any answer but yes leaves the
        // registration open. With a count of 0 the renovation is completed without asking.
        if (renovation::UnfinishedLineCount(db(), registrationId) > 0
            && MsgBox(QStringLiteral("如未进行装修相关费用处理，请先进行相关费用处理\n是否要继续作装修结束处理？"), vb::vbYesNo) != vb::vbYes)
            return;
        renovation::CompleteRenovation(db(), registrationId, householdId, renoIsoDate(Today()));
    });
}

void frm装修登记::Command14_Click() { Picture2->hide(); }

void frm装修登记::Command16_Click()
{
    // Calling an empty std::function throws, so it is tested here as well as when the button is
    // enabled.
    if (!ShowViolations) return;
    // Passes the household ID as prepare received it, not the one cut to 0. registrationId may be
    // 0, which the request allows.
    ShowViolations({registrationId, dashboardHouseholdId});
}

// Attachments.

void frm装修登记::loadAttachments()
{
    // Clearing removes queued entries too, so a call after files have been chosen would lose them.
    // Form_Activate calls it before the user can add one.
    ListView1->clear();
    for (const renovation::RenovationAttachment& a : renovation::AttachmentsOf(db(), registrationId)) {
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), a.fileName, ListView1);
        // The key is "F" followed by the row's ID; readers drop the first character, so "F42"
        // gives 42. No tag is set, which marks the entry as stored.
        item->setData(kAttachmentKeyRole, "F" + QString::number(a.id));
    }
}

void frm装修登记::Command4_Click()
{
    const QString path = ChooseOpenFile(this, {});
    if (path.isEmpty()) return;
    QStringList texts;
    for (int i = 0; i < ListView1->count(); ++i) texts << ListView1->item(i)->text();
    if (DuplicateAttachmentEntry(texts, path) >= 0) {
        MsgBox(path + kDuplicateSuffix);
        return;
    }
    // Nothing is written to the database yet. The entry's text is the full path, because
    // storeQueuedAttachments reads the file from it at the next save.
    auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), path, ListView1);
    item->setData(kAttachmentTagRole, kQueuedTag);
}

void frm装修登记::ListView1_ItemClick() { Command5->setEnabled(true); }

void frm装修登记::Command5_Click()
{
    QListWidgetItem* item = ListView1->currentItem();
    // In a list widget the current item need not be selected, so both are tested before anything
    // is deleted.
    if (!item || !item->isSelected()) return;
    if (MsgBox("确认要删除 " + item->text() + " 附件?", vb::vbYesNo) != vb::vbYes) return;
    // A queued entry has no database row and only leaves the list. For a stored one the row goes
    // first, and the entry stays if that fails, so the list does not hide a file that still
    // exists.
    if (item->data(kAttachmentTagRole).toString() != kQueuedTag) {
        const bool deleted = RunHandler([item] {
            renovation::DeleteRenovationAttachment(db(), item->data(kAttachmentKeyRole).toString().mid(1).toLongLong(), item->text());
        }, ErrorBox::descriptionOnly());
        if (!deleted) return;
    }
    // Deleting a QListWidgetItem also takes it out of its list. The button then waits for the next
    // click on an entry.
    delete item;
    Command5->setEnabled(false);
}

void frm装修登记::ListView1_DblClick()
{
    QListWidgetItem* item = ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    // A queued entry is still a file on disk and opens from its own path; a stored one has to be
    // written out as a copy first.
    if (item->data(kAttachmentTagRole).toString() == kQueuedTag) {
        OpenWithDesktop(item->text());
        return;
    }
    QString path;
    const bool written = RunHandler([&] {
        WaitCursor hourglass;
        const auto stored = renovation::ReadRenovationAttachment(db(), item->data(kAttachmentKeyRole).toString().mid(1).toLongLong());
        // Throwing ends the handler, so `written` is false and nothing is opened.
        if (!stored) throw std::runtime_error("附件已不存在");
        path = WriteAttachmentCopy(stored->fileName, stored->content);
    }, ErrorBox::descriptionOnly());
    if (written) OpenWithDesktop(path);
}

void frm装修登记::storeQueuedAttachments()
{
    // Goes through the whole list and skips stored entries, so repeated saves add each file once.
    // Items are changed in place and never removed, which keeps the index valid.
    for (int i = 0; i < ListView1->count(); ++i) {
        QListWidgetItem* item = ListView1->item(i);
        if (item->data(kAttachmentTagRole).toString() != kQueuedTag) continue;
        // A file that cannot be read is not stored and stays queued.
        QVariant content;
        if (!WriteFileToBlob(content, item->text())) continue;
        // Taken from the path before setText replaces it with the bare file name.
        const QString fileName = AttachmentFileName(item->text());
        const qint64 id = renovation::AddRenovationAttachment(db(), registrationId, fileName, content);
        item->setText(fileName);
        item->setData(kAttachmentKeyRole, "F" + QString::number(id));
        // The tag is cleared only after the insert. If that throws, the entry is still queued with
        // its full path, and the next save tries it again.
        item->setData(kAttachmentTagRole, QVariant());
    }
}
