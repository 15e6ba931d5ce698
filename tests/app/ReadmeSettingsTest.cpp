// The README's example lines of both settings files, copied into a file as an installer would,
// read as written: every key gives the text after its "=" (a ";" starts the line's comment), and
// the documented server setting names host and port.
#include "SourceTree.h"

#include "platform/Settings.h"
#include "platform/db/ConnectionString.h"
#include "shell/frmLogin.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ExampleBlock {
    QStringList lines;
};

// Every indented block of the README that starts with a "[Section]" line.
std::vector<ExampleBlock> ReadmeSettingsBlocks()
{
    std::vector<ExampleBlock> blocks;
    bool inBlock = false;
    for (const QString& line : ReadSource("README.md").split(u'\n')) {
        const bool indented = line.startsWith(QStringLiteral("    ")) && !line.trimmed().isEmpty();
        if (!indented) {
            inBlock = false;
            continue;
        }
        if (!inBlock && line.trimmed().startsWith(u'[')) {
            blocks.push_back({});
            inBlock = true;
        }
        if (inBlock) blocks.back().lines << line.trimmed();
    }
    return blocks;
}

} // namespace

TEST(ReadmeSettings, EveryExampleLineReadsAsWritten)
{
    const std::vector<ExampleBlock> blocks = ReadmeSettingsBlocks();
    ASSERT_GE(blocks.size(), 5u) << "the README's settings examples were not found";
    QTemporaryDir dir;
    int keys = 0;
    bool sawServer = false;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const QString file = dir.filePath(QStringLiteral("block%1.ini").arg(b));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(blocks[b].lines.join(u'\n').toUtf8() + '\n');
        f.close();
        setUserSettingsFile(file);
        setInstallationSettingsFile(file);
        QString section;
        for (const QString& line : blocks[b].lines) {
            if (line.startsWith(u'[')) {
                section = line.mid(1, line.indexOf(u']') - 1);
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            ASSERT_GT(eq, 0) << line.toStdString();
            const QString key = line.left(eq);
            const QString written = line.mid(eq + 1).section(u';', 0, 0).trimmed();
            SCOPED_TRACE((section + u'/' + key).toStdString());
            EXPECT_EQ(GetSetting(section, key), written);
            EXPECT_EQ(GetInstallationSetting(section, key), written);
            ++keys;
            if (section == QStringLiteral("DBConfig") && key == QStringLiteral("Svr")) {
                sawServer = true;
                EXPECT_EQ(written, QStringLiteral("dbhost,5432"));
                EXPECT_EQ(ConnectionString::parse(ConnectionStringFromSettings()).value("Data Source"), written);
            }
        }
    }
    EXPECT_TRUE(sawServer) << "the README shows no server setting";
    EXPECT_GE(keys, 30);
    setUserSettingsFile(QString());
    setInstallationSettingsFile(QString());
}
