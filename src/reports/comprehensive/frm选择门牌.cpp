/*
 * Lets the user mark buildings in a multi-selection list and turns the marked rows into a
 * BuildingPick. The constructor builds the widgets and ties each button to its handler; prepare
 * fills the list, and confirm or cancel stores an answer in result_ before closing the dialog.
 */
#include "reports/comprehensive/frm选择门牌.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"

using namespace reports::comprehensive;

namespace {
// These captions also hold the state of Command3: its handler compares the button's text with
// kPickAll, so a caption set anywhere must come from these constants.
const char* const kPickAll = "选择全部";
const char* const kPickNone = "取消选择";
} // namespace

frm选择门牌::frm选择门牌(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm选择门牌");
    setWindowTitle("选择门牌");
    List1 = named(new ListBox(this), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command1 = named(new QPushButton("确定", this), "Command1");
    Command2 = named(new QPushButton("取消", this), "Command2");
    Command3 = named(new QPushButton(kPickAll, this), "Command3");
    form::column(this, {{List1, 1}, form::row({Command3, form::stretch, Command1, Command2})});
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});
    form::setStartingSize(*this, {300, 360});
}

void frm选择门牌::prepare(const std::vector<HouseNumber>& buildings)
{
    List1->Clear();
    // The id stored as item data is read back with toLongLong in Command1_Click, so the shown text
    // plays no part in the pick.
    for (const HouseNumber& b : buildings) List1->AddItem(b.text, b.id);
}

void frm选择门牌::Command1_Click()
{
    RunHandler(
        [this] {
            BuildingPick pick;
            for (int i = 0; i < List1->ListCount(); ++i)
                if (List1->Selected(i)) pick.ids.push_back(List1->ItemData(i).toLongLong());
            // An empty pick is what cancel hands over, so confirming with nothing marked is
            // refused: the dialog stays open and result_ is untouched.
            if (pick.ids.empty()) {
                MsgBox("请选择门牌", vb::vbInformation);
                return;
            }
            result_ = std::move(pick);
            accept();
        },
        ErrorBox::numbered(AppExeName()));
}

void frm选择门牌::Command2_Click()
{
    result_ = BuildingPick{};
    reject();
}

void frm选择门牌::Command3_Click()
{
    RunHandler(
        [this] {
            // The caption, not the list, says whether this click selects or clears.
            const bool all = Command3->text() == QString::fromUtf8(kPickAll);
            for (int i = 0; i < List1->ListCount(); ++i) List1->setSelected(i, all);
            Command3->setText(QString::fromUtf8(all ? kPickNone : kPickAll));
        },
        ErrorBox::numbered(AppExeName()));
}
