#include "platform/canvas/SystemPrinter.h"

#include "platform/canvas/PrinterCanvas.h"

#include <QCoreApplication>

namespace {
Canvas* gOverride = nullptr;
PrinterCanvas* gSystemPrinter = nullptr;

// The printer goes with the application, before Qt's print support is torn down.
void dropSystemPrinter()
{
    delete gSystemPrinter;
    gSystemPrinter = nullptr;
}
} // namespace

Canvas& Printer()
{
    if (gOverride) return *gOverride;
    if (!gSystemPrinter) {
        gSystemPrinter = new PrinterCanvas;
        qAddPostRoutine(dropSystemPrinter);
    }
    return *gSystemPrinter;
}

PrinterOverride::PrinterOverride(Canvas& canvas) : previous_(gOverride) { gOverride = &canvas; }
PrinterOverride::~PrinterOverride() { gOverride = previous_; }
