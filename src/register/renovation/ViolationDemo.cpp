/*
 * Fills a demo database with three violations in different states, through the same ViolationData
 * functions the program uses. They all belong to one unfinished registration, and their dates are
 * counted back from today. The two attachments are drawn in memory by the helpers, so no sample
 * files are needed.
 */
#include "register/renovation/ViolationDemo.h"

#include "platform/Clock.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/db/Db.h"
#include "register/renovation/ViolationData.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace violations {

namespace {

// The text form in which violation dates are stored; it also sorts correctly as text.
QString demoDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A site photo: a wall with an opening cut into it.
QByteArray sitePhoto()
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(205, 200, 190));
    QPainter p(&image);
    p.fillRect(0, 380, 640, 100, QColor(150, 120, 90));
    p.setPen(QPen(QColor(90, 80, 70), 6));
    p.setBrush(QColor(60, 55, 50));
    p.drawPolygon(QPolygon({QPoint(220, 120), QPoint(420, 110), QPoint(430, 380), QPoint(210, 380)}));
    p.setPen(QPen(QColor(110, 100, 90), 3));
    p.drawPolyline(QPolygon({QPoint(420, 110), QPoint(470, 70), QPoint(520, 90), QPoint(600, 30)}));
    // Painting has to end before the image is saved below.
    p.end();
    QByteArray bytes;
    // The buffer writes straight into `bytes`, which is returned once the JPEG has been encoded.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// A one-page rectification notice.
QByteArray noticePdf(const QString& household, const QString& date)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Set before the painter starts, because the drawing below counts in these dots: at 300 per
    // inch, a 250-dot side margin is about 2.1 cm.
    pdf.setResolution(300);
    QPainter p(&pdf);
    QFont title(InstalledFontFamily(QStringLiteral("宋体")), 18);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 200, pdf.width(), 200), Qt::AlignHCenter, QStringLiteral("装修违章整改通知书"));
    p.setFont(QFont(InstalledFontFamily(QStringLiteral("宋体")), 11));
    // The width is reduced by 500, which leaves 250 dots free on each side; longer text wraps
    // inside the rectangle.
    p.drawText(QRect(250, 600, pdf.width() - 500, 1200), Qt::TextWordWrap,
               household + QStringLiteral("：\n\n经现场检查，贵户在装修中拆改承重墙体，违反装修管理规定。请于三日内停止施工并恢复原状。\n\n")
                   + date);
    // Ending the painter completes the PDF. Returned earlier, `bytes` would hold an unfinished
    // document.
    p.end();
    return bytes;
}

} // namespace

void CreateViolationDemo(const QString& databasePath)
{
    auto db = Db::open(QStringLiteral("Provider=SQLite;Data Source=") + databasePath);
    // Made once: a demo database opened again keeps its violations.
    if (db->scalar(QStringLiteral("SELECT count(*) FROM 装修违章记录")).toInt() > 0) return;
    // Takes the unfinished registration with the lowest ID. When there is none, no violation is
    // made.
    const std::optional<Row> registration =
        db->queryOne(QStringLiteral("SELECT ID, ZH_ID, 业主姓名 FROM 装修登记 WHERE 完工日期 IS NULL ORDER BY ID LIMIT 1"));
    if (!registration) return;
    const qint64 id = registration->toLongLong("ID");
    const qint64 household = registration->toLongLong("ZH_ID");
    const QDate today = Today();

    // AddViolation writes no finishing date or state, so a finished violation takes two steps: add
    // it, then finish it. The opinion and handler left empty here are filled by the second step.
    const qint64 finished = AddViolation(*db, id, household,
                                         {demoDate(today.addDays(-30)), QStringLiteral("张敏"), QStringLiteral("未按规定时间施工"),
                                          QStringLiteral("晚上十点后仍在使用电钻作业，邻居投诉。"), {},
                                          QStringLiteral("当场要求停止施工。"), {}, {}});
    FinishViolation(*db, finished, demoDate(today.addDays(-29)), QStringLiteral("施工队已书面承诺按规定时间施工。"), QStringLiteral("张敏"));

    const qint64 passedOn = AddViolation(*db, id, household,
                                         {demoDate(today.addDays(-20)), QStringLiteral("张敏"), QStringLiteral("占用公共部位"),
                                          QStringLiteral("装修垃圾堆放在楼道内，影响通行。"), QStringLiteral("物业管理条例 第四十六条"),
                                          QStringLiteral("要求当天清运。"), {}, {}});
    // Sets only the passing-on date. The finishing date stays Null, so this violation still counts
    // as open.
    SetViolationPassedOn(*db, passedOn, demoDate(today.addDays(-15)));

    // Left open on purpose of the calls below: AddViolationAttachment stores nothing for a
    // finished violation.
    const qint64 open = AddViolation(*db, id, household,
                                     {demoDate(today.addDays(-10)), QStringLiteral("张敏"), QStringLiteral("私拆承重墙"),
                                      QStringLiteral("客厅与卧室之间的承重墙被开出门洞约1.2米宽。"),
                                      QStringLiteral("住宅室内装饰装修管理办法 第五条"), QStringLiteral("责令立即停工，拍照取证。"), {}, {}});
    AddViolationAttachment(*db, open, QStringLiteral("现场照片.jpg"), sitePhoto(), kPictureKind);
    AddViolationAttachment(*db, open, QStringLiteral("整改通知书.pdf"), noticePdf(registration->text("业主姓名"), demoDate(today.addDays(-10))),
                           kDocumentKind);
}

} // namespace violations
