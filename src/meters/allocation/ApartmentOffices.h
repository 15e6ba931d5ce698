// The offices the apartment allocation screens list (residential and mixed ones: with the
// project right all, else the department's; no granted ones, ended ones kept) with the apartment
// settings of each, read once when a screen opens.
#pragma once
#include "data/register/OfficeData.h"
#include "platform/ListControls.h"

#include <vector>

// Fills the office list and returns each entry's settings, in list order.
std::vector<data::registry::ApartmentSettings> FillApartmentOffices(ComboBox& offices);
