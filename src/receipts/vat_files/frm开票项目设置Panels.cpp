// The interface-folder panel, its folder chooser and the numbering panel of the settings screen.
#include "receipts/vat_files/frm开票项目设置.h"
#include "shell/Globals.h"

#include "platform/FormBuilder.h"
#include "platform/GbkTextFiles.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VatKeyPress.h"
#include "receipts/vat_files/ImportNumbering.h"
#include "receipts/vat_files/InterfaceFolders.h"
#include "output/bill_file/BillPrintFile.h"

#include <QDir>
#include <QFileInfo>

using namespace vat_files;

namespace {

// Indexed by folder box number, 0 to 3. The same index picks the Text2 box, its browse button, the
// chooser's title and the entry in FolderLines, so reordering this list alone would mislabel
// stored folders.
const QStringList kFolderCaptions{QStringLiteral("导出文件目录"), QStringLiteral("回写文件目录"),
                                  QStringLiteral("备份文件目录"), QStringLiteral("手动导出目录")};

// The icon is just a flat button owned by the given panel; what closing means is decided per panel
// in connectSettingPanels.
QToolButton* panelCloseIcon(QWidget* parent, const QString& name)
{
    auto* icon = named(new QToolButton(parent), name);
    icon->setText(QStringLiteral("×"));
    icon->setAutoRaise(true);
    return icon;
}

} // namespace

// Creates the three panels and their controls without loading values. It must run before
// connectSettingPanels, which dereferences these pointers. Control arrays pass their index to
// named().
void frm开票项目设置::buildSettingPanels()
{
    Picture2 = named(new QGroupBox(QStringLiteral("接口文件目录设置"), this), "Picture2");
    Image2 = panelCloseIcon(Picture2, "Image2");
    Command5 = named(new QPushButton(QStringLiteral("保存"), Picture2), "Command5");
    form::Fields folders;
    for (int i = 0; i < 4; ++i) {
        Text2[size_t(i)] = named(new QLineEdit(Picture2), "Text2", i);
        Command6[size_t(i)] = named(new QPushButton(QStringLiteral("浏览"), Picture2), "Command6", i);
        folders.add(kFolderCaptions[i], {{Text2[size_t(i)], 1}, Command6[size_t(i)]}).next();
    }
    form::column(Picture2, {form::row({form::stretch, Image2}), folders.layout(), form::stretch, form::row({form::stretch, Command5})});

    Picture3 = named(new QGroupBox(this), "Picture3");
    Label1_7 = named(new QLabel(Picture3), "Label1(7)");
    Image3 = panelCloseIcon(Picture3, "Image3");
    Drive1 = named(new ComboBox(Picture3), "Drive1");
    Dir1 = named(new ListBox(Picture3), "Dir1");
    Text3 = named(new QLineEdit(Picture3), "Text3");
    Text4 = named(new QLineEdit(Picture3), "Text4");
    // The rename box stays hidden until Command9_Click has made a folder to rename; moving to
    // another folder or a successful rename hides it again.
    Text4->hide();
    Command9 = named(new QPushButton(QStringLiteral("新建文件夹"), Picture3), "Command9");
    Command7 = named(new QPushButton(QStringLiteral("确定"), Picture3), "Command7");
    Command8 = named(new QPushButton(QStringLiteral("取消"), Picture3), "Command8");
    form::column(Picture3, {form::row({{Label1_7, 1}, Image3}), Drive1, {Dir1, 1}, Text4, Text3,
                            form::row({Command9, form::stretch, Command7, Command8})});

    Picture4 = named(new QGroupBox(QStringLiteral("接口文件编号设置"), this), "Picture4");
    Image4 = panelCloseIcon(Picture4, "Image4");
    for (int i = 0; i < 2; ++i) Text5[size_t(i)] = named(new QLineEdit(Picture4), "Text5", i);
    Text5[0]->setMaxLength(3);
    Label1_11 = named(new QLabel(Picture4), "Label1(11)");
    Label1_11->setWordWrap(true);
    Command10 = named(new QPushButton(QStringLiteral("确定"), Picture4), "Command10");
    form::Fields numbering;
    numbering.add("编号字", {{Text5[0], 1}, new QLabel(QStringLiteral("（数字，最多3位，第一位不能为0）"), Picture4)}).next();
    numbering.add("起始编号", Text5[1]);
    form::column(Picture4, {form::row({form::stretch, Image4}), numbering.layout(), Label1_11, form::stretch,
                            form::row({form::stretch, Command10})});
}

void frm开票项目设置::connectSettingPanels()
{
    // The index is captured by value, because each click runs long after the loop has ended.
    for (int i = 0; i < 4; ++i) form::onClicks({{Command6[size_t(i)], [this, i] { Command6_Click(i); }}});
    form::onClicks({{Command5, [this] { Command5_Click(); }},
                    {Command7, [this] { Command7_Click(); }},
                    {Command8, [this] { Command8_Click(); }},
                    {Command9, [this] { Command9_Click(); }},
                    {Command10, [this] { Command10_Click(); }},
                    {Image2, [this] { Picture2->hide(); }},
                    {Image3, [this] { Command8_Click(); }},
                    {Image4, [this] { Picture4->hide(); }}});
    Drive1->Click = [this] { Drive1_Change(); };
    // An entry is a bare folder name or "..", resolved against the folder in Text3. cleanPath
    // folds the result: ".." in D:/a/b gives D:/a, not D:/a/b/.., so steps upwards do not pile up
    // in the path.
    Dir1->DblClick = [this] {
        if (Dir1->ListIndex() < 0) return;
        const QString entry = Dir1->List(Dir1->ListIndex());
        Dir1_Change(QDir::cleanPath(QDir(Text3->text()).filePath(entry)));
    };
    attachKeyPress(*Text4, [this](int& key) { Text4_KeyPress(key); });
    for (int i = 0; i < 2; ++i) {
        attachKeyPress(*Text5[size_t(i)], [this, i](int& key) { Text5_KeyPress(i, key); });
        // textChanged also fires for setText, so the preview label follows the values loaded by
        // 获取编号 as well as typing.
        QObject::connect(Text5[size_t(i)], &QLineEdit::textChanged, this, [this] { Text5_Change(); });
    }
}

void frm开票项目设置::showFolderPanel()
{
    RunHandler([this] {
        hidePanels();
        // Cleared before the read, so that a project without stored lines shows empty boxes
        // instead of the folders of the project shown before. A throw below leaves the panel
        // hidden.
        for (QLineEdit* box : Text2) box->clear();
        const QString cfgName = EstateCfgName(Combo1->Text());
        if (cfgName.isEmpty()) throw VatFileError(QStringLiteral("项目名称不能用作接口配置文件名").toStdString());
        if (const std::optional<FolderLines> lines = ReadFolderLines(cfgName))
            for (size_t i = 0; i < 4; ++i) Text2[i]->setText((*lines)[i]);
        Picture2->show();
        Picture2->raise();
    });
}

void frm开票项目设置::Command6_Click(int index)
{
    // Remembers which box the chooser serves; Command7_Click writes the chosen path back through
    // it.
    chooserBox_ = index;
    Label1_7->setText(kFolderCaptions[index]);
    // The browse button works as a toggle: clicked while the chooser is open, it closes it.
    Picture3->setVisible(!Picture3->isVisible());
    Picture3->raise();
    Drive1->Clear();
    for (const QFileInfo& root : QDir::drives()) Drive1->AddItem(QDir::toNativeSeparators(root.absoluteFilePath()));
    const QString box = Text2[size_t(index)]->text();
    if (!box.isEmpty() && QFileInfo(box).isDir()) {
        const QString absolute = QFileInfo(box).absoluteFilePath();
        for (int i = 0; i < Drive1->ListCount(); ++i)
            if (absolute.startsWith(QDir::fromNativeSeparators(Drive1->List(i)))) {
                // Signals are held back during the selection, since Drive1_Change would move Text3
                // to the drive's root; Dir1_Change below then lists the box's own folder.
                Drive1->blockSignals(true);
                Drive1->setCurrentIndex(i);
                Drive1->blockSignals(false);
            }
        Dir1_Change(absolute);
    } else if (Text3->text().isEmpty() && Drive1->ListCount() > 0) {
        // Reached when the box names no existing folder. A path left in Text3 by earlier use is
        // kept; the first drive is selected just when there is none.
        Drive1->setListIndex(0);
    }
}

void frm开票项目设置::Drive1_Change()
{
    if (Drive1->ListIndex() < 0) return;
    Dir1_Change(QDir::fromNativeSeparators(Drive1->Text()));
}

// Moves the chooser to a folder. Text3 holds the current folder that fillDir1, Command9_Click,
// Text4_KeyPress and Command7_Click read, so it is set before the list is refilled. Hiding Text4
// abandons a rename begun in the folder being left.
void frm开票项目设置::Dir1_Change(const QString& path)
{
    Text3->setText(QDir::toNativeSeparators(path));
    Text4->hide();
    fillDir1();
}

void frm开票项目设置::fillDir1()
{
    Dir1->Clear();
    const QDir dir(QDir::fromNativeSeparators(Text3->text()));
    // A root has no parent, so it gets no ".." entry.
    if (!dir.isRoot()) Dir1->AddItem(QStringLiteral(".."));
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) Dir1->AddItem(name);
}

void frm开票项目设置::Command9_Click()
{
    RunHandler([this] {
        const QDir parent(QDir::fromNativeSeparators(Text3->text()));
        if (Text3->text().isEmpty() || !parent.exists())
            throw VatFileError(QStringLiteral("文件夹%1不存在").arg(Text3->text()).toStdString());
        QString name = QStringLiteral("新建文件夹");
        // Tries the plain name, then numbers from 1: if 新建文件夹 and 新建文件夹1 exist, the new folder
        // becomes 新建文件夹2.
        for (int n = 1; parent.exists(name); ++n) name = QStringLiteral("新建文件夹%1").arg(n);
        if (!parent.mkdir(name))
            throw VatFileError(QStringLiteral("无法建立文件夹%1").arg(QDir::toNativeSeparators(parent.filePath(name))).toStdString());
        fillDir1();
        for (int i = 0; i < Dir1->ListCount(); ++i)
            if (Dir1->List(i) == name) Dir1->setCurrentRow(i);
        // The full path is kept because Text4 will hold the new name being typed; Text4_KeyPress
        // needs the old path to rename from.
        newFolderPath_ = parent.filePath(name);
        Text4->setText(name);
        Text4->show();
        Text4->selectAll();
        Text4->setFocus();
    });
}

void frm开票项目设置::Text4_KeyPress(int& keyAscii)
{
    // 13 is Enter; other keys go on to the edit box untouched.
    if (keyAscii != 13) return;
    keyAscii = 0;
    RunHandler([this] {
        const QDir parent(QDir::fromNativeSeparators(Text3->text()));
        const QString target = bill_file::pathInsideFolder(parent.absolutePath() + QStringLiteral("/"), Text4->text());
        // An empty path from pathInsideFolder, a name already taken and a failed rename end in the
        // same message. The throw skips the lines below, so Text4 stays open for another name.
        if (target.isEmpty() || QFileInfo::exists(target) || !QDir().rename(newFolderPath_, target))
            throw VatFileError(QStringLiteral("无法将文件夹改名为%1").arg(Text4->text()).toStdString());
        // Follows the rename, so that a later one starts from the folder's present path.
        newFolderPath_ = target;
        fillDir1();
        for (int i = 0; i < Dir1->ListCount(); ++i)
            if (Dir1->List(i) == Text4->text()) Dir1->setCurrentRow(i);
        Text4->hide();
    });
}

void frm开票项目设置::Command7_Click()
{
    const QString chosen = Text3->text();
    // Boxes 0 to 2 must differ from one another, while box 3, the manual export folder, may repeat
    // any of them. With D:\a in box 0, choosing D:\a for box 1 is refused and the chooser stays
    // open; for box 3 it is accepted.
    if (chooserBox_ < 3)
        for (int i = 0; i < 3; ++i)
            if (i != chooserBox_ && Text2[size_t(i)]->text() == chosen) {
                MsgBox(QStringLiteral("不能与其他两个目录中任何目录相同，请重新选择"));
                return;
            }
    // This fills the box alone; the folders are stored when Command5_Click saves all four.
    Text2[size_t(chooserBox_)]->setText(chosen);
    Picture3->hide();
}

void frm开票项目设置::Command8_Click() { Picture3->hide(); }

void frm开票项目设置::Command5_Click()
{
    RunHandler([this] {
        const QString cfgName = EstateCfgName(Combo1->Text());
        if (cfgName.isEmpty()) throw VatFileError(QStringLiteral("项目名称不能用作接口配置文件名").toStdString());
        FolderLines lines;
        for (size_t i = 0; i < 4; ++i) lines[i] = Text2[i]->text();
        SaveFolderLines(cfgName, lines);
        // Hidden after the save, so a throw leaves the panel open with its entries.
        Picture2->hide();
    });
}

void frm开票项目设置::showNumberingPanel()
{
    RunHandler([this] {
        hidePanels();
        // Loaded before the panel is shown, so a failed read does not bring up old numbers.
        获取编号();
        Picture4->show();
        Picture4->raise();
    });
}

void frm开票项目设置::获取编号()
{
    const NumberingRule rule = LoadNumberingRule(db(), estateCode());
    // Prefix and next number fall back separately: a rule lacking one of them still shows the
    // other as stored.
    Text5[0]->setText(rule.prefix ? QString::number(*rule.prefix) : QStringLiteral("888"));
    Text5[1]->setText(rule.next ? QString::number(*rule.next) : QStringLiteral("1"));
}

void frm开票项目设置::Text5_Change()
{
    const QString next = Text5[1]->text();
    // Pads the number to eight digits: prefix 888 and number 1 preview as 88800000001. A longer
    // number is not cut, and an empty box adds nothing rather than eight zeros.
    const QString padded = next.isEmpty() ? QString() : next.rightJustified(8, u'0');
    Label1_11->setText(QStringLiteral("【说明】导出文件的编号将从") + Text5[0]->text() + padded + QStringLiteral("开始"));
}

void frm开票项目设置::Text5_KeyPress(int index, int& keyAscii)
{
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // 8 is backspace, which has to pass for typing to be corrected.
    if (!digit && keyAscii != 8) keyAscii = 0;
    // A zero typed at the very start of either box is dropped, while 10 can be typed because the
    // cursor is then past the 1.
    if (keyAscii == '0' && Text5[size_t(index)]->cursorPosition() == 0) keyAscii = 0;
}

void frm开票项目设置::Command10_Click()
{
    RunHandler([this] {
        const QString refusal = SaveNumberingRule(db(), estateCode(), Text5[0]->text(), Text5[1]->text());
        // A non-empty return is the reason the rule was refused; the panel then stays open with
        // the entries.
        if (!refusal.isEmpty()) {
            MsgBox(refusal);
            return;
        }
        Picture4->hide();
    });
}
