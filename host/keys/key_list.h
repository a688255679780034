// The keys of a script, held once and compactly. A key text is one
// character other than 0, or the character 0 followed by a scan code, so the
// list is the key texts one after the other: one or two bytes a key. A point
// on the picture (a click) is held as four bytes: 0, kClickMark (a scan code
// no key has), its row and its column.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr char kClickMark = static_cast<char>(0xff);

// A click's text cell: row 1 to 25, column 1 to 80.
struct ClickPoint {
    int row = 0;
    int column = 0;
    bool operator==(const ClickPoint&) const = default;
};

// The point of a click's entry, or nothing for a key.
std::optional<ClickPoint> clickOf(std::string_view entry);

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
        std::size_t length() const {
            if ((*bytes_)[pos_] != '\0') return 1;
            return (*bytes_)[pos_ + 1] == kClickMark ? 4 : 2;
        }
        const std::string* bytes_ = nullptr;
        std::size_t pos_ = 0;
    };

    KeyList() = default;
    // The keys of the texts given; texts that are no key are left out.
    explicit KeyList(const std::vector<std::string>& keyTexts);

    // Adds a key; false, and nothing added, for a text that is no key.
    bool push(std::string_view keyText);
    // Adds a click on a text cell; false, and nothing added, off the screen.
    bool pushClick(ClickPoint point);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Iterator begin() const { return {&bytes_, 0}; }
    Iterator end() const { return {&bytes_, bytes_.size()}; }

    // The entries one by one (key texts, and clicks as four bytes), for
    // messages and tests.
    std::vector<std::string> texts() const;

    friend bool operator==(const KeyList&, const KeyList&) = default;

private:
    std::string bytes_;
    std::size_t count_ = 0;
};

static_assert(std::forward_iterator<KeyList::Iterator>);

}  // namespace host
