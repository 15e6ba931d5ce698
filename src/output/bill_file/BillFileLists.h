// The fixed drop-down lists of the invoice form: code, one blank, name.
#pragma once
#include <QStringList>

namespace bill_file {

QStringList invoiceTypeList();     // 发票种类
QStringList invoiceItemList();     // 开票项目
QStringList payerIdTypeList();     // 付款方证件
QStringList payerKindList();       // 付款方式

} // namespace bill_file
