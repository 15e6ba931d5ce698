// The income voucher bench's database, apart from its timing code so that the kept database's key
// follows only what generates it.
#pragma once
#include "EstateBenchData.h"
#include "platform/db/Db.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

constexpr int kHistory = 200000;
constexpr int kMonthReceipts = 40000;
constexpr int kFixedValue = 2000;        // of the month's receipts, in the fixed-value book
constexpr int kTwoDailyLines = 20000;    // receipts with two daily lines; the others have one
constexpr int kBookSize = 500;
const QString kDept = QStringLiteral("DV");
const QString kMethod = QStringLiteral("刷卡");
constexpr int kHouseholds = 20000;
constexpr int kPrepaid = 50000;
const QString kTransferMonth = QStringLiteral("202507");

inline QString item(int i) { return QStringLiteral("V%1").arg(i % 10, 2, 10, QLatin1Char('0')); }

// The month's receivables run over all four natures of a January cut-off.
inline QString monthOf(int i)
{
    static const char* months[] = {"202501", "202412", "202406", "202503", "202509", "202601", "202501", "202502"};
    return QString::fromLatin1(months[i % 8]);
}

// The receipt register's data, then the department's history, its month and its transfer month.
inline void GenerateIncomeVoucherBenchData(Db& db)
{
    GenerateReceiptRegisterBenchData(db, ReceiptRegisterBenchShape());
    Transaction t(db);
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('VFP', '普通发票', 0, '发票')");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('VDE', '定额收据', 1, '收据')");
    db.exec("INSERT INTO 收款方式列表 (收款方式, 对应科目, 手续费, 费率) VALUES (?, 'VF', 1, 0.006)", {kMethod});
    std::vector<QVariantList> accounts{{"VF", "手续费"}, {"VT", "应交增值税"}, {"VO", "其他收入"}};
    const char* natures[] = {"收当年", "收历年", "预收当年", "预收明年"};
    std::vector<QVariantList> settings;
    for (int i = 0; i < 10; ++i)
        for (int n = 0; n < 4; ++n) {
            const QString account = QStringLiteral("V%1%2").arg(i).arg(n);
            accounts.push_back({account, QString::fromUtf8(natures[n]) + item(i)});
            settings.push_back({item(i), QStringLiteral("项目") + item(i), QString::fromUtf8(natures[n]), account});
        }
    db.insertRows("财务科目", {"科目代号", "科目名称"}, accounts);
    db.insertRows("收款年月性质对应科目设置", {"收费项目代号", "收费项目名称", "性质", "对应科目代号"}, settings);

    std::vector<QVariantList> books, receipts, lines, receivables;
    const auto book = [&](const QString& no, const char* type) { books.push_back({no, QString::fromLatin1(type), "0001", "0500"}); };
    // History: booked, one daily line and one receivable each; 400 of them exchanged in the month.
    for (int i = 0; i < kHistory; ++i) {
        const QString no = QStringLiteral("VH%1").arg(i / kBookSize, 4, 10, QLatin1Char('0'));
        if (i % kBookSize == 0) book(no, "VFP");
        const QString number = QStringLiteral("%1").arg(i % kBookSize + 1, 4, 10, QLatin1Char('0'));
        const QString day = QDate(2023, 1, 1).addDays(i * 730 / kHistory).toString("yyyy-MM-dd") + " 10:00:00";
        const bool exchanged = i % 500 == 7;
        receipts.push_back({no, number, kDept, day, day, kMethod, "106", "6", 0, "付款人", "地址", "开票", "收款", "IHIST", "IHIST",
                            QVariant(), exchanged ? QVariant("2025-01-15") : QVariant()});
        lines.push_back({no, number, "物业费", "106", "6", "VO", "VT", item(i), 0});
        receivables.push_back({1, item(i), day.left(4) + day.mid(5, 2), "106", "100", day, no, number});
    }
    // The month: receipts 0 … 39,999 in books of 500, the last 2,000 in a fixed-value book.
    for (int i = 0; i < kMonthReceipts; ++i) {
        const bool fixed = i >= kMonthReceipts - kFixedValue;
        const QString no = fixed ? QStringLiteral("VDE0001") : QStringLiteral("VM%1").arg(i / kBookSize, 4, 10, QLatin1Char('0'));
        if (fixed ? i == kMonthReceipts - kFixedValue : i % kBookSize == 0) book(no, fixed ? "VDE" : "VFP");
        const int n = fixed ? i - (kMonthReceipts - kFixedValue) : i % kBookSize;
        const QString number = QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
        // A fixed-value payer's tickets are sold together on one day.
        const QString day = QDate(2025, 1, 1 + (fixed ? i / 50 : i) % 31).toString("yyyy-MM-dd") + " 14:00:00";
        const bool preIssued = i % 100 == 3, refunded = i % 50 == 1, exchanged = i % 100 == 5;
        const bool two = i < kTwoDailyLines;
        receipts.push_back({no, number, kDept, day, preIssued ? QVariant() : QVariant(day), kMethod, two ? "318" : "212", two ? "18" : "12",
                            preIssued ? 1 : 0, fixed ? QStringLiteral("定额%1").arg(i / 50) : QStringLiteral("付款人%1").arg(i), "地址",
                            "开票", "收款", QVariant(), QVariant(), refunded ? QVariant("2025-01-20") : QVariant(),
                            exchanged ? QVariant("2025-01-21") : QVariant()});
        lines.push_back({no, number, "车位费", "106", "6", "VO", "VT", "VX", 1});
        for (int d = 0; d < (two ? 2 : 1); ++d) {
            const int k = i * 2 + d;
            lines.push_back({no, number, "物业费", "106", "6", "VO", "VT", item(k), 0});
            // 80,000 receivables: every daily line pays one, the first 20,000 lines a second.
            const int count = k < kTwoDailyLines * 2 && d == 0 ? 2 : 1;
            for (int c = 0; c < count; ++c)
                receivables.push_back({1, item(k), monthOf(k + c), "53", c ? QVariant(0) : QVariant("50"), day, no, number});
        }
    }
    db.insertRows("票据入库单", {"入库单编号", "票据类型编号", "起始编号", "终止编号"}, books);
    db.insertRows("票据", {"入库单编号", "票据编号", "开票部门编号", "开票日期", "收款日期", "收款方式", "金额", "税额", "预开", "付款人", "地址",
                          "开票人", "收款人", "收款凭证编号", "税额凭证编号", "退票日期", "内换日期"},
                  receipts);
    db.insertRows("票据开票数据", {"入库单编号", "票据编号", "项目", "金额", "税额", "科目代号", "应税科目", "收费项目代号", "非日常"}, lines);
    db.insertRows("WYZJ", {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "收入", "ZJ_SKRQ", "票据入库单编号", "发票号码"}, receivables);

    // The transfer month: 20,000 households of one estate of the department, 50,000 receivables of
    // July 2025 paid in 2024 or earlier in 2025 on the ten items, each with its income account.
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('VV', '凭证小区', ?)", {kDept});
    std::vector<QVariantList> items;
    for (int i = 0; i < 10; ++i) items.push_back({item(i), QStringLiteral("项目") + item(i), "VO"});
    db.insertRows("SETUPSFXM", {"DH", "XM", "对应科目"}, items, Db::OnConflict::Skip);
    std::vector<QVariantList> buildings;
    for (int b = 0; b < kHouseholds / 100; ++b) buildings.push_back({"VV", QStringLiteral("凭证路%1").arg(b)});
    const std::vector<qint64> buildingIds = db.insertRowsReturning("楼表", {"管理处", "地址1"}, buildings, "L_ID");
    std::vector<QVariantList> rooms;
    for (int h = 0; h < kHouseholds; ++h) rooms.push_back({buildingIds[size_t(h / 100)], QString::number(h % 100 + 101)});
    const std::vector<qint64> roomIds = db.insertRowsReturning("室表", {"L_ID", "室"}, rooms, "S_ID");
    std::vector<QVariantList> households;
    for (int h = 0; h < kHouseholds; ++h) households.push_back({roomIds[size_t(h)], QStringLiteral("业主%1").arg(h), "新进户"});
    const std::vector<qint64> householdIds = db.insertRowsReturning("业主表", {"S_ID", "姓名", "说明"}, households, "ZH_ID");
    std::vector<QVariantList> prepaid;
    for (int k = 0; k < kPrepaid; ++k)
        prepaid.push_back({householdIds[size_t(k % kHouseholds)], item(k), kTransferMonth, "30",
                           k % 3 ? QStringLiteral("2025-0%1-10").arg(1 + k % 6) : QStringLiteral("2024-11-10")});
    db.insertRows("WYZJ", {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_JE", "ZJ_SKRQ"}, prepaid);
    t.commit();
}
