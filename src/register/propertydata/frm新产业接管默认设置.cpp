/*
 * Keeps one set of takeover defaults for an office: an owner's name and a house nature. Choosing
 * an office loads its stored row or shows empty boxes, and shownId_ remembers which row is on
 * display for deletion. Edits enable 确定, while loading_ keeps the changes made by the code itself
 * from counting as edits. The office has to be chosen first, because loading, saving and deleting
 * all depend on it.
 */
#include "register/propertydata/frm新产业接管默认设置.h"

#include "data/reference/HouseNatures.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "register/propertydata/TakeoverDefaultsData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QScopedValueRollback>

namespace {

// The code of a nature entry: its text before the tab.
QString natureCodeOf(const QString& entry) { return entry.section(u'\t', 0, 0); }

} // namespace

frm新产业接管默认设置::frm新产业接管默认设置(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm新产业接管默认设置");
    setWindowTitle("新产业接管默认设置");

    Combo1 = named(new ComboBox(this), "Combo1");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMaxLength(100);
    Combo2 = named(new ComboBox(this), "Combo2");
    Command1 = named(new QPushButton("确定", this), "Command1");
    Command3 = named(new QPushButton("删除", this), "Command3");
    Command2 = named(new QPushButton("退出", this), "Command2");

    form::column(this, {form::Fields().add("管理处", Combo1).next().add("默认业主", Text1).next().add("默认性质", Combo2).layout(),
                        form::row({form::stretch, Command1, Command3, Command2})});
    form::setStartingSize(*this, {265, 129});

    Command1->setEnabled(false);
    Command3->setEnabled(false);

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { editChanged(); };
    // textChanged fires for setText and clear as well as for typing, which is why editChanged has
    // to look at loading_.
    connect(Text1, &QLineEdit::textChanged, this, [this] { editChanged(); });
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});

    // Runs last because it fills the lists created above.
    Form_Load();
}

void frm新产业接管默认设置::Form_Load()
{
    CenterInMDI(*this);
    RunHandler(
        [this] {
            Combo1->Clear();
            for (const QString& office : BuildOfficeList(OfficeFilter::residentialDepartmentOnly())) Combo1->AddItem(office);
            Combo2->Clear();
            // The tab separates code and name, so natureCodeOf can take the code back out of the
            // entry.
            for (const data::reference::HouseNature& n : data::reference::HouseNatures(db()))
                Combo2->AddItem(n.code + u'\t' + n.name);
        },
        ErrorBox::procedure("Form_Load"));
}

QString frm新产业接管默认设置::officeCode() const
{
    // With no office chosen the code is empty, which Command1_Click takes as nothing to save for.
    return Combo1->ListIndex() < 0 ? QString() : OfficeCodeOf(Combo1->Text());
}

void frm新产业接管默认设置::editChanged()
{
    // Before an office is chosen there is nothing to save the defaults for.
    if (!loading_ && Combo1->ListIndex() >= 0) Command1->setEnabled(true);
}

void frm新产业接管默认设置::showNoRow()
{
    shownId_.reset();
    Text1->clear();
    Combo2->setListIndex(-1);
    // Switched on directly, because both callers hold loading_ true and editChanged would ignore
    // the cleared boxes.
    Command1->setEnabled(true);
    Command3->setEnabled(false);
}

void frm新产业接管默认设置::Combo1_Click()
{
    RunHandler(
        [this] {
            if (Combo1->ListIndex() < 0) return;
            // The rollback restores loading_ on every way out, including the early return and an
            // exception; left at true, it would make later typing go unnoticed.
            const QScopedValueRollback<bool> loading(loading_, true);
            const auto defaults = TakeoverDefaultsOf(db(), officeCode());
            if (!defaults) {
                showNoRow();
                return;
            }
            Text1->setText(defaults->name);
            // The loop stops at the first entry with the stored code. If the second entry matches,
            // nature becomes 1; without a match it stays -1.
            int nature = -1;
            for (int i = 0; i < Combo2->ListCount() && nature < 0; ++i)
                if (natureCodeOf(Combo2->List(i)) == defaults->natureCode) nature = i;
            // A stored nature no longer listed shows no entry, not the previous office's.
            Combo2->setListIndex(nature);
            shownId_ = defaults->id;
            // The boxes now equal the stored row, so there is nothing to save until something is
            // edited, but there is a row to delete.
            Command1->setEnabled(false);
            Command3->setEnabled(true);
        },
        ErrorBox::numbered(AppTitle()));
}

void frm新产业接管默认设置::Command1_Click()
{
    RunHandler(
        [this] {
            // Name and nature are both required; the first one missing gets a message and the
            // focus, and nothing is written.
            if (Text1->text().isEmpty()) {
                MsgBox("请输入默认业主姓名");
                Text1->setFocus();
                return;
            }
            if (Combo2->ListIndex() < 0) {
                MsgBox("请确认默认的房屋性质");
                Combo2->setFocus();
                return;
            }
            const QString office = officeCode();
            if (office.isEmpty()) return;
            // Only the nature's code is passed on, not its name. The returned id replaces
            // shownId_.
            shownId_ = SaveTakeoverDefaults(db(), office, Text1->text(), natureCodeOf(Combo2->Text()));
        },
        ErrorBox::numbered(AppTitle()));
}

void frm新产业接管默认设置::Command2_Click() { UnloadWindow(*this); }

void frm新产业接管默认设置::Command3_Click()
{
    RunHandler(
        [this] {
            // shownId_ is empty while the office has no stored row on display, so there is nothing
            // to delete.
            if (!shownId_) return;
            DeleteTakeoverDefaults(db(), *shownId_);
            const QScopedValueRollback<bool> loading(loading_, true);
            // The office stays chosen with empty boxes and 确定 enabled, so new defaults can be
            // entered for it straight away.
            showNoRow();
        },
        ErrorBox::numbered(AppTitle()));
}
