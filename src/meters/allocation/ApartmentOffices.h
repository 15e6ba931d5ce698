// The offices the allocation screens list (residential and mixed ones: with the project right
// all, else the department's; no granted ones, ended ones kept) with the settings of each, read
// once when a screen opens; and the "code name" entries of their lists.
#pragma once
#include "data/register/OfficeData.h"
#include "platform/ListControls.h"

#include <initializer_list>
#include <vector>

// Fills the office list and returns the entries' codes, in list order.
QStringList FillAllocationOfficeList(ComboBox& offices);
// Fills the office list and returns each entry's settings, in list order.
std::vector<data::registry::ApartmentSettings> FillApartmentOffices(ComboBox& offices);
std::vector<data::registry::ShopSettings> FillShopOffices(ComboBox& offices);
// Each entry's estate public energy item code, empty when unset.
QStringList FillEstateOffices(ComboBox& offices);

// The settings screens' lists: every current daily charge item into each item box, every house
// nature into the nature box; returns the natures' codes in list order.
QStringList FillSettingsLists(std::initializer_list<ComboBox*> itemBoxes, ComboBox& natures);

// Selects the first entry whose code (its text before the first blank) is `code`; none when no
// entry has it or the code is empty.
void SelectEntryByCode(ComboBox& box, const QString& code);
// The chosen entry's code; empty without a choice.
QString EntryCode(const ComboBox& box);
// The elevator settings need an item and a house nature; says which is missing and returns false.
bool ItemAndNatureChosen(const ComboBox& item, const ComboBox& nature);
