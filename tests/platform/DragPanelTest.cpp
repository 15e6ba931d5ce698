// The floating panel: centred a little above the window's middle, dragged by the mouse, closed by
// its picture only on a left click released over it.
#include "platform/DragPanel.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(DragPanel, PlacedAboveTheMiddleDraggedAndClosedByItsPicture)
{
    QWidget window;
    window.resize(600, 400);
    DragPanel panel(QStringLiteral("表具"), &window);
    panel.setFixedSize(200, 100);
    window.show();
    panel.placeAndShow();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.pos(), QPoint(200, 150 - 6));   // 90 twips above the middle

    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(100, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 40), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&panel, &move);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(130, 40));
    EXPECT_EQ(panel.pos(), QPoint(230, 134));

    int closes = 0;
    panel.closePicture()->Click = [&] { ++closes; };
    QTest::mouseClick(panel.closePicture(), Qt::RightButton);
    QTest::mouseRelease(panel.closePicture(), Qt::LeftButton, {}, QPoint(-5, -5));   // released outside
    EXPECT_EQ(closes, 0);
    QTest::mouseClick(panel.closePicture(), Qt::LeftButton);
    EXPECT_EQ(closes, 1);
}
