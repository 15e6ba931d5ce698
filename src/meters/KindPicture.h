// The picture of a meter kind on the three screens that show it. A box keeps the bytes it shows,
// so a save stores exactly the shown picture. The scratch file "计量器具图片.jpg" in the data
// folder is rewritten with every picture shown or loaded, for whoever looks at it, and never
// read back: the screens and workstations share it.
#pragma once
#include <QByteArray>
#include <QLabel>
#include <QPixmap>

class PictureBox : public QLabel {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    bool hasPicture() const { return !bytes_.isEmpty(); }
    const QByteArray& bytes() const { return bytes_; }
    // Bytes that do not decode are still kept (a stored picture is stored again as it was).
    void setBytes(const QByteArray& bytes);
    void clearPicture();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scalePicture();

    QByteArray bytes_;
    QPixmap picture_;
};

QString KindPictureScratchFile();
// Shows the stored picture of the kind; a kind without picture clears the box and leaves the
// scratch file alone.
void ShowKindPicture(qint64 kindId, PictureBox& image);
// Shows a picture file the user chose. Throws NumberedError when the file cannot be read or is
// no picture; the box and the scratch file then stay as they were.
void LoadKindPictureFile(const QString& path, PictureBox& image);
