#include "meters/allocation/ApartmentOffices.h"

#include "shell/Globals.h"
#include "shell/OfficeScope.h"

std::vector<data::registry::ApartmentSettings> FillApartmentOffices(ComboBox& offices)
{
    const QStringList entries = BuildOfficeList(OfficeFilter::residentialOrMixedDepartmentOnly());
    QStringList codes;
    for (const QString& entry : entries) codes << OfficeCodeOf(entry);
    const auto settings = data::registry::ApartmentSettingsOf(db(), codes);
    std::vector<data::registry::ApartmentSettings> out;
    for (const QString& entry : entries) {
        offices.AddItem(entry);
        out.push_back(settings.value(OfficeCodeOf(entry)));
    }
    return out;
}
