// A month as the meter screens take it typed.
#pragma once
#include <QString>

// Six digits "yyyymm" naming a real month.
bool IsMonthText(const QString& text);
