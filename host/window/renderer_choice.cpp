/*
 * Looks for a render node and judges a probed renderer name to choose between OpenGL and software
 * painting.
 */
#include "host/window/renderer_choice.h"

#include <array>
#include <system_error>

#include "host/files/utf8_path.h"

namespace host {

bool hasRenderNode(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that is missing or unreadable sets ec, which ends the loop and gives false.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (utf8OfPath(it->path().filename()).starts_with("renderD")) return true;
    return false;
}

bool isEmulatedOpenGl(std::string_view rendererName) {
    constexpr std::array<std::string_view, 4> kEmulated = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"};
    for (const auto name : kEmulated)
        if (rendererName.find(name) != std::string_view::npos) return true;
    return false;
}

// OpenGL needs every fact in its favour; a missing or empty name falls back to software.
Painter choosePainter(bool renderNode, const std::optional<std::string_view>& probedRenderer) {
    if (!renderNode || !probedRenderer || probedRenderer->empty() || isEmulatedOpenGl(*probedRenderer))
        return Painter::software;
    return Painter::openGl;
}

}  // namespace host
