// The names the designer's panels offer: the columns the notice printing reads, the print formats
// and the charge items.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class Db;

namespace notice_layout {

QStringList NoticeDataFields(Db& db, const QString& operatorName); // panel "字段"
QStringList OfficeFields(Db& db);                                 // panel "管理项目"
QStringList MeterReadingFields(Db& db);                           // panel "收费项目"
QStringList DetailFields();                                       // panel "明细项目"
// The print formats, each a code in the first seven characters followed by its meaning.
QStringList PrintFormatEntries();
// An entry's code: its first four characters without blanks.
QString PrintFormatCode(const QString& entry);

struct ChargeItemEntry {
    QString text; // DH, a tab, XM
    qint64 id = 0;
};
std::vector<ChargeItemEntry> ChargeItemEntries(Db& db);

} // namespace notice_layout
