#include "receipts/vat_device/WorkstationKey.h"

#include "platform/DiskSerial.h"
#include "platform/Settings.h"

#include <stdexcept>

namespace vat_device {

namespace {

class WkSystemSource : public WorkstationKeySource {
public:
    std::optional<QString> diskSerial(int drive) override { return PhysicalDiskSerial(drive); }
};

class WkFixedSource : public WorkstationKeySource {
public:
    explicit WkFixedSource(std::optional<QString> serial) : serial_(std::move(serial)) {}
    std::optional<QString> diskSerial(int drive) override { return drive == 0 ? serial_ : std::nullopt; }

private:
    std::optional<QString> serial_;
};

WorkstationKeySource* gWkOverride = nullptr;

constexpr int kSerialFieldBytes = 20;

} // namespace

WorkstationKeySource& workstationKeySource()
{
    if (gWkOverride) return *gWkOverride;
    static WkSystemSource system;
    static WkFixedSource configured(std::nullopt);
    const QString serial = GetInstallationSetting(QStringLiteral("TaxDevice"), QStringLiteral("DiskSerial"));
    if (serial.isEmpty()) return system;
    configured = WkFixedSource(serial);
    return configured;
}

WorkstationKeyOverride::WorkstationKeyOverride(std::optional<QString> serial)
    : source_(std::make_unique<WkFixedSource>(std::move(serial))), previous_(gWkOverride)
{
    gWkOverride = source_.get();
}

WorkstationKeyOverride::~WorkstationKeyOverride() { gWkOverride = previous_; }

QString WorkstationKeyFromSerial(const QString& serial)
{
    // The drive's identification data holds the serial in a 20-byte field of 16-bit words. The
    // setting and /sys/block give the serial without its padding; drives left-justify it and pad
    // with blanks on the right, so the field is rebuilt that way before the pairs are exchanged:
    // an odd-length serial then pairs its last character with a blank ("ABCDEFG" → "BADCFE G").
    QString key = serial.trimmed().leftJustified(kSerialFieldBytes, QLatin1Char(' '));
    for (qsizetype i = 0; i + 1 < key.size(); i += 2) std::swap(key[i], key[i + 1]);
    return key.trimmed();
}

QString GetHardDiskInfo(int drive, int selector)
{
    if (selector != 2) throw std::invalid_argument("GetHardDiskInfo: only selector 2 (the serial) exists");
    const std::optional<QString> serial = workstationKeySource().diskSerial(drive);
    return serial ? WorkstationKeyFromSerial(*serial) : QString();
}

} // namespace vat_device
