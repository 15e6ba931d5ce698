// How a failing assertion names the project's values: texts as text (gtest would print a QString
// as its bytes) and amounts as amounts. In the tests' precompiled header, so every test sees it.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list[i], os);
    }
    *os << ']';
}

inline void PrintTo(const Money& amount, std::ostream* os) { *os << amount.format(4).toStdString(); }

inline void PrintTo(const std::optional<Money>& amount, std::ostream* os)
{
    if (amount) PrintTo(*amount, os);
    else *os << "(no amount)";
}
