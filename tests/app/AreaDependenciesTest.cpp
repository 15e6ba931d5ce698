// The areas' dependency graph is the one their CMake files declare, so the link graph and the
// include graph are the same: each src/<area>/CMakeLists.txt names in its DEPS the areas its files
// include, an area depends only on areas built before it (src/CMakeLists.txt), and a file that
// includes an area its own does not depend on fails here with its line.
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

// The #include "area/…" lines of a source text.
std::vector<AreaInclude> AreaIncludes(const QString& text, const QStringList& areas)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"((\w+)/[^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    std::vector<AreaInclude> found;
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (areas.contains(m.captured(2))) found.push_back({LineAt(text, m.capturedStart(1)), m.captured(2), m.captured(1)});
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
        "#include \"SourceTree.h\"\n  #  include \"shell/Globals.h\"\n#include \"unknown/Z.h\"",
        {"receipts", "reports", "shell"});
    ASSERT_EQ(includes.size(), 2u);
    EXPECT_EQ(includes[0].path, QStringLiteral("receipts/vat_files/X.h"));
    EXPECT_EQ(includes[1].area, QStringLiteral("shell"));
    EXPECT_EQ(includes[1].line, 5);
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
