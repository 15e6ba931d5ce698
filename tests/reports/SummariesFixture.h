// The collection summaries' fixture on top of the daily reports' one: house natures, a neighbour
// in room 102, a helper writing receivables with their settlement, adjustment, refund and
// back-generation dates, office 02's household, and the texts of lists, grid rows and exported
// workbooks.
#pragma once
#include "DailyReportFixture.h"

#include "Openpyxl.h"
#include "output/OutputScreens.h"
#include "output/excel_export/frmToExcel.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/ListControls.h"
#include "platform/Money.h"
#include "platform/Program.h"
#include "shell/ExcelExportHandOff.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <array>
#include <memory>
#include <vector>

struct Wyzj {
    QVariant household = {};
    QString item = "01";
    QString month;
    QString amount = "10";
    QVariant paidAt = {}, settled = {}, adjusted = {}, refunded = {}, backGenerated = {};
    QString nature = "1";
    QVariant invoice = {}, lease = {}, rented = {};
};

class SummariesFixture : public DailyReportFixture {
protected:
    void SetUp() override
    {
        DailyReportFixture::SetUp();
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('1', '住宅'), ('2', '商铺')");
        exec("UPDATE 室表 SET 建筑面积 = 88.5 WHERE S_ID = ?", {room101});
        neighbour = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '李雷')", {room102}, "ZH_ID");
    }
    void wyzj(const Wyzj& w)
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, ZJ_BDRQ, FWXZ_DH, "
             "发票号码, ZL_ID, DJ_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {w.household, w.item, w.month, w.amount, w.paidAt, w.settled, w.adjusted, w.refunded, w.backGenerated,
              w.nature, w.invoice, w.lease, w.rented});
    }
    // 赵六 of office 02 in 月光路 room 9 (50 m², charged from 2010-01-01).
    qint64 addOfficeTwoHousehold()
    {
        const qint64 b = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('02', '月光路')", {}, "L_ID");
        const qint64 r = db().insert("INSERT INTO 室表 (L_ID, 室, 建筑面积) VALUES (?, '9', 50)", {b}, "S_ID");
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 开始收费日期) VALUES (?, '赵六', '2010-01-01')", {r}, "ZH_ID");
    }
    // What the export screen writes when `exportClick` opens it and the user names `file` and
    // presses "输出": the sheet's first `rows` rows of `cols` cells, read back independently.
    QJsonArray exportedRows(const std::function<void()>& exportClick, const QString& file, const QString& sheet, int rows, int cols)
    {
        RegisterOutputScreens();
        setOpenWithDesktopHandler([](const QString&) { return true; });
        const QString path = tempPath(file);
        ModalScript driver([&](QWidget& w) {
            auto& form = dynamic_cast<frmToExcel&>(w);
            form.Text1[0]->setText(path);
            form.Toolbar1_ButtonClick("输出");
            return 0;
        });
        exportClick();
        setOpenWithDesktopHandler(nullptr);
        EXPECT_EQ(driver.count(), 1);
        if (!QFileInfo::exists(path)) {
            ADD_FAILURE() << messages_.texts().join('|').toStdString();
            return {};
        }
        const QJsonObject dump = RunOpenpyxl(QString(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])[sys.argv[2]]
print(json.dumps({'rows': [[ws.cell(r, c).value for c in range(1, %2 + 1)] for r in range(1, %1 + 1)]}, ensure_ascii=False))
)PY").arg(rows).arg(cols), {path, sheet});
        return dump["rows"].toArray();
    }
    qint64 neighbour = 0;
};

inline QStringList ListTexts(const ListBox& l)
{
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i) out << l.List(i);
    return out;
}

inline QStringList GridRowTexts(const FlexGrid& g, int r)
{
    QStringList out;
    for (int c = 0; c < g.cols(); ++c) out << g.textMatrix(r, c);
    return out;
}

// The tables of the database, to show a report made none (the engine's own statistics aside).
inline int TableCount(Db& db, bool pg)
{
    return db.scalar(pg ? "SELECT COUNT(*) FROM pg_tables WHERE schemaname NOT IN ('pg_catalog', 'information_schema')"
                        : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'").toInt();
}

// Four bucket amounts to four decimals, blank-separated.
inline QString BucketsText(const std::array<Money, 4>& b)
{
    return QString("%1 %2 %3 %4").arg(b[0].format(4), b[1].format(4), b[2].format(4), b[3].format(4));
}

// A report screen's test day: today fixed at 09:00 of `day`, and the export requests recorded
// instead of shown, until it ends.
class ScreenTestDay {
public:
    explicit ScreenTestDay(const QDate& day)
        : clock_(std::make_unique<FixedClock>(QDateTime(day, QTime(9, 0)))), saved_(ShowExcelExport)
    {
        ShowExcelExport = [this](const ExcelExportRequest& r) { exports.push_back(r); };
    }
    ~ScreenTestDay() { ShowExcelExport = saved_; }
    ScreenTestDay(const ScreenTestDay&) = delete;
    ScreenTestDay& operator=(const ScreenTestDay&) = delete;
    std::vector<ExcelExportRequest> exports;

private:
    std::unique_ptr<FixedClock> clock_;
    std::function<void(const ExcelExportRequest&)> saved_;
};
