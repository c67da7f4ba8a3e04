// The numbers of one plot without the window: the instant's time values, the
// date panel's texts and the nine bodies, written as aligned text, JSON or CSV.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "reduction/pipeline.hpp"
#include "report/report_options.hpp"
#include "screens/settings.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

struct InstantReport {
    ObservationInstant instant;
    ObserverSettings settings;
    TimeValues time;
    DatePanelTexts panel;
    std::array<BodyReport, kBodyCount> bodies;
};

// Exactly what a plot of this instant computes.
InstantReport ComputeInstantReport(const ObservationInstant& instant, const ObserverSettings& settings);
// The same without the date panel's texts (left empty), for output that does
// not print them.
InstantReport ComputeInstantNumbers(const ObservationInstant& instant, const ObserverSettings& settings);

// Screen text (CP437, character 248 the degree sign) as UTF-8.
std::string Cp437ToUtf8(std::string_view text);
// The shortest text that reads back as the same double; "null" when not finite.
void AppendNumber(std::string& out, double value);

std::string TextReport(const InstantReport& r);
void AppendJson(std::string& out, const InstantReport& r, int indent);
void AppendCsvHeader(std::string& out);
void AppendCsvRows(std::string& out, const InstantReport& r);
// The longest text AppendCsvRows gives for one instant (nine rows).
inline constexpr std::size_t kMaxCsvInstantChars = 9 * 400;
// The same rows written at p, which has room for kMaxCsvInstantChars; returns
// the end of the text.
char* PutCsvRows(char* p, const InstantReport& r);

// The seconds of a typed local date and time, as LocalSeconds of its instant.
std::int64_t LocalSeconds(const LocalDateTime& t);

inline constexpr std::int64_t kMaxRangeRows = 10'000'000;
}  // namespace orbelia
