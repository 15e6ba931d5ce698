// A database with one user of department 0101, a fixed clock, a recording printer, and helpers
// that store formats and open the custom receipt print screen on them.
#pragma once
#include "platform/Clock.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/db/Db.h"
#include "receipts/custom/FormatData.h"
#include "receipts/custom/frm自定义票据打印.h"
#include "support/DbFixture.h"

#include <memory>

class CustomReceiptFixture : public DbFixture {
protected:
    // A line handed over by an exchange or the renovation screen.
    static data::receipts::ReceiptLine ownLine(const QString& item, qint64 quantity, qint64 unitPrice, qint64 amount,
                                               const QString& chargeItemCode = {})
    {
        data::receipts::ReceiptLine l;
        l.项目 = item;
        l.数量 = Money::fromInteger(quantity);
        l.单价 = Money::fromInteger(unitPrice);
        l.金额 = Money::fromInteger(amount);
        l.收费项目代号 = chargeItemCode;
        return l;
    }
    // A front-desk line as its receipt draft hands it over, from cells in the grid's order (item,
    // summary, unit, quantity, unit price, amount, rate, tax); a blank figure is absent.
    static data::receipts::ReceiptLine deskLine(const QStringList& cells, bool fromReceivables)
    {
        const auto figure = [&](int c) { return cells.value(c).isEmpty() ? std::nullopt : Money::parse(cells.value(c)); };
        data::receipts::ReceiptLine l;
        l.项目 = cells.value(0);
        l.摘要 = cells.value(1);
        l.单位 = cells.value(2);
        l.数量 = figure(3);
        l.单价 = figure(4);
        l.金额 = figure(5);
        l.税率 = figure(6).value_or(Money());
        l.税额 = figure(7).value_or(Money());
        l.非日常 = fromReceivables ? 0 : 1;
        return l;
    }
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"0001", "李四", "0101", "阳光花园管理处", "P1", "收费员"});
    }

    // A format with the given fields (name, line, left, top, width) at 9 points.
    qint64 addFormat(const QString& name, const QString& code, bool bookManaged,
                     const std::vector<std::tuple<QString, int, double, double, double>>& fields, const QString& dept = "0101")
    {
        custom_receipt::ReceiptFormat f;
        f.deptCode = dept;
        f.name = name;
        f.codeWord = code;
        f.bookManaged = bookManaged;
        f.height = 140;
        f.width = 210;
        f = custom_receipt::CreateFormat(db(), f);
        custom_receipt::FormatElements e;
        for (const auto& [field, line, left, top, width] : fields)
            e.fields.push_back({std::nullopt, field, left, top, width, line, "宋体", 9, false});
        custom_receipt::WriteFormatElements(db(), f.id, e);
        return f.id;
    }

    // Every line field for lines 1 to n, and every whole-receipt field.
    std::vector<std::tuple<QString, int, double, double, double>> fullFields(int lines)
    {
        std::vector<std::tuple<QString, int, double, double, double>> fields;
        const char* lineFields[] = {"项目", "摘要", "计量单位", "数量", "单价", "金额", "税率", "税额"};
        for (int n = 1; n <= lines; ++n)
            for (int k = 0; k < 8; ++k) fields.push_back({QString::fromUtf8(lineFields[k]), n, 10.0 + 22 * k, 30.0 + 8 * n, 20});
        const char* wholeFields[] = {"付款人", "地址", "户名", "合计金额", "大写", "备注", "开票日期", "票据编号", "开票人", "收款方式", "开票方式"};
        for (int k = 0; k < 11; ++k) fields.push_back({QString::fromUtf8(wholeFields[k]), 0, 10.0 + 17 * k, 10, 16});
        return fields;
    }

    // Opens the screen prepared with the request and runs its activation.
    std::unique_ptr<frm自定义票据打印> open(const CustomReceiptRequest& request)
    {
        auto screen = std::make_unique<frm自定义票据打印>();
        screen->prepare(request);
        screen->Form_Activate();
        return screen;
    }

    static QString field(const frm自定义票据打印& s, const QString& name)
    {
        for (size_t i = 1; i < s.Text1.size(); ++i)
            if (s.Text1[i]->Tag == name) return s.Text1[i]->text();
        return "<none>";
    }
    static QString lineBox(const std::vector<custom_receipt::FieldBox*>& set, int line)
    {
        for (size_t i = 1; i < set.size(); ++i)
            if (set[i]->Tag.toInt() == line) return set[i]->text();
        return "<none>";
    }

    int count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }

    FixedClock clock_{QDateTime(QDate(2024, 5, 6), QTime(9, 30))};
    RecordingCanvas printer_;
    PrinterOverride printerOverride_{printer_};
};
