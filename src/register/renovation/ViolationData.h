// The violations found during a household's renovation (装修违章记录) and their pictures and
// documents (装修违章记录附件); the one writer of both tables. A violation is open while its
// 处理结束日期 is Null; every write of a violation or its files applies only while it is open,
// tested in the write itself, so a finished violation stays as it was finished.
#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class Db;

namespace violations {

// The eight columns a save writes. Dates are "YYYY-MM-DD". 法规依据, 处理意见 and 处理人 are
// stored Null when empty; the others as typed, an empty text included.
struct ViolationRecord {
    QString foundOn;      // 发现日期
    QString reporter;     // 报告人
    QString nature;       // 违章性质
    QString details;      // 违章情况
    QString rules;        // 法规依据
    QString onSite;       // 现场处置
    QString opinion;      // 处理意见
    QString handler;      // 处理人
};

// A stored violation; Null texts read as empty.
struct Violation {
    qint64 id = 0;
    qint64 registrationId = 0;   // 登记ID, 0 when saved without a registration
    qint64 householdId = 0;      // ZH_ID
    ViolationRecord fields;
    QString state;               // 处理情况: "处理结束" once finished
    QString finishedOn;          // 处理结束日期, empty while open
    QString passedOn;            // 提交日期, set by other parties
    bool open() const { return finishedOn.isEmpty(); }
};

// Newest 发现日期 first, ID after.
std::vector<Violation> ViolationsOf(Db& db, qint64 registrationId);
std::vector<Violation> ViolationsOfHousehold(Db& db, qint64 householdId);
std::optional<Violation> ViolationById(Db& db, qint64 id);

qint64 AddViolation(Db& db, qint64 registrationId, qint64 householdId, const ViolationRecord& record);
// Writes the eight columns; false, with nothing written, when the violation is finished or gone.
bool SaveViolation(Db& db, qint64 id, const ViolationRecord& record);
// Ends the handling: 处理结束日期, 处理意见, 处理人 and 处理情况 "处理结束" only; false, with nothing
// written, when it is finished already or gone.
bool FinishViolation(Db& db, qint64 id, const QString& finishedOn, const QString& opinion, const QString& handler);
// 提交日期: passing the violation on is done by other parties; the demo uses it.
void SetViolationPassedOn(Db& db, qint64 id, const QString& passedOn);

inline const QString kPictureKind = QStringLiteral("图片");
inline const QString kDocumentKind = QStringLiteral("文件");

struct ViolationAttachment {
    qint64 id = 0;
    qint64 violationId = 0;
    QString name;        // 名称
    QByteArray bytes;    // 附件, empty for Null
    QString kind;        // 类别
    bool isPicture() const { return kind == kPictureKind; }
};
// In ID order, bytes included.
std::vector<ViolationAttachment> AttachmentsOf(Db& db, qint64 violationId);
// content: the file's bytes, Null for an empty file. The new ID; nullopt, with nothing written,
// when the violation is finished or gone.
std::optional<qint64> AddViolationAttachment(Db& db, qint64 violationId, const QString& name, const QVariant& content,
                                             const QString& kind);
// False, with nothing deleted, when the attachment's violation is finished; true when the row is
// gone afterwards.
bool DeleteViolationAttachment(Db& db, qint64 attachmentId);

} // namespace violations
