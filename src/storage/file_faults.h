#pragma once
// The fault injection of the record files, as each system's side of them consults it.

#include "storage/record_file.h"

namespace velmo::storage::faults {

// Returns: the injected errno for this call of `step`, or 0 to let it reach the system. Ends the
// process when the armed fault says Crash.
int InjectedFault(FileStep step);

extern bool skipCommitSyncs;

}  // namespace velmo::storage::faults
