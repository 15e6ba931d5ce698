// The demo registration's violations: one open found ten days ago, one passed on and one
// finished, with a site photo (JPEG) and a rectification notice (PDF) made here.
#pragma once
#include <QString>

namespace violations {

// On the demo database at `databasePath` (its rows from the demo scripts); throws on failure.
void CreateViolationDemo(const QString& databasePath);

} // namespace violations
