// The text of a PDF as pdftotext reads it, for tests of printouts.
#pragma once
#include <QString>

// Text extraction may give a CJK radical for an ideograph that shares its glyph; compatibility
// normalisation of the radical blocks maps them back. Empty when pdftotext fails.
QString PdfText(const QString& path);
