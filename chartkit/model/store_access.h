// The one place where a chart object's patches are read in place, for the
// tool and the Python module alike.
//
// The library hands patches to a host only as copies (GetPatchList, GetPatch);
// copying 10,000 patches with their spectral maps, and freeing the copies,
// costs about as much as a third of reading the file. The patches are a
// protected member of CSwatchlogBase, so a class derived from it may name
// that member: StoreAccess is never made, it only lends its access to a
// pointer to the member, through which the patches of a chart object are read
// by const reference. Nothing is changed through it.
//
// The view lasts as long as the chart object and follows it: a value list
// handed to the object later (SetLABList ...) shows in the patches read here.
#pragma once

#include <map>

#include <redavudeva/redavudeva.h>

namespace chartkit {

struct StoreAccess : CSwatchlogBase {
    using CSwatchlogBase::patches;
};

/// The chart object's patches by sample number (1 ... N), read in place.
inline const std::map<int, CColorPatch>& PatchesInPlace(const CSwatchlogBase& store) {
    return store.*(&StoreAccess::patches);
}

} // namespace chartkit
