#include "PdfText.h"

#include "platform/canvas/PrinterCanvas.h"
#include "platform/canvas/RecordingCanvas.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CanvasPdf, WritesChineseTextOnLazyPages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.pdf");
    {
        PdfCanvas pdf(path);
        pdf.setScaleMode(ScaleUnit::Millimeters);
        EXPECT_NEAR(pdf.ScaleHeight(), 297, 0.01);
        pdf.setFontName("宋体");
        pdf.setFontSize(12);
        pdf.setCurrentX(20);
        pdf.setCurrentY(20);
        pdf.Print("物业管理费收据");
        pdf.Line(20, 30, 120, 30);
        pdf.NewPage();
        pdf.setFontName("黑体");
        pdf.Print("收款合计：伍佰元");
        pdf.NewPage();
        pdf.EndDoc();  // no blank third sheet
    }
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains("物业管理费收据")) << text.toStdString();
    EXPECT_TRUE(text.contains("收款合计：伍佰元")) << text.toStdString();
    EXPECT_EQ(text.count('\f'), 2);
}

TEST(CanvasPdf, MeasuresAsTheRecorderDoesAndKillDocLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("killed.pdf");
    PdfCanvas pdf(path);
    RecordingCanvas recorder;
    for (Canvas* c : {static_cast<Canvas*>(&pdf), static_cast<Canvas*>(&recorder)}) {
        c->setFontName("宋体");
        c->setFontSize(10.5);
    }
    EXPECT_DOUBLE_EQ(pdf.TextWidth("测试123"), recorder.TextWidth("测试123"));
    EXPECT_DOUBLE_EQ(pdf.TextHeight("的"), recorder.TextHeight("的"));

    pdf.Print("作废");
    pdf.KillDoc();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(CanvasPdf, AFileThatCannotBeWrittenFailsAtTheFirstDrawing)
{
    QTemporaryDir dir;
    PdfCanvas pdf(dir.filePath("missing/folder/out.pdf"));
    pdf.NewPage();  // nothing drawn yet, nothing to fail
    EXPECT_THROW(pdf.Print("收据"), CanvasError);
}
