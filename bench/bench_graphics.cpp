// The cost of drawing one busy plot-like frame in the framebuffer, against
// the floor of clearing the screen alone.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/graphics.hpp"

namespace {

using orbelia::Graphics;

// A fixed pseudo-random sequence, so every run draws the same frame.
struct Lcg {
    unsigned state = 12345;
    int Next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(n));
    }
};

void DrawFrame(Graphics& g) {
    g.ClearDevice();
    Lcg rng;
    g.SetLineStyle(orbelia::kSolidLine, 0, 1);
    for (int i = 0; i < 1000; ++i) {
        g.SetColor(1 + i % 15);
        g.Line(rng.Next(640), rng.Next(480), rng.Next(640), rng.Next(480));
    }
    for (int i = 0; i < 100; ++i) {
        g.SetColor(1 + i % 15);
        g.Circle(rng.Next(640), rng.Next(480), 1 + rng.Next(20));
    }
    // A 13-row table grid of two columns, every cell hatched.
    const int top = 254, row = 14, left = 4, mid = 304, right = 604;
    g.SetColor(orbelia::kDarkGray);
    for (int i = 0; i <= 13; ++i) g.Line(left, top + i * row, right, top + i * row);
    for (int x : {left, mid, right}) g.Line(x, top, x, top + 13 * row);
    g.SetFillStyle(orbelia::kCrossHatchFill, orbelia::kDarkGray);
    for (int r = 0; r < 13; ++r) {
        g.FloodFill(left + 10, top + r * row + 7, orbelia::kDarkGray);
        g.FloodFill(mid + 10, top + r * row + 7, orbelia::kDarkGray);
    }
    g.SetTextStyle(orbelia::kSmallFont, 0, 4);
    g.SetTextJustify(orbelia::kCenterText, orbelia::kCenterText);
    g.SetColor(orbelia::kCyan);
    for (int i = 0; i < 200; ++i) g.OutTextXY(rng.Next(600) + 20, rng.Next(460) + 10, "245.41\xF8_SW");
}

void BM_Frame(benchmark::State& state) {
    Graphics g;
    for (auto _ : state) {
        DrawFrame(g);
        benchmark::DoNotOptimize(g.Pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_ClearScreen(benchmark::State& state) {
    Graphics g;
    for (auto _ : state) {
        g.ClearDevice();
        benchmark::DoNotOptimize(g.Pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
