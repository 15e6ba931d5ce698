/*
 * Picks the adapter that stands for the device and runs each request on a thread of its own, so
 * that a slow device cannot hold the caller beyond the time limit. The waiting side keeps handling
 * window events, then checks and decodes the reply. Failures of the call reach the caller as
 * NumberedError.
 */
#include "receipts/vat_device/TaxDeviceLibrary.h"

#include "platform/NumberedError.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "receipts/vat_device/SimulatedTaxDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringDecoder>
#include <QStringEncoder>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vat_device {

namespace {

constexpr long kTdlNotLoadable = 48;   // the run-time error of a library that cannot be loaded
constexpr long kTdlFailed = 5;

// Holds the adapter set by TaxDeviceAdapterOverride; while it is null the installation setting
// decides.
std::shared_ptr<TaxDeviceAdapter>& tdlOverride()
{
    static std::shared_ptr<TaxDeviceAdapter> adapter;
    return adapter;
}

// Shared by the caller and the worker thread. The worker fills buffer without the lock; the caller
// may read it only after seeing finished under the mutex.
struct TdlCall {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    QString failure;
    TaxReplyBuffer buffer{};
};

} // namespace

std::shared_ptr<TaxDeviceAdapter> InstalledTaxDeviceAdapter()
{
    if (tdlOverride()) return tdlOverride();
    if (GetInstallationSetting(QStringLiteral("TaxDevice"), QStringLiteral("Adapter")).trimmed() != QLatin1String("simulated"))
        return nullptr;
    // One simulated device per state file for the run: a 20001 it accepted holds for later requests.
    static std::shared_ptr<TaxDeviceAdapter> device;
    static QString deviceFile;
    const QString file = QDir(dataFolder()).filePath(kSimulatedTaxDeviceFile);
    // A changed data folder gets a new device with that folder's state, and keys must then be
    // accepted again.
    if (!device || deviceFile != file) {
        device = std::make_shared<SimulatedTaxDevice>(file);
        deviceFile = file;
    }
    return device;
}

// Remembers the adapter it replaces, so overrides can be nested as long as they end in reverse
// order.
TaxDeviceAdapterOverride::TaxDeviceAdapterOverride(std::shared_ptr<TaxDeviceAdapter> adapter)
    : adapter_(std::move(adapter)), previous_(tdlOverride())
{
    tdlOverride() = adapter_;
}

TaxDeviceAdapterOverride::~TaxDeviceAdapterOverride() { tdlOverride() = previous_; }

std::chrono::milliseconds TaxDeviceTimeLimit()
{
    return std::chrono::seconds(InstallationLimit(QStringLiteral("TaxDeviceSeconds"), 60));
}

QString TaxDeviceLibrary::PostAndRecvEx(const QString& request, std::chrono::milliseconds limit)
{
    const std::shared_ptr<TaxDeviceAdapter> adapter = InstalledTaxDeviceAdapter();
    if (!adapter) throw NumberedError(kTdlNotLoadable, QStringLiteral("不能加载税控设备接口库 NISEC_SKSC.dll"));
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(request);
    // Checked before anything is sent, so a character GBK lacks never reaches the device in
    // altered form.
    if (gbk.hasError()) throw NumberedError(kTdlFailed, QStringLiteral("请求报文含有不能按GBK编码的字符"));

    auto call = std::make_shared<TdlCall>();
    // The thread is detached and owns its captures, because on a timeout this function returns
    // while the adapter may still be writing to the buffer. A timeout does not cancel the request:
    // the device may still carry it out.
    std::thread([call, adapter, bytes] {
        QString failure;
        // An exception leaving a thread function would end the program, so its text is handed over
        // instead. An empty failure means success, hence the substitute for an empty message.
        try {
            adapter->PostAndRecvEx(bytes, call->buffer);
        } catch (const std::exception& e) {
            failure = QString::fromStdString(e.what());
            if (failure.isEmpty()) failure = QStringLiteral("税控设备接口调用失败");
        }
        const std::lock_guard lock(call->mutex);
        call->failure = failure;
        call->finished = true;
        call->done.notify_all();
    }).detach();

    QElapsedTimer waited;
    waited.start();
    for (;;) {
        {
            std::unique_lock lock(call->mutex);
            // Waits in steps of 10 ms and releases the lock before events are handled, so the
            // worker can report meanwhile.
            if (call->done.wait_for(lock, std::chrono::milliseconds(10), [&] { return call->finished; })) break;
        }
        if (waited.elapsed() >= limit.count())
            throw NumberedError(kTdlFailed, QStringLiteral("税控设备在%1秒内没有应答").arg(double(limit.count()) / 1000.0));
        // Repainting and timers go on, but user input is held back, so a click cannot start
        // another action during the wait.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (!call->failure.isEmpty()) throw NumberedError(kTdlFailed, QStringLiteral("税控设备接口调用失败：") + call->failure);
    // The reply ends at the first zero byte. If there is none, end equals the buffer size and the
    // reply is refused, since it may have been cut off.
    const qsizetype end = std::find(call->buffer.begin(), call->buffer.end(), '\0') - call->buffer.begin();
    if (end == kTaxReplyBufferSize) throw NumberedError(kTdlFailed, QStringLiteral("税控设备的应答没有结束符"));
    QStringDecoder decoder("GBK");
    const QString reply = decoder.decode(QByteArrayView(call->buffer.data(), end));
    if (decoder.hasError()) throw NumberedError(kTdlFailed, QStringLiteral("税控设备的应答不能按GBK读取"));
    return reply;
}

} // namespace vat_device
