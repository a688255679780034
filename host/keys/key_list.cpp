/*
 * Packs keys and clicks into one byte string and recognises clicks again when entries are read
 * back. The push methods refuse whatever KeyList::Iterator could not split correctly, and they
 * change bytes_ and count_ together.
 */
#include "host/keys/key_list.h"

namespace host {

KeyList::KeyList(const std::vector<std::string>& keyTexts) {
    for (const auto& key : keyTexts) push(key);
}

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

}  // namespace

std::optional<ClickPoint> clickOf(std::string_view entry) {
    if (entry.size() != 4 || entry[0] != '\0' || entry[1] != kClickMark) return std::nullopt;
    // Going through unsigned char keeps a byte above 127 from becoming a negative coordinate.
    return ClickPoint{static_cast<unsigned char>(entry[2]), static_cast<unsigned char>(entry[3])};
}

bool KeyList::pushClick(ClickPoint point) {
    // The range check also guarantees that both numbers fit the single bytes they are stored in.
    if (point.row < 1 || point.row > kRows || point.column < 1 || point.column > kColumns) return false;
    bytes_ += std::string{'\0', kClickMark, static_cast<char>(point.row), static_cast<char>(point.column)};
    ++count_;
    return true;
}

bool KeyList::push(std::string_view keyText) {
    const bool character = keyText.size() == 1 && keyText[0] != '\0';
    // A two-byte text with kClickMark must be refused: the iterator would take it for a click and
    // step four bytes, into the next entries.
    const bool extended = keyText.size() == 2 && keyText[0] == '\0' && keyText[1] != kClickMark;
    if (!character && !extended) return false;
    bytes_ += keyText;
    ++count_;
    return true;
}

std::vector<std::string> KeyList::texts() const {
    std::vector<std::string> out;
    out.reserve(count_);
    for (const auto key : *this) out.emplace_back(key);
    return out;
}

}  // namespace host
