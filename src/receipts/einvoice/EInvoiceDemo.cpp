#include "receipts/einvoice/EInvoiceDemo.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <stdexcept>

namespace einvoice {

void CreateEInvoiceDemo(const QString& folder)
{
    const QString installation = QDir(folder).filePath(QStringLiteral("demo-installation.ini"));
    QSettings settings(installation, QSettings::IniFormat);
    settings.setValue(QStringLiteral("EInvoice/Simulated"), QStringLiteral("1"));
    // A port of its own each time the demo starts; the demo points its database there.
    settings.remove(QStringLiteral("EInvoice/Port"));
    settings.sync();
    QFile::setPermissions(installation, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error(QStringLiteral("无法写入文件%1").arg(QDir::toNativeSeparators(installation)).toStdString());
}

} // namespace einvoice
