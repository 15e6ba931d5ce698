/*
 * Builds a date-and-time text from clicks on a calendar, an hour grid and a minute grid that shows
 * half an hour at a time. LoadTime sets the cells from a given text, and later clicks on a date,
 * hour or minute rewrite Text3 through composed(). The public cell indexes hold what composed()
 * reads, while the private selected values follow the highlight, so an index can be 0 with no cell
 * highlighted. Turning the minute page repaints the grid without touching Text3.
 */
#include "service/DateTimePanel.h"

#include "platform/ClickLabel.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

constexpr VbColor kHourRest = vbRgb(0, 255, 255);
constexpr VbColor kMinuteRest = vbRgb(255, 192, 128);
constexpr VbColor kMinuteFive = vbRgb(255, 255, 128);
constexpr VbColor kChosen = vbRgb(0, 0, 255);

// Sets both colours on each call, because a new style sheet replaces the cell's previous one.
void paint(ClickLabel* cell, VbColor back, bool chosen)
{
    const QColor background = toQColor(chosen ? kChosen : back);
    const QColor text = chosen ? QColor(Qt::white) : cell->palette().color(QPalette::WindowText);
    cell->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(background.name(), text.name()));
}

// Works from the cell index on either page, since the pages are 30 apart: cell 5 reads "05" or
// "35", a multiple of five both times.
VbColor minuteRest(int index) { return index % 5 == 0 ? kMinuteFive : kMinuteRest; }

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

DateTimePanel::DateTimePanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    Text3 = named(new QLineEdit, "Text3");
    MonthView1 = named(new QCalendarWidget, "MonthView1");
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthView1->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    auto* hours = new QGridLayout;
    hours->setSpacing(1);
    for (int i = 0; i < 24; ++i) {
        Label2[i] = named(new ClickLabel(twoDigits(i)), "Label2", i);
        Label2[i]->setAlignment(Qt::AlignCenter);
        Label2[i]->setMinimumSize(Label2[i]->sizeHint() * 3 / 2);
        Label2[i]->Click = [this, i] { Label2_Click(i); };
        hours->addWidget(Label2[i], i / 4, i % 4);
    }
    auto* minutes = new QGridLayout;
    minutes->setSpacing(1);
    for (int i = 0; i < 30; ++i) {
        Label3[i] = named(new ClickLabel, "Label3", i);
        Label3[i]->setAlignment(Qt::AlignCenter);
        Label3[i]->setText(QStringLiteral("00"));
        Label3[i]->setMinimumSize(Label3[i]->sizeHint() * 3 / 2);
        Label3[i]->Click = [this, i] { Label3_Click(i); };
        minutes->addWidget(Label3[i], i / 5, i % 5);
    }
    Label4[0] = named(new ClickLabel(QStringLiteral(">")), "Label4", 0);
    Label4[1] = named(new ClickLabel(QStringLiteral("<")), "Label4", 1);
    for (int i = 0; i < 2; ++i) Label4[i]->Click = [this, i] { Label4_Click(i); };
    Command7 = named(new QPushButton(QStringLiteral("确定")), "Command7");
    Command8 = named(new QPushButton(QStringLiteral("取消")), "Command8");

    auto* title = new QLabel(QStringLiteral("日期及时间"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    Text3->setFont(bold);
    form::column(this, {form::row({title, {Text3, 1}, Command7, Command8}),
                        form::row({MonthView1,
                                   form::column({new QLabel(QStringLiteral("请选择小时")), hours, form::stretch}),
                                   form::column({form::row({new QLabel(QStringLiteral("请选择分钟")), form::stretch,
                                                            Label4[1], Label4[0]}),
                                                 minutes, form::stretch})})});
    // Confirming leaves the panel open unless the callback hides it. The test matters because
    // calling an empty std::function throws.
    form::onClicks({{Command7, [this] { if (Confirmed) Confirmed(); }}, {Command8, [this] { Command8_Click(); }}});
    // The clicked signal comes from the user's mouse, so setSelectedDate() in LoadTime does not
    // write to Text3.
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });
    restHours();
    showMinutePage(0);
    // Hidden explicitly, so that showing the parent does not bring the panel up with it.
    hide();
}

void DateTimePanel::restHours()
{
    selectedHour_ = -1;
    for (ClickLabel* cell : Label2) paint(cell, kHourRest, false);
}

// Renumbers the cells and drops the minute highlight, so a caller that wants one must call
// selectMinute() afterwards. Page 1 turns cell 17 into 30 * 1 + 17 = "47". One arrow is visible at
// a time, the one leading to the other page.
void DateTimePanel::showMinutePage(int page)
{
    pageShown_ = page;
    selectedMinute_ = -1;
    for (int i = 0; i < 30; ++i) {
        Label3[i]->setText(twoDigits(30 * page + i));
        paint(Label3[i], minuteRest(i), false);
    }
    Label4[0]->setVisible(page == 0);
    Label4[1]->setVisible(page == 1);
}

void DateTimePanel::selectHour(int index)
{
    // Must come before the assignment, as it resets selectedHour_ to -1.
    restHours();
    selectedHour_ = index;
    paint(Label2[index], kHourRest, true);
}

void DateTimePanel::selectMinute(int index)
{
    for (int i = 0; i < 30; ++i) paint(Label3[i], minuteRest(i), false);
    selectedMinute_ = index;
    paint(Label3[index], minuteRest(index), true);
}

// Reads the minute from the cell's label because minuteCell is only a position on a page. Hour 14
// and cell 17 on the second page give "14:47" after the date.
QString DateTimePanel::composed(const QDate& date) const
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + Label2[hourCell]->text() + u':'
        + Label3[minuteCell]->text();
}

void DateTimePanel::LoadTime(const QString& text)
{
    // With an empty or unreadable text these zeros stay, so a first click on a date composes
    // "00:00" although no cell is highlighted.
    hourCell = minuteCell = minutePage = 0;
    const std::optional<QDateTime> at = parseVbDate(text);
    restHours();
    if (!at) {
        if (!text.isEmpty()) MsgBox(QStringLiteral("日期时间非法"));
        MonthView1->setSelectedDate(Today());
        showMinutePage(0);
        return;
    }
    MonthView1->setSelectedDate(at->date());
    const int h = at->time().hour(), m = at->time().minute();
    selectHour(h);
    hourCell = h;
    // For 14:47 the page is 1 and the cell 47 % 30 = 17. The page has to be shown before
    // selectMinute(), since showing it clears the highlight.
    minutePage = m < 30 ? 0 : 1;
    showMinutePage(minutePage);
    minuteCell = m % 30;
    selectMinute(minuteCell);
}

void DateTimePanel::Label2_Click(int index)
{
    selectHour(index);
    hourCell = index;
    Text3->setText(composed(MonthView1->selectedDate()));
}

void DateTimePanel::Label3_Click(int index)
{
    selectMinute(index);
    minuteCell = index;
    Text3->setText(composed(MonthView1->selectedDate()));
    // Remembers the page the minute was picked on, so that Label4_Click can highlight the cell
    // again there and not on the other page.
    minutePage = pageShown_;
}

void DateTimePanel::Label4_Click(int index)
{
    const int page = index == 1 ? 0 : 1;
    showMinutePage(page);
    // With minute 47 chosen, turning back to the first page highlights nothing, as cell 17 there
    // means 17; returning to the second page marks it again.
    if (minutePage == page) selectMinute(minuteCell);
}

void DateTimePanel::MonthView1_DateClick(const QDate& date)
{
    Text3->setText(composed(date));
    Text3->setFocus();
}

void DateTimePanel::Command8_Click() { hide(); }
