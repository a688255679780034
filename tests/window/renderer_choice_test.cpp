// Whether the window paints with OpenGL or the software path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "host/window/renderer_choice.h"
#include "tests/support/headless_run.h"

namespace {

// The word LLVM stands in both the llvmpipe string and the Radeon string, with opposite
// expectations, so a check for that word alone cannot pass this table.
TEST(RendererChoice, EmulatedRenderersAreToldFromGraphicsCards) {
    struct Case {
        const char* renderer;
        bool emulated;
    };
    const std::vector<Case> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // A graphics card whose driver compiles its shaders with LLVM.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1050/PCIe/SSE2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(host::isEmulatedOpenGl(c.renderer), c.emulated) << c.renderer;
}

// OpenGL is expected in one row: a render node is there and the probe names a renderer that is not
// emulated. A good renderer name without a node still gives the software path.
TEST(RendererChoice, OpenGlOnlyWithARenderNodeAndARealRenderer) {
    using host::Painter;
    struct Case {
        bool renderNode;
        // An empty optional means the probe gave no answer, while "" is an answer without a name;
        // the rows hold both to the software path.
        std::optional<std::string_view> probed;
        Painter painter;
    };
    const std::vector<Case> cases = {
        {false, std::nullopt, Painter::software},  // no render node: nothing asked
        {false, "Mesa Intel(R) UHD Graphics 620", Painter::software},
        {true, "llvmpipe (LLVM 15.0.6, 256 bits)", Painter::software},
        {true, std::nullopt, Painter::software},  // the probe could not tell
        {true, "", Painter::software},
        {true, "Mesa Intel(R) UHD Graphics 620", Painter::openGl},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::choosePainter(c.renderNode, c.probed), c.painter)
            << c.renderNode << " " << (c.probed ? *c.probed : "(none)");
}

// The checks build on one folder that fills step by step, so their order matters. A folder that
// does not exist must give false rather than throw.
TEST(RendererChoice, RenderNodesAreTheRenderDEntries) {
    const std::filesystem::path dri = testing_support::freshTempDir("dri");
    EXPECT_FALSE(host::hasRenderNode(dri / "missing"));
    EXPECT_FALSE(host::hasRenderNode(dri));
    // The temporary stream closes at the end of the statement, so the entry exists before the next
    // check.
    std::ofstream(dri / "card0").put('\n');  // a display controller alone renders nothing
    EXPECT_FALSE(host::hasRenderNode(dri));
    std::ofstream(dri / "renderD128").put('\n');
    EXPECT_TRUE(host::hasRenderNode(dri));
}

}  // namespace
