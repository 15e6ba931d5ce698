// The areas' dependency graph is the one their CMake files declare, so the link graph and the
// include graph are the same: each src/<area>/CMakeLists.txt names in its DEPS the areas its files
// include, and an area depends only on areas built before it (src/CMakeLists.txt).
// The compiler holds the includes: each area's files are reached as "<area>/…" only from an
// include folder of that area alone (cmake/Tesmaro.cmake), which only the targets linking the
// area see. What the compiler cannot hold is read here: an include of an undeclared area in
// either form ("area/…" or <area/…>), an include that climbs out of its folder ("../meters/X.h",
// which the compiler finds beside the file), and a CMake include directory that opens the whole
// src folder again.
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
// (directly or with ".."), through which an area's files would compile without its link.
QStringList SourceFolderIncludes(const QString& cmake)
{
    static const QRegularExpression call(
        QStringLiteral(R"re(\b(?:target_)?include_directories\s*\([^)]*?(?:\$\{(?:PROJECT|CMAKE)_SOURCE_DIR\}/src\b|\$\{CMAKE_CURRENT_SOURCE_DIR\}|\.\.)[^)]*\))re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = call.globalMatch(cmake); it.hasNext();) {
        const auto m = it.next();
        found << QStringLiteral("%1: %2").arg(LineAt(cmake, m.capturedStart())).arg(m.captured().simplified());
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
    EXPECT_EQ(SourceFolderIncludes("tesmaro_area(meters DEPS tesmaro_platform)\n"
                                   "target_include_directories(tesmaro_meters PUBLIC ${PROJECT_SOURCE_DIR}/src)\n"
                                   "include_directories(${CMAKE_SOURCE_DIR}/src/)\n"
                                   "target_include_directories(tesmaro_meters PRIVATE\n  ${CMAKE_CURRENT_SOURCE_DIR}/..)\n"
                                   "target_include_directories(t PUBLIC ${PROJECT_SOURCE_DIR}/src/platform/db)\n"
                                   "target_include_directories(${target} PUBLIC ${include_root})"),
              (QStringList{"2: target_include_directories(tesmaro_meters PUBLIC ${PROJECT_SOURCE_DIR}/src)",
                           "3: include_directories(${CMAKE_SOURCE_DIR}/src/)",
                           "4: target_include_directories(tesmaro_meters PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)",
                           "6: target_include_directories(t PUBLIC ${PROJECT_SOURCE_DIR}/src/platform/db)"}));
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
    QStringList cmakeFiles{QStringLiteral("CMakeLists.txt"), QStringLiteral("cmake/Tesmaro.cmake"),
                           QStringLiteral("cmake/FastBuild.cmake"), QStringLiteral("src/CMakeLists.txt")};
    for (const QString& area : AreaBuildingOrder(ReadSource(QStringLiteral("src/CMakeLists.txt")))) cmakeFiles << CMakeFileOf(area);
    for (const QString& cmake : cmakeFiles)
        for (const QString& f : SourceFolderIncludes(ReadSource(cmake)))
            ADD_FAILURE() << cmake.toStdString() << ":" << f.toStdString()
                          << ": opens the src folder to every area; an area's include folder holds that area alone";
}
