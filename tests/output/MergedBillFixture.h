// Merged bills in a test database: the notices, their receivables, the work table of one
// preparation, a layout file beside the program and a recorder in place of the printer. The
// notice print will create the real tables; until then these stand for the columns read here.
#pragma once
#include "DbFixture.h"
#include "output/merged_bill/MergedBillLayout.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/MergedBillHandOff.h"

#include <QFile>
#include <QStringEncoder>

class MergedBillFixture : public DbFixture {
protected:
    static constexpr const char* kSuffix = "_G01_20230105093000";

    void SetUp() override
    {
        DbFixture::SetUp();
        exec("CREATE TABLE IF NOT EXISTS HBDD (HB_ID INTEGER PRIMARY KEY, ZJ_CNY VARCHAR(6), ZJ_CNY1 VARCHAR(6))");
        exec("CREATE TABLE IF NOT EXISTS WYZJ (ZJ_ID INTEGER PRIMARY KEY, ZJ_LX VARCHAR(20), ZJ_JE NUMERIC(18,4),"
             " ZJ_SKRQ VARCHAR(19), HBDJHM INTEGER)");
        exec("CREATE TABLE " + MergedBillWorkTable(kSuffix)
             + " (XH INTEGER, DZ VARCHAR(100), HB_ID INTEGER, Cny VARCHAR(6), JinE NUMERIC(18,4), DX VARCHAR(200),"
               " Name VARCHAR(50), CB VARCHAR(30), FWXZ_DH VARCHAR(20), CNY1 VARCHAR(6), FWXZ_XZ VARCHAR(100))");
        printer_.setPaperSizeMm(200, 140);
    }

    void addChargeItem(const QString& code, const QString& name)
    {
        exec("INSERT INTO SETUPSFXM (DH, XM) VALUES (?, ?)", {code, name});
    }
    void addNotice(qint64 hbId, const QVariant& first = "202301", const QVariant& last = QVariant())
    {
        exec("INSERT INTO HBDD (HB_ID, ZJ_CNY, ZJ_CNY1) VALUES (?, ?, ?)", {hbId, first, last});
    }
    // amount: text for the column, or a null QVariant.
    void addReceivable(qint64 hbId, const QString& code, const QVariant& amount, bool paid = false)
    {
        exec("INSERT INTO WYZJ (ZJ_ID, ZJ_LX, ZJ_JE, ZJ_SKRQ, HBDJHM) VALUES (?, ?, ?, ?, ?)",
             {++lastReceivable_, code, amount, paid ? QVariant("2023-01-04 10:00:00") : QVariant(), hbId});
    }
    // A bill of the work table, in print order.
    void addBill(qint64 hbId, const QString& amount, const QString& name = "住户")
    {
        exec("INSERT INTO " + MergedBillWorkTable(kSuffix)
                 + " (XH, DZ, HB_ID, Cny, JinE, DX, Name, CB, FWXZ_DH, CNY1, FWXZ_XZ)"
                   " VALUES (?, '一号楼101室', ?, '202301', ?, '', ?, 'A-101', '01', NULL, '住宅')",
             {++lastBill_, hbId, amount, name});
    }
    // A notice with one unpaid receivable of that amount, and its bill.
    void addPayableBill(qint64 hbId, const QString& amount, const QString& name = "住户")
    {
        addNotice(hbId);
        addReceivable(hbId, "001", amount);
        addBill(hbId, amount, name);
    }

    void writeLayout(const QString& text)
    {
        QFile file(tempPath(LayoutFileName()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringEncoder("GBK").encode(text));
    }

    MergedBillRequest request() const
    {
        MergedBillRequest r;
        r.workTableSuffix = kSuffix;
        r.billFields[0] = {"GLC", "第一管理处"};
        return r;
    }

    RecordingCanvas printer_;
    PrinterOverride printerOverride_{printer_};

private:
    qint64 lastReceivable_ = 0;
    int lastBill_ = 0;
};
