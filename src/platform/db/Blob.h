// Files held in large-object columns. A field is the QVariant a row returned or that a row being
// written will bind: QByteArray for bytes, null for no object.
#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

// Fills bytes from a field; false when the field is null. An object without bytes is an error.
bool ReadBlob(const QVariant& field, QByteArray& bytes);
// Reads a file into a field about to be saved; an empty file leaves the field null. Shows
// "写图像数据出错!" and answers false when the file cannot be read.
bool WriteFileToBlob(QVariant& field, const QString& filePath);
// Writes a field of more than 7 bytes to a file named fileName inside folder, replacing it.
// The name may not carry folder parts nor be a link; the file is its owner's alone. Shows
// "下载文件出错!" and answers false on failure.
bool SaveBlobToFile(const QVariant& field, const QString& folder, const QString& fileName);
// True for a plain file name: no separators, no "..", not empty.
bool IsPlainFileName(const QString& fileName);
