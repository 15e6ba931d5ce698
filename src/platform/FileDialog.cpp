#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <stdexcept>
#include <utility>

namespace {
FileDialogScript* gScript = nullptr;

// Qt's file list dates its files in the machine's locale, not the program's, and names folders
// in English; this list shows both as the program speaks.
class ProgramLocaleFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex source = mapToSource(index);
            if (source.column() == 3) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            if (source.column() == 2 && files->isDir(source)) return QStringLiteral("文件夹");
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt's own dialog, so that it speaks the program's language whatever the desktop's.
QString fdRun(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    const QString start = request.fileName.isEmpty() ? request.initDir : QDir(request.initDir).filePath(request.fileName);
    QFileDialog dialog(parent, QString(), start, qtFileFilter(request.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOptions(QFileDialog::DontUseNativeDialog
                      | (mode == QFileDialog::AcceptSave ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options()));
    dialog.setProxyModel(FileListInProgramLocale(&dialog));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}
} // namespace

QAbstractProxyModel* FileListInProgramLocale(QObject* parent) { return new ProgramLocaleFileList(parent); }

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
    return fdRun(parent, request, QFileDialog::AcceptSave);
}

QString ChooseOpenFile(QWidget* parent, const FileDialogRequest& request)
{
    if (auto* script = FileDialogScript::current()) return script->take(request);
    return fdRun(parent, request, QFileDialog::AcceptOpen);
}
