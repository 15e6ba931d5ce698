// The notice layout files: number forms, the lines of every kind, reading back, bad input and
// whole-file replacement.
#include "DbFixture.h"

#include "platform/Paths.h"
#include "receivables/layout/NoticeLayoutFile.h"
#include "receivables/layout/NoticeLayoutSave.h"
#include "receivables/layout/NoticeTypeData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace notice_layout;

namespace {

// A file that cannot be opened yields a marker rather than empty bytes, because an empty page is
// legitimately saved as zero bytes and the two must not compare equal.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE needs a void function and leaves just this helper, so the calling test carries on
// after a failure here. The QFile destructor closes the file, so the bytes are on disk before the
// test reads them.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Width matters for right-anchored elements, whose written X is left plus width; for the others it
// leaves the line unchanged. The caption is what the page shows, which for free text differs from
// the name written in the file.
LayoutElement label(ElementKind kind, const QString& caption, float left, float top, const QString& tag,
                    float width = 0, const QString& font = "宋体", float size = 9)
{
    LayoutElement e;
    e.kind = kind;
    e.caption = caption;
    e.left = left;
    e.top = top;
    e.width = width;
    e.fontName = font;
    e.fontSize = size;
    e.tag = tag;
    return e;
}

// Left and top hold the starting point, x2 and y2 the end. No font is set, matching the three
// empty last fields of a written line.
LayoutElement line(float x1, float y1, float x2, float y2)
{
    LayoutElement e;
    e.kind = ElementKind::LineElement;
    e.left = x1;
    e.top = y1;
    e.x2 = x2;
    e.y2 = y2;
    return e;
}

// The program folders are process-wide, so each test points them at its own temporary directory
// and TearDown clears them while that directory still exists. Without the reset, a later test
// could read or write in a deleted folder.
class NoticeLayoutFileTest : public ::testing::Test {
protected:
    void SetUp() override { setProgramFolders(dir.path(), dir.path()); }
    void TearDown() override { setProgramFolders(QString(), QString()); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST(NoticeLayoutNumbers, PositionsAndFontSizes)
{
    // One decimal is kept, halves round away from zero and a lone leading zero is dropped: 0.25
    // gives .3 and -12.25 gives -12.3, while zero itself stays .0.
    const std::vector<std::pair<float, QString>> positions = {
        {0.f, ".0"}, {0.5f, ".5"}, {12.f, "12.0"}, {12.34f, "12.3"}, {-0.5f, "-.5"}, {0.25f, ".3"}, {-12.25f, "-12.3"}};
    for (const auto& [value, text] : positions) EXPECT_EQ(FormatPosition(value), text) << value;
    // Unlike positions, whole font sizes carry no decimal part.
    EXPECT_EQ(FormatFontSize(9.f), "9");
    EXPECT_EQ(FormatFontSize(10.5f), "10.5");
    EXPECT_EQ(FormatFontSize(1000.f), "1000");

    // Digits may be missing on one side of the point, which the writer itself relies on for .5 and
    // -.5. A bare point or sign is refused, as is surrounding space.
    for (const QString text : {".0", ".5", "12.0", "-.5", "9", "10.5", "+3."})
        EXPECT_TRUE(ParseDecimal(text)) << text.toStdString();
    for (const QString text : {"", ".", "-", "abc", "nan", "inf", "1e40", "1,5", " 1", "0x10"})
        EXPECT_FALSE(ParseDecimal(text)) << text.toStdString();
    EXPECT_DOUBLE_EQ(*ParseDecimal("-.5"), -0.5);
}

TEST(NoticeLayoutLines, EveryKindWrittenAsOneLineInKindOrder)
{
    // Given out of kind order: the file groups by kind 1..10 and keeps the order within a kind.
    const std::vector<LayoutElement> elements = {
        label(ElementKind::DetailColumn, "明细本月应收", 30, 60, ""),
        label(ElementKind::Barcode, "", 60, 5, "T"),
        label(ElementKind::TotalInCapitals, "合计金额(大写)", 20, 80, "C"),
        label(ElementKind::Total, "合计金额", 75.5f, 80, "C", 20),
        label(ElementKind::PrintDate, "2026-03-15", 70, 90, "T"),
        label(ElementKind::ItemColumn, "本月应收_05\t水费", 80, 45, "12", 15.5f),
        label(ElementKind::ItemColumn, "收费项目_05\t水费", 10, 45, "12", 30),
        label(ElementKind::FreeText, "缴费通知单", 40, 5, "文字3", 0, "黑体", 16),
        line(0, 30, 100, 30),
        line(0, 40, 100, 40),
        label(ElementKind::OfficeItem, "名称", 5, 8, "T", 0, "宋体", 10.5f),
        label(ElementKind::DataField, "客户名称", 12.5f, 20, "T"),
    };
    // Columns and totals anchored right are stored by their right edge: 80 + 15.5 and 75.5 + 20
    // both give 95.5. The 收费项目 column stays at 10.0 although its width is 30. Lines and free texts
    // are numbered from 0 in the order given, so the tag 文字3 becomes 文字0 and the caption moves to
    // the last field.
    const QStringList expected = {
        "客户名称,1,-1,12.5,20.0,0,0,宋体,9,T",
        "名称,2,-1,5.0,8.0,0,0,宋体,10.5,T",
        "线0,3,-1,.0,30.0,100.0,30.0,,,",
        "线1,3,-1,.0,40.0,100.0,40.0,,,",
        "文字0,4,-1,40.0,5.0,0,0,黑体,16,缴费通知单",
        "本月应收_05\t水费,5,-1,95.5,45.0,0,0,宋体,9,12",
        "收费项目_05\t水费,5,-1,10.0,45.0,0,0,宋体,9,12",
        "打印日期,6,-1,70.0,90.0,0,0,宋体,9,T",
        "合计金额,7,-1,95.5,80.0,0,0,宋体,9,C",
        "合计金额(大写),8,-1,20.0,80.0,0,0,宋体,9,C",
        "条码,9,-1,60.0,5.0,0,0,宋体,9,T",
        "明细本月应收,10,-1,30.0,60.0,0,0,宋体,9,",
    };
    const QStringList lines = LayoutLines(elements);
    EXPECT_EQ(lines, expected);

    const ReadResult read = ParseLayout(JoinLines(lines));
    EXPECT_TRUE(read.badLines.isEmpty());
    ASSERT_EQ(read.records.size(), size_t(12));
    // Records follow the file's order: a data field, an office item and two lines come first,
    // which puts the free text at index 4.
    const LayoutRecord& text = read.records[4];
    EXPECT_EQ(text.kind, 4);
    EXPECT_EQ(text.captionText, "文字0");
    EXPECT_EQ(text.tag, "缴费通知单");
    const LayoutRecord& rule = read.records[3];
    EXPECT_EQ(rule.captionText, "线1");
    EXPECT_DOUBLE_EQ(rule.x2, 100.0);
    EXPECT_DOUBLE_EQ(rule.y2, 40.0);
    // An empty size field reads as no value, not as zero.
    EXPECT_FALSE(rule.fontSize);
    EXPECT_EQ(read.records[1].fontSize, 10.5);
    EXPECT_EQ(read.records[0].shown, -1);
}

TEST(NoticeLayoutLines, RightEdgesSurviveRepeatedCycles)
{
    // The loader places a right-anchored column at X minus its width in its own font; every cycle
    // must give back the same edge, whatever that width is.
    for (const QString& caption : {QString("合计金额"), QString("本月应收_05\t水费")}) {
        const ElementKind kind = caption.startsWith("合计") ? ElementKind::Total : ElementKind::ItemColumn;
        const float width = 23.7f;
        // The right edge is 71.8 + 23.7 = 95.5, the value every cycle has to write again.
        LayoutElement e = label(kind, caption, 71.8f, 45, "C", width, "黑体", 14);
        QString first;
        for (int cycle = 0; cycle < 5; ++cycle) {
            const QString written = LayoutLines({e}).first();
            if (cycle == 0) first = written;
            EXPECT_EQ(written, first) << cycle;
            const LayoutRecord r = ParseLayout(written).records.at(0);
            ASSERT_TRUE(AnchoredRight(kind, r.captionText));
            // Plays the loader's part: subtracting the same width from the stored edge restores
            // the left side, 95.5 - 23.7 = 71.8. If the writer added no width, the element would
            // drift left by 23.7 in each cycle.
            e.left = float(r.x) - width;
        }
        EXPECT_TRUE(first.contains(",95.5,")) << first.toStdString();
    }
    // Both the kind and the column name decide the anchor. A remark column is left-anchored, and
    // 本月应收 is not right-anchored when it is a data field.
    EXPECT_FALSE(AnchoredRight(ElementKind::ItemColumn, "备注_05\t水费"));
    EXPECT_FALSE(AnchoredRight(ElementKind::ItemColumn, "收费项目"));
    EXPECT_FALSE(AnchoredRight(ElementKind::DataField, "本月应收"));
}

TEST(NoticeLayoutLines, SeparatorsInTextsNeverSplitALine)
{
    LayoutElement e = label(ElementKind::FreeText, "a,b\r\nc\nd", 1, 2, "文字1", 0, "宋,体");
    // A comma inside a text becomes the full-width one, and a CR LF pair collapses to one space
    // just like a single LF. The font name gets the same treatment, since it is a field of the
    // line too.
    EXPECT_EQ(LayoutLines({e}).first(), "文字0,4,-1,1.0,2.0,0,0,宋，体,9,a，b c d");
    e = label(ElementKind::ItemColumn, "收费项目_07\t水,电", 1, 2, "1,2");
    const QString written = LayoutLines({e}).first();
    EXPECT_EQ(written.split(',').size(), 10);
    // Reading does not turn the full-width comma back, so the caption comes back changed; the tab
    // inside it survives.
    EXPECT_EQ(ParseLayout(written).records.at(0).captionText, "收费项目_07\t水，电");
}

TEST(NoticeLayoutRead, BadLinesAreNamedAndSilentOnesDropped)
{
    // The two flags are separate because a line can be neither reported nor placed, as the one
    // with kind 11 shows.
    struct Case {
        const char* line;
        bool bad;   // named in the box
        bool placed;
    };
    const Case cases[] = {
        {"客户名称,1,-1,12.5,20.0,0,0,宋体,9,T", false, true},
        {"客户名称,1,-1,12.5,20.0,0,0,宋体,9", true, false},          // nine fields
        {"客户名称,1,-1,12.5,20.0,0,0,宋体,9,T,x", true, false},      // eleven fields
        {"客户名称,abc,-1,12.5,20.0,0,0,宋体,9,T", true, false},
        {"客户名称,1,-1,nan,20.0,0,0,宋体,9,T", true, false},
        {"客户名称,1,-1,1e40,20.0,0,0,宋体,9,T", true, false},
        {"客户名称,1,-1,10001,20.0,0,0,宋体,9,T", true, false},
        {"客户名称,1,-1,12.5,20.0,0,0,宋体,2000,T", true, false},
        {"客户名称,1,-1,12.5,20.0,0,0,宋体,0,T", true, false},
        {"客户名称,1,-1,12.5,20.0,0,0,宋体,,T", true, false},          // a label without a size
        {"线0,3,-1,.0,30.0,100.0,30.0,,,", false, true},
        {"客户名称,11,-1,12.5,20.0,0,0,宋体,9,T", false, false},       // kind 11: silent
        {"客户名称,1,0,12.5,20.0,0,0,宋体,9,T", false, true},          // flag 0: kept, not drawn
        {"客户名称,1,5,12.5,20.0,0,0,宋体,9,T", false, true},
    };
    QStringList lines;
    for (const Case& c : cases) lines << QString::fromUtf8(c.line);
    const ReadResult read = ParseLayout(lines.join("\r\n"));
    QList<int> expectedBad;
    size_t placed = 0;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        if (cases[i].bad) expectedBad << i + 1;
        if (cases[i].placed) ++placed;
    }
    EXPECT_EQ(read.badLines, expectedBad);
    // Has to be an ASSERT: the checks below index from the end and would run past an empty vector.
    ASSERT_EQ(read.records.size(), placed);
    // The flag is kept as read, not normalised to 0 or -1.
    EXPECT_EQ(read.records.back().shown, 5);
    EXPECT_EQ(read.records[read.records.size() - 2].shown, 0);
    EXPECT_TRUE(ParseLayout("").records.empty());
    EXPECT_TRUE(ParseLayout("").badLines.isEmpty());
}

TEST(NoticeLayoutNames, UnusableNamesAreRefused)
{
    for (const QString name : {"a/b", "a\\b", "..", ".", "x:y", "a*", "a?", "a\"b", "<a>", "a|b", "a\tb", ""})
        EXPECT_FALSE(IsUsableTypeName(name)) << name.toStdString();
    // Too long already before the file suffix is added.
    EXPECT_FALSE(IsUsableTypeName(QString(300, 'a')));
    EXPECT_FALSE(IsUsableTypeName(QString(83, QChar(0x6C34)))); // 249 bytes + "Print.INI"
    // Dots are fine when the name is not just one or two of them. The longest case is 246 bytes
    // plus the 9 of Print.INI, exactly 255, whereas the 83 characters above come to 258.
    for (const QString& name : QStringList{"水电费", "a.b", "...x", QString(246, 'a')})
        EXPECT_TRUE(IsUsableTypeName(name)) << name.toStdString();
}

TEST(NoticeLayoutPaper, SizesAreCheckedAsTyped)
{
    // Lengths stay text, so what the user typed is written back unchanged, and a trailing line
    // break is tolerated.
    EXPECT_EQ(ParsePaper("210,297\r\n")->height, "297");
    EXPECT_EQ(ParsePaper("210.5,.5")->width, "210.5");
    // Zero is excluded and 2000 is the last accepted length: 2000.1 fails here, while 2000 passes
    // below. Both sides must be valid and there must be exactly two.
    for (const QString text : {"100", "a,b", "0,100", "100,2000.1", "100,100,100", "", "-5,5"})
        EXPECT_FALSE(ParsePaper(text)) << text.toStdString();
    EXPECT_TRUE(PaperLength("2000"));
    EXPECT_FALSE(PaperLength("0"));
    EXPECT_FALSE(PaperLength("abc"));
}

TEST_F(NoticeLayoutFileTest, SaveWritesGbkWithCrLfAndLoadReadsItBack)
{
    // One save produces two files: the paper size under the type's name, and the elements under
    // that name with Print appended.
    WriteLayout("水费", {"210", "99.5"}, LayoutLines({label(ElementKind::DataField, "客户名称", 12.5f, 20, "T")}));
    EXPECT_EQ(fileBytes(path("水费.INI")), "210,99.5\r\n");
    // Spelled out as bytes so that the expectation does not pass through the encoder being
    // checked.
    QByteArray expected("\xbf\xcd\xbb\xa7\xc3\xfb\xb3\xc6,1,-1,12.5,20.0,0,0,\xcb\xce\xcc\xe5,9,T\r\n");
    EXPECT_EQ(fileBytes(path("水费Print.INI")), expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left

    const LoadedLayout loaded = ReadLayout("水费");
    EXPECT_EQ(loaded.paper.width, "210");
    EXPECT_EQ(loaded.paper.height, "99.5");
    EXPECT_FALSE(loaded.paperFileCreated);
    ASSERT_EQ(loaded.elements.records.size(), size_t(1));
    EXPECT_EQ(loaded.elements.records[0].captionText, "客户名称");
    EXPECT_EQ(loaded.elements.records[0].fontName, "宋体");

    // Saving no elements must empty the existing element file; skipping the write would leave the
    // old line in place.
    WriteLayout("水费", {"100", "100"}, {});
    EXPECT_EQ(fileBytes(path("水费Print.INI")), QByteArray()); // an empty page: zero bytes
    EXPECT_TRUE(QFile::exists(path("水费Print.INI")));
}

TEST_F(NoticeLayoutFileTest, MissingAndBadFiles)
{
    // Reading has a side effect: a missing paper file is created with 100,100. A missing element
    // file is not created and simply means no elements.
    LoadedLayout fresh = ReadLayout("新类型");
    EXPECT_TRUE(fresh.paperFileCreated);
    EXPECT_EQ(fileBytes(path("新类型.INI")), "100,100\r\n");
    EXPECT_FALSE(QFile::exists(path("新类型Print.INI")));
    EXPECT_TRUE(fresh.elements.records.empty());

    for (const QByteArray& paper : {QByteArray("100"), QByteArray("a,b")}) {
        writeBytes(path("坏.INI"), paper);
        const LoadedLayout bad = ReadLayout("坏");
        // An unreadable size is replaced by the default in memory and flagged, so the caller can
        // report it.
        EXPECT_TRUE(bad.paperFileBad);
        EXPECT_EQ(bad.paper.width, "100");
        EXPECT_EQ(fileBytes(path("坏.INI")), paper); // rewritten only by the next save
    }

    // The content is a single malformed line, yet no bad line is reported: an oversized file is
    // flagged and not parsed at all.
    writeBytes(path("大Print.INI"), QByteArray(2 * 1024 * 1024, 'x'));
    const LoadedLayout large = ReadLayout("大");
    EXPECT_TRUE(large.elementFileTooLarge);
    EXPECT_TRUE(large.elements.records.empty());
    EXPECT_TRUE(large.elements.badLines.isEmpty());

    // Names are refused on reading as well as on writing, since both build a path from them. The
    // refused write must not leave a folder named a either.
    EXPECT_THROW(ReadLayout("../x"), LayoutFileError);
    EXPECT_THROW(WriteLayout("a/b", {}, {}), LayoutFileError);
    EXPECT_FALSE(QFile::exists(path("a")));
}

TEST_F(NoticeLayoutFileTest, FailedSaveLeavesBothOldFiles)
{
    WriteLayout("水费", {"210", "297"}, {"客户名称,1,-1,12.5,20.0,0,0,宋体,9,T"});
    const QByteArray paper = fileBytes(path("水费.INI"));
    const QByteArray elements = fileBytes(path("水费Print.INI"));

    // GBK cannot hold the second caption: nothing is replaced.
    const QStringList lines = {"地址,1,-1,1.0,1.0,0,0,宋体,9,T", QString::fromUtf8("\xF0\x9F\x98\x80,1,-1,1.0,1.0,0,0,宋体,9,T")};
    // The first line can be encoded and the second cannot, so the failure arises partway through
    // the elements. The paper size is valid and differs from the old one, which would expose a
    // save that replaced the paper file before encoding everything.
    try {
        WriteLayout("水费", {"100", "100"}, lines);
        FAIL() << "the save should fail";
    } catch (const LayoutFileError& error) {
        EXPECT_NE(error.number(), 0);
        EXPECT_FALSE(error.description().isEmpty());
    }
    EXPECT_EQ(fileBytes(path("水费.INI")), paper);
    EXPECT_EQ(fileBytes(path("水费Print.INI")), elements);
    // Hidden entries are counted too, so a leftover temporary file would raise the count above
    // two.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(NoticeLayoutRaw, OneFinalLineBreak)
{
    // A missing final break is added and an existing one is not doubled. Single LF becomes CR LF,
    // CR LF stays as it is, and a blank last line is kept.
    EXPECT_EQ(RawElementFileBytes("a,1\nb,2"), "a,1\r\nb,2\r\n");
    EXPECT_EQ(RawElementFileBytes("a,1\r\nb,2\r\n"), "a,1\r\nb,2\r\n");
    EXPECT_EQ(RawElementFileBytes("a\n\n"), "a\r\n\r\n");
}

// Layout files of these tests land under the base fixture's temporary path, next to a database of
// registered type names.
class NoticeTypeDataTest : public DbFixture {};

TEST_F(NoticeTypeDataTest, ANameIsRegisteredOnce)
{
    RegisterNoticeType(db(), "水费");
    RegisterNoticeType(db(), "电费");
    // A second connection stands for the other workstation. The name it adds must be noticed
    // through the first connection, so the check for duplicates cannot rest on a list read
    // earlier.
    auto other = Db::open(connectionString());
    RegisterNoticeType(*other, "煤气费");
    RegisterNoticeType(db(), "煤气费"); // added meanwhile at another workstation
    RegisterNoticeType(db(), "水费");
    // Names come back in the order of first registration; repeating 水费 neither adds it again nor
    // moves it.
    EXPECT_EQ(NoticeTypeNames(db()), QStringList({"水费", "电费", "煤气费"}));
}

TEST_F(NoticeTypeDataTest, SaveChecksFirstThenWritesAndRegisters)
{
    // The paper is empty here as well, so the result shows that the name is judged before the
    // size.
    EXPECT_EQ(CheckSave("a/b", {}), SaveCheck::UnusableName);
    EXPECT_EQ(CheckSave(QString(300, 'a'), {}), SaveCheck::UnusableName);
    EXPECT_EQ(CheckSave("水费", {"0", "100"}), SaveCheck::BadPaper);
    EXPECT_EQ(CheckSave("水费", {"100", "abc"}), SaveCheck::BadPaper);
    EXPECT_EQ(CheckSave("水费", {"210", "297"}), SaveCheck::Ok);

    const std::vector<LayoutElement> page = {label(ElementKind::DataField, "a,b", 1, 1, "T")};
    SaveNoticeLayout(db(), "水费", {"210", "297"}, page);
    // The second save overwrites the files and finds the name already registered, which is not an
    // error.
    SaveNoticeLayout(db(), "水费", {"210", "297"}, page);
    EXPECT_EQ(NoticeTypeNames(db()), QStringList({"水费"}));
    EXPECT_EQ(DecodeGbk(fileBytes(tempPath("水费Print.INI"))), "a，b,1,-1,1.0,1.0,0,0,宋体,9,T\r\n");

    // A file that cannot be written registers nothing.
    EXPECT_THROW(SaveNoticeLayout(db(), "燃气", {"100", "100"},
                                  {label(ElementKind::DataField, QString::fromUtf8("\xF0\x9F\x98\x80"), 1, 1, "T")}),
                 LayoutFileError);
    // The files are written before the name is registered. In the opposite order, this failed save
    // would leave a type in the list with no layout behind it.
    EXPECT_EQ(NoticeTypeNames(db()), QStringList({"水费"}));
    EXPECT_FALSE(QFile::exists(tempPath("燃气.INI")));
}

TEST(NoticeLayoutRead, RecordsPlaceElementsByKind)
{
    const QString file = JoinLines({
        "线0,3,-1,.0,30.0,100.0,31.5,,,",
        "文字0,4,-1,40.0,5.0,0,0,黑体,16,缴费通知单",
        "打印日期,6,-1,70.0,90.0,0,0,宋体,9,T",
        "条码,9,-1,60.0,5.0,0,0,黑体,30,T",
        "合计金额,7,-1,95.5,80.0,0,0,宋体,9,C",
        "备注_05\t水费,5,-1,10.0,45.0,0,0,宋体,9,12",
    });
    std::vector<PlacedElement> placed;
    // The date passed in becomes the caption of the print date element, because the file stores
    // just the fixed name 打印日期. Placement follows the file's order, so the barcode of kind 9 comes
    // before the total of kind 7 here.
    for (const LayoutRecord& r : ParseLayout(file).records) placed.push_back(ElementFromRecord(r, "2026-03-15"));
    ASSERT_EQ(placed.size(), size_t(6));

    EXPECT_FLOAT_EQ(placed[0].element.y2, 31.5f);
    EXPECT_FALSE(placed[0].applyFont);
    // Free text is swapped on the way back: the last field of the line becomes the caption and the
    // numbered name becomes the tag.
    EXPECT_EQ(placed[1].element.caption, "缴费通知单");
    EXPECT_EQ(placed[1].element.tag, "文字0");
    EXPECT_EQ(placed[1].element.fontName, "黑体");
    EXPECT_EQ(placed[2].element.caption, "2026-03-15");
    EXPECT_EQ(placed[2].element.tag, "T");
    EXPECT_FALSE(placed[3].applyFont); // a barcode keeps its template's font
    EXPECT_EQ(placed[3].element.tag, "T");
    // Left still holds the stored right edge, 95.5. Whoever places the element has to subtract its
    // width once that is known, and the flag says so.
    EXPECT_TRUE(placed[4].leftIsRightEdge);
    EXPECT_FLOAT_EQ(placed[4].element.left, 95.5f);
    EXPECT_FALSE(placed[5].leftIsRightEdge);
    EXPECT_EQ(placed[5].element.tag, "12");
}

TEST_F(NoticeLayoutFileTest, UnreadableLinesAreNamedInOneBox)
{
    writeBytes(path("水费.INI"), "a,b\r\n");
    writeBytes(path("水费Print.INI"), "x,1\r\n客户名称,1,-1,1.0,1.0,0,0,宋体,9,T\r\n客户名称,1,-1,abc,1.0,0,0,宋体,9,T\r\n");
    const LoadedLayout loaded = ReadLayout("水费");
    // The paper file is named without a line number, while the element file lists its bad lines
    // counted from 1. The good line between them is still loaded.
    EXPECT_EQ(UnreadableLinesMessage("水费", loaded),
              "格式文件中以下行无法读取，已忽略：\n水费.INI\n水费Print.INI：1、3");
    EXPECT_EQ(loaded.elements.records.size(), size_t(1));

    WriteLayout("水费", {"100", "100"}, {});
    // With nothing to report there is no message at all, so the caller can test the result to
    // decide whether to show a box. The save has replaced both damaged files.
    EXPECT_FALSE(UnreadableLinesMessage("水费", ReadLayout("水费")));
    EXPECT_EQ(SaveFailedMessage(75, "无法替换"), "设置数据保存失败！\n错误码：75 错误描述：无法替换");
}

} // namespace
