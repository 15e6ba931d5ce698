// A household with violations and the violations screen opened on it, at a fixed day.
#pragma once
#include "DbFixture.h"
#include "platform/db/Db.h"

#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "register/renovation/PickListData.h"
#include "register/renovation/ViolationData.h"
#include "register/renovation/ViolationsHandOff.h"
#include "register/renovation/frm装修违章处理.h"
#include "shell/CurrentUser.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

class ViolationFixture : public DbFixture {
protected:
    static constexpr qint64 kHousehold = 7;
    static constexpr qint64 kRegistration = 3;

    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        setProgramFolders(temp_.path(), temp_.path());
        // Paths are recorded instead of being opened on the desktop. The handler captures this
        // fixture, so TearDown has to remove it before the fixture is gone.
        setOpenWithDesktopHandler([this](const QString& path) { opened_ << path; return true; });
        // Today is fixed at 2026-03-15, so day counts and default dates are exact: a violation
        // found on 2026-03-05 is 10 days old.
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    }
    void TearDown() override
    {
        clock_.reset();
        setOpenWithDesktopHandler({});
        setProgramFolders({}, {});
        DbFixture::TearDown();
    }

    qint64 addViolation(qint64 registration, const QString& foundOn, const QString& nature = QStringLiteral("私拆承重墙"),
                        qint64 household = kHousehold)
    {
        // The fields are positional: date found, reporter, nature, situation, legal basis, on-site
        // handling, opinion and handler. The legal basis and the last two stay unset, and the
        // situation is built from the nature, giving 发现私拆承重墙 by default.
        violations::ViolationRecord r{foundOn, "张敏", nature, "发现" + nature, {}, "责令停工", {}, {}};
        return violations::AddViolation(db(), registration, household, r);
    }
    qint64 addFile(qint64 violation, const QString& name, const QByteArray& bytes, const QString& kind)
    {
        // The result is dereferenced at once, so add files before the violation is finished.
        return *violations::AddViolationAttachment(db(), violation, name, bytes, kind);
    }
    std::unique_ptr<frm装修违章处理> open(qint64 registration = kRegistration)
    {
        auto f = std::make_unique<frm装修违章处理>();
        f->prepare({registration, kHousehold});
        // Activation is called directly, which loads the list without showing the window;
        // registration 0 opens the screen for the household alone.
        f->Form_Activate();
        return f;
    }
    void clickRow(frm装修违章处理& f, int row)
    {
        // The click handler works on the current row, so the row is set first.
        f.MSFlexGrid1->setRow(row);
        f.MSFlexGrid1_Click();
    }
    // A picture of the given size in pixels, as PNG bytes.
    static QByteArray picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QVariant stored(qint64 id, const QString& column)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text; only the ID
        // is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM 装修违章记录 WHERE ID = ?").arg(column), {id});
    }

    std::unique_ptr<FixedClock> clock_;
    QStringList opened_;
};
