// The print screen of a saved voucher: an accounting voucher form of seven lines a page, paged on
// a preview picture in millimetres and printed whole on the program's printer. The caller hands
// over the voucher's id and the header texts its sheet shows.
#pragma once
#include "collection/income_vouchers/VoucherPages.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>

class Canvas;
class MergedBillPicture;

struct VoucherPrintRequest {
    qint64 voucherId = 0;
    // The sheet's header fields: number with its page suffix, date, department, method,
    // submission date, attachment count.
    std::array<QString, 6> header;
    QString preparerLine;      // "制单人：" and the name
    QString creditTotalLine;   // "贷方总计：" and the total
    QString debitTotalLine;    // "借方总计：" and the total
    bool transfer = false;
};

// One printed page: its label and its seven slots.
struct VoucherPrintPage {
    QString label;
    VoucherPage page;
};

// The pages of a voucher's lines, each labelled with the part of the number field up to and
// including its first "-" and the page number ("01", …; three digits from page 100). No line
// gives one empty page.
std::vector<VoucherPrintPage> VoucherPrintPages(const std::vector<data::vouchers::VoucherLine>& lines, const QString& numberField);

// Draws one page of the form in millimetres on the canvas (its unit is set); onPaper narrows the
// account code cell to 24 mm.
void DrawVoucherPage(Canvas& c, const VoucherPrintRequest& request, const VoucherPrintPage& page, bool onPaper);
// One table cell at row top y: 10.5 pt, shrinking to 8 and 7 pt when right-aligned, or to 8 pt
// and then two lines when left-aligned.
void DrawVoucherCell(Canvas& c, const QString& text, double y, double x, double width, bool rightAligned);

class frm收款凭证打印 : public QDialog {
public:
    explicit frm收款凭证打印(QWidget* parent = nullptr);
    ~frm收款凭证打印() override;

    MergedBillPicture* Picture1;
    std::array<QPushButton*, 4> Command4{};   // (0) "<", (1) ">", (2) "|<", (3) ">|"
    QLabel* Label1;
    QPushButton* Command2;   // 打印设置
    QPushButton* Command1;   // 打印
    QPushButton* Command3;   // 取消

    void prepare(const VoucherPrintRequest& request);

    void Form_Activate();
    void Command4_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void ShouCertificate(int page);
    void PrintCertificate(int page);

    const std::vector<VoucherPrintPage>& pages() const { return pages_; }
    int currentPage() const { return current_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    VoucherPrintRequest request_;
    std::vector<VoucherPrintPage> pages_;
    int current_ = 1;
    bool activated_ = false;
};
