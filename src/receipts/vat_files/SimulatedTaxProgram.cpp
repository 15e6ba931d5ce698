/*
 * Polls the export folder for import files and answers them with result files, playing the
 * invoicing program. The constructor restores the number stock and earlier answers and marks files
 * already present as seen. After that processPending, called directly or by the timer, compares
 * file stamps, passes new content to answerFor, writes the result and saves the state. issued_ is
 * keyed by document number and seen_ by file name, so a rewritten file is read again yet an issued
 * document keeps its invoice number.
 */
#include "receipts/vat_files/SimulatedTaxProgram.h"

#include "platform/GbkTextFiles.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "receipts/vat_files/ImportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <sys/stat.h>

namespace vat_files {

namespace {

const QString kSimulatorStateFile = QStringLiteral("模拟开票程序.dat");
// The stand-in's state keeps a line per invoice it issued.
constexpr qint64 kSimulatorStateLimit = 64 * 1024 * 1024;

QString simulatorIncrement(const QString& number)
{
    const QString next = QString::number(number.toLongLong() + 1);
    // Pads back to the old width: "00000009" gives "00000010". "99999999" grows to nine digits, as
    // padding never cuts.
    return next.rightJustified(number.size(), u'0');
}

} // namespace

SimulatedTaxProgram::SimulatedTaxProgram(const QString& exportFolder, const QString& resultFolder, const QString& firstNumber)
    : exportFolder_(exportFolder), resultFolder_(resultFolder), next_(firstNumber)
{
    loadState();
    // Files already there were written for another program run.
    const QDir dir(exportFolder_);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.XML"), QStringLiteral("*.xml")}, QDir::Files))
        if (!seen_.contains(file.fileName())) seen_.insert(file.fileName(), stampOf(file));
}

SimulatedTaxProgram::FileStamp SimulatedTaxProgram::stampOf(const QFileInfo& file)
{
    struct stat st;
    const quint64 inode = ::stat(QFile::encodeName(file.filePath()).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
    return {inode, file.lastModified()};
}

std::unique_ptr<SimulatedTaxProgram> SimulatedTaxProgram::fromInstallation(const QString& exportFolder, const QString& resultFolder)
{
    if (GetInstallationSetting(QStringLiteral("TaxProgram"), QStringLiteral("Simulated")).trimmed() != u"1") return nullptr;
    const QString first = GetInstallationSetting(QStringLiteral("TaxProgram"), QStringLiteral("FirstNumber"), QStringLiteral("00000001"));
    return std::make_unique<SimulatedTaxProgram>(exportFolder, resultFolder, first.trimmed());
}

void SimulatedTaxProgram::startPolling(int milliseconds)
{
    timer_ = std::make_unique<QTimer>();
    // The slot holds this, so the object must not be moved while it polls; destroying it destroys
    // the timer and ends the calls.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        // Like an outside program that fails, it then simply gives no answer.
        try {
            processPending();
        } catch (const std::exception&) {
        }
    });
    timer_->start(milliseconds);
}

int SimulatedTaxProgram::processPending()
{
    static const QRegularExpression importName(QStringLiteral("^\\d+\\.XML$"), QRegularExpression::CaseInsensitiveOption);
    int answered = 0;
    const QDir dir(exportFolder_);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (!importName.match(file.fileName()).hasMatch()) continue;
        // Taken before the read, so a rewrite that lands during it differs from the recorded stamp
        // and is answered on the next pass.
        const FileStamp stamp = stampOf(file);
        if (seen_.contains(file.fileName()) && seen_.value(file.fileName()) == stamp) continue;
        std::optional<QByteArray> in;
        try {
            in = ReadSmallFile(file.filePath());
        } catch (const FileTooLargeError&) {
            // Runs from a timer: a file no import can be is left unanswered.
        }
        if (!in) continue;
        // A fallback: answerFor replaces it with the file's Djh when there is one, and the result
        // file is named after that.
        QString documentNo = file.completeBaseName();
        const QString answer = answerFor(AnsiBytesToString(*in), documentNo);
        WriteGbkLines(QDir(resultFolder_).filePath(ResultFileName(documentNo)),
                      {QStringLiteral("单据号：%1：%2").arg(documentNo, answer)});
        // Marked after the result is written: if writing throws, the file is tried again, and a
        // document already issued then gets its stored answer.
        seen_.insert(file.fileName(), stamp);
        ++answered;
    }
    if (answered) saveState();
    return answered;
}

QString SimulatedTaxProgram::answerFor(const QString& xmlText, QString& documentNo)
{
    QXmlStreamReader xml(xmlText);
    int line = 0;
    int lineWithoutCode = 0;
    bool lineHasCode = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"Djh") documentNo = xml.readElementText().trimmed();
            else if (xml.name() == u"Sph") {
                ++line;
                lineHasCode = false;
            } else if (xml.name() == u"Spbm") lineHasCode = !xml.readElementText().trimmed().isEmpty();
        } else if (xml.isEndElement() && xml.name() == u"Sph" && !lineHasCode && lineWithoutCode == 0) {
            lineWithoutCode = line;
        }
    }
    if (xml.hasError()) return QStringLiteral("0，导入文件格式错误，");
    // Looked up before the code check, so a document already issued repeats its answer whatever
    // its lines now hold.
    if (issued_.contains(documentNo)) return issued_.value(documentNo);
    if (lineWithoutCode) return QStringLiteral("0，第%1行没有商品编码，").arg(lineWithoutCode);
    // The refusals above neither use a number nor enter issued_, so a corrected file can still be
    // issued.
    const QString answer = QStringLiteral("1，开票成功，%1").arg(next_);
    next_ = simulatorIncrement(next_);
    issued_.insert(documentNo, answer);
    return answer;
}

void SimulatedTaxProgram::loadState()
{
    const std::optional<QStringList> lines = ReadGbkLines(QDir(exportFolder_).filePath(kSimulatorStateFile), kSimulatorStateLimit);
    if (!lines || lines->isEmpty()) return;
    next_ = lines->first();
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        issued_.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));
    }
}

void SimulatedTaxProgram::saveState() const
{
    // loadState expects the next number first, then one document, tab and answer per line; the
    // order of the hash does not matter.
    QStringList lines{next_};
    for (auto it = issued_.constBegin(); it != issued_.constEnd(); ++it) lines << it.key() + u'\t' + it.value();
    WriteGbkLines(QDir(exportFolder_).filePath(kSimulatorStateFile), lines);
}

} // namespace vat_files
