/*
 * Gathers pointers to the map's patches in ascending key order, so index 0 holds the patch with
 * the lowest key.
 */
#include "chartkit/model/patch_view.h"

namespace chartkit {

PatchView::PatchView(const std::map<int, CColorPatch>& patches) {
    patches_.reserve(patches.size());
    for (const auto& entry : patches) {
        patches_.push_back(&entry.second);
    }
}

} // namespace chartkit
