#include "platform/FileDialog.h"

#include <QFileDialog>
#include <stdexcept>
#include <utility>

namespace {
FileDialogScript* gScript = nullptr;
}

FileDialogScript::FileDialogScript() : previous_(gScript) { gScript = this; }
FileDialogScript::~FileDialogScript() { gScript = previous_; }
FileDialogScript* FileDialogScript::current() { return gScript; }

QString FileDialogScript::take(const FileDialogRequest& request)
{
    requests_.push_back(request);
    if (!failure_.isEmpty()) throw std::runtime_error(std::exchange(failure_, QString()).toStdString());
    if (answers_.empty()) return {};
    const QString path = answers_.front();
    answers_.erase(answers_.begin());
    return path;
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return out.join(QStringLiteral(";;"));
}

QString ChooseSaveFile(QWidget* parent, const FileDialogRequest& request)
{
    if (auto* script = FileDialogScript::current()) return script->take(request);
    const QString start = request.fileName.isEmpty() ? request.initDir : QDir(request.initDir).filePath(request.fileName);
    return QFileDialog::getSaveFileName(parent, QString(), start, qtFileFilter(request.filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString ChooseOpenFile(QWidget* parent, const FileDialogRequest& request)
{
    if (auto* script = FileDialogScript::current()) return script->take(request);
    const QString start = request.fileName.isEmpty() ? request.initDir : QDir(request.initDir).filePath(request.fileName);
    return QFileDialog::getOpenFileName(parent, QString(), start, qtFileFilter(request.filter));
}
