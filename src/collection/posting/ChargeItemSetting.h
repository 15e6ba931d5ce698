// The front desk keeps the charge items with the chosen office's invoicing settings.
#pragma once
#include "data/reference/ChargeItemSettings.h"

class KeyedTree;

// The item's node (key "X" and its code, its index as tag) under its category node (key "L" and
// the category, added when missing; an item without a category stays at the root). Its text is
// the item's name, or its code, a blank and its name.
void AddChargeItemNode(KeyedTree& tree, const ChargeItemSetting& item, int index, bool codeInText = false);
