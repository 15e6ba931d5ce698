#include "platform/Clock.h"

namespace {
QDateTime gFixed;
} // namespace

QDateTime Now() { return gFixed.isValid() ? gFixed : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }

FixedClock::FixedClock(const QDateTime& at) { gFixed = at; }
FixedClock::~FixedClock() { gFixed = QDateTime(); }
