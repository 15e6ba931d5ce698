// The descriptive details of a management office (ten columns of 设置管理处, written through
// data/register/OfficeData) and the files attached to it (设置管理处资料, whose one writer this is).
#pragma once
#include "data/register/OfficeData.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

class Db;

// The columns in the order of the screen's boxes; the areas are boxes 7 and 8.
using data::registry::kOfficeDetailColumns;
using data::registry::kOfficeDetailCount;
using OfficeDetailTexts = std::array<QString, kOfficeDetailCount>;

// The office's details as shown: Null as empty text, the areas as "0.00"; nullopt when the
// office does not exist.
std::optional<OfficeDetailTexts> LoadOfficeDetails(Db& db, const QString& officeCode);
// Writes the ten columns from the boxes: an empty box as Null, other texts without leading and
// trailing U+0020. An area that is not a number is refused with a DbError and nothing is written.
// False when the office does not exist.
bool SaveOfficeDetails(Db& db, const QString& officeCode, const OfficeDetailTexts& boxes);

// The bank debit's merchant number and business type of an office; a value not given stays.
struct BankCollectionSettings {
    QString merchantNo;     // 银联账号
    QString businessType;   // 代收业务类型
};
// The settings as stored, Null as empty text; nullopt when the office does not exist.
std::optional<BankCollectionSettings> LoadBankCollectionSettings(Db& db, const QString& officeCode);
bool SaveBankCollectionSettings(Db& db, const QString& officeCode, const std::optional<QString>& merchantNo,
                                const std::optional<QString>& businessType);

struct OfficeAttachment {
    qint64 id = 0;
    QString fileName;
};
std::vector<OfficeAttachment> AttachmentsOfOffice(Db& db, const QString& officeCode);
// content: the file's bytes, or Null for an empty file. Returns the new ID.
qint64 AddAttachment(Db& db, const QString& officeCode, const QString& fileName, const QVariant& content);
void DeleteAttachment(Db& db, qint64 id);
struct StoredAttachment {
    QString fileName;
    QVariant content;   // Null for an empty file
};
std::optional<StoredAttachment> ReadAttachment(Db& db, qint64 id);

// The text after the last separator ("\" or "/") of a chosen path, as attachments are named.
QString AttachmentFileName(const QString& chosenPath);
// The bare name an opened attachment is written under: separators removed, never empty, "." or "..".
QString AttachmentCopyName(const QString& storedName);
// Writes a stored attachment's bytes (Null: none) under AttachmentCopyName into "Temp" of the data
// folder (made when missing, owner-only), replacing an earlier copy without following a link
// there, and returns the copy's path. Throws std::runtime_error when it cannot.
QString WriteAttachmentCopy(const QString& storedName, const QVariant& content);
