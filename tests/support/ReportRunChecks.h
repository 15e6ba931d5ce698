// What the report screens' tests do to a run: make its reads fail (a table they read renamed away
// for one click), or cancel it from its own button while it reads; and the checks of both.
#pragma once
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "shell/ReportRun.h"

#include <QAbstractButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs `click` with `table` renamed away; the table has its name back afterwards, whatever happens.
inline void WithTableGone(Db& db, const QString& table, const std::function<void()>& click)
{
    struct Back {
        Db& db;
        const QString& table;
        ~Back()
        {
            try {
                db.exec("ALTER TABLE " + table + "_gone RENAME TO " + table);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the table keeps its other name: " << e.what();
            }
        }
    };
    db.exec("ALTER TABLE " + table + " RENAME TO " + table + "_gone");
    const Back back{db, table};
    click();
}

// Runs `click`, whose run is cancelled by a click on `button` once it reads.
inline void CancelledFromItsButton(QAbstractButton& button, const std::function<void()>& click)
{
    const reports::ReportRunsWaitForCancel cancelLandsInside;
    QTimer::singleShot(0, &button, [&button] { button.click(); });
    click();
}

// A screen's run under test.
struct ScreenRun {
    Db& db;
    MessageScript& boxes;
    QAbstractButton& button;            // the run's button, which cancels a run under way
    std::function<void()> start;        // starts a run and waits for it
    std::function<int()> rows;          // the rows of the run's grid, the header included
    std::function<QString()> ended;     // where the run tells how it ended
    QString failingTable;               // one its reads need; none when no failure ends the run
    std::function<bool()> emptied = {}; // what else an unfinished run must leave empty
};

// After a run that filled the grid, a run whose reads fail leaves the header alone beside its box
// and says it failed; after another filled run, a cancel from the button leaves the header alone
// without a box, says so, and gives the button its caption back.
inline void ExpectUnfinishedRunsLeaveTheHeaderAlone(const ScreenRun& r)
{
    const QString caption = r.button.text();
    const auto filled = [&] {
        r.start();
        return r.rows() > 1;
    };
    if (!r.failingTable.isEmpty()) {
        ASSERT_TRUE(filled());
        r.boxes.clear();
        WithTableGone(r.db, r.failingTable, r.start);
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
