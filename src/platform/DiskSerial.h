// The serial number of a physical disk as the operating system reports it.
#pragma once
#include <QString>
#include <optional>

// The serial of the drive-th physical disk (0 is the first, in the system's naming order);
// nullopt when there is no such disk or its serial cannot be read.
std::optional<QString> PhysicalDiskSerial(int drive);
