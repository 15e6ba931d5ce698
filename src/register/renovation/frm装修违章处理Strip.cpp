// The pictures and documents of the chosen violation: the strip of thumbnails and document
// tiles, adding, selecting, deleting and opening them, and the photo viewer.
#include "platform/FileDialog.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/WaitCursor.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/db/Blob.h"
#include "register/offices/OfficeDetailsData.h"
#include "register/renovation/frm装修违章处理.h"
#include "shell/Globals.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QPainter>
#include <QPixmap>

namespace {

// The path text a listed tile keeps for the delete question: "Temp" of the data folder and the name.
QString tempPathText(const QString& name) { return dataFolder() + QStringLiteral("/Temp/") + name; }

// The back colour shows because newTile turns on the automatic fill for document tiles. The
// selection of a document is nothing but these two colours.
void setTileColours(StripTile* tile, VbColor back, VbColor text)
{
    QPalette p = tile->palette();
    p.setColor(QPalette::Window, toQColor(back));
    p.setColor(QPalette::WindowText, toQColor(text));
    tile->setPalette(p);
}

// Empty bytes, or bytes Qt cannot decode, give a null pixmap, so the thumbnail stays blank while
// the tile still keeps its bytes.
QPixmap pictureOf(const QByteArray& bytes)
{
    QPixmap p;
    if (!bytes.isEmpty()) p.loadFromData(bytes);
    return p;
}

} // namespace

QPoint StripFlow::place()
{
    // Tile 13 gets x = 13 × 814 + 60 = 10642 and still fits. Tile 14 would get 11456, past the
    // limit, so it goes to x = 60 in row 1, at y = 660. Tile 15 then counts from the new row: 1 ×
    // 814 + 60 = 874.
    int x = (placed - 14 * row) * 814 + 60;
    if (x > 10680) {
        x = 60;
        ++row;
    }
    ++placed;
    return {x, row * 600 + 60};
}

StripTile::StripTile(QWidget* parent) : QLabel(parent)
{
    // Slightly smaller than the flow's steps of 814 and 600, which leaves gaps of 49 and 45 twips.
    // The tile stays hidden until placeAt shows it.
    resize(twipsToPixels(765), twipsToPixels(555));
    hide();
}

void StripTile::placeAt(const QPoint& twips)
{
    at = twips;
    move(twipsToPixels(twips.x()), twipsToPixels(twips.y()));
    show();
    raise();
}

// Serves element 0 of each list, which is reused instead of deleted. It does not hide the tile;
// the callers do that.
void StripTile::empty()
{
    setPixmap(QPixmap());
    setText(QString());
    Tag.clear();
    setToolTip(QString());
    bytes.clear();
}

void StripTile::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    // Calling an empty std::function throws, hence the test for a handler.
    if (event->button() == Qt::LeftButton && Click) Click();
}

void StripTile::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends an ordinary press before the double click, so the tile has already been selected
    // through Click when DblClick runs.
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && DblClick) DblClick();
}

void frm装修违章处理::buildStrip()
{
    Picture2 = named(new QFrame(this), "Picture2");
    Picture2->setFixedSize(twipsToPixels(12345), twipsToPixels(705));
    Picture1 = named(new QWidget(Picture2), "Picture1");
    // The canvas is a child of the viewport, which clips it. Scrolling moves the canvas, never the
    // single tiles.
    Picture1->setGeometry(0, 0, twipsToPixels(11985), twipsToPixels(705));
    VScroll1 = named(new QScrollBar(Qt::Vertical, Picture2), "VScroll1");
    VScroll1->setGeometry(twipsToPixels(12000), 0, twipsToPixels(285), twipsToPixels(645));
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setRange(0, 0);
    VScroll1->setEnabled(false);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    // Both lists start with one hidden tile. The rest of the strip's code uses element 0 without a
    // test, so it must not be removed.
    Image1.push_back(newTile(true, 0));
    Label2.push_back(newTile(false, 0));
    Command1 = named(new QPushButton("添加图片资料", this), "Command1");
    Command2 = named(new QPushButton("添加文字资料", this), "Command2");
    Command3 = named(new QPushButton("删除资料", this), "Command3");
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});
}

// The handlers keep the index given here for the tile's whole life. A tile must therefore stay at
// its place in the list; Command3_Click moves contents between tiles for this reason.
StripTile* frm装修违章处理::newTile(bool picture, int index)
{
    auto* tile = named(new StripTile(Picture1), picture ? "Image1" : "Label2", index);
    if (picture) {
        // The picture is stretched to the tile, without keeping its proportions.
        tile->setScaledContents(true);
        tile->Click = [this, index] { Image1_Click(index); };
        tile->DblClick = [this, index] { Image1_DblClick(index); };
    } else {
        QFont f(InstalledFontFamily(QStringLiteral("宋体")));
        f.setPointSizeF(9);
        tile->setFont(f);
        tile->setAlignment(Qt::AlignCenter);
        tile->setWordWrap(true);
        tile->setAutoFillBackground(true);
        setTileColours(tile, vbcolor::vbWindowBackground, vbcolor::vbWindowText);
        tile->Click = [this, index] { Label2_Click(index); };
        tile->DblClick = [this, index] { Label2_DblClick(index); };
    }
    return tile;
}

void frm装修违章处理::placeTile(StripTile* tile) { tile->placeAt(flow.place()); }

void frm装修违章处理::layoutCanvas()
{
    if (flow.row < 1) {
        VScroll1->setEnabled(false);
    } else {
        // The canvas is set to the top below, so the bar's own signal is not needed and is held
        // back.
        const QSignalBlocker quiet(VScroll1);
        // One step per row. With 30 tiles the last row is 2, so the bar runs from 0 to 2 and the
        // canvas is 3 × 705 = 2115 high.
        VScroll1->setRange(0, flow.row);
        VScroll1->setValue(0);
        VScroll1->setEnabled(true);
    }
    Picture1Height = flow.canvasHeight();
    Picture1Top = 0;
    Picture1->setGeometry(0, 0, twipsToPixels(11985), twipsToPixels(Picture1Height));
}

void frm装修违章处理::VScroll1_Change()
{
    // The bar's value is a number of rows, not twips.
    Picture1Top = -690 * VScroll1->value();
    Picture1->move(0, twipsToPixels(Picture1Top));
}

QString frm装修违章处理::文件名(const QString& path) { return AttachmentFileName(path); }

void frm装修违章处理::清空附件()
{
    // Deleting a tile also takes it off the canvas, since a widget leaves its parent when
    // destroyed.
    while (Image1.size() > 1) {
        delete Image1.back();
        Image1.pop_back();
    }
    while (Label2.size() > 1) {
        delete Label2.back();
        Label2.pop_back();
    }
    for (StripTile* t : {Image1[0], Label2[0]}) {
        t->hide();
        t->empty();
    }
    Image1[0]->setFrameShape(QFrame::NoFrame);
    setTileColours(Label2[0], vbcolor::vbWindowBackground, vbcolor::vbWindowText);
    // Counts, flow and ids have to be reset together: the next attachment goes to the tile at the
    // count, and its id must land at the same index.
    图片数 = 文件数 = 0;
    flow = {};
    {
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setValue(0);
    }
    VScroll1->setEnabled(false);
    Picture1Height = 705;
    Picture1Top = 0;
    Picture1->setGeometry(0, 0, twipsToPixels(11985), twipsToPixels(705));
    图片ID.clear();
    文件ID.clear();
    // An empty 选中类别 means that nothing is selected. 选中ID and 选中序号 keep old values, which
    // Command3_Click does not reach because it tests the kind first.
    选中类别.clear();
}

void frm装修违章处理::附件列表(qint64 violationId)
{
    清空附件();
    WaitCursor hourglass;
    for (violations::ViolationAttachment& a : violations::AttachmentsOf(db(), violationId)) {
        const bool picture = a.isPicture();
        // The references pick the picture or the document set. In both, tile i and id i belong to
        // the same attachment, and the count is the next free index.
        int& count = picture ? 图片数 : 文件数;
        std::vector<StripTile*>& tiles = picture ? Image1 : Label2;
        (picture ? 图片ID : 文件ID).push_back(a.id);
        // The first attachment of a kind fills element 0, which already exists; the second one, at
        // count 1, needs a new tile with index 1.
        if (count > 0) tiles.push_back(newTile(picture, count));
        StripTile* tile = tiles[size_t(count)];
        if (picture) tile->setPixmap(pictureOf(a.bytes));
        else tile->setText(a.name);
        tile->Tag = tempPathText(a.name);
        tile->setToolTip(a.name);
        // Moved last, because the pixmap above is decoded from the same bytes.
        tile->bytes = std::move(a.bytes);
        ++count;
    }
    // Pictures first, whatever the order of the rows.
    for (int i = 0; i < 图片数; ++i) placeTile(Image1[size_t(i)]);
    // The documents go on in the same flow: after 3 pictures the first document takes the fourth
    // position.
    for (int i = 0; i < 文件数; ++i) placeTile(Label2[size_t(i)]);
    // Comes after the placing, since the height and the scroll range depend on the row the flow
    // has reached.
    layoutCanvas();
}

void frm装修违章处理::Command1_Click() { addAttachment(true); }

void frm装修违章处理::Command2_Click() { addAttachment(false); }

void frm装修违章处理::addAttachment(bool picture)
{
    // Without a chosen violation there is nothing to attach to.
    if (chosenId <= 0) return;
    FileDialogRequest request;
    request.filter = picture ? QStringLiteral("所有图片|*.Jpg;*.BMP") : QStringLiteral("文件|*.Doc;*.xls;*.PDF");
    const QString path = ChooseOpenFile(this, request);
    if (path.isEmpty()) return;
    // The whole file first: a file that cannot be read stores nothing.
    QVariant content;
    if (!WriteFileToBlob(content, path)) return;
    RunHandler([&] {
        const QString name = 文件名(path);
        const std::optional<qint64> id =
            violations::AddViolationAttachment(db(), chosenId, name, content, picture ? violations::kPictureKind : violations::kDocumentKind);
        // No id means that the attachment was not stored. No tile has been made yet, and
        // refusedFinished shows the violation as it is stored.
        if (!id) {
            refusedFinished();
            return;
        }
        int& count = picture ? 图片数 : 文件数;
        std::vector<StripTile*>& tiles = picture ? Image1 : Label2;
        (picture ? 图片ID : 文件ID).push_back(*id);
        if (count > 0) tiles.push_back(newTile(picture, count));
        StripTile* tile = tiles[size_t(count)];
        tile->bytes = content.toByteArray();
        if (picture) {
            tile->setPixmap(pictureOf(tile->bytes));
            // A picture added now is named in the delete question by the path it was chosen from;
            // once listed again, it gets the Temp path like the others.
            tile->Tag = path;
        } else {
            tile->setText(name);
            tile->Tag = tempPathText(name);
        }
        tile->setToolTip(name);
        // The new tile goes to the end of the flow. A picture added after documents stands behind
        // them until 附件列表 or Command3_Click lays the strip out again.
        placeTile(tile);
        ++count;
        layoutCanvas();
    });
}

void frm装修违章处理::Image1_Click(int index)
{
    for (StripTile* t : Image1) t->setFrameShape(QFrame::NoFrame);
    选中类别 = violations::kPictureKind;
    // Kind, id and index are set as one selection: deleting uses the id for the database and the
    // index for the tile. at() throws if the tile has no id.
    选中ID = 图片ID.at(size_t(index));
    选中序号 = index;
    Image1[size_t(index)]->setFrameShape(QFrame::Box);
}

void frm装修违章处理::Label2_Click(int index)
{
    for (StripTile* t : Label2) setTileColours(t, vbcolor::vbWindowBackground, vbcolor::vbWindowText);
    选中类别 = violations::kDocumentKind;
    选中ID = 文件ID.at(size_t(index));
    选中序号 = index;
    // Documents show the selection by colours, where pictures use a box frame.
    setTileColours(Label2[size_t(index)], vbcolor::vbHighlight, vbcolor::vbWindowBackground);
}

void frm装修违章处理::Label2_DblClick(int index)
{
    const StripTile* tile = Label2.at(size_t(index));
    QString path;
    const bool written = RunHandler([&] {
        // The tool tip holds the bare file name, while Tag holds a whole path. A document without
        // bytes is passed on as a null value.
        path = WriteAttachmentCopy(tile->toolTip(), tile->bytes.isEmpty() ? QVariant() : QVariant(tile->bytes));
    });
    // The path is set inside the handler, so it is used only after the handler has succeeded.
    if (written) OpenWithDesktop(path);
}

void frm装修违章处理::Image1_DblClick(int index)
{
    std::vector<QByteArray> pictures;
    // The pictures are copied in tile order, so the clicked tile's index is also the viewer's
    // start index. QByteArray shares its data, so the copies cost little.
    for (const StripTile* t : Image1) pictures.push_back(t->bytes);
    frm图片浏览 viewer(this);
    viewer.prepare(QStringLiteral("装修违章"), index, std::move(pictures));
    ExecModal(viewer);
    Form_Activate();
}

void frm装修违章处理::Command3_Click()
{
    if (选中类别.isEmpty()) return;
    const bool picture = 选中类别 == violations::kPictureKind;
    std::vector<StripTile*>& tiles = picture ? Image1 : Label2;
    if (MsgBox(QStringLiteral("确认要删除") + tiles.at(size_t(选中序号))->Tag + (picture ? QStringLiteral("图片？") : QStringLiteral("文件？")),
               vb::vbYesNo)
        != vb::vbYes)
        return;
    bool deleted = false;
    // Two results are kept apart: ran is false when the handler failed, deleted is false when the
    // database did not delete the row. The tiles are changed only after both succeed.
    const bool ran = RunHandler([&] { deleted = violations::DeleteViolationAttachment(db(), 选中ID); });
    if (!ran) return;
    if (!deleted) {
        refusedFinished();
        return;
    }
    int& count = picture ? 图片数 : 文件数;
    std::vector<qint64>& ids = picture ? 图片ID : 文件ID;
    // The last remaining tile is emptied and hidden instead of deleted, because element 0 has to
    // exist.
    if (tiles.size() == 1) {
        tiles[0]->empty();
        tiles[0]->hide();
        ids.clear();
        count = 0;
    } else {
        // Contents and ids move down by one, and the tile at the end is dropped. Deleting the
        // first of A, B, C puts B in tile 0 and C in tile 1, and tile 2 goes. Each tile keeps the
        // index its handlers hold.
        for (size_t j = size_t(选中序号) + 1; j < tiles.size(); ++j) {
            StripTile* to = tiles[j - 1];
            const StripTile* from = tiles[j];
            if (picture) to->setPixmap(from->pixmap());
            else to->setText(from->text());
            to->Tag = from->Tag;
            to->setToolTip(from->toolTip());
            to->bytes = from->bytes;
            ids[j - 1] = ids[j];
        }
        // The selection mark belongs to the tile, not to its contents; left on, it would mark the
        // attachment that has just moved in.
        if (picture) tiles[size_t(选中序号)]->setFrameShape(QFrame::NoFrame);
        else setTileColours(tiles[size_t(选中序号)], vbcolor::vbWindowBackground, vbcolor::vbWindowText);
        delete tiles.back();
        tiles.pop_back();
        ids.pop_back();
        --count;
    }
    选中类别.clear();
    flow = {};
    // Element 0 exists even when the count is 0. Without this test an empty tile would be shown
    // and would take up a position.
    if (图片数 > 0)
        for (StripTile* t : Image1) placeTile(t);
    if (文件数 > 0)
        for (StripTile* t : Label2) placeTile(t);
    layoutCanvas();
}

// The photo viewer.

frm图片浏览::frm图片浏览(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm图片浏览");
    setWindowTitle("图片浏览");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Picture1 = named(new QLabel(this), "Picture1");
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label asks for at least the size of its pixmap. Ignoring that lets the window shrink below
    // the last drawn surface.
    Picture1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Picture2 = named(new QFrame(this), "Picture2");
    const char* captions[] = {"上一张", "下一张", "第一张", "最后一张"};
    for (int i = 0; i < 4; ++i) Command1[size_t(i)] = named(new QPushButton(QString::fromUtf8(captions[i]), Picture2), "Command1", i);
    Command2 = named(new QPushButton("关闭", Picture2), "Command2");
    form::column(this, {{Picture1, 1}, Picture2});
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    Picture2->setFixedHeight(twipsToPixels(555));
    // The buttons stand as 第一张, 上一张, 下一张, 最后一张, but their array order is the one Command1_Click
    // switches on.
    Picture2->setLayout(form::row({Command1[2], Command1[0], Command1[1], Command1[3], form::stretch, Command2}));
    for (int i = 0; i < 4; ++i) {
        Command1[size_t(i)]->setMinimumWidth(twipsToPixels(975));
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    form::onClicks({{Command2, [this] { Command2_Click(); }}});
    // Maximised from the start, so the first picture is drawn on the whole surface.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void frm图片浏览::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come again, for example when a minimised window is restored; the activation
    // must not run a second time. prepare has to be called before the first one.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

void frm图片浏览::prepare(const QString& modeWord, int startIndex, std::vector<QByteArray> pictures)
{
    Tag = modeWord;
    firstTag = QString::number(startIndex);
    pictures_ = std::move(pictures);
}

void frm图片浏览::Form_Activate()
{
    // With another mode word nothing is drawn and the buttons stay as they were built.
    if (Tag != QStringLiteral("装修违章")) return;
    const int last = int(pictures_.size()) - 1;
    lastTag = QString::number(last);
    const int current = firstTag.toInt();
    // A single picture gives last = 0, and all four buttons are off. With three pictures, starting
    // at 0 turns off 上一张, starting at 2 turns off 下一张, and starting at 1 leaves all on.
    for (QPushButton* b : Command1) b->setEnabled(last != 0);
    if (last != 0) {
        if (current != 0 && current == last) Command1[1]->setEnabled(false);
        if (current == 0) Command1[0]->setEnabled(false);
    }
    showCurrent();
}

void frm图片浏览::Command1_Click(int index)
{
    int current = firstTag.toInt();
    const int last = lastTag.toInt();
    switch (index) {
    // Stepping stops at both ends and does not wrap round.
    case 0: if (current > 0) --current; break;
    case 1: if (last > current) ++current; break;
    case 2: current = 0; break;
    case 3: current = last; break;
    default: return;
    }
    // Stored before the drawing, because showCurrent reads the index from firstTag.
    firstTag = QString::number(current);
    showCurrent();
    for (QPushButton* b : Command1) b->setEnabled(true);
    if (current != 0 && current == last) Command1[1]->setEnabled(false);
    if (current == 0) Command1[0]->setEnabled(false);
}

void frm图片浏览::Command2_Click() { accept(); }

void frm图片浏览::showCurrent()
{
    const size_t current = size_t(firstTag.toInt());
    // A negative index becomes a huge size_t, so one comparison covers both ends. Outside the list
    // an empty picture is passed, which leaves the surface blank.
    显示图片(current < pictures_.size() ? pictures_[current] : QByteArray());
}

QRectF PictureDrawRect(const QSizeF& picture, const QSizeF& surface)
{
    const double w = picture.width(), h = picture.height(), W = surface.width(), H = surface.height();
    // Guards the divisions below against a picture without extent.
    if (w <= 0 || h <= 0) return {};
    // Areas are compared, not sides. On a 1000 × 1000 surface a 2000 × 1000 picture is scaled to
    // 1000 × 500 at y = 250. A 1200 × 500 one has the smaller area, so it keeps its size and
    // starts at x = −100, losing 100 at each side.
    if (w * h >= W * H) {
        if (W / H > w / h) return {(W - H / h * w) / 2, 0, H * w / h, H};
        return {0, (H - W / w * h) / 2, W, W / (w / h)};
    }
    return {(W - w) / 2, (H - h) / 2, w, h};
}

void frm图片浏览::显示图片(const QByteArray& picture)
{
    // At least one pixel each way, since an image of size zero is null and cannot be painted on.
    const QSize size = Picture1->size().expandedTo(QSize(1, 1));
    surface_ = QImage(size, QImage::Format_RGB32);
    surface_.fill(toQColor(0x80000009));
    // Reset together with the fill, so a picture that is empty or cannot be decoded leaves a plain
    // surface and an empty rectangle.
    drawnAt = {};
    QImage image;
    if (!picture.isEmpty() && image.loadFromData(picture)) {
        // The natural size comes from the pixel count alone; a resolution stored in the picture
        // plays no part.
        const QSizeF natural(pixelsToTwips(image.width()), pixelsToTwips(image.height()));
        drawnAt = PictureDrawRect(natural, QSizeF(pixelsToTwips(size.width()), pixelsToTwips(size.height())));
        // The painter lives inside this block, so painting has ended before the surface is turned
        // into the pixmap.
        QPainter p(&surface_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF px(drawnAt.x() / kTwipsPerPixel, drawnAt.y() / kTwipsPerPixel, drawnAt.width() / kTwipsPerPixel,
                        drawnAt.height() / kTwipsPerPixel);
        p.drawImage(px, image);
    }
    Picture1->setPixmap(QPixmap::fromImage(surface_));
}
