/*
 * Builds a print template workbook in the given folder and then, unless the current settings name
 * a template that exists, saves settings that point to it. The template is written first, so a
 * failed save throws before the settings are touched.
 */
#include "output/bill_file/BillFileDemo.h"

#include "output/bill_file/BillFileSettings.h"
#include "platform/Paths.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>

namespace bill_file {

void CreateBillFileDemo(const QString& folder)
{
    const QString templatePath = QDir(folder).filePath(QStringLiteral("票据打印模板.xlsx"));
    xl::Workbook wb = xl::Workbook::create();
    xl::Worksheet& notes = wb.addSheet(QStringLiteral("说明"));
    notes.setText(1, 1, QStringLiteral("票据打印模板：工作表 GDDSFP 的第1行为标题，数据从第2行起，每行一条开票明细。"));
    xl::Worksheet& sheet = wb.addSheet(QStringLiteral("GDDSFP"));
    // The order of the captions fixes the columns: index 0 goes to column 1 and the thirteenth to
    // column 13. The column numbers 5 and 8 below depend on it.
    const QStringList captions = {"序号", "发票种类", "开票项目", "付款方类型", "付款方手机号码", "付款方名称", "付款方证件",
                                  "付款方证件号码", "合计金额", "附注", "开票项目说明", "金额", "备注"};
    for (int c = 0; c < captions.size(); ++c) sheet.setText(1, c + 1, captions[c]);
    sheet.range(1, 1, 1, int(captions.size())).setBold(true);
    // Phone and document numbers are formatted as text, since Excel keeps only 15 significant
    // digits of a number and would spoil an 18-digit one.
    sheet.columns(5, 5).setNumberFormat(QStringLiteral("@"));
    sheet.columns(8, 8).setNumberFormat(QStringLiteral("@"));
    sheet.range(1, 1, 1, int(captions.size())).autoFitColumns();
    QFile::remove(templatePath);
    wb.saveAs(templatePath);
    // Everything the demo leaves in the user's folder is its owner's alone.
    QFile::setPermissions(templatePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Settings the user made stay; settings of an earlier demo whose template is gone are replaced.
    const QString configured = readBillFileSettings()[0];
    // The path is stored with native separators and turned back to Qt's form for the test.
    if (!configured.isEmpty() && QFile::exists(QDir::fromNativeSeparators(configured))) return;
    const QString output = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("票据打印文件"))) + QDir::separator();
    // The values stand in the line order of the settings file. Item, invoice type and document
    // type are spelled exactly as in the lists of the invoice form.
    saveBillFileSettings({QDir::toNativeSeparators(templatePath), output, QStringLiteral("0799 其他服务业"),
                          QStringLiteral("10000004 广东省地方税收通用发票（电子-单联平推式）"), QStringLiteral("示范物业管理有限公司"),
                          QString(), QString(), QStringLiteral("6 身份证")});
}

} // namespace bill_file
