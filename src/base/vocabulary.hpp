// The few general types the code needs beyond what C++14's library has: a
// view of bytes held elsewhere, and a value that may be missing. Judge
// systems build checkers at C++14, whose library has neither, so the
// project keeps its own, with only the members its code uses.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/capabilities.hpp"

namespace talvek {

// A run of bytes that someone else owns, text or not: a line in a reader's
// block, a token, a literal, a path. It is two words, passed in registers,
// so taking one costs what a pointer and a length cost.
class TextView {
public:
    // An enumerator rather than a static member, so that no use of it needs
    // a definition out of line.
    enum : std::size_t { npos = static_cast<std::size_t>(-1) };

    constexpr TextView() = default;
    constexpr TextView(const char* data, std::size_t size) : data_(data), size_(size) {}
    // A zero-terminated text, as literals and program arguments come.
    constexpr TextView(const char* text) : data_(text), size_(textLength(text)) {}
    TextView(const std::string& text) : data_(text.data()), size_(text.size()) {}

    constexpr const char* data() const { return data_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const char* begin() const { return data_; }
    constexpr const char* end() const { return data_ + size_; }
    constexpr char front() const { return data_[0]; }
    constexpr char back() const { return data_[size_ - 1]; }
    constexpr char operator[](std::size_t at) const { return data_[at]; }

    // The bytes from `from` on, at most `count` of them; `from` must be at
    // most size().
    constexpr TextView substr(std::size_t from, std::size_t count = npos) const {
        return TextView(data_ + from, count < size_ - from ? count : size_ - from);
    }

    // Where `byte`, or `text`, first occurs at or after `from`; npos if it
    // does not.
    std::size_t find(char byte, std::size_t from = 0) const {
        if (from >= size_) return npos;
        const void* found = std::memchr(data_ + from, byte, size_ - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data_) : npos;
    }
    std::size_t find(TextView text, std::size_t from = 0) const {
        if (text.empty()) return from <= size_ ? from : npos;
        for (std::size_t at = find(text.front(), from); at != npos && text.size_ <= size_ - at;
             at = find(text.front(), at + 1)) {
            if (std::memcmp(data_ + at, text.data_, text.size_) == 0) return at;
        }
        return npos;
    }

    void removePrefix(std::size_t count) {
        data_ += count;
        size_ -= count;
    }
    void removeSuffix(std::size_t count) { size_ -= count; }

    explicit operator std::string() const { return std::string(data_, size_); }

    friend bool operator==(TextView a, TextView b) {
        return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_) == 0);
    }
    friend bool operator!=(TextView a, TextView b) { return !(a == b); }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// A value that may be missing: the flag says whether `value` holds one, and
// a missing one is left value-initialised.
template <class T>
struct Maybe {
    bool present = false;
    T value{};
};

}  // namespace talvek
