// Stand-ins for outside services (tests, demo): an installation runs one by naming it
// ("[section] Simulated=1"); each listens on 127.0.0.1 only.
#pragma once
#include <QString>
#include <optional>
#include <stdexcept>

// The port the stand-in of `section` listens on: its "Port", or 0 (a free one) without it;
// nullopt when the installation names no stand-in there. Throws std::runtime_error on a Port
// that is no port.
std::optional<quint16> InstalledStandInPort(const QString& section);

// The failure of a stand-in that cannot listen, in the words the user is shown.
std::runtime_error StandInCannotListen(const QString& service, quint16 port, const QString& reason);
