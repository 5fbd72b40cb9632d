// The pairing PairPatches makes when no rule is asked for (PairBy::Auto): by
// every identity both charts carry, checked against each other.
#pragma once

#include "chartkit/pairing/patch_pairing.h"

namespace chartkit {

/// PairPatches with PairBy::Auto (see there).
Pairing PairByIdentity(const Chart& first, const Chart& second, const PairingOptions& options);

} // namespace chartkit
