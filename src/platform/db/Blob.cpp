#include "platform/db/Blob.h"

#include "platform/Messages.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace {
// Objects up to this size and below are placeholders, not files.
constexpr qsizetype kSmallestFile = 8;
} // namespace

bool ReadBlob(const QVariant& field, QByteArray& bytes)
{
    if (field.isNull()) return false;
    const QByteArray data = field.toByteArray();
    if (data.isEmpty()) throw std::out_of_range("下标越界");
    bytes = data;
    return true;
}

bool IsPlainFileName(const QString& fileName)
{
    // Only dots and blanks names no file of its own; line breaks and ':' break the lists and
    // paths that carry names on.
    const bool onlyDotsAndBlanks = std::all_of(fileName.cbegin(), fileName.cend(),
                                               [](QChar c) { return c == '.' || c.isSpace(); });
    return !onlyDotsAndBlanks && !fileName.contains('/') && !fileName.contains('\\') && !fileName.contains(':')
           && !fileName.contains('\n') && !fileName.contains('\r') && !fileName.contains(QChar(0));
}

bool WriteFileToBlob(QVariant& field, const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(file.errorString(), vb::vbInformation, "写图像数据出错!");
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        MsgBox(file.errorString(), vb::vbInformation, "写图像数据出错!");
        return false;
    }
    if (!data.isEmpty()) field = data;
    return true;
}

bool SaveBlobToFile(const QVariant& field, const QString& folder, const QString& fileName)
{
    if (field.isNull()) return false;
    const QByteArray data = field.toByteArray();
    if (data.size() < kSmallestFile) return false;
    if (!IsPlainFileName(fileName)) {
        MsgBox("文件名无效: " + fileName, vb::vbCritical, "下载文件出错!");
        return false;
    }
    const QString path = QDir(folder).filePath(fileName);
    // Writing would replace the link's target, which may lie anywhere.
    if (QFileInfo(path).isSymLink()) {
        MsgBox("文件名无效: " + fileName, vb::vbCritical, "下载文件出错!");
        return false;
    }
    QString error;
    if (!WritePrivateFile(path, data, &error)) {
        MsgBox(error, vb::vbCritical, "下载文件出错!");
        return false;
    }
    return true;
}
