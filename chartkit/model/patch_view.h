// A chart object's patches in sample order, read in place: by 0-based index
// and as a range of const CColorPatch&, without copying a patch.
#pragma once

#include <cstddef>
#include <iterator>
#include <map>
#include <vector>

#include <redavudeva/redavudeva.h>

namespace chartkit {

class PatchView {
public:
    /// An iterator over the patches that hands out each patch by reference.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CColorPatch;
        using difference_type = std::ptrdiff_t;
        using pointer = const CColorPatch*;
        using reference = const CColorPatch&;

        explicit Iterator(std::vector<const CColorPatch*>::const_iterator at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        std::vector<const CColorPatch*>::const_iterator at_;
    };

    PatchView() = default;
    /// The patches of a chart object's map (CIT8ReaderWriter::PatchesInPlace), which must outlive
    /// the view and keep its patches: the chart object is not read again or reset.
    explicit PatchView(const std::map<int, CColorPatch>& patches);

    std::size_t size() const { return patches_.size(); }
    bool empty() const { return patches_.empty(); }
    /// Patch `index` (0-based); the index must be below size().
    const CColorPatch& operator[](std::size_t index) const { return *patches_[index]; }
    Iterator begin() const { return Iterator(patches_.begin()); }
    Iterator end() const { return Iterator(patches_.end()); }

private:
    std::vector<const CColorPatch*> patches_;
};

} // namespace chartkit
