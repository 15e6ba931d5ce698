// Lays the pre-issued list and the fixed-value batches over the receipt query screen.
#pragma once

// Installs the screen's panel factories; the receipts area runs it once at start-up.
void InstallRegisterPanels();
