/*
 * Defines the settings hook, empty until assigned; test before calling.
 */
#include "shell/InvoicingItemSettingsHandOff.h"

std::function<void()> ShowInvoicingItemSettings;
