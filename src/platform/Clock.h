// The program's clock; tests set a fixed time.
#pragma once
#include <QDateTime>

QDateTime Now();
QDate Today();

class FixedClock {
public:
    explicit FixedClock(const QDateTime& at);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
