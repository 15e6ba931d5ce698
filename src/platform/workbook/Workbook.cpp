/*
 * Forwards the public workbook calls to WorkbookImpl and chooses by its fromFile flag between the
 * package code and the writer library. Worksheet handles are owned by the sheet entries and hold
 * plain pointers to the implementation and their entry. Both live on the heap, so handles stay
 * valid when the Workbook is moved or sheets are added.
 */
#include "platform/workbook/Workbook.h"

#include "platform/Program.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookImpl.h"

namespace xl {

// Constructor, moves and destructor are defined here because unique_ptr needs the complete
// WorkbookImpl, which the header only declares.
Workbook::Workbook() : d_(std::make_unique<detail::WorkbookImpl>()) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

Workbook Workbook::create() { return Workbook(); }

Workbook Workbook::open(const QString& path)
{
    Workbook wb;
    detail::openPackage(path, *wb.d_);
    // Chart sheets get no handle, so every lookup has to skip them before dereferencing one.
    for (auto& s : wb.d_->sheets)
        if (!s->chart) s->handle.reset(new Worksheet(wb.d_.get(), s.get()));
    return wb;
}

QString Workbook::path() const { return d_->path; }

int Workbook::sheetCount() const
{
    return int(std::count_if(d_->sheets.begin(), d_->sheets.end(), [](const auto& s) { return !s->chart; }));
}

// Counts worksheets only: with A, a chart and B, index 1 is B. A negative or too large index
// throws, and the message counts from 1.
Worksheet& Workbook::sheet(int index)
{
    int i = 0;
    for (auto& s : d_->sheets) {
        if (s->chart) continue;
        if (i++ == index) return *s->handle;
    }
    throw WorkbookError(QStringLiteral("工作簿中没有第%1个工作表").arg(index + 1));
}

Worksheet* Workbook::findSheet(const QString& name)
{
    for (auto& s : d_->sheets)
        if (!s->chart && s->name == name) return s->handle.get();
    return nullptr;
}

QStringList Workbook::sheetNames() const
{
    QStringList out;
    for (const auto& s : d_->sheets)
        if (!s->chart) out << s->name;
    return out;
}

Worksheet& Workbook::addSheet(const QString& name)
{
    const QString error = sheetNameError(name, d_->names());
    if (!error.isEmpty()) throw WorkbookError(error);
    auto entry = std::make_unique<detail::SheetEntry>();
    entry->name = name;
    if (d_->fromFile) detail::addPackageSheet(*d_, *entry);
    else entry->data = std::make_unique<detail::SheetData>();
    entry->handle.reset(new Worksheet(d_.get(), entry.get()));
    d_->sheets.push_back(std::move(entry));
    return *d_->sheets.back()->handle;
}

void Workbook::showWindow() { d_->windowShown = true; }

void Workbook::save()
{
    if (d_->path.isEmpty()) throw WorkbookError(QStringLiteral("工作簿还没有文件名，无法保存"));
    saveAs(d_->path);
}

void Workbook::saveAs(const QString& path)
{
    if (path.isEmpty()) throw WorkbookError(QStringLiteral("请指定工作簿的文件名"));
    if (d_->fromFile) detail::savePackage(*d_, path);
    else detail::saveNewWorkbook(*d_, path);
    // Set only after writing succeeded; if that throws, the workbook keeps its former path.
    d_->path = path;
}

QString sheetNameError(const QString& name, const QStringList& others)
{
    if (name.isEmpty()) return QStringLiteral("工作表名称不能为空");
    if (name.size() > 31) return QStringLiteral("工作表名称“%1”超过31个字符").arg(name);
    for (QChar c : name)
        if (QStringLiteral(":\\/?*[]").contains(c)) return QStringLiteral("工作表名称不能包含下列字符：: \\ / ? * [ ]");
    if (name.startsWith(u'\'') || name.endsWith(u'\'')) return QStringLiteral("工作表名称不能以单引号开头或结尾");
    // Excel reserves this name for itself, in any letter case.
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0) return QStringLiteral("工作表名称不能是History");
    for (const QString& o : others)
        if (o.compare(name, Qt::CaseInsensitive) == 0) return QStringLiteral("工作簿中已有名为“%1”的工作表").arg(o);
    return {};
}

// The dot counts only behind the last slash: "/a.b/report" becomes "/a.b/report.xlsx", and
// "/a.b/report.xls" gives the same.
QString XlsxPathFor(const QString& chosen)
{
    const qsizetype dot = chosen.lastIndexOf(u'.');
    return (dot > chosen.lastIndexOf(u'/') ? chosen.left(dot) : chosen) + QStringLiteral(".xlsx");
}

// A workbook without a path throws in save, so nothing is opened.
bool ShowWorkbook(Workbook& workbook)
{
    workbook.save();
    return OpenWithDesktop(workbook.path());
}

} // namespace xl
