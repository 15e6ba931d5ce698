// The workstation key: this computer's first disk serial, which selects the department's tax-key
// row of this workstation.
#pragma once
#include <QString>
#include <memory>
#include <optional>

namespace vat_device {

// Where the disk serial comes from.
class WorkstationKeySource {
public:
    virtual ~WorkstationKeySource() = default;
    // The serial of physical drive `drive` as the operating system reports it; nullopt when the
    // drive cannot be read.
    virtual std::optional<QString> diskSerial(int drive) = 0;
};

// The serial the installation names (section "TaxDevice", key "DiskSerial") when it names one,
// else the system's. Tests put another source in place for as long as an override lives.
WorkstationKeySource& workstationKeySource();

class WorkstationKeyOverride {
public:
    explicit WorkstationKeyOverride(std::optional<QString> serial);
    ~WorkstationKeyOverride();
    WorkstationKeyOverride(const WorkstationKeyOverride&) = delete;
    WorkstationKeyOverride& operator=(const WorkstationKeyOverride&) = delete;

private:
    std::unique_ptr<WorkstationKeySource> source_;
    WorkstationKeySource* previous_;
};

// The key as the registered key rows hold it: the serial in its 20-character field padded with
// blanks on the right, the characters of each pair exchanged (the drive's identification data
// keeps the second character of a pair first), blanks at both ends removed.
QString WorkstationKeyFromSerial(const QString& serial);

// The workstation key of a drive; selector 2 (the serial) is the only one there is. Empty when the
// drive cannot be read.
QString GetHardDiskInfo(int drive, int selector);

} // namespace vat_device
