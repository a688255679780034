#include "host/keys/key_list.h"

namespace host {

KeyList::KeyList(const std::vector<std::string>& keyTexts) {
    for (const auto& key : keyTexts) push(key);
}

bool KeyList::push(std::string_view keyText) {
    const bool character = keyText.size() == 1 && keyText[0] != '\0';
    const bool extended = keyText.size() == 2 && keyText[0] == '\0';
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
