#pragma once

// SIGINT and SIGTERM, the way `make demo` stops the sample services.

// Holds them back from this thread and the threads it starts afterwards, so
// that they wait for waitForStopSignal(): call it before any thread starts.
void holdStopSignals();

// Returns when one of them arrives.
void waitForStopSignal();
