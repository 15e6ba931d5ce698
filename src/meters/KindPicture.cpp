#include "meters/KindPicture.h"

#include "meters/MeterKindData.h"
#include "platform/NumberedError.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/db/DbError.h"
#include "shell/Globals.h"

#include <QFile>

namespace {
constexpr long kFileNotFound = 53;
constexpr long kInvalidPicture = 481;

void writeScratchFile(const QByteArray& bytes)
{
    QString error;
    if (!WritePrivateFile(KindPictureScratchFile(), bytes, &error)) throw NumberedError(75, error);
}
} // namespace

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(60, 60);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setFrameShape(QFrame::StyledPanel);
}

void PictureBox::setBytes(const QByteArray& bytes)
{
    bytes_ = bytes;
    picture_ = QPixmap();
    picture_.loadFromData(bytes_);
    scalePicture();
}

void PictureBox::clearPicture()
{
    bytes_.clear();
    picture_ = QPixmap();
    clear();
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    scalePicture();
}

void PictureBox::scalePicture()
{
    if (picture_.isNull()) {
        clear();
        return;
    }
    // Fit the box, aspect kept, never blown up beyond the picture's own size.
    const QSize room = contentsRect().size();
    const QSize fitted = picture_.size().scaled(room, Qt::KeepAspectRatio).boundedTo(picture_.size());
    setPixmap(picture_.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString KindPictureScratchFile() { return besideProgramForWrite(QStringLiteral("计量器具图片.jpg")); }

void ShowKindPicture(qint64 kindId, PictureBox& image)
{
    const QByteArray bytes = KindPictureBytes(db(), kindId);
    if (bytes.isEmpty()) {
        image.clearPicture();
        return;
    }
    writeScratchFile(bytes);
    image.setBytes(bytes);
}

void LoadKindPictureFile(const QString& path, PictureBox& image)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw NumberedError(kFileNotFound, file.errorString());
    const QByteArray bytes = file.readAll();
    QPixmap check;
    if (bytes.isEmpty() || !check.loadFromData(bytes)) throw NumberedError(kInvalidPicture, QStringLiteral("无效的图片"));
    writeScratchFile(bytes);
    image.setBytes(bytes);
}
