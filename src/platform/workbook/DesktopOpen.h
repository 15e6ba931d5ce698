// Opening a file with the program the desktop associates with it, as the file manager's "open"
// does. Tests install a recorder so that nothing is opened.
#pragma once
#include <QString>
#include <QStringList>

// False when the desktop could not open the file.
bool OpenWithDesktop(const QString& path);

class DesktopOpenRecorder {
public:
    DesktopOpenRecorder();
    ~DesktopOpenRecorder();
    DesktopOpenRecorder(const DesktopOpenRecorder&) = delete;
    DesktopOpenRecorder& operator=(const DesktopOpenRecorder&) = delete;

    const QStringList& opened() const { return opened_; }
    static DesktopOpenRecorder* current();
    void record(const QString& path) { opened_ << path; }

private:
    QStringList opened_;
    DesktopOpenRecorder* previous_ = nullptr;
};
