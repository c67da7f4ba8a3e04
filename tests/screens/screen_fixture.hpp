// A session on a fresh framebuffer with a scripted keyboard and clock, the
// text log on, and the settings file in a temporary directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/session.hpp"

namespace orbelia::testing {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orbelia-screens-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        session.settings_path = (dir / "ORBELIA.DAT").string();
        g.SetTextLogging(true);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The texts drawn at (x, y), in drawing order.
    std::vector<DrawnText> TextsAt(int x, int y) const {
        std::vector<DrawnText> found;
        for (const DrawnText& t : g.TextLog())
            if (t.x == x && t.y == y) found.push_back(t);
        return found;
    }
    // The last text drawn at (x, y); empty text when there is none.
    DrawnText LastAt(int x, int y) const {
        const auto found = TextsAt(x, y);
        return found.empty() ? DrawnText{} : found.back();
    }
    int CountText(std::string_view text) const {
        return static_cast<int>(std::count_if(g.TextLog().begin(), g.TextLog().end(),
                                              [&](const DrawnText& t) { return t.text == text; }));
    }
    bool Drawn(std::string_view text) const { return CountText(text) > 0; }

    std::vector<std::uint8_t> FileBytes() const {
        std::ifstream in(session.settings_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The five doubles of a settings record.
    static std::vector<double> Doubles(const std::vector<std::uint8_t>& bytes) {
        std::vector<double> values(bytes.size() / 8);
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::uint64_t bits = 0;
            for (int b = 7; b >= 0; --b) bits = bits << 8 | bytes[i * 8 + static_cast<std::size_t>(b)];
            std::memcpy(&values[i], &bits, 8);
        }
        return values;
    }
    void WriteRecord(const std::vector<double>& values) const {
        std::ofstream out(session.settings_path, std::ios::binary);
        for (double v : values) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &v, 8);
            for (int b = 0; b < 8; ++b) out.put(static_cast<char>(bits >> (8 * b) & 0xFF));
        }
    }

    Graphics g;
    ScriptedPlatform platform;
    Session session{g, platform};
    std::filesystem::path dir;
};

}  // namespace orbelia::testing
