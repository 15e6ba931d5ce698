// The bilingual arrears reminder, one sheet per household of a reminder work table: paged on
// screen, printed one job per sheet (into a file, one page per sheet), with a QR code of the household's payment page. Closing
// drops the work table.
#pragma once
#include "output/merged_bill/MergedBillPreview.h"
#include "output/qr/QRCode.h"
#include "platform/StatusBar.h"
#include "receivables/reminders/ReminderData.h"

#include <QDialog>
#include <QToolBar>
#include <array>
#include <memory>

class Canvas;

struct ReminderSheetRequest {
    QString table;       // the reminder work table
    QString officeCode;  // the opener's office: the sheet's office fields
};

// Everything one sheet shows, by the members of its fixed captions and data fields.
struct ReminderSheetTexts {
    std::array<QString, 28> captions;   // Label1
    std::array<QString, 26> fields;     // Label2
};

// Draws the sheet: captions in black, fields in fieldColor, the rules, month lists wrapped in
// their boxes (shrinking to 5 points at least); positions in millimetres. Every field ends before
// the rule on its right, amounts right-aligned to it; a field too wide shrinks, then is cut.
void DrawReminderSheet(Canvas& target, const ReminderSheetTexts& texts, const QColor& fieldColor);
// The month list's lines and font size as printed in a box of width × height at the size given.
struct WrappedMonths {
    QStringList lines;
    double fontSize = 9;
};
WrappedMonths WrapMonthList(Canvas& target, const QString& text, double fontSize, double width = 107.7,
                            double height = 11.4);

class frm催缴通知单 : public QDialog {
public:
    explicit frm催缴通知单(QWidget* parent = nullptr);
    ~frm催缴通知单() override;

    QToolBar* Toolbar1;            // keys "F", "R", "N", "L", "P", "C"
    MergedBillPicture* Picture1;   // the sheet at full size
    StatusBar* StatusBar1;

    ReminderSheetTexts Texts;
    std::vector<reminders::ArrearsLine> ArrearsLines;
    int PageCount = 0;
    int CurrentPage = 0;
    QImage QrPicture;              // the last symbol drawn; null when none

    void prepare(const ReminderSheetRequest& request);
    const QString& table() const { return request_.table; }
    const std::vector<reminders::ReminderHousehold>& households() const { return households_; }
    QAction* toolbarButton(const QString& key) const;

    void Form_Load();
    void Form_Activate();
    void ShowSheet(qint64 householdId);
    void Toolbar1_ButtonClick(const QString& key);
    void printNotes(int firstPage, int lastPage);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void DrawPaymentQr(const QString& text);
    void drawScreen();
    void dropTable();

    ReminderSheetRequest request_;
    std::vector<reminders::ReminderHousehold> households_;
    std::unique_ptr<clsQRCode> QrEncoder;
    bool activated_ = false;
};
