/*
 * Reads receivables from WYZJ and turns them into lines for the parking adjustment grid. The three
 * queries share one select list and one set of joins, and parkLine maps a row to its state, remark
 * and cells. Each query function then sets the description itself: from the registration or owned
 * space, from a given text, or from the remark.
 */
#include "receivables/adjustments/ParkingListings.h"

#include "platform/db/Db.h"
#include "platform/db/PlainNumber.h"
#include "shell/OfficeScope.h"

namespace parking_adjust {

// The sign before a title aligns its column, < left and > right. The bar at the end opens a 19th
// column without a title, PcNatureCode, so the titles must keep the order of ParkingColumn.
const char* const kParkingGridFormat =
    "序 |选择|<年月|<应收帐编号|>应收金额|<收款日期|<大写              |<收款方式|<房屋性质|<说明   |<结帐日期|<调整日期|"
    "<退款日期|<补打日期|<开票日期|<凭证编号|<发票号码|<备注       |";

namespace {

using data::receivables::ReceivableStateColumns;
using data::receivables::ReceivableStateFromRow;

// The receivable's own columns, its house nature's name and its receipt's issue date.
QString parkLineSelect()
{
    return ReceivableStateColumns(QStringLiteral("A")) +
           QStringLiteral(", A.ZJ_HM, A.ZJ_DX, A.收款方式, A.ZJ_BZ, A.ZJ_TKRQ, A.ZJ_BDRQ, A.FWXZ_DH, A.备注, "
                          "F.FWXZ_XZ, P.开票日期 AS 票据开票日期");
}

// Left joins keep a receivable that has no house nature or receipt. The blank at the end is
// needed, because the queries continue right after %2.
const char* const kParkLineJoins = "LEFT JOIN FWXZK F ON F.FWXZ_DH = A.FWXZ_DH "
                                   "LEFT JOIN 票据 P ON P.入库单编号 = A.票据入库单编号 AND P.票据编号 = A.发票号码 ";

ParkingLine parkLine(const Row& r)
{
    ParkingLine line;
    line.state = ReceivableStateFromRow(r);
    line.remark = r.text("备注");
    // The first cell belongs to PcMonth, so cell i goes to column i + 2: the amount, cells[2], to
    // column 4. The last, cells[15], is the nature code for column 18.
    line.cells = {r.text("ZJ_CNY"),  r.text("ZJ_HM"),   PlainNumber(r.value("ZJ_JE")), r.text("ZJ_SKRQ"),
                  r.text("ZJ_DX"),   r.text("收款方式"), r.text("FWXZ_XZ"),           r.text("ZJ_BZ"),
                  r.text("ZJ_JZRQ"), r.text("ZJ_TZRQ"), r.text("ZJ_TKRQ"),           r.text("ZJ_BDRQ"),
                  r.text("票据开票日期"), r.text("票据入库单编号"), r.text("发票号码"), r.text("FWXZ_DH")};
    return line;
}

// "label" + value, or nothing when the value is Null.
QString parkPart(const Row& r, const char* column, const char* label)
{
    return r.isNull(QString::fromUtf8(column)) ? QString() : QString::fromUtf8(label) + r.text(QString::fromUtf8(column));
}

} // namespace

// Values are bound by position: office twice and the owned space for subquery B, then household,
// item, owned space and registration for WHERE. A condition that moves must take its value along.
std::vector<ParkingLine> HouseholdSpaceReceivables(Db& db, const QString& office, const QString& item,
                                                   qint64 householdId, qint64 ownedSpaceId, qint64 registrationId)
{
    // Unpaid rows last within a month on both engines; equal rows by their key.
    const Rows rows = db.query(
        QStringLiteral("SELECT %1, C.车库编号 AS C车库编号, C.车位编号 AS C车位编号, C.牌照号 AS C牌照号, "
                       "B.车库名 AS B车库名, B.车位名称 AS B车位名称 FROM WYZJ A %2"
                       "LEFT JOIN 车位申请登记表 C ON C.登记ID = A.DJ_ID "
                       "LEFT JOIN (SELECT p.ID, s.ZH_ID, s.车库编号, s.车位编号, s.车位名称, g.车库名 FROM 车位产权 p "
                       "INNER JOIN 车位说明表 s ON s.ID = p.车位ID INNER JOIN 车库名 g ON g.车库编号 = s.车库编号 "
                       "WHERE g.管理处 = ? AND s.管理处 = ? AND s.ZH_ID IS NOT NULL AND p.ID = ?) B ON B.ID = A.CW_ID "
                       "WHERE A.ZH_ID = ? AND A.ZJ_LX = ? AND (A.CW_ID = ? OR A.DJ_ID = ?) "
                       "ORDER BY COALESCE(A.ZJ_CNY, ''), CASE WHEN A.ZJ_SKRQ IS NULL THEN 1 ELSE 0 END, A.ZJ_SKRQ DESC, "
                       "A.ZJ_ID")
            .arg(parkLineSelect(), QString::fromUtf8(kParkLineJoins)),
        {office, office, ownedSpaceId, householdId, item, ownedSpaceId, registrationId});
    std::vector<ParkingLine> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        ParkingLine line = parkLine(r);
        // For car park 2 and space 15 with a Null plate, the registration form gives "车库:2 车位:15".
        line.description = registrationId != 0
                               ? parkPart(r, "C车库编号", "车库:") + parkPart(r, "C车位编号", " 车位:") +
                                     parkPart(r, "C牌照号", " 车牌:")
                               : parkPart(r, "B车库名", "车库:") + parkPart(r, "B车位名称", " 车位:");
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<ParkingLine> SpaceReceivables(Db& db, const QString& item, bool rented, qint64 spaceId,
                                          const QString& description)
{
    // The inner join on SETUPSFXM is what drops items missing from the catalogue. %3 is a column
    // name, which can't be bound as a value, so it is picked from two fixed names.
    const Rows rows = db.query(QStringLiteral("SELECT %1 FROM WYZJ A INNER JOIN SETUPSFXM X ON X.DH = A.ZJ_LX %2"
                                              "WHERE A.ZJ_LX = ? AND A.%3 = ? ORDER BY COALESCE(A.ZJ_CNY, ''), A.ZJ_ID")
                                   .arg(parkLineSelect(), QString::fromUtf8(kParkLineJoins),
                                        rented ? QStringLiteral("DJ_ID") : QStringLiteral("CW_ID")),
                               {item, spaceId});
    std::vector<ParkingLine> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        ParkingLine line = parkLine(r);
        line.description = description;
        out.push_back(std::move(line));
    }
    return out;
}

std::optional<ParkingLine> ParkingReceivableLine(Db& db, qint64 id)
{
    const auto row = db.queryOne(QStringLiteral("SELECT %1 FROM WYZJ A %2WHERE A.ZJ_ID = ?")
                                     .arg(parkLineSelect(), QString::fromUtf8(kParkLineJoins)),
                                 {id});
    // No row with this id gives nullopt, which the caller has to test.
    if (!row) return std::nullopt;
    ParkingLine line = parkLine(*row);
    line.description = line.remark;
    return line;
}

QString ParkingEntryCode(const QString& entry) { return OfficeCodeOf(entry).trimmed(); }

} // namespace parking_adjust
