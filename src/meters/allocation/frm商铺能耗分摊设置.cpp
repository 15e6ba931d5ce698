/*
 * Edits the shop allocation settings of one office at a time. Form_Load fills the lists and keeps
 * each office's settings in memory; choosing an office shows its entry and enables the save
 * buttons. Each save writes its part to the database and then to the copy in memory, so returning
 * to the office shows the saved values without another read.
 */
#include "meters/allocation/frm商铺能耗分摊设置.h"

#include "meters/allocation/ApartmentOffices.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QGroupBox>
#include <QLabel>

frm商铺能耗分摊设置::frm商铺能耗分摊设置(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm商铺能耗分摊设置");
    setWindowTitle("商铺能耗分摊设置");
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumContentsLength(14);
    Combo3 = named(new ComboBox(this), "Combo3");
    Combo3->setMinimumContentsLength(10);
    auto* elevator = new QGroupBox("电梯电费分摊段设置", this);
    Combo2 = named(new ComboBox(elevator), "Combo2");
    Command1 = named(new QPushButton("保存", elevator), "Command1");
    auto* water = new QGroupBox("水泵电费设置", this);
    Combo4 = named(new ComboBox(water), "Combo4");
    Command4 = named(new QPushButton("保存", water), "Command4");
    auto* lighting = new QGroupBox("楼内照明电费分摊设置", this);
    Combo5 = named(new ComboBox(lighting), "Combo5");
    Command5 = named(new QPushButton("保存", lighting), "Command5");
    Command3 = named(new QPushButton("关闭", this), "Command3");

    form::column(elevator, {form::row({new QLabel("对应收费项目", elevator), {Combo2, 1}, Command1})});
    form::column(water, {form::row({new QLabel("对应收费项目", water), {Combo4, 1}, Command4})});
    form::column(lighting, {form::row({new QLabel("对应收费项目", lighting), {Combo5, 1}, Command5})});
    form::column(this, {form::row({new QLabel("管理项目", this), {Combo1, 1}, new QLabel("对应房屋选择", this), {Combo3, 1}}),
                        elevator,
                        water,
                        lighting,
                        form::stretch,
                        form::row({form::stretch, Command3})});
    form::setStartingSize(*this, {560, 300});

    // The handlers are in place before Form_Load fills the lists.
    Combo1->Click = [this] { Combo1_Click(); };
    // The saves use the database and run under RunHandler, as loading does; closing is called
    // directly.
    form::onClicks({{Command1, [this] { RunHandler([this] { Command1_Click(); }, ErrorBox::descriptionOnly()); }},
                    {Command4, [this] { RunHandler([this] { Command4_Click(); }, ErrorBox::descriptionOnly()); }},
                    {Command5, [this] { RunHandler([this] { Command5_Click(); }, ErrorBox::descriptionOnly()); }},
                    {Command3, [this] { Command3_Click(); }}});
    Form_Load();
}

// The save buttons stay disabled until Combo1_Click, as there is no office to save for yet. The
// order of both stored lists matters: settings() and the nature lookups go by list position.
void frm商铺能耗分摊设置::Form_Load()
{
    for (QPushButton* b : {Command1, Command4, Command5}) b->setEnabled(false);
    RunHandler(
        [this] {
            管理处设置信息 = FillShopOffices(*Combo1);
            房屋性质代号列表 = FillSettingsLists({Combo2, Combo4, Combo5}, *Combo3);
        },
        ErrorBox::descriptionOnly());
}

// Empty when no office is selected; otherwise the code taken from the entry's text.
QString frm商铺能耗分摊设置::office() const
{
    return Combo1->ListIndex() < 0 ? QString() : OfficeCodeOf(Combo1->currentText());
}

// Returns a pointer into the stored list, so that the save handlers can update the entry in place.
// Null when no office is selected, and the saves then stop without writing.
data::registry::ShopSettings* frm商铺能耗分摊设置::settings()
{
    const int i = Combo1->ListIndex();
    return i >= 0 && size_t(i) < 管理处设置信息.size() ? &管理处设置信息[size_t(i)] : nullptr;
}

void frm商铺能耗分摊设置::Combo1_Click()
{
    Command1->setEnabled(true);
    if (const auto* s = settings()) {
        SelectEntryByCode(*Combo2, s->elevatorItem);
        // Combo3 is matched by position in the code list: with codes 01 and 03, a stored 03
        // selects index 1. An empty or unlisted nature gives -1, which clears the selection.
        Combo3->setListIndex(s->nature.isEmpty() ? -1 : int(房屋性质代号列表.indexOf(s->nature)));
        SelectEntryByCode(*Combo4, s->waterItem);
        SelectEntryByCode(*Combo5, s->lightingItem);
    }
    Command4->setEnabled(true);
    Command5->setEnabled(true);
}

void frm商铺能耗分摊设置::Command1_Click()
{
    // Item and nature are saved together, so both must be chosen.
    if (!ItemAndNatureChosen(*Combo2, *Combo3)) return;
    auto* s = settings();
    if (!s) return;
    const QString item = EntryCode(*Combo2);
    // The reverse of the lookup in Combo1_Click: the selected position gives the code to store.
    const QString nature = 房屋性质代号列表.value(Combo3->ListIndex());
    data::registry::SaveShopElevatorSettings(db(), office(), item, nature);
    // Updated only after the save returns; if it throws, the copy in memory keeps the old values.
    s->elevatorItem = item;
    s->nature = nature;
}

// Saves the water item alone. The copy in memory follows the database write, as in Command1_Click.
void frm商铺能耗分摊设置::Command4_Click()
{
    if (Combo4->ListIndex() < 0) {
        MsgBox("请选择收费项");
        return;
    }
    auto* s = settings();
    if (!s) return;
    data::registry::SaveShopWaterItem(db(), office(), EntryCode(*Combo4));
    s->waterItem = EntryCode(*Combo4);
}

// Works like Command4_Click, for the lighting item.
void frm商铺能耗分摊设置::Command5_Click()
{
    if (Combo5->ListIndex() < 0) {
        MsgBox("请选择收费项");
        return;
    }
    auto* s = settings();
    if (!s) return;
    data::registry::SaveShopLightingItem(db(), office(), EntryCode(*Combo5));
    s->lightingItem = EntryCode(*Combo5);
}

void frm商铺能耗分摊设置::Command3_Click() { UnloadWindow(*this); }
