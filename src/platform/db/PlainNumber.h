// Stored numbers (areas, meter readings) shown as typed numbers, not as the engine hands them back.
#pragma once
#include <QString>
#include <QVariant>

// A stored four-decimal number as plain decimal text ("120.5", "0"); empty for null.
QString PlainNumber(const QVariant& value);
