// What the front desk hands to the invoicing-item settings (开票项目设置). The receipts area
// installs the function; while it is empty the front desk only reloads its own settings.
#pragma once
#include <functional>

// Shows the settings modeless and in front (the open one again when it is open) and returns at
// once; nothing is handed over and nothing is read back.
extern std::function<void()> ShowInvoicingItemSettings;
