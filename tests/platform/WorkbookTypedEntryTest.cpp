// A grid's texts written as typed entries: numbers only where they show the same text again.
#include "platform/workbook/TypedEntry.h"
#include "platform/workbook/Workbook.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace xl;

namespace workbook_test {
// Defined in WorkbookWriteTest.cpp, so both files must be linked into the same test program, and
// the signature here must stay equal to the one there.
QJsonObject dumpWithOpenpyxl(const QString& path); // WorkbookWriteTest.cpp
}

namespace {

// One row serves two tests: it is checked straight from typedEntry() and again after a trip
// through a saved file. The number is compared only for Number rows and the text only for Text
// rows, so the 0 and "" in other rows are fillers.
struct EntryCase {
    QString typed;
    CellValue::Type type;
    double number;      // for numbers
    QString text;       // for texts
    QString format;     // number format the entry brings
};

// The order counts: the file test writes entry i to row i + 1 of column A and finds it again by
// the same count.
const std::vector<EntryCase>& cases()
{
    using T = CellValue::Type;
    static const std::vector<EntryCase> table = {
        {"", T::Empty, 0, "", ""},
        {"123", T::Number, 123, "", ""},
        {"-45.5", T::Number, -45.5, "", ""},
        {"0", T::Number, 0, "", ""},
        {"0.25", T::Number, 0.25, "", ""},
        {"12.50", T::Number, 12.5, "", "0.00"},          // trailing zero kept by a format
        {"123456789012", T::Number, 123456789012.0, "", "0"}, // too long for General
        {"123456789012345", T::Number, 123456789012345.0, "", "0"},
        {"1234567890123456", T::Text, 0, "1234567890123456", ""}, // 16 digits would lose the last
        {"110101199001011234", T::Text, 0, "110101199001011234", ""}, // identity number
        {"00600", T::Text, 0, "00600", ""},              // leading zeros
        {"-0", T::Text, 0, "-0", ""},
        {"1.2E3", T::Text, 0, "1.2E3", ""},
        {"1,234", T::Text, 0, "1,234", ""},
        {" 12", T::Text, 0, " 12", ""},
        {".5", T::Text, 0, ".5", ""},
        {"12.", T::Text, 0, "12.", ""},
        {"+12", T::Text, 0, "+12", ""},
        {"50%", T::Text, 0, "50%", ""},
        {"2024-03-15", T::Text, 0, "2024-03-15", ""},
        {"TRUE", T::Text, 0, "TRUE", ""},
        {"=SUM(A1:A9)", T::Text, 0, "=SUM(A1:A9)", ""},  // never a formula
        {"'0012", T::Text, 0, "0012", ""},               // the apostrophe keeps text and is dropped
        {"'=1+1", T::Text, 0, "=1+1", ""},
        {"住户", T::Text, 0, "住户", ""},
    };
    return table;
}

} // namespace

TEST(TypedEntry, ATextBecomesANumberOnlyWhenItShowsTheSameText)
{
    for (const EntryCase& c : cases()) {
        const TypedEntry e = typedEntry(c.typed);
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(e.value.type(), c.type);
        // Exact equality holds because each number in the table, up to the fifteen-digit one, has
        // an exact double.
        if (c.type == CellValue::Type::Number) { EXPECT_EQ(e.value.toNumber(), c.number); }
        if (c.type == CellValue::Type::Text) { EXPECT_EQ(e.value.toText(), c.text); }
        // Checked for texts and the empty entry too: they must bring no format.
        EXPECT_EQ(e.numberFormat, c.format);
    }
}

TEST(TypedEntry, GeneralNumberTextShowsAtMostFifteenDigits)
{
    // The sum is 0.30000000000000004 in full; rounded to fifteen digits it shows as 0.3.
    EXPECT_EQ(generalNumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(generalNumberText(1234.5), "1234.5");
    // Negative zero loses its sign here, which is why the typed "-0" has to stay a text.
    EXPECT_EQ(generalNumberText(-0.0), "0");
    EXPECT_EQ(generalNumberText(123456789012345.0), "123456789012345");
    EXPECT_EQ(generalNumberText(1e20), "1E+20");
    EXPECT_EQ(generalNumberText(1.5e-7), "1.5E-07");
}

TEST(TypedEntry, WrittenCellsKeepTheirValuesForAnotherReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("typed.xlsx");
    {
        Workbook wb = Workbook::create();
        Worksheet& ws = wb.addSheet("t");
        int row = 1;
        for (const EntryCase& c : cases()) ws.setTypedText(row++, 1, c.typed);
        // The format must be set before the entry: on a cell without one, "12.50" would bring
        // "0.00".
        ws.cell(1, 2).setNumberFormat("0.000");
        ws.setTypedText(1, 2, "12.50");  // a cell with a format of its own keeps it
        wb.saveAs(path);
    }
    const QJsonObject dump = workbook_test::dumpWithOpenpyxl(path);
    const QJsonObject cells = dump["sheets"]["t"]["cells"].toObject();
    int row = 1;
    for (const EntryCase& c : cases()) {
        const QJsonObject cell = cells[QStringLiteral("A%1").arg(row++)].toObject();
        SCOPED_TRACE(c.typed.toStdString());
        // The dump leaves out cells with neither value nor style, and a missing key reads as an
        // empty object.
        if (c.type == CellValue::Type::Empty) { EXPECT_TRUE(cell.isEmpty()); }
        if (c.type == CellValue::Type::Number) {
            EXPECT_EQ(cell["t"].toString(), "n");
            EXPECT_EQ(cell["v"].toDouble(), c.number);
            EXPECT_EQ(cell["fmt"].toString(), c.format.isEmpty() ? "General" : c.format);
        }
        if (c.type == CellValue::Type::Text) {
            // openpyxl reports a formula as "f", so "s" also proves that "=SUM(A1:A9)" was stored
            // as plain text.
            EXPECT_EQ(cell["t"].toString(), "s");
            EXPECT_EQ(cell["v"].toString(), c.text);
        }
    }
    const QJsonObject b1 = cells["B1"].toObject();
    EXPECT_EQ(b1["fmt"].toString(), "0.000");
    EXPECT_EQ(b1["v"].toDouble(), 12.5);
}
