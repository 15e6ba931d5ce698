// The attributes of the meter kinds (表具属性设置), numbered "0000" across all kinds. Meters and
// links refer to an attribute by its number.
#pragma once
#include <QString>
#include <vector>

class Db;

struct MeterAttribute {
    qint64 id = 0;
    QString number;      // 编号
    QString name;        // 属性, as typed
    bool household = false;   // 业户表 neither 0 nor Null
};

// The attributes of a kind by number.
std::vector<MeterAttribute> AttributesOfKind(Db& db, const QString& kind);
// A list entry: number, a blank, the name and "[业户用]" for a household attribute.
QString AttributeEntryText(const MeterAttribute& attribute);
inline const QString kHouseholdMark = QStringLiteral("[业户用]");

// Adds an attribute under the next free number and returns that number. A number is free when
// no attribute, meter or link carries it; a number another workstation took meanwhile is
// passed over.
QString AddMeterAttribute(Db& db, const QString& kind, const QString& name, bool household);
void UpdateMeterAttribute(Db& db, const QString& number, const QString& name, bool household);
void DeleteMeterAttribute(Db& db, const QString& number);
