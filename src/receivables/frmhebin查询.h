// Paying a notice's rows by date: the caller names the notice (or a month without one) and the
// household, the user dates the unpaid rows and posts them; the caller reads the posted total.
#pragma once
#include "platform/ListControls.h"
#include "platform/Money.h"
#include "platform/StatusBar.h"
#include "receivables/NoticePayment.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class FlexGrid;

class frmhebin查询 : public QDialog {
public:
    explicit frmhebin查询(QWidget* parent = nullptr);

    ComboBox* Combo1;          // payment methods: item data ID
    QLineEdit* Text2;          // voucher number
    FlexGrid* Grid4;
    QLineEdit* Text1;          // payment-date editor over column 5
    QPushButton* Command1;
    QPushButton* CmdClose;
    StatusBar* StatusBar1;

    // The notice number (empty for the month's rows on no notice), its month and the household.
    void prepare(const QString& noticeNumber, const QString& month, qint64 householdId);
    // The sum of the rows posted since the dialog was prepared.
    Money postedTotal() const { return posted_; }

    void Form_Load();
    // Fills the grid from the database; runs once, when the dialog is first shown.
    void loadRows();
    void Grid4_Click();
    void Text1_KeyPress(int& keyAscii);
    void Command1_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A listed row with the payment date typed for it and the date it was paid (empty while open).
    struct DatedRow {
        PaymentRow row;
        QString typedDate;
        QString paidAt;
    };
    void openEditor();
    DatedRow* datedRow(int gridRow);

    std::vector<DatedRow> rows_;   // by grid row, row 1 first: the posting takes these, never the cells

    QString noticeNumber_;
    QString month_;
    qint64 householdId_ = 0;
    QString offeredDate_;      // offered on the next unpaid row
    Money posted_;
    bool loaded_ = false;
};
