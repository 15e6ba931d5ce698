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
    QString key = serial;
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
