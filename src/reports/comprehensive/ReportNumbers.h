// "综合月报表.INI": the receivable-report and collection-report numbers both comprehensive report
// windows keep, two lines in the workstation's code page (GBK).
#pragma once
#include <QString>
#include <QStringList>

namespace reports::comprehensive {

inline constexpr const char* kReportNumbersFile = "综合月报表.INI";

// Up to two delimited fields from the start of the file (a comma or the line's end ends one,
// leading blanks are skipped, quotes around one dropped); none when the file is missing. Throws
// FileTooLargeError past the small-file limit, std::runtime_error when it cannot be read.
QStringList ReadReportNumbers(const QString& path);
// Writes the file whole: each number on its own line ending CR LF. Throws std::runtime_error.
void WriteReportNumbers(const QString& path, const QString& receivable, const QString& collection);

} // namespace reports::comprehensive
