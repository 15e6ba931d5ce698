// The repair task sheet's contents: which labels of the sheet get which text, the tick of the
// order's part, the font sizes and the shift of a one-line receipt text, worked out from the
// order as the entry shows it and a measure of text widths in the page's font.
#pragma once
#include <QString>
#include <array>
#include <functional>
#include <map>

struct RepairTaskSheetInput {
    bool blank = false;          // "打印任务单": only the office and company lines
    bool internal = false;       // 报修来源 "内部报修"
    bool officeChosen = false;
    QString officeName, officeAddress, officeTelephone;
    QString deptName;            // the user's department
    QString companyName, companyNameEn;
    QString number, reporter, reportTime, address, telephone, receiver, appointment, content;
    bool privatePart = true;     // 报修部位 "自用部位"
    QString partCaption;
};

struct RepairTaskSheetFill {
    static constexpr double kDesignFontSize = 9;   // the page and its content lines as designed
    static constexpr double kLowestFontSize = 6;   // the receipt's text goes no smaller
    static constexpr int kTaskLineWidth = 9480;
    static constexpr int kReceiptLineWidth = 4590;
    static constexpr int kReceiptLineShift = 90;   // half a line: a one-line receipt text sits midway

    std::map<int, QString> label1;        // texts of Label1 the fill overwrites (70, 82, 84, 85, 86, 89)
    std::array<QString, 22> label2;       // Label2(0) … Label2(21)
    bool tickPrivate = false;             // Label1(87)
    bool tickPublic = false;              // Label1(88)
    double pageFontSize = kDesignFontSize;
    double receiptFontSize = kDesignFontSize;
    int receiptFirstLineShift = 0;        // twips the first receipt line moves down
    QString content;                      // the report text with its line breaks made blanks
};

// Width in twips of a text at a point size in the page's font.
using SheetTextWidth = std::function<double(const QString& text, double pointSize)>;

RepairTaskSheetFill FillRepairTaskSheet(const RepairTaskSheetInput& input, const SheetTextWidth& width);

// Shows the sheet window filled so (one window, refilled each time, not modal); empty until the
// sheet window is installed, when the task-sheet paths do nothing.
extern std::function<void(const RepairTaskSheetFill&)> ShowRepairTaskSheet;
