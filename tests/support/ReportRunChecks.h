// What the report screens' tests do to a run: make its reads fail (a table they read renamed away
// for one click), or cancel it from its own button while it reads.
#pragma once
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
