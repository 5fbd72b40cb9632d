/*
 * Collects text and formatted numbers in one TextMemory block, and grows it by copying the used
 * characters into a larger block. Numbers are formatted straight into the free room; when the
 * formatter reports that there is too little, the block grows and the number is formatted again.
 */
#include "it8/write/text_builder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "it8/write/number_format.h"

namespace it8 {

void TextBuilder::Reserve(std::size_t more) {
    if (buffer_.Size() - used_ < more) {
        Grow(more);
    }
}

void TextBuilder::Grow(std::size_t more) {
    // The new room is the largest of twice the old, the exact need and 64: with 100 characters of
    // room, 90 used and 20 more asked, it is 200.
    TextMemory larger(std::max({buffer_.Size() * 2, used_ + more, std::size_t{64}}));
    // A builder that holds no text yet is not copied from.
    if (used_ != 0) {
        std::memcpy(larger.Data(), buffer_.Data(), used_);
    }
    buffer_ = std::move(larger);
}

void TextBuilder::Append(std::string_view piece) {
    Reserve(piece.size());
    std::copy(piece.begin(), piece.end(), buffer_.Data() + used_);
    used_ += piece.size();
}

// The formatters tell when the room is too small; the buffer then doubles and
// the number is written again.
void TextBuilder::AppendFixed(double value, int decimals) {
    for (;;) {
        if (const char* const end =
                FormatFixedInto(buffer_.Data() + used_, buffer_.Size() - used_, value, decimals)) {
            used_ = static_cast<std::size_t>(end - buffer_.Data());
            return;
        }
        // Each retry at least doubles the room, so the loop ends once the number's text fits.
        Grow(32);
    }
}

void TextBuilder::AppendInteger(long long value) {
    for (;;) {
        if (const char* const end =
                FormatIntegerInto(buffer_.Data() + used_, buffer_.Size() - used_, value)) {
            used_ = static_cast<std::size_t>(end - buffer_.Data());
            return;
        }
        Grow(32);
    }
}

} // namespace it8
