// The violations found during a household's renovation: the list and one violation's fields, the
// new mode, saving and finishing, the list of common natures with its editor, the pictures and
// documents of a violation (the strip and the photo viewer), and the printable violation sheet.
// Opened modally from the renovation registration through ShowViolations.
#pragma once
#include "platform/ListControls.h"
#include "platform/Twips.h"
#include "register/renovation/ViolationData.h"
#include "register/renovation/ViolationsHandOff.h"

#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRectF>
#include <QScrollBar>
#include <QToolBar>
#include <array>
#include <functional>
#include <vector>

class FlexGrid;
class QSizeF;

// The status note of a chosen violation: its text and colour, n counting the days from 发现日期
// to today.
struct ViolationNote {
    QString text;
    VbColor color = 0;
};
ViolationNote ViolationStatusNote(const violations::Violation& v, const QDate& today);

// The strip's flow: 14 tiles a row, 814 twips apart from x = 60, rows 600 apart.
struct StripFlow {
    int row = 0;        // 当前行
    int placed = 0;     // 当前位置
    // The next tile's top-left corner in twips; advances the flow.
    QPoint place();
    // The canvas height after a layout: one row of 705 twips, else (rows + 1) × 705.
    int canvasHeight() const { return row < 1 ? 705 : (row + 1) * 705; }
};

// Where the viewer draws a picture of natural size `picture` on a surface of size `surface`
// (both in twips): at its natural size, centred, when its area is below the surface's (cut at the
// edges); else scaled by the limiting side and centred.
QRectF PictureDrawRect(const QSizeF& picture, const QSizeF& surface);

// A thumbnail or a document tile of the strip: it holds its attachment's bytes; Tag keeps the
// path text the delete question names.
class StripTile : public QLabel {
public:
    explicit StripTile(QWidget* parent);
    QString Tag;
    QByteArray bytes;
    QPoint at;          // twips on the canvas
    std::function<void()> Click;
    std::function<void()> DblClick;
    void placeAt(const QPoint& twips);
    // Empties it: no picture or caption, no tag, no tool tip, no bytes.
    void empty();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A panel that acts when clicked (the hover band of the nature list).
class ClickFrame : public QFrame {
public:
    using QFrame::QFrame;
    std::function<void()> Click;
    std::function<void()> Resized;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The violation sheet's surface: it draws the ruling lines.
class SheetSurface : public QWidget {
public:
    struct Line {
        int x1, y1, x2, y2, borderWidth;
    };
    explicit SheetSurface(QWidget* parent);
    std::array<Line, 19> Line1{};

protected:
    void paintEvent(QPaintEvent* event) override;
};

class frm装修违章处理 : public QDialog {
public:
    explicit frm装修违章处理(QWidget* parent = nullptr);

    // What the registration sets before showing the screen: the registration (0: none) and the
    // household whose violations it lists and adds.
    void prepare(const ViolationsRequest& request) { request_ = request; }
    const ViolationsRequest& request() const { return request_; }

    // Records.
    FlexGrid* MSFlexGrid1;
    QDateEdit* DTPicker1;
    ComboBox* Combo1;            // 现场处置人
    ComboBox* Combo2;            // 违章性质
    QPushButton* Command9;       // 编辑常用违章性质
    QPlainTextEdit* Text1;       // 违章情况
    QPlainTextEdit* Text4;       // 对应法律法规及有关规定依据
    QPlainTextEdit* Text2;       // 现场处置
    QPlainTextEdit* Text3;       // 处理意见及处理结果
    QDateEdit* DTPicker2;
    ComboBox* Combo3;            // 处理人
    QLabel* Label3;              // status note
    QPushButton* Command4;       // 新违章记录 / 取消新增违章记录
    QPushButton* Command5;       // 保存
    QPushButton* Command14;      // 打印违章处理单
    QPushButton* Command7;       // 违章处理结束
    QPushButton* Command8;       // 关闭
    // The chosen violation (0: none).
    qint64 chosenId = 0;
    bool newMode() const;

    // The nature editor.
    QFrame* Picture3;
    FlexGrid* MSFlexGrid2;
    QLineEdit* Text5;
    QPushButton* Command10;      // 新增 / 取消
    QPushButton* Command11;      // 保存
    QPushButton* Command12;      // 删除
    QPushButton* Command13;      // 关闭
    ClickFrame* Picture8;        // the hover band
    QLabel* Label6;
    std::vector<qint64> 性质ID;

    // The attachment strip.
    QFrame* Picture2;            // viewport
    QWidget* Picture1;           // canvas
    QScrollBar* VScroll1;
    std::vector<StripTile*> Image1;   // thumbnails; element 0 always exists
    std::vector<StripTile*> Label2;   // document tiles; element 0 always exists
    QPushButton* Command1;       // 添加图片资料
    QPushButton* Command2;       // 添加文字资料
    QPushButton* Command3;       // 删除资料
    int 图片数 = 0;
    int 文件数 = 0;
    StripFlow flow;
    std::vector<qint64> 图片ID;
    std::vector<qint64> 文件ID;
    QString 选中类别;
    qint64 选中ID = 0;
    int 选中序号 = 0;
    int Picture1Top = 0;         // twips
    int Picture1Height = 705;    // twips

    // The violation sheet.
    QFrame* Picture4;
    QToolBar* Toolbar1;
    QScrollBar* VScroll2;
    SheetSurface* Picture5;
    std::array<QLabel*, 12> Label4{};
    std::array<QLabel*, 6> Label5{};
    std::array<QPlainTextEdit*, 4> Text6{};
    int Picture5Top = 570;       // twips inside the panel

    void Form_Load();
    void Form_Activate();
    void MSFlexGrid1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click();
    void Command8_Click();
    void 显示装修违章性质();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command13_Click();
    void MSFlexGrid2_MouseMove(int button, int shift, double x, double y);
    void Picture8_Click();
    void Label6_Click();
    void Picture8_Resize();

    void 清空附件();
    void 附件列表(qint64 violationId);
    static QString 文件名(const QString& path);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Image1_Click(int index);
    void Image1_DblClick(int index);
    void Label2_Click(int index);
    void Label2_DblClick(int index);
    void VScroll1_Change();

    void Command14_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void Form_Resize();
    void VScroll2_Change();
    void VScroll2_Scroll();
    // The line pitch of the printed text areas: 1.5 × the height of "的" in 微软雅黑 9 pt, in twips.
    static double SheetLinePitch();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStrip();
    void buildNatureEditor();
    void buildSheet();
    // Shows a violation in the fields and makes it the chosen one.
    void chooseViolation(qint64 id);
    // Chooses the violation again after a write it refused, showing what is stored.
    void refusedFinished();
    int listRowOf(qint64 id) const;
    // Keeps the violation as the list row's and draws it; the row after the last one adds it.
    void writeListRow(int row, const violations::Violation& v);
    void setAttachmentButtons(bool on);
    void layBandOverCurrentRow();
    void rebuildNatureChoices();
    violations::ViolationRecord fieldsRecord() const;
    StripTile* newTile(bool picture, int index);
    void placeTile(StripTile* tile);
    void layoutCanvas();
    void addAttachment(bool picture);

    // The violations beside MSFlexGrid1's rows after the heading; choosing a row takes its id
    // from these, never from the cells.
    std::vector<violations::Violation> listed_;
    ViolationsRequest request_;
};

// The photo viewer: steps through the violation's pictures, drawn from their own bytes.
class frm图片浏览 : public QDialog {
public:
    explicit frm图片浏览(QWidget* parent = nullptr);

    // The caller's mode word, the start index, and the thumbnails' pictures in index order; the
    // activation reads them.
    void prepare(const QString& modeWord, int startIndex, std::vector<QByteArray> pictures);
    QString Tag;
    QString firstTag;            // the current index, in the Tag of "第一张"
    QString lastTag;             // the last index, in the Tag of "最后一张"

    QFrame* Picture2;            // the button strip
    std::array<QPushButton*, 4> Command1{};   // 上一张, 下一张, 第一张, 最后一张
    QPushButton* Command2;       // 关闭
    // The drawing surface; the layout keeps it as wide as the window and as high as the window
    // less the button strip.
    QLabel* Picture1;
    QRectF drawnAt;              // twips: where the last picture was drawn; empty when none

    void Form_Activate();
    void Command1_Click(int index);
    void Command2_Click();
    void 显示图片(const QByteArray& picture);

protected:
    // The activation runs when the viewer is first shown.
    void showEvent(QShowEvent* event) override;

private:
    void showCurrent();
    bool activated_ = false;
    std::vector<QByteArray> pictures_;
    QImage surface_;
};

// Installs ShowViolations.
void RegisterViolationScreens();
