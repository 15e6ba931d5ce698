// Reading workbooks: value kinds as other programs store them, and files that are refused.
#include "Openpyxl.h"
#include "platform/workbook/LegacyWorkbook.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/ZipPackage.h"

#include "platform/Settings.h"

#include <QFile>
#include <QSettings>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace xl;

namespace {

// A package written by hand with a namespace prefix on every element, shared and inline strings,
// a rich string, booleans, errors, a date, a string formula and a shared formula over B1:B3;
// `cols` goes into the sheet as its column elements.
detail::ZipPackage handMadePackage(const QString& cols = {})
{
    const QString ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QString rns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The package is assembled in memory, so a test can add further parts before writing it.
    detail::ZipPackage pkg;
    pkg.set("[Content_Types].xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)");
    pkg.set("_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    // The sheet's target is relative to xl and the shared strings' target is absolute, so the
    // reader has to resolve both kinds.
    pkg.set("xl/_rels/workbook.xml.rels", R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/></Relationships>)");
    // The relationship prefix is rr, not the customary r, so the reader must go by namespace. The
    // window starts hidden for the test of showWindow.
    pkg.set("xl/workbook.xml", QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x="%1" xmlns:rr="%2"><x:bookViews><x:workbookView visibility="hidden"/></x:bookViews><x:sheets><x:sheet name="读数" sheetId="1" rr:id="rId1"/></x:sheets></x:workbook>)").arg(ns, rns).toUtf8());
    // Style 1 uses the built-in format 14, for which the file carries no format text. D2 is the
    // cell that uses it.
    pkg.set("xl/styles.xml", QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<x:styleSheet xmlns:x="%1"><x:fonts count="1"><x:font><x:sz val="11"/><x:name val="宋体"/></x:font></x:fonts><x:fills count="2"><x:fill><x:patternFill patternType="none"/></x:fill><x:fill><x:patternFill patternType="gray125"/></x:fill></x:fills><x:borders count="1"><x:border><x:left/><x:right/><x:top/><x:bottom/><x:diagonal/></x:border></x:borders><x:cellXfs count="2"><x:xf numFmtId="0" fontId="0" fillId="0" borderId="0"/><x:xf numFmtId="14" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/></x:cellXfs></x:styleSheet>)").arg(ns).toUtf8());
    // The second string has two runs and a phonetic run. The blank before the second run's word is
    // kept by xml:space.
    pkg.set("xl/sharedStrings.xml", QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<x:sst xmlns:x="%1" count="2" uniqueCount="2"><x:si><x:t>户号</x:t></x:si><x:si><x:r><x:t>本月</x:t></x:r><x:r><x:rPr><x:b/></x:rPr><x:t xml:space="preserve"> 读数</x:t></x:r><x:rPh sb="0" eb="1"><x:t>ベン</x:t></x:rPh></x:si></x:sst>)").arg(ns).toUtf8());
    // B1 alone holds the shared formula's text; B2 and B3 name it by its index and carry their
    // last results, 25 and 8. The cols element is written only when there is something to put in
    // it.
    pkg.set("xl/worksheets/sheet1.xml", QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="%1"><x:dimension ref="A1:E3"/>%2<x:sheetData>
<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1"><x:f t="shared" ref="B1:B3" si="0">A1*2</x:f><x:v>0</x:v></x:c><x:c r="C1" t="inlineStr"><x:is><x:r><x:t>内联</x:t></x:r><x:r><x:t>文字</x:t></x:r></x:is></x:c><x:c r="D1" t="b"><x:v>1</x:v></x:c><x:c r="E1" t="e"><x:v>#DIV/0!</x:v></x:c></x:row>
<x:row r="2"><x:c r="A2"><x:v>12.5</x:v></x:c><x:c r="B2"><x:f t="shared" si="0"/><x:v>25</x:v></x:c><x:c r="C2" t="s"><x:v>1</x:v></x:c><x:c r="D2" s="1"><x:v>45366.5</x:v></x:c><x:c r="E2" t="str"><x:f>"a"&amp;"b"</x:f><x:v>ab</x:v></x:c></x:row>
<x:row r="3"><x:c r="A3"><x:v>4</x:v></x:c><x:c r="B3"><x:f t="shared" si="0"/><x:v>8</x:v></x:c></x:row>
</x:sheetData></x:worksheet>)").arg(ns, cols.isEmpty() ? QString() : "<x:cols>" + cols + "</x:cols>").toUtf8());
    return pkg;
}

void writeHandMadePackage(const QString& path) { handMadePackage().write(path); }

} // namespace

// Each cell of the hand-made sheet stands for another way of storing a value, and all are read
// through the same value and text calls.
TEST(WorkbookRead, ReadsEveryKindOfValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hand.xlsx");
    writeHandMadePackage(path);
    Workbook wb = Workbook::open(path);
    ASSERT_EQ(wb.sheetNames(), QStringList{"读数"});
    Worksheet& ws = wb.sheet(0);
    EXPECT_EQ(ws.usedRange(), CellRange::parse(u"A1:E3"));
    EXPECT_EQ(ws.value(1, 1), CellValue::text("户号"));
    EXPECT_EQ(ws.value(1, 3), CellValue::text("内联文字"));
    EXPECT_EQ(ws.value(1, 4), CellValue::boolean(true));
    EXPECT_EQ(ws.text(1, 4), "TRUE");
    EXPECT_EQ(ws.value(1, 5), CellValue::error("#DIV/0!"));
    EXPECT_EQ(ws.value(2, 1), CellValue::number(12.5));
    EXPECT_EQ(ws.text(2, 1), "12.5");
    EXPECT_EQ(ws.value(2, 2), CellValue::number(25));          // a formula's last result
    EXPECT_EQ(ws.value(2, 3), CellValue::text("本月 读数"));     // runs joined, phonetics left out
    EXPECT_EQ(ws.value(2, 5), CellValue::text("ab"));
    // A cell outside the used range reads as empty and is no error.
    EXPECT_TRUE(ws.value(9, 9).isEmpty());
    // The text for built-in format 14 has to come from the reader itself.
    EXPECT_EQ(ws.numberFormat(2, 4), "mm-dd-yy");
    EXPECT_TRUE(isDateFormat(ws.numberFormat(2, 4)));
    EXPECT_FALSE(isDateFormat("#,##0.00"));
    // The whole part of a serial counts days and the fraction is the time of day: 45366 is 15
    // March 2024 and .5 is noon. The next check goes the other way and must give the same serial.
    EXPECT_EQ(serialToDateTime(ws.value(2, 4).toNumber()), QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    EXPECT_EQ(dateTimeToSerial(QDateTime(QDate(2024, 3, 15), QTime(12, 0))), 45366.5);
}

// Overwriting B1 removes the only text of the formula that B2 and B3 share. The save must
// therefore give each its own, moved down from A1*2: A2*2 and A3*2.
TEST(WorkbookRead, AnEditKeepsThePrefixAndWritesOutASharedFormulaWhoseFirstCellChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("hand.xlsx");
    writeHandMadePackage(path);
    {
        Workbook wb = Workbook::open(path);
        wb.sheet(0).setNumber(1, 2, 99);   // the cell holding the shared formula's text
        wb.sheet(0).setText(4, 1, "新");
        // Bold on a new cell needs a further font, which must keep the name of the default one;
        // the script reads both back.
        wb.sheet(0).cell(4, 1).setBold(true);
        wb.showWindow();
        wb.save();
    }
    // Loaded this way, openpyxl gives a formula cell's text and not its result, so B2 and B3 show
    // what was written out.
    static const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
print(json.dumps({'B1': ws['B1'].value, 'B2': ws['B2'].value, 'B3': ws['B3'].value, 'A4': ws['A4'].value,
                  'bold': ws['A4'].font.b, 'C2': ws['C2'].value, 'font': ws['A4'].font.name,
                  'hidden': wb.views[0].visibility}, ensure_ascii=False))
)PY");
    const QJsonObject r = RunOpenpyxl(script, {path});
    EXPECT_EQ(r["B1"].toDouble(), 99);
    EXPECT_EQ(r["B2"].toString(), "=A2*2");
    EXPECT_EQ(r["B3"].toString(), "=A3*2");
    EXPECT_EQ(r["A4"].toString(), "新");
    EXPECT_TRUE(r["bold"].toBool());
    EXPECT_EQ(r["font"].toString(), "宋体");
    EXPECT_EQ(r["C2"].toString(), "本月 读数");
    EXPECT_EQ(r["hidden"].toString(), "visible");

    Workbook again = Workbook::open(path);
    // The stored result, twice the 4 in A3, must survive the rewriting of the formula.
    EXPECT_EQ(again.sheet(0).value(3, 2), CellValue::number(8));
    EXPECT_EQ(again.sheet(0).value(4, 1), CellValue::text("新"));
}

TEST(WorkbookRead, RefusesOldBinaryWorkbooksAndOtherFiles)
{
    QTemporaryDir dir;
    const QString xls = dir.filePath("详细信息.xlsx"); // the name does not matter, the content does
    QFile f(xls);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Eight leading bytes, filled up with zeros to 512, are enough for the file to be taken as an
    // old binary workbook.
    f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    f.close();
    EXPECT_TRUE(isLegacyWorkbook(xls));
    // Caught by hand because the message is compared too, which EXPECT_THROW cannot do.
    try {
        Workbook::open(xls);
        FAIL() << "an old binary workbook was opened";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.message(), legacyWorkbookMessage(xls));
        EXPECT_TRUE(e.message().contains(".xls"));
    }

    const QString text = dir.filePath("notes.xlsx");
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("not a workbook");
    t.close();
    // Plain text is not an old workbook either, so it is refused without that special message; a
    // missing file ends in the same exception type.
    EXPECT_FALSE(isLegacyWorkbook(text));
    EXPECT_THROW(Workbook::open(text), WorkbookError);
    EXPECT_THROW(Workbook::open(dir.filePath("missing.xlsx")), WorkbookError);
}

TEST(WorkbookRead, ColumnElementsAreReadOnceEachAndTheLaterOneWins)
{
    // Thousands of elements over every column: each column is given once, so this opens at once.
    QString cols = R"(<x:col min="1" max="16384" hidden="1"/>)";
    // Applied column by column, these 20000 elements would mean over 300 million settings. Each of
    // them replaces the hidden state given by the first element.
    for (int i = 0; i < 20000; ++i) cols += R"(<x:col min="1" max="16384" width="12.7109375" customWidth="1"/>)";
    // Comes last and so wins for columns 2 and 3 only.
    cols += R"(<x:col min="2" max="3" hidden="1"/>)";
    QTemporaryDir dir;
    const QString path = dir.filePath("cols.xlsx");
    handMadePackage(cols).write(path);
    Workbook wb = Workbook::open(path);
    const Worksheet& ws = wb.sheet(0);
    // The stored 12.7109375 includes padding and reads back as 12. A hidden column reads as 0, so
    // 12 here also shows that the first element's hidden state was overruled.
    EXPECT_DOUBLE_EQ(ws.columnWidth(1), 12);
    EXPECT_EQ(ws.columnWidth(2), 0);
    EXPECT_EQ(ws.columnWidth(3), 0);
    EXPECT_DOUBLE_EQ(ws.columnWidth(4), 12);
    // 16384 is the last column the elements cover, so the range's far end is checked as well.
    EXPECT_DOUBLE_EQ(ws.columnWidth(16384), 12);
}

TEST(WorkbookRead, RefusesAPartThatUnpacksPastTheLimitBeforeUnpackingIt)
{
    QTemporaryDir dir;
    // Points the program at a settings file of its own inside the temporary folder, so the limit
    // set below touches no real settings.
    setInstallationSettingsFile(dir.filePath("installation.ini"));
    {
        // QSettings writes its values out when it is destroyed, so this block has to end before a
        // workbook is opened and the limit is read.
        QSettings s(installationSettingsFile(), QSettings::IniFormat);
        s.setValue("Limits/WorkbookPartMB", 1);
    }
    // The limit of 1 MB lies between the two sizes: 1000000 bytes pass, while 1048577, one more
    // than 1 << 20, are refused.
    const struct { const char* name; qsizetype size; bool opens; } cases[] = {
        {"small.xlsx", 1000 * 1000, true},
        {"large.xlsx", (1 << 20) + 1, false},
    };
    for (const auto& k : cases) {
        detail::ZipPackage pkg = handMadePackage();
        // The workbook does not refer to this part, yet its unpacked size counts against the
        // limit.
        pkg.set("xl/media/padding.bin", QByteArray(k.size, '\0'));   // packs into a few kilobytes
        const QString path = dir.filePath(k.name);
        pkg.write(path);
        try {
            Workbook::open(path);
            // Reached only when the open succeeded; the catch below holds the opposite
            // expectation, so each case is checked whichever way it goes.
            EXPECT_TRUE(k.opens) << k.name;
        } catch (const WorkbookError& e) {
            EXPECT_FALSE(k.opens) << k.name;
            EXPECT_EQ(e.message(), "工作簿文件过大，无法读取：" + path);
        }
    }
    // Later tests in the same process must not be left with a settings file in a folder that is
    // deleted along with dir.
    setInstallationSettingsFile({});
}

// Parts the workbook never refers to are neither unpacked to read it nor to save it: each one here
// is damaged, so unpacking any of them would fail the open or the save.
TEST(WorkbookRead, PartsTheWorkbookDoesNotUseAreNeverUnpacked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("unused.xlsx");
    // The .bin right after the number keeps unused1 from being found inside unused10.
    const auto unused = [](int i) { return QStringLiteral("xl/media/unused%1.bin").arg(i); };
    detail::ZipPackage pkg = handMadePackage();
    // Each part unpacks to 65536 zero bytes, none of which the workbook needs.
    for (int i = 0; i < 16; ++i) pkg.set(unused(i), QByteArray(1 << 16, '\0'));
    pkg.write(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const QByteArray damage(8, char(0xFF));
    for (int i = 0; i < 16; ++i) {
        // The first copy of a name is in its local header, whose last field is the extra field's length.
        const QByteArray name = unused(i).toUtf8();
        const qsizetype at = bytes.indexOf(name);
        // A local header has 30 bytes before the name, and a name that is not found gives -1.
        // Either way the bytes read next must lie inside the file.
        ASSERT_GT(at, 30);
        // The length is stored low byte first in the two bytes just before the name.
        const int extra = quint8(bytes[at - 2]) | quint8(bytes[at - 1]) << 8;
        // The packed data begins after the name and the extra field. Overwriting eight bytes with
        // eight keeps every offset in the package valid, so the file still opens as a package.
        bytes.replace(at + name.size() + extra, damage.size(), damage);
    }
    // readAll left the position at the end. The size is unchanged, so writing from the start
    // replaces the whole file.
    ASSERT_TRUE(file.seek(0));
    file.write(bytes);
    file.close();
    // Shows that the damage works: unpacking such a part throws. Without this check the rest of
    // the test could pass on sound parts and prove nothing.
    EXPECT_THROW(detail::ZipPackage::read(path).find(unused(0)), WorkbookError);

    const QString saved = dir.filePath("saved.xlsx");
    {
        Workbook wb = Workbook::open(path);
        EXPECT_EQ(wb.sheet(0).value(1, 1), CellValue::text("户号"));
        // A real change, so that the save has to write a sheet anew and not just copy the package.
        wb.sheet(0).setNumber(3, 1, 5);
        wb.saveAs(saved);
    }
    EXPECT_EQ(Workbook::open(saved).sheet(0).value(3, 1), CellValue::number(5));
    // The damaged parts went across as they were packed.
    const detail::ZipPackage again = detail::ZipPackage::read(saved);
    // contains asks only whether the part is there; find would unpack it and throw.
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(again.contains(unused(i)));
    QFile out(saved);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The damaged bytes turn up once for each of the 16 parts, which is possible only if the
    // packed data was copied as it stood.
    EXPECT_EQ(out.readAll().count(damage), 16);
}
