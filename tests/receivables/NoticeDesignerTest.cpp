// The notice layout designer screen: start-up lists, the type picker, the page and its grid, the
// toolbar, the panels' commands and the files it saves and loads.
#include "ReceivablesFixture.h"

#include "platform/Paths.h"
#include "receivables/layout/NoticeLayoutFile.h"
#include "receivables/layout/designer/frm特殊单据格式设置.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

using namespace notice_layout;

namespace {

QStringList designerEntries(const ListBox& list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}

class NoticeDesignerTest : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        setProgramFolders(folder.path(), folder.path());
    }
    void TearDown() override
    {
        setProgramFolders(QString(), QString());
        ReceivablesFixture::TearDown();
    }

    QByteArray fileBytes(const QString& name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The screen with the type chosen through the picker.
    std::unique_ptr<frm特殊单据格式设置> screenOn(const QString& type)
    {
        auto screen = std::make_unique<frm特殊单据格式设置>();
        screen->Text1->setText(type);
        return screen;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(NoticeDesignerTest, StartUpFillsTheFieldListsAndLeavesThePageEmpty)
{
    exec("INSERT INTO 通知单类型 (类型名称) VALUES ('水电费通知单')");
    frm特殊单据格式设置 screen;
    EXPECT_EQ(screen.windowTitle(), "抄见数单据格式设置");
    EXPECT_EQ(designerEntries(*screen.List1),
              QStringList({"地址", "建筑面积", "客户名称", "单据年月", "本月抄见数", "大写", "备注", "上月抄见数", "单价",
                           "实耗数", "本月应收", "倍率", "车牌号", "操作员"}));
    EXPECT_EQ(designerEntries(*screen.List2), QStringList({"名称", "地址"}));
    EXPECT_EQ(designerEntries(*screen.List3),
              QStringList({"表具编号", "倍率", "收费项目", "本月抄见数", "备注", "上月抄见数", "单价", "实耗数", "本月应收",
                           "抄表日期"}));
    EXPECT_EQ(screen.List9->ListCount(), 23);
    EXPECT_EQ(screen.List9->List(22), "账期");
    EXPECT_EQ(screen.List5->ListCount(), 9);
    EXPECT_EQ(designerEntries(*screen.List8), QStringList({"水电费通知单"}));
    EXPECT_EQ(screen.List7->List(0), "001\t物业管理费");
    EXPECT_EQ(screen.List7->ItemData(0).toLongLong(),
              db().query("SELECT ID FROM SETUPSFXM WHERE DH = '001'").front().toLongLong("ID"));
    EXPECT_EQ(screen.List4->ListCount(), 0);
    EXPECT_TRUE(screen.Page.elementsInFileOrder().empty());
    EXPECT_EQ(screen.SelectionCount(), 0);
    EXPECT_TRUE(screen.Grid->isChecked());
    EXPECT_TRUE(messages_.shown().empty());
}
