// The collection summary's ruled printout on the program's printer: the title block and the
// heading row on every page, the rows with equal texts of columns 0 to 2 drawn as one cell (never
// across a page), and a footer with the print date, the signature captions and the page line.
#pragma once
#include <QString>

class FlexGrid;

namespace reports {

// Prints the grid's rows below its heading row; nothing for a grid without rows. When the table
// is wider than the paper the user may change the print settings first, which prints nothing.
// A failure discards the document and is passed on.
void PrintCollectionSummary(FlexGrid& grid, const QString& fromText, const QString& toText);

} // namespace reports
