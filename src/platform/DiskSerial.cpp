#include "platform/DiskSerial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray diskSerialReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(4096);
}

// Disks that are hardware: a device behind them, no optical drive, no loop or RAM disk.
QStringList diskSerialPhysicalDisks()
{
    QStringList disks;
    const QDir block(QStringLiteral("/sys/block"));
    for (const QString& name : block.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        if (name.startsWith(QLatin1String("sr")) || name.startsWith(QLatin1String("loop")) ||
            name.startsWith(QLatin1String("ram")) || name.startsWith(QLatin1String("zram")))
            continue;
        if (!QFileInfo::exists(block.filePath(name + QStringLiteral("/device")))) continue;
        disks << name;
    }
    return disks;
}

} // namespace

std::optional<QString> PhysicalDiskSerial(int drive)
{
    const QStringList disks = diskSerialPhysicalDisks();
    if (drive < 0 || drive >= disks.size()) return std::nullopt;
    const QString base = QStringLiteral("/sys/block/") + disks[drive];
    // NVMe and virtio disks name it; SCSI and SATA disks carry it in the unit-serial-number page.
    for (const QString& file : {base + QStringLiteral("/device/serial"), base + QStringLiteral("/serial")}) {
        const QByteArray text = diskSerialReadFile(file).trimmed();
        if (!text.isEmpty()) return QString::fromLatin1(text);
    }
    const QByteArray page = diskSerialReadFile(base + QStringLiteral("/device/vpd_pg80"));
    if (page.size() > 4) {
        const int length = std::min<int>(quint8(page[3]), int(page.size()) - 4);
        const QByteArray serial = page.mid(4, length).trimmed();
        if (!serial.isEmpty()) return QString::fromLatin1(serial);
    }
    return std::nullopt;
}
