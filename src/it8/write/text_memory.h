// Memory for a long text that is written once, front to back.
#pragma once

#include <cstddef>
#include <memory>

namespace it8 {

/// At least `size` characters of memory that are not cleared first. Blocks of
/// a few hundred KiB and more are taken straight from the system and, on
/// Linux, asked for in huge pages: a text written into fresh small pages costs
/// a page fault every 4 KiB, which takes longer than formatting the numbers
/// that fill the page (about 3 ms per MB on a virtual machine). Smaller blocks
/// come from the heap.
class TextMemory {
public:
    TextMemory() = default;
    explicit TextMemory(std::size_t size);
    ~TextMemory();
    TextMemory(TextMemory&& other) noexcept;
    TextMemory& operator=(TextMemory&& other) noexcept;
    TextMemory(const TextMemory&) = delete;
    TextMemory& operator=(const TextMemory&) = delete;

    char* Data() { return data_; }
    const char* Data() const { return data_; }
    /// The characters available, at least the size asked for.
    std::size_t Size() const { return size_; }

private:
    void Release() noexcept;

    std::unique_ptr<char[]> heap_; // the block when it comes from the heap
    void* mapping_ = nullptr;      // the block's mapping when it comes from the system
    std::size_t mappingSize_ = 0;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace it8
