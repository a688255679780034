// The keys of a script, held once and compactly. A key text is one
// character other than 0, or the character 0 followed by a scan code, so the
// list is the key texts one after the other: one or two bytes a key.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class KeyList {
public:
    class Iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const std::string* bytes, std::size_t pos) : bytes_(bytes), pos_(pos) {}
        std::string_view operator*() const { return std::string_view(*bytes_).substr(pos_, length()); }
        Iterator& operator++() {
            pos_ += length();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return pos_ == other.pos_; }

    private:
        std::size_t length() const { return (*bytes_)[pos_] == '\0' ? 2 : 1; }
        const std::string* bytes_ = nullptr;
        std::size_t pos_ = 0;
    };

    KeyList() = default;
    // The keys of the texts given; texts that are no key are left out.
    explicit KeyList(const std::vector<std::string>& keyTexts);

    // Adds a key; false, and nothing added, for a text that is no key.
    bool push(std::string_view keyText);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Iterator begin() const { return {&bytes_, 0}; }
    Iterator end() const { return {&bytes_, bytes_.size()}; }

    // The key texts one by one, for messages and tests.
    std::vector<std::string> texts() const;

    friend bool operator==(const KeyList&, const KeyList&) = default;

private:
    std::string bytes_;
    std::size_t count_ = 0;
};

static_assert(std::forward_iterator<KeyList::Iterator>);

}  // namespace host
