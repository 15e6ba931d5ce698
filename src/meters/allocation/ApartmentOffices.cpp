/*
 * Fills the office, item and nature boxes of the allocation and settings screens and reads back
 * what is chosen in them. Each office filler goes through FillAllocationOfficeList and returns its
 * values in the order of the entries, so a screen can use the box's ListIndex as index into the
 * result. The code helpers rely on one entry form: the code, a blank, then the name.
 */
#include "meters/allocation/ApartmentOffices.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "platform/Messages.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

QStringList FillAllocationOfficeList(ComboBox& offices)
{
    QStringList codes;
    for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixedDepartmentOnly())) {
        // Entry and code are added in the same turn, so code i belongs to entry i provided the box
        // was empty before.
        offices.AddItem(entry);
        codes << OfficeCodeOf(entry);
    }
    return codes;
}

namespace {

template <class Settings>
std::vector<Settings> settingsInListOrder(const QStringList& codes, const QHash<QString, Settings>& settings)
{
    // The hash has no order of its own, so the codes lead. A code without settings yields a
    // default-constructed value instead of being skipped, which would shift every later index.
    std::vector<Settings> out;
    out.reserve(size_t(codes.size()));
    for (const QString& code : codes) out.push_back(settings.value(code));
    return out;
}

} // namespace

std::vector<data::registry::ApartmentSettings> FillApartmentOffices(ComboBox& offices)
{
    const QStringList codes = FillAllocationOfficeList(offices);
    return settingsInListOrder(codes, data::registry::ApartmentSettingsOf(db(), codes));
}

std::vector<data::registry::ShopSettings> FillShopOffices(ComboBox& offices)
{
    const QStringList codes = FillAllocationOfficeList(offices);
    return settingsInListOrder(codes, data::registry::ShopSettingsOf(db(), codes));
}

QStringList FillEstateOffices(ComboBox& offices)
{
    const QStringList codes = FillAllocationOfficeList(offices);
    const std::vector<QString> items = settingsInListOrder(codes, data::registry::EstateEnergyItemsOf(db(), codes));
    return QStringList(items.begin(), items.end());
}

QStringList FillSettingsLists(std::initializer_list<ComboBox*> itemBoxes, ComboBox& natures)
{
    for (const auto& item : data::reference::ChargeItems(db(), {true, {QStringLiteral("日常收费")}}))
        for (ComboBox* box : itemBoxes) box->AddItem(item.entry());
    QStringList codes;
    for (const auto& nature : data::reference::HouseNatures(db())) {
        natures.AddItem(nature.code + u' ' + nature.name);
        codes << nature.code;
    }
    return codes;
}

void SelectEntryByCode(ComboBox& box, const QString& code)
{
    // An entry "12 abc" has the code "12". The test for an empty code keeps it from matching an
    // entry that starts with a blank.
    if (!code.isEmpty())
        for (int i = 0; i < box.count(); ++i)
            if (box.itemText(i).section(u' ', 0, 0) == code) return box.setListIndex(i);
    // Also clears a choice left over from the previous office.
    box.setListIndex(-1);
}

QString EntryCode(const ComboBox& box)
{
    return box.ListIndex() < 0 ? QString() : box.currentText().section(u' ', 0, 0);
}

bool ItemAndNatureChosen(const ComboBox& item, const ComboBox& nature)
{
    if (item.ListIndex() < 0) {
        MsgBox("请选择对应项目");
        return false;
    }
    if (nature.ListIndex() < 0) {
        MsgBox("请选择对应房屋性质");
        return false;
    }
    return true;
}
