// The program's printer (the Printer object): one canvas for the whole run, keeping the
// printer, paper and orientation chosen in the printer dialogs. Tests put another canvas (a
// recorder) in its place for as long as a PrinterOverride lives.
#pragma once

class Canvas;

Canvas& Printer();

class PrinterOverride {
public:
    explicit PrinterOverride(Canvas& canvas);
    ~PrinterOverride();
    PrinterOverride(const PrinterOverride&) = delete;
    PrinterOverride& operator=(const PrinterOverride&) = delete;

private:
    Canvas* previous_;
};
