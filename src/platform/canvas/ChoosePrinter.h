// The print dialog and the printer-setup dialog. Both go through ExecModal, so a test's modal
// script gets the QPrintDialog (its printer() may be changed) and answers Accepted or Rejected.
#pragma once
#include <QPageSize>

class Canvas;

enum class PrinterDialog {
    Setup,  // printer, paper and orientation
    Print,  // the same and a page range
};

struct PrinterDialogRequest {
    PrinterDialog kind = PrinterDialog::Setup;
    // Print dialog: the pages that may be chosen, the range preset, and whether the dialog opens
    // with the page range chosen (otherwise with all pages).
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
    bool rangeChosen = false;
};

struct PrinterChoice {
    bool accepted = false;
    // Print dialog: whether a page range was chosen; the pages to print (all pages: min to max).
    bool pageRange = false;
    int fromPage = 0;
    int toPage = 0;
    // The page chosen, upright (the orientation turns it).
    QPageSize page;
};

// Shows the dialog for the canvas's printer. On acceptance the canvas keeps the printer, paper and
// orientation chosen (a PDF file chosen for the next document only); a canvas that is no printer
// (a recorder) takes over the paper and orientation.
PrinterChoice ChoosePrinter(Canvas& printer, const PrinterDialogRequest& request = {});
