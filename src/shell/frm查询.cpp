/*
 * Lets the user pick or type an SQL statement, runs it read-only on a separate thread and shows
 * the rows in a grid. Form_Load fills the list and statements_ side by side, and List1_Click
 * copies the chosen statement into Text1 for editing. cmdExecuteSQL_Click checks the text, lets
 * runWhileResponsive execute it and gives the result to fillGrid; Command1_Click hands the grid on
 * for export. While running_ is set, the run button cancels instead of starting.
 */
#include "shell/frm查询.h"

#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/ReadOnlyQuery.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QEventLoop>
#include <QPointer>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

const QString kWarning = QStringLiteral("警告");

void warn(const QString& text) { MsgBox(text, vb::vbOKOnly, kWarning); }

} // namespace

frm查询::frm查询(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("查询");
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* queryTab = new QWidget;
    auto* dataTab = new QWidget;
    List1 = named(new ListBox(queryTab), "List1");
    Text1 = named(new QPlainTextEdit(queryTab), "Text1");
    cmdExecuteSQL = named(new QPushButton("执行(&E)", queryTab), "cmdExecuteSQL");
    Grid1 = named(new FlexGrid(dataTab), "Grid1");
    Command1 = named(new QPushButton("输出至Excel", dataTab), "Command1");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");

    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    form::column(queryTab, {new QLabel("保存的查询:"), {List1, 1}, new QLabel("SQL 语句:"), {Text1, 2},
                            form::row({{new QLabel("注：必须用统计条件替换花括号中的内容。"), 1}, cmdExecuteSQL})});
    form::column(dataTab, {{Grid1, 1}, form::row({form::stretch, Command1})});
    SSTab1->addTab(queryTab, "查询");
    SSTab1->addTab(dataTab, "数据");
    form::column(this, {{SSTab1, 1}, StatusBar1});

    List1->Click = [this] { List1_Click(); };
    connect(cmdExecuteSQL, &QPushButton::clicked, this, [this] { cmdExecuteSQL_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Form_Load();
}

void frm查询::Form_Load()
{
    RunHandler([this] {
        CenterInMDI(*this);
        const Rows rows = db().query("SELECT 查询名称, 查询字符串 FROM 自定义查询 ORDER BY 查询名称");
        for (const Row& r : rows) {
            List1->AddItem(r.text("查询名称"));
            // Added in the same pass as the list entry, so both share one index; sorting or
            // filtering only one of them would load the wrong statement.
            statements_ << r.text("查询字符串");
        }
        Grid1->setRows(1);
        Text1->clear();
    }, ErrorBox::procedure("Form_Load"));
}

void frm查询::List1_Click()
{
    RunHandler([this] {
        const int index = List1->ListIndex();
        // Without a selection the index is negative and the text already typed stays.
        if (index >= 0) Text1->setPlainText(statements_.value(index));
    }, ErrorBox::procedure("List1_Click"));
}

void frm查询::cmdExecuteSQL_Click()
{
    // The run waits in a nested event loop, so a second click arrives here while the first call is
    // still on the stack. It only asks for the stop; the first call then finishes and restores the
    // button.
    if (running_) {
        running_->cancel();
        return;
    }
    const QString typed = Text1->toPlainText();
    const QString upper = typed.toUpper();
    // A plain search in the upper-cased text: "delete" is refused in any case, and so is a longer
    // name that contains the word, such as UPDATED_AT.
    if (upper.contains("DELETE")) return warn("不能使用DELETE!");
    if (upper.contains("UPDATE")) return warn("不能使用UPDATE!");
    if (typed.contains("{}")) return warn("必须用统计条件替换花括号中的内容");
    QString statement = typed;
    // Only the braces go, their content stays: "年份 = {2024}" runs as "年份 = 2024".
    statement.remove('{').remove('}');
    try {
        const std::optional<ReadOnlyResult> result = runWhileResponsive(statement);
        // The window object no longer exists at this point, so no member may be used before
        // returning.
        if (!result) return;   // the window was closed meanwhile
        fillGrid(*result);
        if (result->cut) warn(result->cutMessage);
    } catch (const ReadOnlyQueryStopped& e) {
        return warn(e.description());
    } catch (const std::exception&) {
        return warn("替换内容错误！或联系软件商。");
    }
    warn("执行完成");
}

// The statement runs in a thread of its own while the window goes on answering; the run button
// turns into its cancel until the run ends.
std::optional<ReadOnlyResult> frm查询::runWhileResponsive(const QString& statement)
{
    // Target and limits are taken on the window's thread before the worker starts, so the worker
    // need not call db() itself.
    const ReadOnlyTarget target = ReadOnlyTarget::of(db());
    const ReadOnlyLimits limits = ReadOnlyLimits::fromSettings();
    QueryCancel cancel;
    ReadOnlyResult result;
    // An exception leaving the thread function would end the program, so the worker stores it here
    // and it is thrown again after the join.
    std::exception_ptr failure;
    QEventLoop loop;
    // Closing the window meanwhile stops the run; nothing of the window is touched after that.
    QPointer<frm查询> self(this);
    // Destroying the window only requests the stop. The loop still waits for the worker, which
    // uses local variables of this function.
    const QMetaObject::Connection closing = connect(this, &QObject::destroyed, &loop, [&cancel] { cancel.cancel(); });
    const QString caption = cmdExecuteSQL->text();
    running_ = &cancel;
    cmdExecuteSQL->setText("取消(&C)");
    std::thread worker([&] {
        try {
            result = RunReadOnlyQuery(target, statement, limits, &cancel);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so that the quit is carried out inside the loop: if the worker finishes before
        // exec starts, the call waits there, while a direct quit would be lost and the loop would
        // not end.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // Result and failure may be read only after the join, when the worker no longer writes to
    // them.
    worker.join();
    if (!self) return std::nullopt;
    disconnect(closing);
    // It points to a local variable, so it is cleared before this function is left, and before the
    // rethrow, so that a failed run also gives the button back.
    running_ = nullptr;
    cmdExecuteSQL->setText(caption);
    if (failure) std::rethrow_exception(failure);
    return result;
}

// Column 0 numbers the rows; the result's first field is never shown.
void frm查询::fillGrid(const ReadOnlyResult& result)
{
    const int fields = result.columns.count();
    // Drops the rows of the previous result and keeps the heading row.
    Grid1->setRows(1);
    Grid1->setCols(fields);
    Grid1->setTextMatrix(0, 0, "序");
    // Fields 编号, 姓名, 金额 give the headings 序, 姓名, 金额: the row number takes the first field's place.
    for (int c = 1; c < fields; ++c) Grid1->setTextMatrix(0, c, result.columns.fieldName(c));
    FillGridFromQuery(*Grid1, int(result.rows.size()), [&](int r) {
        QStringList texts{QString::number(r + 1)};
        for (int c = 1; c < fields; ++c) {
            const QVariant value = result.rows[size_t(r)].value(c);
            QString text;
            // A null value stays an empty text; a value without an amount falls back to its plain
            // text.
            if (!value.isNull()) {
                const std::optional<Money> money =
                    result.isMoney(r, c) ? OptionalAmount(value, QStringLiteral("查询结果"), result.columns.fieldName(c)) : std::nullopt;
                text = money ? money->toString() : value.toString();
            }
            texts << text;
        }
        return texts;
    });
}

void frm查询::Command1_Click()
{
    RunHandler([this] {
        // Calling an empty function would throw an error that says nothing useful, so the missing
        // screen is reported by name.
        if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
        ExcelExportRequest request;
        for (int c = 0; c < Grid1->cols(); ++c)
            request.columns.push_back({Grid1->textMatrix(0, c), true, Grid1->fixedAlignment(c), Grid1->colWidth(c)});
        request.sourceGrid = Grid1;
        // The title is the selected list entry, even when the statement was edited afterwards;
        // without a selection it is empty.
        const QString chosen = List1->ListIndex() >= 0 ? List1->List(List1->ListIndex()) : QString();
        request.mainTitle = chosen;
        request.sheetName = chosen;
        ShowExcelExport(request);
    });
}
