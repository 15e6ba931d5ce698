/*
 * Maintains the attributes of a meter kind: choosing a kind lists its attributes, clicking one
 * copies it into the fields, and the buttons add, rename or delete. Whether 确定 inserts or updates
 * hangs on the caption of Command1, which adding() reads. The list entry's text is the link
 * between list and fields: List1_Click takes it apart, and Command2_Click puts it together again
 * to find the saved entry after relisting.
 */
#include "meters/frm表具属性设置.h"
#include "shell/WindowHelpers.h"

#include "meters/MeterAttributeData.h"
#include "meters/MeterErrors.h"
#include "meters/MeterKindData.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

namespace {
// These captions are also the dialog's state: setting either one on Command1 switches adding mode
// off or on.
const QString kAttributeNew = QStringLiteral("新增");
const QString kAttributeCancel = QStringLiteral("取消新增");
} // namespace

frm表具属性设置::frm表具属性设置(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm表具属性设置");
    setWindowTitle("表具属性设置");
    Combo1 = named(new ComboBox(this), "Combo1");
    List1 = named(new ListBox(this), "List1");
    Text1[0] = named(new QLineEdit(this), "Text1", 0);
    // The number is never typed: it comes from the clicked entry or from AddMeterAttribute.
    Text1[0]->setReadOnly(true);
    Text1[1] = named(new QLineEdit(this), "Text1", 1);
    Text1[1]->setMaxLength(50);
    Check1 = named(new QCheckBox("业户使用", this), "Check1");
    Command1 = named(new QPushButton(kAttributeNew, this), "Command1");
    Command2 = named(new QPushButton("确定", this), "Command2");
    Command3 = named(new QPushButton("删除", this), "Command3");
    Command4 = named(new QPushButton("退出", this), "Command4");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    StatusBar1->setClock([] { return Now(); });
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, QString(), 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    form::Fields kind;
    kind.add("表具类型", Combo1);
    form::Fields fields;
    fields.add("属性编号", Text1[0]).next().add("属性名称", Text1[1]).next().add(Check1);
    form::column(this, {kind.layout(),
                        form::row({{form::column({new QLabel("表具属性", this), {List1, 1}}), 1},
                                   {form::column({fields.layout(), form::stretch}), 1}}),
                        form::row({Command1, Command2, Command3, form::stretch, Command4}), StatusBar1});
    form::setStartingSize(*this, {520, 340});

    Combo1->Click = [this] { Combo1_Click(); };
    List1->Click = [this] { List1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }}});
    Form_Load();
}

bool frm表具属性设置::adding() const { return Command1->text() == kAttributeCancel; }

void frm表具属性设置::Form_Load()
{
    // Everything stays off until a kind is chosen, because a new attribute is stored under the
    // kind named in Combo1.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    RunHandler([this] {
        // Adds without clearing first, so it relies on running once, from the constructor.
        for (const MeterKind& kind : ListMeterKinds(db(), KindOrder::ByName)) Combo1->AddItem(kind.name, kind.id);
    });
}

// Clears before the query, so a failing query leaves the list empty and not filled with another
// kind's attributes.
void frm表具属性设置::ListKindAttributes()
{
    List1->Clear();
    for (const MeterAttribute& a : AttributesOfKind(db(), Combo1->Text())) List1->AddItem(AttributeEntryText(a), a.id);
}

void frm表具属性设置::Combo1_Click()
{
    RunHandler([this] { ListKindAttributes(); });
    Command1->setEnabled(true);
    // A change of kind also ends an addition in progress.
    Command1->setText(kAttributeNew);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Text1[0]->clear();
    Text1[1]->clear();
    Check1->setChecked(false);
}

void frm表具属性设置::List1_Click()
{
    if (List1->ListIndex() < 0) return;
    const QString entry = List1->Text();
    const int blank = entry.indexOf(' ');
    // Splits at the first blank only, so a name may contain blanks: "7 A B" has its blank at 1 and
    // gives number "7" and name "A B". Without a blank the whole entry is the number and the name
    // is empty.
    Text1[0]->setText(blank < 0 ? entry : entry.left(blank));
    QString name = blank < 0 ? QString() : entry.mid(blank + 1);
    const bool household = name.endsWith(kHouseholdMark);
    // The mark moves into Check1; left in the name, it would be stored as part of it at the next
    // save.
    if (household) name.chop(kHouseholdMark.size());
    Text1[1]->setText(name);
    Check1->setChecked(household);
    // Clicking an entry leaves adding mode, so 确定 then updates this entry.
    Command1->setText(kAttributeNew);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
}

void frm表具属性设置::Command1_Click()
{
    if (!adding()) {
        Command1->setText(kAttributeCancel);
        // A placeholder, replaced by the real number once the attribute is saved.
        Text1[0]->setText("[自动生成]");
        Text1[1]->clear();
        Check1->setChecked(false);
        Text1[1]->setFocus();
        Command2->setEnabled(true);
    } else {
        Command1->setText(kAttributeNew);
        Command2->setEnabled(false);
    }
    // Off on both paths: after starting or cancelling an addition, the number box does not hold a
    // clicked entry's number to delete.
    Command3->setEnabled(false);
}

void frm表具属性设置::Command2_Click()
{
    // The trim serves this test only; the name is passed on as typed.
    if (Text1[1]->text().trimmed().isEmpty()) {
        MsgBox("请输入属性", vb::vbOKOnly);
        return;
    }
    RunHandler([this] {
        const bool household = Check1->isChecked();
        if (adding()) {
            // The returned number goes into the box because the search below builds the entry's
            // text from it.
            Text1[0]->setText(AddMeterAttribute(db(), Combo1->Text(), Text1[1]->text(), household));
        } else {
            if (List1->ListIndex() < 0) return;
            UpdateMeterAttribute(db(), Text1[0]->text(), Text1[1]->text(), household);
        }
        ListKindAttributes();
        // Has to match the text AttributeEntryText gives, character for character; if no entry
        // equals it, the list is left without a selection.
        const QString wanted = Text1[0]->text() + ' ' + Text1[1]->text() + (household ? kHouseholdMark : QString());
        for (int i = 0; i < List1->ListCount(); ++i) {
            if (List1->List(i) != wanted) continue;
            // Keeps this selection from running List1_Click, since the fields already hold the
            // saved values.
            QSignalBlocker quiet(List1);
            List1->setListIndex(i);
            break;
        }
        // Reached only after the save and the relisting. If AddMeterAttribute throws, the caption
        // is unchanged and the dialog stays in adding mode with the typed name.
        Command1->setText(kAttributeNew);
        Command2->setEnabled(true);
        Command3->setEnabled(true);
    });
}

// Deletes by the number in the box, after a confirmation. The fields are cleared and the buttons
// turned off only once the deletion and the relisting went through, as the rebuilt list has no
// chosen entry.
void frm表具属性设置::Command3_Click()
{
    if (MsgBox("确认要删除" + Text1[1]->text() + "这个表具属性?", vb::vbYesNo) != vb::vbYes) return;
    RunHandler([this] {
        DeleteMeterAttribute(db(), Text1[0]->text());
        ListKindAttributes();
        Text1[0]->clear();
        Text1[1]->clear();
        Command2->setEnabled(false);
        Command3->setEnabled(false);
    });
}

void frm表具属性设置::Command4_Click() { UnloadWindow(*this); }
