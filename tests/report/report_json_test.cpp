// The JSON and CSV writers: the escapes and the screen text conversion of
// JSON strings, and text written into a caller's block that is too small
// (the block moves to the heap, the text stays whole).
#include <gtest/gtest.h>

#include <string>

#include "report/report.hpp"

namespace orbelia {
namespace {

InstantReport Evening1994() {
    const ObservationInstant at{1994, 3, 15, 21, 30};
    ObserverSettings s;
    s.TimeZone = 5;
    s.Latitude = 41.25;
    s.Longitude = 74;
    s.AtlasEpoch = 2000;
    return ComputeInstantReport(at, s);
}

TEST(Json, StringsAreEscapedAndScreenTextBecomesUtf8) {
    InstantReport r = Evening1994();
    // Every kind of character a string may hold: quote, backslash, the named
    // escapes, another control character, DEL, the degree sign (CP437 248)
    // and another byte above ASCII.
    r.panel.date = std::string("a\"b\\c\nd\re\tf\x01g\x7F" "h\xF8i\xE9j", 19);
    std::string out;
    AppendJson(out, r, 0);
    EXPECT_NE(out.find("\"date\": \"a\\\"b\\\\c\\nd\\re\\tf\\u0001g\x7Fh\xC2\xB0i?j\",\n"), std::string::npos) << out;
    // The cells convert the same way: the Sun's altitude ends in the degree sign.
    EXPECT_NE(out.find("\xC2\xB0_"), std::string::npos);
    EXPECT_EQ(out.find('\xF8'), std::string::npos);
}

TEST(TextBuffer, AWriteThatDoesNotFitMovesTheTextToTheHeapWhole) {
    const InstantReport r = Evening1994();
    std::string json, csv;
    AppendJson(json, r, 2);
    AppendCsvRows(csv, r);
    for (std::size_t room : {0, 1, 100, 3000}) {
        char block[3000];
        TextBuffer text(block, room);
        AppendJson(text, r, 2);
        AppendCsvRows(text, r);
        EXPECT_EQ(std::string(text.data(), text.size()), json + csv) << room;
        EXPECT_NE(text.data(), block) << room;
    }
    // Text that fits stays in the caller's block.
    static char big[1 << 16];
    TextBuffer text(big, sizeof big);
    AppendCsvRows(text, r);
    EXPECT_EQ(text.data(), big);
    EXPECT_EQ(std::string(text.data(), text.size()), csv);
}

}  // namespace
}  // namespace orbelia
