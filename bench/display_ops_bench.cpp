// What one call of each drawing operation family costs in real time.
#include <benchmark/benchmark.h>

#include "display/cp866.h"
#include "display/machine.h"

using namespace display::literals;

namespace {

// Switches to graphics mode on construction, which keeps the mode change out of the timed loops.
struct GraphicsMachine {
    GraphicsMachine() { m.display.setGraphicsMode(); }
    display::Machine m;
};

void BM_Plot(benchmark::State& state) {
    GraphicsMachine g;
    g.m.display.setLogicalWindow(0, 0, 350, 200);
    float x = 0;
    for (auto _ : state) {
        g.m.display.plot(x, 100, 15);
        // Steps x through 0 to 350 and back to 0, so the points stay within the logical window set
        // above.
        x = x >= 350 ? 0 : x + 1;
    }
}
BENCHMARK(BM_Plot);

void BM_DrawLine(benchmark::State& state) {
    GraphicsMachine g;
    for (auto _ : state) g.m.display.drawLine(10, 10, 400, 300, 14);
}
BENCHMARK(BM_DrawLine);

void BM_DrawBox(benchmark::State& state) {
    GraphicsMachine g;
    for (auto _ : state) g.m.display.drawBox(250, 60, 280, 250, 11);
}
BENCHMARK(BM_DrawBox);

void BM_FillBox(benchmark::State& state) {
    GraphicsMachine g;
    for (auto _ : state) g.m.display.fillBox(146, 150, 192, 166, 8);
}
BENCHMARK(BM_FillBox);

void BM_DrawCircle(benchmark::State& state) {
    GraphicsMachine g;
    // The same arc as the outer bow of the closing screen's D.
    for (auto _ : state) g.m.display.drawCircle(460, 125, 130, 7, display::ArcAngles{4.71f, 1.57f}, 0.565f);
}
BENCHMARK(BM_DrawCircle);

void BM_FloodFillFullScreen(benchmark::State& state) {
    GraphicsMachine g;
    int colour = 1;
    for (auto _ : state) {
        g.m.display.floodFill(320, 175, colour, 15);
        // Alternates between 1 and 2, so that no pass fills with the colour the previous one left
        // and each has pixels to change.
        colour = colour == 1 ? 2 : 1;
    }
}
BENCHMARK(BM_FloodFillFullScreen);

void BM_PrintTextLine(benchmark::State& state) {
    display::Machine m;
    for (auto _ : state) {
        // Puts the cursor back on every pass; otherwise the text would move on from where the last
        // one ended. The move is therefore part of the measured time.
        m.display.moveCursor(5, 1);
        m.display.printText("Перед началом выполнения практической работы приготовте все,что для этого нyжно:"_cp);
    }
}
BENCHMARK(BM_PrintTextLine);

void BM_PutBlockXor(benchmark::State& state) {
    GraphicsMachine g;
    g.m.display.fillBox(146, 244, 192, 260, 14);
    display::PixelBlock block(904);
    // Captured once from the box just filled, before timing starts, so the loop measures putBlock
    // alone.
    g.m.display.captureBlock(146, 244, 192, 260, block);
    for (auto _ : state) g.m.display.putBlock(300, 100, block);
}
BENCHMARK(BM_PutBlockXor);

}  // namespace

BENCHMARK_MAIN();
