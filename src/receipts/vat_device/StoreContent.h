// What a road's store records, kept with its request to the device (开票内容) so that an invoice
// found after a crash is stored as the road would have stored it: the pieces every road's content
// shares, as JSON.
#pragma once
#include "data/receipts/ReceiptData.h"
#include "platform/MoneyJson.h"

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace vat_device {

QJsonValue TextContent(const std::optional<QString>& text);
std::optional<QString> TextOfContent(const QJsonValue& value);

QJsonObject LineContent(const data::receipts::ReceiptLine& line);
// nullopt when a figure cannot be read.
std::optional<data::receipts::ReceiptLine> LineOfContent(const QJsonObject& content);

QString ContentText(const QJsonObject& content);
std::optional<QJsonObject> ContentOfText(const QString& text);

} // namespace vat_device
