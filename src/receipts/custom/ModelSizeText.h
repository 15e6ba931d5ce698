// The model-and-size text (规格型号) of a VAT invoice line, made from a receipt line's summary: at
// most 40 display columns, runs of consecutive months written as their first month and the last
// two digits of the last ("202401-12"). The collection and exchange screens call it for each line.
#pragma once
#include <QString>

// Display columns of a text: 1 for a character GBK writes in one byte, 2 otherwise.
int GbkColumns(const QString& text);

QString 规格型号处理(const QString& summary);
