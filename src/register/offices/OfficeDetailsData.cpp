/*
 * Moves a management office's details, bank settings and attachments between the database and the
 * values a screen works with. The details go by position: box i, entry i of kOfficeDetailColumns
 * and field i of the query result are the same value, and updates of 设置管理处 are handed to
 * data::registry. An attachment goes from a chosen path through AttachmentFileName and
 * AddAttachment into its table, and comes back through ReadAttachment and WriteAttachmentCopy as a
 * file on disk.
 */
#include "register/offices/OfficeDetailsData.h"

#include "platform/Money.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/ValueFormat.h"
#include "platform/VbConvert.h"
#include "platform/db/Blob.h"
#include "platform/db/Db.h"
#include "platform/db/DbError.h"
#include "platform/db/TextOrNull.h"

#include <QDir>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kOfficeFirstArea = 7;
constexpr int kOfficeLastArea = 8;
// The provider's "cannot convert the value" failure: what a write of text into a number column gives.
constexpr long kOfficeCannotConvert = -2147217913;

QString officeColumnList()
{
    QStringList names;
    for (const char* c : kOfficeDetailColumns) names << QString::fromUtf8(c);
    return names.join(", ");
}

QString trimAsciiBlanks(const QString& text)
{
    // Only U+0020 is cut, unlike with QString::trimmed, so a tab at either end stays part of the
    // text.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QChar(' ')) ++first;
    while (last > first && text[last - 1] == QChar(' ')) --last;
    return text.mid(first, last - first);
}

// The value a box stores; an area must be a plain number that fits the column.
QVariant officeValueOf(int index, const QString& box)
{
    // The test looks at the untrimmed box, so only a truly empty one gives Null; blanks alone in a
    // text column give an empty text instead.
    if (box.isEmpty()) return {};
    const QString text = trimAsciiBlanks(box);
    if (index < kOfficeFirstArea || index > kOfficeLastArea) return text;
    const auto number = DecimalDigits::parsePlain(text);
    // A number with 14 digits before the decimal point is accepted; one with 15 is refused, with
    // the column named in the message.
    if (!number || number->integerDigits() > 14)
        throw DbError(kOfficeCannotConvert,
                      QStringLiteral("%1 不能取值 \"%2\"：不是有效的数字。")
                          .arg(QString::fromUtf8(kOfficeDetailColumns[size_t(index)]), text));
    return text;
}

} // namespace

std::optional<OfficeDetailTexts> LoadOfficeDetails(Db& db, const QString& officeCode)
{
    const auto row = db.queryOne(QStringLiteral("SELECT %1 FROM 设置管理处 WHERE GYD_DH = ?").arg(officeColumnList()),
                                 {officeCode});
    if (!row) return std::nullopt;
    OfficeDetailTexts texts;
    for (int i = 0; i < kOfficeDetailCount; ++i) {
        const QVariant value = row->value(i);
        const bool area = i >= kOfficeFirstArea && i <= kOfficeLastArea;
        // Null is tested first, so a missing area shows as an empty box and not as a number; a
        // stored 12.5 shows as 12.50.
        texts[size_t(i)] = value.isNull() ? QString() : area ? FormatValue(value, "0.00") : value.toString();
    }
    return texts;
}

bool SaveOfficeDetails(Db& db, const QString& officeCode, const OfficeDetailTexts& boxes)
{
    data::registry::OfficeDetailValues values;
    // All boxes are converted before the update is called, so a refused area throws while the row
    // is still untouched.
    for (int i = 0; i < kOfficeDetailCount; ++i) values[size_t(i)] = officeValueOf(i, boxes[size_t(i)]);
    return data::registry::UpdateOfficeDetails(db, officeCode, values);
}

std::optional<BankCollectionSettings> LoadBankCollectionSettings(Db& db, const QString& officeCode)
{
    const auto row = db.queryOne("SELECT 银联账号, 代收业务类型 FROM 设置管理处 WHERE GYD_DH = ?", {officeCode});
    if (!row) return std::nullopt;
    return BankCollectionSettings{row->text("银联账号"), row->text("代收业务类型")};
}

bool SaveBankCollectionSettings(Db& db, const QString& officeCode, const std::optional<QString>& merchantNo,
                                const std::optional<QString>& businessType)
{
    return data::registry::UpdateBankCollectionSettings(db, officeCode, merchantNo, businessType);
}

std::vector<OfficeAttachment> AttachmentsOfOffice(Db& db, const QString& officeCode)
{
    std::vector<OfficeAttachment> out;
    for (const Row& r : db.query("SELECT ID, 文件名 FROM 设置管理处资料 WHERE 管理处 = ?", {officeCode}))
        out.push_back({r.toLongLong("ID"), r.text("文件名")});
    return out;
}

qint64 AddAttachment(Db& db, const QString& officeCode, const QString& fileName, const QVariant& content)
{
    // This Null carries the QByteArray type, so the parameter is still marked as bytes when there
    // is no content.
    const QVariant bytes = content.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : content;
    return db.insert("INSERT INTO 设置管理处资料 (管理处, 文件名, 内容) VALUES (?, ?, ?)", {officeCode, fileName, bytes});
}

void DeleteAttachment(Db& db, qint64 id)
{
    db.exec("DELETE FROM 设置管理处资料 WHERE ID = ?", {id});
}

std::optional<StoredAttachment> ReadAttachment(Db& db, qint64 id)
{
    const auto row = db.queryOne("SELECT 文件名, 内容 FROM 设置管理处资料 WHERE ID = ?", {id});
    if (!row) return std::nullopt;
    return StoredAttachment{row->text("文件名"), row->value("内容")};
}

QString AttachmentFileName(const QString& chosenPath)
{
    // lastIndexOf gives -1 for an absent separator, so a bare name is taken from 0 and stays
    // whole. In C:\a/b.txt the separators are at 2 and 4, the larger wins, and the text from 5 on
    // is b.txt.
    return chosenPath.mid(std::max(chosenPath.lastIndexOf('\\'), chosenPath.lastIndexOf('/')) + 1);
}

QString AttachmentCopyName(const QString& storedName)
{
    QString name = storedName;
    name.remove('/');
    name.remove('\\');
    name.remove(QChar(0));
    // Tested after the removals, since these can produce such names: "/" becomes empty and then
    // "_", while "./." becomes ".." and then "_..".
    if (name.isEmpty() || name == "." || name == "..") name = "_" + name;
    return name;
}

QString WriteAttachmentCopy(const QString& storedName, const QVariant& content)
{
    QByteArray bytes;
    if (!content.isNull()) ReadBlob(content, bytes);
    const QDir folder(QDir(dataFolder()).filePath("Temp"));
    if (!MakePrivateFolder(folder.path())) throw std::runtime_error("无法创建文件夹 " + folder.path().toStdString());
    const QString path = folder.filePath(AttachmentCopyName(storedName));
    QString error;
    if (!WritePrivateFile(path, bytes, &error)) throw std::runtime_error(error.toStdString());
    return path;
}
