/*
 * Shows and edits the ten descriptive texts of one management office and the files attached to it.
 * The choice in Combo1 drives the window: Combo1_Click fills the boxes and the attachment list,
 * and the later handlers read the office code from Combo1 again instead of keeping a current
 * office. Each list item carries the key of its database row, which is how deleting and opening
 * find the row. Database work runs inside RunHandler, whose result tells the delete and open
 * handlers whether to go on.
 */
#include "register/offices/frm项目信息.h"

#include "data/reference/Offices.h"
#include "platform/FileDialog.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/Program.h"
#include "platform/StatusBar.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "platform/db/Blob.h"
#include "register/offices/OfficeDetailsData.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QDir>
#include <QStyle>

namespace {

// Follows the full path of the chosen file in the message, so the user sees which file clashed by
// name.
const QString kOfficeDuplicateSuffix = QStringLiteral("已经添加。如果是不同的资料，请先重命名文件名。");
constexpr int kOfficeKeyRole = Qt::UserRole;

} // namespace

frm项目信息::frm项目信息(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm项目信息");
    setWindowTitle("管理项目信息");

    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumWidth(twipsToPixels(4155));
    // Indexes 0 to 8 are single-line boxes. Index 9 is the separate multi-line box, so a loop over
    // all ten texts has to go through boxText and setBoxText.
    for (int i = 0; i < int(Text9.size()); ++i) Text9[size_t(i)] = named(new QLineEdit(this), "Text9", i);
    Text9_9 = named(new QPlainTextEdit(this), "Text9", 9);
    Text9_9->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text9_9->setMinimumHeight(twipsToPixels(975));
    for (int i : {2, 3, 4, 5, 6}) Text9[size_t(i)]->setMinimumWidth(twipsToPixels(1995));
    Text9[1]->setMinimumWidth(twipsToPixels(4335));

    Label3 = named(new QLabel("设计图纸等文件尽量转成PDF格式文件", this), "Label3");
    QPalette hint = Label3->palette();
    hint.setColor(QPalette::WindowText, toQColor(vbRgb(0, 0, 255)));
    Label3->setPalette(hint);

    ListView1 = named(new QListWidget(this), "ListView1");
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMinimumSize(twipsToPixels(8865), twipsToPixels(2235));

    Command1 = named(new QPushButton("添加资料", this), "Command1");
    Command2 = named(new QPushButton("删除", this), "Command2");
    Command3 = named(new QPushButton("确定", this), "Command3");
    Command4 = named(new QPushButton("关闭", this), "Command4");
    // Stays off until Combo1_Click has found details for the chosen office, so nothing can be
    // saved before an office is loaded.
    Command3->setEnabled(false);

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "部门");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "岗位");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    auto* greenCaption = new QLabel("绿化面积", this);
    greenCaption->setContentsMargins(twipsToPixels(120), 0, 0, 0);
    form::Fields left;
    left.add("项目代号及名称", Combo1).next()
        .add("服务中心地址", Text9[1]).next()
        .add("总建筑面积", {Text9[7], new QLabel("万平方米", this), form::stretch, greenCaption, Text9[8],
                            new QLabel("平方米", this)}).next()
        .add("基本情况", Text9_9);
    form::Fields right;
    right.add("负 责 人", Text9[0]).next()
        .add("接待电话", Text9[2]).next()
        .add("报修电话", Text9[3]).next()
        .add("传    真", Text9[4]).next()
        .add("负责人电话", Text9[5]).next()
        .add("服务中心电话", Text9[6]);
    form::column(this, {form::row({{left.layout(), 1}, form::column({right.layout(), form::stretch})}),
                        form::row({new QLabel("项目资料", this), Label3, form::stretch}),
                        {ListView1, 1},
                        form::row({Command1, Command2, form::stretch, Command3, Command4}),
                        StatusBar1});
    form::setStartingSize(*this, {twipsToPixels(9000), twipsToPixels(5850)});

    // The handlers are attached once all widgets exist. Form_Load comes last because it writes to
    // the status bar and fills Combo1.
    Combo1->Click = [this] { Combo1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }}});
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });

    Form_Load();
}

QString frm项目信息::TempFolder()
{
    return QDir(dataFolder()).filePath("Temp");
}

// The index must be 0 to 9: 9 selects the multi-line box and any other value goes straight into
// the nine-element array.
QString frm项目信息::boxText(int index) const
{
    return index == 9 ? Text9_9->toPlainText() : Text9[size_t(index)]->text();
}

void frm项目信息::setBoxText(int index, const QString& text)
{
    if (index == 9)
        Text9_9->setPlainText(text);
    else
        Text9[size_t(index)]->setText(text);
}

// The code is cut out of the displayed entry on each call, so the entry text has to keep the form
// that OfficeCodeOf reads.
QString frm项目信息::officeCode() const
{
    return OfficeCodeOf(Combo1->Text());
}

void frm项目信息::Form_Load()
{
    CenterInMDI(*this);
    // Counting from 1, panels 2 and 4 are the blank ones added after the captions 部门 and 岗位.
    StatusBar1->setPanelText(2, currentUser().gDeptName + " ");
    StatusBar1->setPanelText(4, currentUser().gPostName + " ");
    BMSZCL();
}

void frm项目信息::BMSZCL()
{
    Combo1->Clear();
    // A failing list stays empty.
    std::vector<data::reference::Office> offices;
    // The offices are fetched inside the handler and added after it, so an error can't leave the
    // combo half filled.
    RunHandler([&] { offices = data::reference::Offices(db(), {.currentOnly = true}); }, ErrorBox::numbered(AppTitle()));
    for (const data::reference::Office& office : offices) Combo1->AddItem(office.entry());
}

void frm项目信息::Combo1_Click()
{
    // Blanked before the load, so an office without details shows empty boxes and not the texts of
    // the office chosen before.
    for (int i = 0; i < kOfficeDetailCount; ++i) setBoxText(i, QString());
    RunHandler([this] {
        const auto details = LoadOfficeDetails(db(), officeCode());
        if (details)
            for (int i = 0; i < kOfficeDetailCount; ++i) setBoxText(i, (*details)[size_t(i)]);
        // An office without stored details keeps its boxes empty and can't be saved, but its
        // attachments are still listed below.
        Command3->setEnabled(details.has_value());
        ListView1->clear();
        for (const OfficeAttachment& a : AttachmentsOfOffice(db(), officeCode())) addAttachmentItem(a.id, a.fileName);
    }, ErrorBox::numbered(AppTitle()));
}

void frm项目信息::addAttachmentItem(qint64 id, const QString& fileName)
{
    // Giving ListView1 as the parent inserts the item at once and makes the list its owner.
    auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogDetailedView), fileName, ListView1);
    // Must match idOfItem: row 42 is stored as "Z42", and idOfItem drops the first character and
    // reads 42 back.
    item->setData(kOfficeKeyRole, "Z" + QString::number(id));
}

qint64 frm项目信息::idOfItem(const QListWidgetItem& item)
{
    return item.data(kOfficeKeyRole).toString().mid(1).toLongLong();
}

void frm项目信息::Command1_Click()
{
    RunHandler([this] {
        const QString path = ChooseOpenFile(this, {});
        // An empty path means that no file was chosen, which ends the handler without a message.
        if (path.isEmpty()) return;
        const QString fileName = AttachmentFileName(path);
        for (int i = 0; i < ListView1->count(); ++i) {
            // Names are compared exactly and with case, and just against the items listed for this
            // office. The same file name from two folders therefore counts as a duplicate.
            if (ListView1->item(i)->text() == fileName) {
                MsgBox(path + kOfficeDuplicateSuffix);
                return;
            }
        }
        const QString office = officeCode();
        if (office.isEmpty()) throw std::invalid_argument("没有选择管理处");
        // The file is read whole first: a file that cannot be read stores no row.
        QVariant content;
        if (!WriteFileToBlob(content, path)) return;
        // The row is inserted first because its new ID is needed for the item key. A failed insert
        // leaves the list unchanged.
        const qint64 id = AddAttachment(db(), office, fileName, content);
        addAttachmentItem(id, fileName);
    }, ErrorBox::numberedLines());
}

void frm项目信息::Command2_Click()
{
    QListWidgetItem* item = ListView1->currentItem();
    // A list can have a current item that is not selected, so both are tested before anything is
    // deleted.
    if (!item || !item->isSelected()) return;
    if (MsgBox("确认要删除 " + item->text() + " 附件?", vb::vbYesNo) != vb::vbYes) return;
    // A failed delete keeps the item, since the row is still there.
    const bool deleted = RunHandler([item] {
        WaitCursor hourglass;
        DeleteAttachment(db(), idOfItem(*item));
    }, ErrorBox::numberedLines());
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
    if (deleted) delete item;
}

void frm项目信息::Command3_Click()
{
    RunHandler([this] {
        WaitCursor hourglass;
        OfficeDetailTexts boxes;
        // All ten texts are collected and saved together, in the same index order in which
        // Combo1_Click filled the boxes.
        for (int i = 0; i < kOfficeDetailCount; ++i) boxes[size_t(i)] = boxText(i);
        SaveOfficeDetails(db(), officeCode(), boxes);
    }, ErrorBox::descriptionOnly());
}

void frm项目信息::Command4_Click()
{
    UnloadWindow(*this);
}

void frm项目信息::ListView1_DblClick()
{
    QListWidgetItem* item = ListView1->currentItem();
    if (!item || !item->isSelected()) return;
    // Declared outside the handler because the file is opened after it, once the copy is complete
    // and the wait cursor is gone.
    QString path;
    const bool written = RunHandler([&] {
        WaitCursor hourglass;
        const auto stored = ReadAttachment(db(), idOfItem(*item));
        // The row can have been deleted since the list was filled. The exception makes RunHandler
        // return false, so nothing is opened.
        if (!stored) throw std::runtime_error("附件已不存在");
        path = WriteAttachmentCopy(stored->fileName, stored->content);
    }, ErrorBox::descriptionOnly());
    // The desktop program gets a copy of the stored content, and nothing in this class writes
    // changes to that copy back to the database.
    if (written) OpenWithDesktop(path);
}
