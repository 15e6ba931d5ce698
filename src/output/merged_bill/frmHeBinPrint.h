// The merged-bill screen: lists the bills of a notice preparation's work table, draws the current
// one in the layout of "HBDDPrint.INI" at half or full size, pages through them and prints a range.
#pragma once
#include "output/merged_bill/MergedBillDrawing.h"
#include "output/merged_bill/MergedBillPreview.h"
#include "platform/StatusBar.h"
#include "platform/db/Row.h"
#include "shell/MergedBillHandOff.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QWidget>

class Canvas;

class frmHeBinPrint : public QWidget {
public:
    explicit frmHeBinPrint(QWidget* parent = nullptr);

    QToolBar* Toolbar1;            // keys "Print", "Exit", "SetupPrint", "MF", "MP", "MN", "ML", "Change"
    QLineEdit* Text1;              // the zoom
    MergedBillArea* PicBOX;
    MergedBillPicture* picPrint;
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;
    StatusBar* StatusBar1;         // printer, bills, date, time

    std::vector<LayoutItem> LayoutItems;
    int ZoomState = 1;             // 1 half size, 2 full size
    BillItems BillItems_;          // the current bill's lines and unpaid total
    int SkippedBills = 0;

    // The preparation whose work table the next activation reads; a replaced work table is dropped.
    void prepare(const MergedBillRequest& request);
    // The bills read at the last activation and the position of the current one (0: none).
    const Rows& Bills() const { return bills_; }
    int billPosition() const { return position_; }
    const Row* currentBill() const;

    // Whether the last loading ended at a cancelled printer choice (the screen then has no paper).
    bool loadCancelled() const { return loadCancelled_; }
    // The starting size: the main window's child frame sizes itself by the hint, not the size.
    QSize sizeHint() const override;

    void Form_Load();
    void Form_Activate();
    void Toolbar1_ButtonClick(const QString& key);
    void picPrint_Click();
    void HScroll1_Change();
    void VScroll1_Change();
    void PicBOX_Resize();

    // Draws the current bill; counts a bill with nothing to pay in SkippedBills.
    void PrintSource(Canvas& target, int scaleDivisor);
    void LoadBillItems();
    void ToPictrue();
    void ToPrint();

    QAction* toolbarButton(const QString& key) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void moveTo(int position);
    void showPosition();
    void layoutPicture();

    MergedBillRequest request_;
    QString workTable_;
    Rows bills_;
    int position_ = 0;
    bool loadCancelled_ = false;
};
