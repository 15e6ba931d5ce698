/*
 * Keeps a list, a name box and a picture box in step with the stored meter kinds. The list holds
 * each kind's name with its id as item data, and List1_Click copies the chosen row into the boxes.
 * Changes to the name or picture stay on the form until Command2_Click writes both, as an insert
 * or an update depending on adding(). That mode has no variable of its own: it is read from the
 * caption of Command1. Database calls come before the matching change to the list, so a row is
 * added, renamed or removed after the call has returned.
 */
#include "meters/frm表具类型设置.h"
#include "shell/WindowHelpers.h"

#include "meters/MeterErrors.h"
#include "meters/MeterKindData.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

namespace {
// These captions are also state: adding() compares the text of Command1 with kKindCancel, so
// changing the button's text changes what Command2_Click does.
const QString kKindNew = QStringLiteral("新增");
const QString kKindCancel = QStringLiteral("取消");
} // namespace

frm表具类型设置::frm表具类型设置(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm表具类型设置");
    setWindowTitle("计量器具类型设置");
    List1 = named(new ListBox(this), "List1");
    Text1[0] = named(new QLineEdit(this), "Text1", 0);
    Text1[0]->setMaxLength(50);
    Image1 = named(new PictureBox(this), "Image1");
    Command1 = named(new QPushButton(kKindNew, this), "Command1");
    Command2 = named(new QPushButton("保存", this), "Command2");
    Command3 = named(new QPushButton("删除", this), "Command3");
    Command4 = named(new QPushButton("加载图片", this), "Command4");
    Command5 = named(new QPushButton("清除图片", this), "Command5");
    cmdExit = named(new QPushButton("退出", this), "cmdExit");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->setClock([] { return Now(); });
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    form::Fields name;
    name.add("计量器具类型", Text1[0]);
    auto* pictureCaption = new QLabel("计量器具图片", this);
    form::column(this, {form::row({{form::column({new QLabel("计量器具类型列表", this), {List1, 1}}), 2},
                                   {form::column({name.layout(), pictureCaption, {Image1, 1},
                                                  form::row({Command4, Command5, form::stretch})}),
                                    3}}),
                        form::row({Command1, Command2, Command3, form::stretch, cmdExit}), StatusBar1});
    form::setStartingSize(*this, {560, 380});

    List1->Click = [this] { List1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {cmdExit, [this] { cmdExit_Click(); }}});
    // editingFinished is emitted on Return as well as when the box loses focus.
    connect(Text1[0], &QLineEdit::editingFinished, this, [this] { Text1_LostFocus(); });
    // Comes last, because it fills the list and selects a row, and the widgets and the click
    // handler have to be in place by then.
    Form_Load();
}

bool frm表具类型设置::adding() const { return Command1->text() == kKindCancel; }

void frm表具类型设置::setSaveDelete(bool enabled)
{
    Command2->setEnabled(enabled);
    Command3->setEnabled(enabled);
}

void frm表具类型设置::Form_Load()
{
    // Off before the listing, so that a failed or empty one leaves both buttons disabled.
    setSaveDelete(false);
    RunHandler([this] { ListMeterKinds(); }, MeterErrorBox());
    if (List1->ListCount() > 0) setSaveDelete(true);
}

void frm表具类型设置::ListMeterKinds()
{
    List1->Clear();
    // The leading :: reaches the data function; without it the name would resolve to this method,
    // which takes no arguments.
    for (const MeterKind& kind : ::ListMeterKinds(db(), KindOrder::AsStored)) List1->AddItem(kind.name, kind.id);
    if (List1->ListCount() > 0) List1->setListIndex(0);
}

void frm表具类型设置::List1_Click()
{
    const int index = List1->ListIndex();
    if (index < 0) return;
    Text1[0]->setText(List1->List(index));
    // Picking a row ends adding. The picture is fetched last, so the name and the buttons are
    // already set if loading it fails.
    Command1->setText(kKindNew);
    setSaveDelete(true);
    RunHandler([&] { ShowKindPicture(List1->ItemData(index).toLongLong(), *Image1); }, MeterErrorBox());
}

void frm表具类型设置::Command1_Click()
{
    Text1[0]->clear();
    Image1->clearPicture();
    // adding() reads the caption, so it is tested before either branch changes that caption.
    if (!adding()) {
        Command1->setText(kKindCancel);
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        Text1[0]->setFocus();
    } else {
        Command1->setText(kKindNew);
        setSaveDelete(false);
    }
}

void frm表具类型设置::Command2_Click()
{
    RunHandler(
        [this] {
            const QString name = Text1[0]->text().trimmed();
            if (name.isEmpty()) return;
            if (adding()) {
                for (int i = 0; i < List1->ListCount(); ++i) {
                    // The comparison is exact and case-sensitive. On a match nothing is inserted
                    // and the existing row is selected; going through -1 first makes this a change
                    // of index even if that row was already current.
                    if (List1->List(i) != name) continue;
                    MsgBox("计量器具类型【" + List1->List(i) + "】已存在", vb::vbInformation, "系统提示");
                    List1->setListIndex(-1);
                    List1->setListIndex(i);
                    return;
                }
                // The returned id becomes the row's item data, which later updates, deletions and
                // picture loads use to find the kind.
                const qint64 id = InsertMeterKind(db(), name, Image1->bytes());
                List1->AddItem(name, id);
                List1->setListIndex(List1->ListCount() - 1);
            } else {
                const int index = List1->ListIndex();
                if (index < 0) return;
                UpdateMeterKind(db(), List1->ItemData(index).toLongLong(), name, Image1->bytes());
                List1->item(index)->setText(name);
            }
            Command1->setText(kKindNew);
            // Done after the selection above, because List1_Click enables both buttons.
            setSaveDelete(false);
        },
        MeterErrorBox());
}

void frm表具类型设置::Command3_Click()
{
    RunHandler(
        [this] {
            if (Text1[0]->text().trimmed().isEmpty()) return;
            const int index = List1->ListIndex();
            if (index < 0) return;
            if (MsgBox("计量器具类型【" + List1->List(index) + "】的将被删除，您确定吗？",
                       vb::vbYesNo | vb::vbExclamation, "系统提示") != vb::vbYes)
                return;
            // The row to delete comes from the list selection, not from the text in the name box,
            // which may have been edited.
            DeleteMeterKind(db(), List1->ItemData(index).toLongLong());
            List1->RemoveItem(index);
            if (List1->ListCount() == 0) {
                Text1[0]->clear();
                Image1->clearPicture();
                setSaveDelete(false);
                return;
            }
            List1->setListIndex(-1);
            // Selects the row that moved up into the gap, or the new last row. With three rows,
            // deleting index 0 gives min(0, 1) = 0, and deleting index 2 gives min(2, 1) = 1.
            List1->setListIndex(std::min(index, List1->ListCount() - 1));
        },
        MeterErrorBox());
}

void frm表具类型设置::Command4_Click()
{
    const QString path = ChooseOpenFile(this, {QString(), QString(), QStringLiteral("图片文件|*.Jpg;*.Jpeg")});
    if (path.isEmpty()) return;
    // Changes only the picture on the form; it is stored when Command2_Click passes Image1's bytes
    // on.
    RunHandler([&] { LoadKindPictureFile(path, *Image1); }, PictureErrorBox());
}

void frm表具类型设置::Command5_Click() { Image1->clearPicture(); }

void frm表具类型设置::cmdExit_Click() { UnloadWindow(*this); }

void frm表具类型设置::Text1_LostFocus()
{
    if (Text1[0]->text().trimmed().isEmpty()) setSaveDelete(false);
}
