// The payment-request screen: choose a notice format, an office, households, items and months,
// list the notices, preview them page by page at full or half size, print a range, and edit the
// format's element file as text.
#pragma once
#include "output/merged_bill/MergedBillPreview.h"
#include "platform/DragPanel.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receivables/notices/PaymentNoticeData.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QWidget>

// Where the page stands in the preview box and which scroll bars it needs (millimetres).
struct PreviewPlacement {
    double left = 0;
    double top = 0;
    bool horizontal = false;
    bool vertical = false;
    int horizontalMax = 0;
    int verticalMax = 0;
};
PreviewPlacement FitPreviewScrollBars(double boxWidth, double boxHeight, double pageWidth, double pageHeight);

class frm付款请求书打印 : public QWidget {
public:
    explicit frm付款请求书打印(QWidget* parent = nullptr);

    QToolBar* Toolbar1;              // fifteen positions, keys as below
    ComboBox* Combo1;                // formats
    QLineEdit* Text1;                // "100%" or "50%"
    ComboBox* Combo2;                // offices
    ListBox* List2;                  // households, item data ZH_ID
    QWidget* Picture1;
    QLineEdit* Text5[2];             // months
    QPushButton* Command7[4];        // month steps
    QCheckBox* chHB;                 // 合并输出
    QCheckBox* Check1;               // 能耗合并
    ListBox* List1;                  // items, item data SETUPSFXM.ID
    QPushButton* Command1;           // 选择全部客户
    QPushButton* Command5;           // 选择全部项目
    QPushButton* Command3;           // 通知单打印
    QSplitter* Image1;
    MergedBillArea* PicBOX;
    MergedBillPicture* picPrint;
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;
    DragPanel* PicTxt;             // dragged by the mouse; its close picture acts as 退出
    QPlainTextEdit* Text4;
    QPushButton* Command8[2];        // 保存, 退出
    StatusBar* StatusBar1;

    std::vector<notice_layout::LayoutRecord> LayoutItems;
    double PaperWidth = 100;
    double PaperHeight = 100;
    int ZoomState = 2;               // 2 full size, 1 half size

    // The last listing, its notices and the current one (position from 1; 0 none).
    const payment_notice::NoticeListing& listing() const { return listing_; }
    const std::vector<QVariantMap>& notices() const { return notices_; }
    int position() const { return position_; }
    const payment_notice::NoticeToDraw& notice() const { return notice_; }
    QAction* toolbarPosition(int position) const;   // 1..15
    QAction* toolbarButton(const QString& key) const;
    QSize sizeHint() const override;

    void Form_Load();
    void Form_Activate();
    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command5_Click();
    void Command7_Click(int index);
    void chHB_Click();
    void Command3_Click();
    void LoadItemLines();
    void ToPictrue();
    void CheckPaperSize();
    void picPrint_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void ToPrint();
    void Command8_Click(int index);
    void PicBOX_Resize();
    void HScroll1_Change();
    void VScroll1_Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enablePreview(bool on);
    void showPosition();
    void fitPage();
    // Draws the current notice; a missing element stops the drawing and shows the box.
    void drawPreview(int divisor);
    void loadElements(const QString& format);

    payment_notice::NoticeListing listing_;
    std::vector<QVariantMap> notices_;
    int position_ = 0;
    payment_notice::NoticeToDraw notice_;
    std::map<qint64, QString> itemNames_;
    QString editorFormat_;   // the format whose element file the editor holds
    bool activated_ = false;
};
