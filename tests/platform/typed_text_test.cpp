// Typed text as the window system delivers it (UTF-8), read as the
// program's code page 437 characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/typed_text.hpp"

namespace orbelia {
namespace {

TEST(TypedTextTest, MapsWhatCodePage437CanShowAndDropsTheRest) {
    struct Case {
        const char* utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"a", "a"},
        {"Az09 ~!.-", "Az09 ~!.-"},
        {"\xC3\xA9", "\x82"},              // e acute
        {"\xC2\xB0", "\xF8"},              // degree sign, the program's own 248
        {"\xC3\x87", "\x80"},              // C cedilla, the first of the upper half
        {"\xC2\xA0", "\xFF"},              // no-break space, the last
        {"\xCF\x80", "\xE3"},              // Greek pi
        {"\xE2\x96\x91", "\xB0"},          // light shade, three bytes
        {"\xE2\x82\xAC", ""},              // euro sign: not in code page 437
        {"\xF0\x9F\x98\x80", ""},          // an emoji, four bytes
        {"1\xE2\x82\xAC" "2", "12"},       // dropped in the middle of text
        {"\x01\x7F\t", ""},                // control characters are keys, not text
        {"\xC3", ""},                      // cut short
        {"\xC3" "A", "A"},                 // a continuation byte missing: the next character stays
        {"\x80" "b", "b"},                 // a stray continuation byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(TypedTextToCp437(c.utf8), c.cp437);
    }
}

}  // namespace
}  // namespace orbelia
