// The chart reader's way of holding a data block's n-colour channel names once:
// every patch of the block shares one list instead of a copy of every name per
// channel, which for long names and short rows was most of a chart's memory.
// GetNColorMap puts the names back into the records it returns.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "redavudeva/color_patch.h"

struct PatchChannelNames {
    /// Lets `patch`, whose channel records at positions 0 to names.size() - 1
    /// carry no name, take its names from `names` (entry i names position i).
    static void Share(CColorPatch& patch, std::shared_ptr<const std::vector<std::string>> names) {
        patch.m_nColorNames = std::move(names);
    }
};
