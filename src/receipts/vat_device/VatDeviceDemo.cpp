#include "receipts/vat_device/VatDeviceDemo.h"

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "receipts/vat_device/SimulatedTaxDevice.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace vat_device {

QString CreateVatDeviceDemo(const QString& folder)
{
    const QString state = QDir(dataFolder()).filePath(kSimulatedTaxDeviceFile);
    if (!QFile::exists(state)) {
        SimulatedTaxDevice device(state);
        device.addKey(QStringLiteral("661234567890"), QStringLiteral("88888888"));
        device.addBlankInvoices(QStringLiteral("661234567890"), QStringLiteral("004"), QStringLiteral("4400251130"), 1001);
        device.addBlankInvoices(QStringLiteral("661234567890"), QStringLiteral("007"), QStringLiteral("044002500111"), 2001);
        // Last month's invoice of the receipt exchange's demo, issued under its request's code.
        device.addIssuedInvoice(QStringLiteral("661234567890"), QStringLiteral("007"), QStringLiteral("044031900332"),
                                QStringLiteral("00332001"));
    }
    const QString path = QDir(folder).filePath(QStringLiteral("demo-installation.ini"));
    QSettings installation(installationSettingsFile(), QSettings::IniFormat);
    QSettings demo(path, QSettings::IniFormat);
    // The installation's passwords stay where users cannot read them; the demo needs none of them.
    for (const QString& key : installation.allKeys())
        if (!key.contains(QStringLiteral("Password"), Qt::CaseInsensitive)) demo.setValue(key, installation.value(key));
    demo.setValue(QStringLiteral("TaxDevice/Adapter"), QStringLiteral("simulated"));
    demo.setValue(QStringLiteral("TaxDevice/DiskSerial"), QStringLiteral("DEMO0001"));
    demo.sync();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

} // namespace vat_device
