// The demo company's tax-control interface: the interface folders of 阳光花园 in the demo's folder,
// and an installation file that runs the simulated invoicing program on them.
#pragma once
#include <QString>

namespace vat_files {

// Writes the estate's ".Cfg" beside the program when there is none, with its folders under
// folder, and the demo's installation file naming the simulated program. Returns that file's
// path. Throws VatFileError.
QString CreateVatFilesDemo(const QString& folder);

} // namespace vat_files
