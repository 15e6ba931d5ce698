// Takes the tax-control invoicing program's place where none is installed (tests, the demo):
// it reads each new import file of the export folder, issues the next number of its blank
// stock and writes the result file into the result folder. A document number it has issued an
// invoice for gets the same answer again, so a retry issues nothing new. Its stock and answers
// are kept in a file of the export folder.
#pragma once
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QTimer>
#include <memory>

namespace vat_files {

class SimulatedTaxProgram {
public:
    // firstNumber: the first blank invoice of its stock when it has no state file yet.
    SimulatedTaxProgram(const QString& exportFolder, const QString& resultFolder, const QString& firstNumber);

    // Answers every import file written or rewritten since it last looked; returns how many.
    int processPending();
    // Looks every interval while the event loop runs (the wait keeps it running).
    void startPolling(int milliseconds = 100);
    QString nextNumber() const { return next_; }

    // The stand-in the installation names for these folders, or null: the installation setting
    // "TaxProgram/Simulated" = 1, its stock starting at "TaxProgram/FirstNumber".
    static std::unique_ptr<SimulatedTaxProgram> fromInstallation(const QString& exportFolder, const QString& resultFolder);

private:
    QString answerFor(const QString& xmlText, QString& documentNo);
    void loadState();
    void saveState() const;

    QString exportFolder_;
    QString resultFolder_;
    QString next_;
    QHash<QString, QString> issued_;        // document number → answer
    // An import file as written: a rewrite replaces the file, so it is told apart by its inode even
    // within one tick of the file system's clock.
    struct FileStamp {
        quint64 inode = 0;
        QDateTime modified;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    static FileStamp stampOf(const QFileInfo& file);
    QHash<QString, FileStamp> seen_;        // import file → as it was when answered
    std::unique_ptr<QTimer> timer_;
};

} // namespace vat_files
