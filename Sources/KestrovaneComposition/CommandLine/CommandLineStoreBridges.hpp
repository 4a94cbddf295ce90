#pragma once

#include "KestrovaneComposition/CommandLine/CommandLineModeRunner.hpp"

namespace kestrovane {

// The two command-line modes over a store graph of their own, built on the
// display-less core application: nothing is pasted, opened or shown. An
// interrupt or termination signal cancels a running import, which then reports
// "Import cancelled.". Needs a QCoreApplication.
[[nodiscard]] CommandLineBridges commandLineStoreBridges();

} // namespace kestrovane
