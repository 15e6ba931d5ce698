// The text of a PDF as pdftotext reads it, for tests of printouts.
#pragma once
#include <QString>

// Taken as it stands, so a saved PDF must give back the characters drawn. Empty when pdftotext
// fails.
QString PdfText(const QString& path);
