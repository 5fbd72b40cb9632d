#include "it8/write/text_memory.h"

#include <cstdint>
#include <utility>

#if !defined(_WIN32)
#include <sys/mman.h>
#endif

namespace it8 {
#if !defined(_WIN32)
namespace {

// From this size on a block is mapped from the system.
constexpr std::size_t kMappedFrom = std::size_t{256} << 10;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
// A huge page; blocks are mapped in whole ones, aligned to one.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
#else
constexpr std::size_t kHugePage = 4096;
#endif

std::size_t RoundUp(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit * unit;
}

} // namespace
#endif

TextMemory::TextMemory(std::size_t size) {
#if !defined(_WIN32)
    if (size >= kMappedFrom && size <= static_cast<std::size_t>(-1) / 2 - kHugePage) {
        // Mapped with a huge page to spare, so that the block can start at a
        // huge page's boundary; the system fills huge pages only there.
        const std::size_t rounded = RoundUp(size, kHugePage);
        const std::size_t mappingSize = rounded + kHugePage;
        void* const mapping =
            mmap(nullptr, mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping != MAP_FAILED) {
            mapping_ = mapping;
            mappingSize_ = mappingSize;
            const auto address = reinterpret_cast<std::uintptr_t>(mapping);
            data_ = static_cast<char*>(mapping) + (RoundUp(address, kHugePage) - address);
            size_ = rounded;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
            // Only advice: where the system has no huge pages to give, the
            // block is filled with small ones as any other.
            madvise(data_, size_, MADV_HUGEPAGE);
#endif
            return;
        }
    }
#endif
    heap_ = std::make_unique<char[]>(size);
    data_ = heap_.get();
    size_ = size;
}

TextMemory::~TextMemory() {
    Release();
}

TextMemory::TextMemory(TextMemory&& other) noexcept
    : heap_(std::move(other.heap_)), mapping_(std::exchange(other.mapping_, nullptr)),
      mappingSize_(std::exchange(other.mappingSize_, 0)),
      data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

TextMemory& TextMemory::operator=(TextMemory&& other) noexcept {
    if (this != &other) {
        Release();
        heap_ = std::move(other.heap_);
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappingSize_ = std::exchange(other.mappingSize_, 0);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void TextMemory::Release() noexcept {
#if !defined(_WIN32)
    if (mapping_ != nullptr) {
        munmap(mapping_, mappingSize_);
    }
#endif
    mapping_ = nullptr;
    mappingSize_ = 0;
    heap_.reset();
    data_ = nullptr;
    size_ = 0;
}

} // namespace it8
