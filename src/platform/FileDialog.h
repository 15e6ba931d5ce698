// The file dialogs of the screens. The export screens' dialog also takes the name of a workbook
// that does not exist yet, so it is a save dialog; it does not ask before choosing an existing
// file, since an export adds a sheet to it. Tests install a script in place of the dialog.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractProxyModel;
class QObject;
class QWidget;

struct FileDialogRequest {
    QString initDir;
    QString fileName;
    // As the screens give it: "caption|patterns|caption|patterns", patterns joined by ";".
    QString filter;
};

// The chosen file's full path; empty when the user cancels.
QString ChooseSaveFile(QWidget* parent, const FileDialogRequest& request);
// The same for an existing file to read.
QString ChooseOpenFile(QWidget* parent, const FileDialogRequest& request);

// The filter in Qt's form: "caption (patterns);;caption (patterns)".
QString qtFileFilter(const QString& filter);

// What the dialogs list over Qt's file list: dates in the program's (default) locale, folders
// named "文件夹".
QAbstractProxyModel* FileListInProgramLocale(QObject* parent);

// While installed, no dialog is shown: each call records the request and takes the next
// scripted answer, or cancels when none is left.
class FileDialogScript {
public:
    FileDialogScript();
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    void answer(const QString& path) { answers_.push_back(path); }
    // The next call fails with the description, as a dialog that cannot open does.
    void failNext(const QString& description) { failure_ = description; }
    const std::vector<FileDialogRequest>& requests() const { return requests_; }

    static FileDialogScript* current();
    QString take(const FileDialogRequest& request);

private:
    std::vector<QString> answers_;
    QString failure_;
    std::vector<FileDialogRequest> requests_;
    FileDialogScript* previous_ = nullptr;
};
