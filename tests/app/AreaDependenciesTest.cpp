// The areas' dependency graph is the one their CMake files declare, so the link graph and the
// include graph are the same: each src/<area>/CMakeLists.txt names in its DEPS the areas its files
// include, and an area depends only on areas built before it (src/CMakeLists.txt).
// The compiler holds the includes: each area's files are reached as "<area>/…" only from an
// include folder of that area alone (cmake/Tesmaro.cmake), and areas link the areas they name
// PRIVATE, so only the targets naming an area see its folder. What the compiler cannot hold is
// read here: an include of an undeclared area in either form ("area/…" or <area/…>), an include
// that climbs out of its folder ("../meters/X.h", which the compiler finds beside the file), and
// in any CMake file an include directory that opens the src folder again or a link of an area
// made outside its tesmaro_area call (which could pass its areas on).
#include "SourceTree.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The areas in building order: the add_subdirectory lines of src/CMakeLists.txt.
QStringList AreaBuildingOrder(const QString& cmake)
{
    static const QRegularExpression subdirectory(QStringLiteral(R"re(^\s*add_subdirectory\((\w+)\))re"),
                                                 QRegularExpression::MultilineOption);
    QStringList areas;
    for (auto it = subdirectory.globalMatch(cmake); it.hasNext();) areas << it.next().captured(1);
    return areas;
}

// The areas an area's CMake file depends on: the tesmaro_<area> libraries of its tesmaro_area call
// (or, for the program, of its target_link_libraries).
QStringList DeclaredDependencies(const QString& cmake)
{
    static const QRegularExpression call(QStringLiteral(R"re(\b(?:tesmaro_area|target_link_libraries)\(([^)]*)\))re"));
    static const QRegularExpression library(QStringLiteral(R"re(\btesmaro_(\w+))re"));
    QStringList areas;
    const auto m = call.match(cmake);
    if (!m.hasMatch()) return areas;
    for (auto it = library.globalMatch(m.captured(1)); it.hasNext();) areas << it.next().captured(1);
    return areas;
}

struct AreaInclude {
    int line = 0;
    QString area;
    QString path;
};

// The #include "area/…" and #include <area/…> lines of a source text.
std::vector<AreaInclude> AreaIncludes(const QString& text, const QStringList& areas)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*["<]((\w+)/[^">]+)[">])re"),
                                            QRegularExpression::MultilineOption);
    std::vector<AreaInclude> found;
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (areas.contains(m.captured(2))) found.push_back({LineAt(text, m.capturedStart(1)), m.captured(2), m.captured(1)});
    }
    return found;
}

// "line: path" of each include that names a parent folder ("../x.h", "a/../../b.h").
QStringList ClimbingIncludes(const QString& text)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*["<]((?:[^">]*/)?\.\.[/\\][^">]*)[">])re"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        found << QStringLiteral("%1: %2").arg(LineAt(text, m.capturedStart(1))).arg(m.captured(1));
    }
    return found;
}

// "line: call" of each CMake include directory that names the src folder or a folder in it
// (by the project's folder, relatively, with "..", or as the current folder of a CMake file below
// src/), through which an area's files would compile without its link; and of each link of an
// area's library made outside its tesmaro_area call, which could pass the linked areas on.
QStringList SourceFolderIncludes(const QString& cmake, bool belowSrc, const QStringList& areas)
{
    static const QRegularExpression call(
        QStringLiteral(R"re(\b(?:target_)?include_directories\s*\([^)]*\)|\b(?:target_link_libraries|tesmaro_link_areas)\s*\(\s*tesmaro_(\w+)\s[^)]*\))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression opens(
        QStringLiteral(R"re(\$\{(?:PROJECT|CMAKE)_SOURCE_DIR\}/src\b|\.\.|\s(?:\./)?src(?:/[^\s)]*)?(?=[\s)]))re"));
    static const QRegularExpression current(QStringLiteral(R"re(\$\{CMAKE_CURRENT_SOURCE_DIR\})re"));
    QStringList found;
    for (auto it = call.globalMatch(cmake); it.hasNext();) {
        const auto m = it.next();
        const bool flagged = m.capturedLength(1) > 0
            ? areas.contains(m.captured(1))
            : opens.match(m.captured()).hasMatch() || (belowSrc && current.match(m.captured()).hasMatch());
        if (flagged) found << QStringLiteral("%1: %2").arg(LineAt(cmake, m.capturedStart())).arg(m.captured().simplified());
    }
    return found;
}

QString CMakeFileOf(const QString& area) { return QStringLiteral("src/%1/CMakeLists.txt").arg(area); }

} // namespace

TEST(ArchitectureTest, ReadsTheDeclaredAreasAndTheIncludedOnes)
{
    EXPECT_EQ(AreaBuildingOrder("# order\nadd_subdirectory(platform)\nadd_subdirectory(data)\n# add_subdirectory(old)\n"),
              (QStringList{"platform", "data"}));
    EXPECT_EQ(DeclaredDependencies("tesmaro_area(meters DEPS tesmaro_platform tesmaro_register\n  Qt6::Charts)\n"
                                   "qt_add_resources(tesmaro_meters \"x\")"),
              (QStringList{"platform", "register"}));
    EXPECT_EQ(DeclaredDependencies("add_executable(tesmaro main.cpp)\ntarget_link_libraries(tesmaro PRIVATE\n"
                                   "  tesmaro_shell tesmaro_reports)"),
              (QStringList{"shell", "reports"}));
    std::vector<AreaInclude> includes = AreaIncludes(
        "#include \"receipts/vat_files/X.h\"\n// #include \"reports/Y.h\"\n#include <QString>\n"
        "#include \"SourceTree.h\"\n  #  include \"shell/Globals.h\"\n#include \"unknown/Z.h\"\n#include <reports/Z.h>",
        {"receipts", "reports", "shell"});
    ASSERT_EQ(includes.size(), 3u);
    EXPECT_EQ(includes[0].path, QStringLiteral("receipts/vat_files/X.h"));
    EXPECT_EQ(includes[1].area, QStringLiteral("shell"));
    EXPECT_EQ(includes[1].line, 5);
    EXPECT_EQ(includes[2].path, QStringLiteral("reports/Z.h"));
}

TEST(ArchitectureTest, FindsIncludesAroundTheIncludeFolders)
{
    EXPECT_EQ(ClimbingIncludes("#include \"../meters/ReadingGrids.h\"\n#include \"Draft.h\"\n"
                               "#include <../../src/meters/X.h>\n#include \"posting/../../meters/Y.h\"\n#include \"a..b.h\""),
              (QStringList{"1: ../meters/ReadingGrids.h", "3: ../../src/meters/X.h", "4: posting/../../meters/Y.h"}));
    const QString cmake = QStringLiteral(
        "tesmaro_area(meters DEPS tesmaro_platform)\n"
        "target_include_directories(tesmaro_meters PUBLIC ${PROJECT_SOURCE_DIR}/src)\n"
        "include_directories(${CMAKE_SOURCE_DIR}/src/)\n"
        "target_include_directories(tesmaro_meters PRIVATE\n  ${CMAKE_CURRENT_SOURCE_DIR}/..)\n"
        "target_include_directories(t PUBLIC ${PROJECT_SOURCE_DIR}/src/platform/db)\n"
        "target_include_directories(${target} PUBLIC ${include_root})\n"
        "target_include_directories(t PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} src/charges)\n"
        "target_include_directories(tesmaro_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)\n"
        "target_link_libraries(tesmaro_collection PUBLIC tesmaro_charges)\n"
        "tesmaro_link_areas(tesmaro_meters PRIVATE tesmaro_charges)\n"
        "target_link_libraries(tesmaro_robot PRIVATE Qt6::Widgets)\ntarget_link_libraries(tesmaro PRIVATE tesmaro_shell)");
    const QStringList outside{"2: target_include_directories(tesmaro_meters PUBLIC ${PROJECT_SOURCE_DIR}/src)",
                              "3: include_directories(${CMAKE_SOURCE_DIR}/src/)",
                              "4: target_include_directories(tesmaro_meters PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)",
                              "6: target_include_directories(t PUBLIC ${PROJECT_SOURCE_DIR}/src/platform/db)",
                              "8: target_include_directories(t PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} src/charges)",
                              "10: target_link_libraries(tesmaro_collection PUBLIC tesmaro_charges)",
                              "11: tesmaro_link_areas(tesmaro_meters PRIVATE tesmaro_charges)"};
    const QStringList areas{"collection", "meters", "charges", "shell"};
    EXPECT_EQ(SourceFolderIncludes(cmake, false, areas), outside);
    // Below src/ the current folder is an area's own: naming it opens that area again.
    QStringList below = outside;
    below.insert(5, "9: target_include_directories(tesmaro_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)");
    EXPECT_EQ(SourceFolderIncludes(cmake, true, areas), below);
}

TEST(ArchitectureTest, AreasDependOnlyOnAreasBuiltBeforeThem)
{
    const QStringList order = AreaBuildingOrder(ReadSource(QStringLiteral("src/CMakeLists.txt")));
    ASSERT_GE(order.size(), 10) << "src/CMakeLists.txt names no areas";
    ASSERT_EQ(order.front(), QStringLiteral("platform"));
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QString cmake = ReadSource(CMakeFileOf(order[i]));
        ASSERT_FALSE(cmake.isEmpty()) << CMakeFileOf(order[i]).toStdString() << " is missing";
        for (const QString& dependency : DeclaredDependencies(cmake)) {
            const qsizetype at = order.indexOf(dependency);
            EXPECT_TRUE(at >= 0 && at < i) << CMakeFileOf(order[i]).toStdString() << ": " << order[i].toStdString()
                                           << " depends on " << dependency.toStdString()
                                           << ", which src/CMakeLists.txt does not build before it";
        }
    }
}

TEST(ArchitectureTest, FilesIncludeOnlyAreasTheirAreaDependsOn)
{
    const QStringList order = AreaBuildingOrder(ReadSource(QStringLiteral("src/CMakeLists.txt")));
    QHash<QString, QStringList> dependencies;
    for (const QString& area : order) dependencies.insert(area, DeclaredDependencies(ReadSource(CMakeFileOf(area))));
    for (const QString& file : SourceFiles()) {
        const QString area = AreaOf(file);
        ASSERT_TRUE(dependencies.contains(area)) << file.toStdString() << " lies in no area of src/CMakeLists.txt";
        for (const AreaInclude& include : AreaIncludes(ReadSource(file), order)) {
            if (include.area == area) continue;
            EXPECT_TRUE(dependencies[area].contains(include.area))
                << file.toStdString() << ":" << include.line << " includes " << include.path.toStdString() << ", but "
                << CMakeFileOf(area).toStdString() << " does not name tesmaro_" << include.area.toStdString()
                << " in its DEPS: move what it needs down to platform/ or shell/, or declare the dependency";
        }
    }
}

TEST(ArchitectureTest, IncludesStayInsideTheAreasIncludeFolders)
{
    for (const QString& file : SourceFiles())
        for (const QString& f : ClimbingIncludes(ReadSource(file)))
            ADD_FAILURE() << file.toStdString() << ":" << f.toStdString()
                          << ": climbs out of its folder; include the area's file as \"<area>/…\"";
    const QStringList areas = AreaBuildingOrder(ReadSource(QStringLiteral("src/CMakeLists.txt")));
    const QStringList cmakeFiles = CMakeFiles();
    ASSERT_TRUE(cmakeFiles.contains(QStringLiteral("cmake/Tesmaro.cmake")) && cmakeFiles.contains(CMakeFileOf("collection")));
    for (const QString& cmake : cmakeFiles)
        for (const QString& f : SourceFolderIncludes(ReadSource(cmake), cmake.startsWith(QStringLiteral("src/")), areas))
            ADD_FAILURE() << cmake.toStdString() << ":" << f.toStdString()
                          << ": opens areas to files that do not name them; an area's include folder holds that area"
                             " alone, and its areas are linked by its tesmaro_area call";
}

namespace {

// What a folder may not reach, through any chain of includes: "file: chain" of each.
struct FolderRule {
    QString folder;                  // "src/collection/drafts/"
    QString forbidden;               // "src/collection/posting/"
    QStringList allowed;             // file names of the forbidden folder it may reach (the chain stops there)
    const char* why;
};

QStringList FolderRuleViolations(const Sources& sources, const FolderRule& rule)
{
    QStringList found;
    QStringList files = sources.keys();
    files.sort();
    for (const QString& file : files) {
        if (!file.startsWith(rule.folder)) continue;
        // A header the rule allows is a door: what lies behind it is the door's own business.
        Sources walked = sources;
        for (const QString& other : files)
            if (other.startsWith(rule.forbidden) && rule.allowed.contains(other.section(u'/', -1))) walked.insert(other, {});
        const auto chains = IncludeChains(file, walked);
        QStringList reached = chains.keys();
        reached.sort();
        for (const QString& target : reached) {
            if (!target.startsWith(rule.forbidden) || rule.allowed.contains(target.section(u'/', -1))) continue;
            found << QStringLiteral("%1: %2").arg(file, chains.value(target).join(QStringLiteral(" → ")));
        }
    }
    return found;
}

// The front desk goes down one way: its screen (collection/frontdesk/) knows the posting half only
// through PostingHalf and DeskView, and the posting half (collection/posting/) takes from the
// screen's folder only the session, those two interfaces and the value types they carry, never
// the window. (The print screens it opens are other areas' and come through ReceiptPrinters.)
// The drafts a screen builds up are below the posting that takes them: drafts/ reaches nothing of
// posting/. Each holds through every chain of includes.
const FolderRule kFolderRules[] = {
    {"src/collection/frontdesk/", "src/collection/posting/", {},
     "the screen reaches the posting half through PostingHalf and DeskView"},
    {"src/collection/posting/", "src/collection/frontdesk/",
     {"DeskSession.h", "DeskView.h", "PostingHalf.h", "ReceiptKind.h", "ReceiptTypeEntry.h"},
     "the posting half sees the session and draws through DeskView, never the window"},
    {"src/collection/drafts/", "src/collection/posting/", {}, "what drafts and posting share lies in drafts/"},
};

} // namespace

TEST(ArchitectureTest, FolderRulesFollowEveryChainOfIncludes)
{
    const Sources planted{
        {"src/collection/drafts/Draft.h", "#include \"collection/frontdesk/Bridge.h\"\n#include \"Lines.h\""},
        {"src/collection/drafts/Lines.h", "#include <QString>"},
        {"src/collection/frontdesk/Bridge.h", "#include <collection/posting/Posting.h>"},
        {"src/collection/frontdesk/DeskView.h", "#include \"collection/frontdesk/frm前台收款处理.h\""},
        {"src/collection/frontdesk/frm前台收款处理.h", ""},
        {"src/collection/posting/Posting.h", "#include \"collection/frontdesk/DeskView.h\""},
        {"src/collection/posting/Post.cpp", "#include \"Posting.h\"\n#include \"collection/frontdesk/Bridge.h\""},
    };
    QStringList found;
    for (const FolderRule& rule : kFolderRules) found << FolderRuleViolations(planted, rule);
    EXPECT_EQ(found.join(u'\n').toStdString(),
              QStringList({
                  "src/collection/frontdesk/Bridge.h: src/collection/posting/Posting.h",
                  "src/collection/posting/Post.cpp: src/collection/frontdesk/Bridge.h",
                  "src/collection/drafts/Draft.h: src/collection/frontdesk/Bridge.h → src/collection/posting/Posting.h",
              })
                  .join(u'\n')
                  .toStdString());
}

TEST(ArchitectureTest, TheDeskAndItsDraftsKeepTheirFoldersApart)
{
    const Sources sources = AllSources();
    for (const FolderRule& rule : kFolderRules) {
        int files = 0;
        for (auto it = sources.keyBegin(); it != sources.keyEnd(); ++it) files += it->startsWith(rule.folder);
        EXPECT_GT(files, 0) << rule.folder.toStdString();
        for (const QString& v : FolderRuleViolations(sources, rule))
            ADD_FAILURE() << v.toStdString() << ": " << rule.why;
    }
}
