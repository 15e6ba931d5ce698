// A device invoice issued and not stored yet is being stored while a screen of this run holds it:
// its claim's heartbeat is refreshed now and every half minute, and stopped when the last holder
// lets it go (stored, or left to recovery). No other run recovers it meanwhile.
#pragma once
#include <QtGlobal>
#include <memory>

namespace vat_device {

std::shared_ptr<const void> HoldDeviceClaim(qint64 claimId);

} // namespace vat_device
