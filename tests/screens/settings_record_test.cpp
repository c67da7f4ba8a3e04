// A settings file brought from elsewhere is taken only when it is a record
// the screens themselves could have written.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/bit_cast.hpp"
#include "screens/observer_fields.hpp"
#include "observer/settings.hpp"

namespace orbelia {
namespace {

// Feeds 40-byte records to SettingsRecordProblem, which answers with an empty text for a record it
// takes and with the reason for one it refuses. Record packs five doubles in file order, low byte
// first, without any check, so the tests can build values out of range; EncodeSettings supplies
// records made from real settings.
std::array<std::uint8_t, 40> Record(double tz, double lat, double lon, double epoch, double opening) {
    std::array<std::uint8_t, 40> bytes{};
    const double fields[5] = {tz, lat, lon, epoch, opening};
    for (int i = 0; i < 5; ++i) {
        const std::uint64_t bits = BitCast<std::uint64_t>(fields[i]);
        // Shifting makes the layout independent of the host's byte order: 5.0 is
        // 0x4014000000000000, so its field ends in the bytes 14 40.
        for (int k = 0; k < 8; ++k) bytes[static_cast<std::size_t>(8 * i + k)] = static_cast<std::uint8_t>(bits >> (8 * k));
    }
    return bytes;
}

TEST(SettingsRecordProblem, TakesWhatTheScreensWrite) {
    ObserverSettings s;
    // Latitude, longitude and epoch below sit exactly on a limit, which must still be accepted.
    s.TimeZone = -12;
    s.Latitude = -90;
    s.Longitude = 180;
    s.AtlasEpoch = -5000;
    s.OpeningScreen = 0;
    const auto bytes = EncodeSettings(s);
    EXPECT_EQ(SettingsRecordProblem(bytes.data(), bytes.size()), "");
    const auto defaults = EncodeSettings(ObserverSettings{});
    EXPECT_EQ(SettingsRecordProblem(defaults.data(), defaults.size()), "");
    const auto new_york = Record(5, 41.25, 74, 2000, 1);
    EXPECT_EQ(SettingsRecordProblem(new_york.data(), new_york.size()), "");
    // Quarter hours on both sides of zero, with -14 and 12 as the inclusive ends; -5.75 is -23
    // quarters.
    for (double zone : {-5.5, -5.75, -14.0, 12.0, 3.5}) {
        const auto quarter = Record(zone, 0, 0, 2000, 1);
        EXPECT_EQ(SettingsRecordProblem(quarter.data(), quarter.size()), "") << zone;
    }
}

TEST(SettingsRecordProblem, RefusesWrongSizes) {
    // Forty zero bytes would decode to five zeros, all within their ranges, so only the size can
    // cause these refusals. The buffer is longer than every size claimed for it.
    const std::vector<std::uint8_t> bytes(100, 0);
    EXPECT_EQ(SettingsRecordProblem(bytes.data(), 0), "is 0 bytes, not one 40-byte settings record");
    EXPECT_EQ(SettingsRecordProblem(bytes.data(), 1), "is 1 byte, not one 40-byte settings record");
    EXPECT_EQ(SettingsRecordProblem(bytes.data(), 39), "is 39 bytes, not one 40-byte settings record");
    EXPECT_EQ(SettingsRecordProblem(bytes.data(), 41), "is 41 bytes, not one 40-byte settings record");
    EXPECT_EQ(SettingsRecordProblem(bytes.data(), 80), "is 80 bytes, not one 40-byte settings record");
    // The size is right here, so the null pointer alone must lead to the refusal, before any byte
    // is read.
    EXPECT_EQ(SettingsRecordProblem(nullptr, 40), "is 40 bytes, not one 40-byte settings record");
}

TEST(SettingsRecordProblem, RefusesValuesOutOfTheirFields) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::array<std::uint8_t, 40> bytes;
        const char* problem;
    };
    // The cases keep pointers into this string, so it has to outlive them.
    const std::string bad = "holds a value that is not a number or does not fit its field";
    // Each record spoils one field and leaves the others valid, so the message can only come from
    // that field. 1e300 is finite but still gets the general message, while 13 is a whole number
    // of quarters past the end and 5.7 is 22.8 quarters.
    const Case cases[] = {
        {Record(nan, 0, 0, 2000, 1), bad.c_str()},
        {Record(5, nan, 0, 2000, 1), bad.c_str()},
        {Record(5, 0, -inf, 2000, 1), bad.c_str()},
        {Record(5, 0, 0, inf, 1), bad.c_str()},
        {Record(5, 0, 0, 2000, nan), bad.c_str()},
        {Record(1e300, 0, 0, 2000, 1), bad.c_str()},
        {Record(13, 0, 0, 2000, 1), "has a time zone that is not -14 to 12 in quarter hours"},
        {Record(-14.25, 0, 0, 2000, 1), "has a time zone that is not -14 to 12 in quarter hours"},
        {Record(5.7, 0, 0, 2000, 1), "has a time zone that is not -14 to 12 in quarter hours"},
        {Record(5, 90.5, 0, 2000, 1), "has a latitude outside -90 to 90"},
        {Record(5, -91, 0, 2000, 1), "has a latitude outside -90 to 90"},
        {Record(5, 0, 180.001, 2000, 1), "has a longitude outside -180 to 180"},
        {Record(5, 0, 0, 5001, 1), "has an atlas epoch outside -5000 to 5000"},
        {Record(5, 0, 0, -6000, 1), "has an atlas epoch outside -5000 to 5000"},
        {Record(5, 0, 0, 2000, 2), "has an opening screen other than Plot (0) or Menu (1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsRecordProblem(c.bytes.data(), c.bytes.size()), c.problem);
}

// Both inputs have the right size, so the values must give them away. The text's first eight
// characters, read as a double, are about 2 to the power 743, far beyond any time zone.
TEST(SettingsRecordProblem, RefusesTextAndNoise) {
    const char text[] = "time zone 5, latitude 41.25, longitude 74";   // 40 characters and more
    EXPECT_NE(SettingsRecordProblem(reinterpret_cast<const std::uint8_t*>(text), 40), "");
    // Forty bytes of a fixed pseudo-random sequence.
    std::array<std::uint8_t, 40> noise{};
    // The seed must not be zero: the shifts and xors would then yield only zeros, which make an
    // acceptable record.
    std::uint32_t x = 2463534242u;
    for (auto& b : noise) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    EXPECT_NE(SettingsRecordProblem(noise.data(), noise.size()), "");
}

}  // namespace
}  // namespace orbelia
