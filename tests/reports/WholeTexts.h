// Whether a report grid shows every text whole: at the two screen sizes the reports are read at,
// each cell of a shown column is drawn as its whole text, with no "…" cut.
#pragma once
#include "platform/FlexGrid.h"

#include <QSize>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

inline void expectWholeTexts(QWidget& window, FlexGrid& grid)
{
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QStringList cut;
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c) {
                const QString text = grid.textMatrix(r, c).trimmed();
                if (grid.colWidth(c) == 0 || text.isEmpty()) continue;
                if (grid.shownText(r, c).trimmed() != text)
                    cut << QString("(%1,%2) %3 as %4").arg(r).arg(c).arg(text, grid.shownText(r, c));
            }
        EXPECT_EQ(cut.size(), 0) << size.width() << "x" << size.height() << ": "
                                 << cut.mid(0, 5).join("; ").toStdString();
    }
    window.hide();
}
