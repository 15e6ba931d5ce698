// The tax-control device's library: one call, a GBK request in, a GBK reply of at most 2000 bytes
// out. The installation plugs in the adapter that reaches its device; without one the library
// counts as not loadable.
#pragma once
#include <QString>
#include <array>
#include <chrono>
#include <memory>

namespace vat_device {

inline constexpr int kTaxReplyBufferSize = 2000;
using TaxReplyBuffer = std::array<char, kTaxReplyBufferSize>;

// What reaches a device. The call may block; it runs on a thread of its own, and after a time-out
// it may still be running when the next call comes.
class TaxDeviceAdapter {
public:
    virtual ~TaxDeviceAdapter() = default;
    // request: GBK text (NUL-terminated, as QByteArray keeps it). reply: zero-filled; the adapter
    // writes GBK text ended by a NUL.
    virtual void PostAndRecvEx(const QByteArray& request, TaxReplyBuffer& reply) = 0;
};

// The adapter the installation names: section "TaxDevice", key "Adapter"; "simulated" is the
// simulated device keeping its state in the data folder. Null when none is named. Tests put
// another in place for as long as an override lives.
std::shared_ptr<TaxDeviceAdapter> InstalledTaxDeviceAdapter();

class TaxDeviceAdapterOverride {
public:
    explicit TaxDeviceAdapterOverride(std::shared_ptr<TaxDeviceAdapter> adapter);
    ~TaxDeviceAdapterOverride();
    TaxDeviceAdapterOverride(const TaxDeviceAdapterOverride&) = delete;
    TaxDeviceAdapterOverride& operator=(const TaxDeviceAdapterOverride&) = delete;

private:
    std::shared_ptr<TaxDeviceAdapter> adapter_;
    std::shared_ptr<TaxDeviceAdapter> previous_;
};

// How long an exchange may take: the installation's Limits "TaxDeviceSeconds", 60 by default.
std::chrono::milliseconds TaxDeviceTimeLimit();

// The library as the invoice screen calls it.
struct TaxDeviceLibrary {
    // One exchange with the installed adapter. While it waits, windows paint but take no input.
    // Throws NumberedError when there is no adapter, when it fails or does not answer in time, or
    // when its reply is no GBK text ended within the buffer: never a reply then.
    static QString PostAndRecvEx(const QString& request, std::chrono::milliseconds limit);
};

} // namespace vat_device
