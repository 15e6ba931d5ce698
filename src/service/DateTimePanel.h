// The service screen's date-and-time picker: a text being composed, a month calendar, 24 hour
// cells and 30 minute cells on two pages ("00"–"29", "30"–"59"). The field being edited, the
// chosen hour, the chosen minute cell and the page it lies on are the panel's typed state.
#pragma once
#include <QDate>
#include <QFrame>
#include <array>
#include <functional>

class ClickLabel;
class QCalendarWidget;
class QLineEdit;
class QPushButton;

class DateTimePanel : public QFrame {
public:
    explicit DateTimePanel(QWidget* parent = nullptr);

    QLineEdit* Text3;
    QCalendarWidget* MonthView1;
    std::array<ClickLabel*, 24> Label2{};
    std::array<ClickLabel*, 30> Label3{};
    std::array<ClickLabel*, 2> Label4{};   // 0 ">" to the second page, 1 "<" to the first
    QPushButton* Command7;                 // "确定"
    QPushButton* Command8;                 // "取消"

    int field = 0;        // which entry box the picker fills, as its opener says
    int hourCell = 0;     // the chosen hour cell
    int minuteCell = 0;   // the chosen minute cell (an index, not a minute)
    int minutePage = 0;   // the page of the chosen minute cell: 0 first, 1 second

    // Prepares the picker for the field's text; a non-empty text that is no date-time says
    // "日期时间非法" and opens as for an empty field.
    void LoadTime(const QString& text);
    void Label2_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void MonthView1_DateClick(const QDate& date);
    // "取消": hides the panel.
    void Command8_Click();

    // "确定": the opener takes Text3.
    std::function<void()> Confirmed;

    bool secondPage() const { return pageShown_ == 1; }
    bool hourSelected(int index) const { return selectedHour_ == index; }
    bool minuteSelected(int index) const { return selectedMinute_ == index; }

private:
    void restHours();
    void showMinutePage(int page);
    void selectHour(int index);
    void selectMinute(int index);
    QString composed(const QDate& date) const;

    int pageShown_ = 0;
    int selectedHour_ = -1;
    int selectedMinute_ = -1;
};
