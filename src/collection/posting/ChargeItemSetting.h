// The front desk keeps the charge items with the chosen office's invoicing settings.
#pragma once
#include "data/reference/ChargeItemSettings.h"
