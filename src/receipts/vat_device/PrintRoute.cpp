#include "receipts/vat_device/PrintRoute.h"

#include "platform/db/Db.h"

namespace vat_device {

bool DeviceRouteChosen(Db& db)
{
    const QVariant value = db.scalar(QStringLiteral("SELECT 值 FROM 系统设置表 WHERE 名称 = ?"), {QStringLiteral("服务器版打印增票")});
    return value.isValid() && !value.isNull() && value.toString() == QStringLiteral("1");
}

} // namespace vat_device
