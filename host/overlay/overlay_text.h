// Texts told over the picture: UTF-8 (a path, a system's reason, the same
// words the title shows) in code page 866 for the screen's font, and cut to
// the columns there are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::overlay {

// `utf8` in code page 866: the dash and the ellipsis, which the code page
// lacks, as "-" and "..."; any other character it lacks, and bytes that are
// not UTF-8, as "?".
std::string overlayText(std::string_view utf8);

// `text` (code page 866) when it fits `width` cells, else its end after
// "...", `width` cells in all: a path keeps its file's name.
std::string shortenedFromLeft(std::string_view text, std::size_t width);

}  // namespace host::overlay
