/*
 * Holds the program's single instance of this hook, empty at start.
 */
#include "shell/PrintFileReceiptHandOff.h"

std::function<PrintFileReceipt(const PrintFileReceiptRequest&)> ShowPrintFileReceipt;
