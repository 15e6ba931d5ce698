/*
 * Defines the shared print hook; calling it while empty throws std::bad_function_call.
 */
#include "shell/CustomReceiptHandOff.h"

std::function<CustomReceiptOutcome(const CustomReceiptRequest&)> ShowCustomReceiptPrint;
