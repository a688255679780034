// Whether the window paints with OpenGL or with SDL's software path. OpenGL
// emulated on the processor (Mesa's llvmpipe, as on a virtual X server or a
// machine without a graphics driver) costs some 70 MB and many threads and is
// slower than the software path, so the program never loads it: without a
// DRM render node there is no hardware OpenGL at all, and where there is one
// the renderer's name is asked in a short-lived child process.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

enum class Painter { openGl, software };

// Whether `folder` (normally /dev/dri) holds a DRM render node (renderD*).
bool hasRenderNode(const std::filesystem::path& folder);

// Whether an OpenGL renderer string names a renderer emulated on the processor.
bool isEmulatedOpenGl(std::string_view rendererName);

// The painter for the facts found: whether a render node exists, and the
// renderer name the probe reported (nothing when it could not tell).
Painter choosePainter(bool renderNode, const std::optional<std::string_view>& probedRenderer);

}  // namespace host
