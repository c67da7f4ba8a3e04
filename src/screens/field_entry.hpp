#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace orbelia {
struct Session;

// The most characters a field holds; further keys are refused, not echoed.
inline constexpr std::size_t kEntryTextLimit = 10;

// The number grammar of a typed field: leading blanks, an optional sign,
// digits with an optional point and fraction, an optional exponent, nothing
// after. nullopt when the text does not convert.
std::optional<double> ParseFieldNumber(std::string_view text);

// Reads one number typed at the current position (8 x 8 font), echoing it;
// Enter on an empty field returns current. Leaves the typed text in
// session.EntryText. Bad entries get the bell and the blinking Error prompt.
double FieldEntry(Session& session, double current, int maximum, int minimum);
// The same, and a value in range that accept() refuses (a time zone that is
// not a whole number of quarter hours) gets the Error prompt too.
double FieldEntry(Session& session, double current, int maximum, int minimum, bool (*accept)(double));
}  // namespace orbelia
