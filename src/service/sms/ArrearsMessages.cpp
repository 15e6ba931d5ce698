/*
 * Turns the ticked list rows into messages ready for the queue and sets apart the groups whose
 * number fails the check. Rows are first gathered by address; then each group's number is checked,
 * its text built and compared with what the run has already queued. Nothing is written here: the
 * caller queues the result and keeps the record of the run.
 */
#include "service/sms/ArrearsMessages.h"

#include "service/ServiceValues.h"

#include <QRegularExpression>

namespace service {

QString CheckedMobileNumber(const QString& number)
{
    static const QRegularExpression mobile(QStringLiteral("^1[0-9]{10}$"));
    const QString trimmed = number.trimmed();
    return mobile.match(trimmed).hasMatch() ? trimmed : QString();
}

ArrearsSend PlanArrearsSend(const std::vector<ArrearsListRow>& rows, const QString& front, const QString& back,
                            const QString& deptCode, const QDateTime& now, const QueuedInRun& alreadyQueued)
{
    // Groups of ticked rows by address, in list order; unticked rows between them do not split one.
    struct Group {
        QString address;
        QString items;
        QString mobile;
    };
    std::vector<Group> groups;
    for (const ArrearsListRow& r : rows) {
        if (!r.ticked) continue;
        // Only the latest group is compared, so ticked rows of one address must follow each other:
        // A, A, B gives two groups, A, B, A gives three.
        if (groups.empty() || groups.back().address != r.address) groups.push_back({r.address, {}, {}});
        groups.back().items += r.item + u' ' + r.amount + QStringLiteral("; ");
        groups.back().mobile = r.mobile;
    }
    ArrearsSend send;
    for (const Group& g : groups) {
        const QString phone = CheckedMobileNumber(g.mobile);
        if (phone.isEmpty()) {
            send.badAddresses << g.address;
            continue;
        }
        const QString text = g.address + front + g.items + back;
        if (alreadyQueued.count({phone, text})) continue;
        send.messages.push_back({deptCode, phone, text, StoredTime(now)});
    }
    return send;
}

} // namespace service
