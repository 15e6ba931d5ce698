// What the report screens' tests do to a run: fail its last read (ReportRunStatements), or cancel
// it from its own button while it reads; and what either must leave.
#pragma once
#include "platform/Messages.h"
#include "shell/ReportRun.h"

#include <QAbstractButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs `click`, whose run is cancelled by a click on `button` once it reads.
inline void CancelledFromItsButton(QAbstractButton& button, const std::function<void()>& click)
{
    const reports::ReportRunsWaitForCancel cancelLandsInside;
    QTimer::singleShot(0, &button, [&button] { button.click(); });
    click();
}

// A screen's run under test.
struct ScreenRun {
    MessageScript& boxes;
    QAbstractButton& button;            // the run's button, which cancels a run under way
    std::function<void()> start;        // starts a run and waits for it
    std::function<int()> rows;          // the rows of the run's grid, the header included
    std::function<QString()> ended;     // where the run tells how it ended
    bool failsWhole = true;             // false where a failing read is told and the run goes on
    std::function<bool()> emptied = {}; // what else an unfinished run must leave empty
};

// After a run that filled the grid, a run whose last read fails leaves the header alone beside its
// box and says it failed; after another filled run, a cancel from the button leaves the header alone
// without a box, says so, and gives the button its caption back.
inline void ExpectUnfinishedRunsLeaveTheHeaderAlone(const ScreenRun& r)
{
    const QString caption = r.button.text();
    const auto filled = [&] {
        r.start();
        return r.rows() > 1;
    };
    if (r.failsWhole) {
        reports::ReportRunStatements statements;
        ASSERT_TRUE(filled());
        ASSERT_GT(statements.lastRunSent(), 0);
        statements.failAt(statements.lastRunSent());
        r.boxes.clear();
        r.start();
        EXPECT_EQ(r.boxes.shown().size(), 1u);
        EXPECT_EQ(r.rows(), 1);
        EXPECT_EQ(r.ended(), reports::kReportRunFailed);
        EXPECT_TRUE(!r.emptied || r.emptied());
    }
    ASSERT_TRUE(filled());
    r.boxes.clear();
    CancelledFromItsButton(r.button, r.start);
    EXPECT_TRUE(r.boxes.shown().empty()) << r.boxes.texts().join('|').toStdString();
    EXPECT_EQ(r.rows(), 1);
    EXPECT_EQ(r.ended(), reports::kReportRunCancelled);
    EXPECT_TRUE(!r.emptied || r.emptied());
    EXPECT_EQ(r.button.text(), caption);
}
