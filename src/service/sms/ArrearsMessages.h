// The arrears reminders of one send: the ticked list rows grouped by address into one message
// each (address, front text, "item amount; " per ticked row, back text) for the mobile number of
// the group's last ticked row. Numbers are checked, and a message already queued in the same
// statistic run is left out.
#pragma once
#include "service/sms/SmsQueueData.h"

#include <QDateTime>
#include <QStringList>
#include <set>
#include <utility>
#include <vector>

namespace service {

// One list row as the screen shows it.
struct ArrearsListRow {
    bool ticked = false;
    QString address;   // column 2
    QString item;      // column 4, the item's display name
    QString amount;    // column 6, as shown
    QString mobile;    // column 7
};

// The number as queued: blanks around removed; empty when it is not 11 digits beginning with "1".
QString CheckedMobileNumber(const QString& number);

struct ArrearsSend {
    std::vector<QueuedMessage> messages;   // to queue, in list order
    QStringList badAddresses;              // groups left out for their number, in list order
};

// Messages (number and text) already queued in this statistic run.
using QueuedInRun = std::set<std::pair<QString, QString>>;

ArrearsSend PlanArrearsSend(const std::vector<ArrearsListRow>& rows, const QString& front, const QString& back,
                            const QString& deptCode, const QDateTime& now, const QueuedInRun& alreadyQueued);

} // namespace service
