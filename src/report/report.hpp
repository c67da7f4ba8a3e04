// The numbers of one plot without the window: the instant's time values, the
// date panel's texts and the nine bodies, written as aligned text, JSON or CSV.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "observer/time_zone.hpp"
#include "reduction/pipeline.hpp"
#include "report/report_options.hpp"
#include "observer/settings.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

struct InstantReport {
    ObservationInstant instant;
    ObserverSettings settings;
    TimeValues time;
    DatePanelTexts panel;
    std::array<BodyReport, kBodyCount> bodies;
    // In a zone of the database: the zone (settings.TimeZone then holds the
    // hours of its offset at this instant) and that offset, which the
    // outputs write after the local time. Null for a fixed zone.
    const NamedZone* zone = nullptr;
    ZoneOffset offset;
};

// The report of an instant in a zone of the database, from its Universal
// Time (seconds from 0h UT of day number 0): the local time the zone's clock
// shows then, and the time values of that instant.
InstantReport ComputeZonedReport(std::int64_t ut, const ObserverSettings& settings, const NamedZone& zone,
                                 bool with_panel);

// Exactly what a plot of this instant computes.
InstantReport ComputeInstantReport(const ObservationInstant& instant, const ObserverSettings& settings);
// The same without the date panel's texts (left empty), for output that does
// not print them.
InstantReport ComputeInstantNumbers(const ObservationInstant& instant, const ObserverSettings& settings);

// Screen text (CP437, character 248 the degree sign) as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

// Every double the JSON and CSV writers print goes through PutNumber: the
// shortest text that reads back as the same double, "null" when not finite,
// at most kMaxNumberChars characters written at p; returns their end.
inline constexpr std::size_t kMaxNumberChars = 24;
char* PutNumber(char* p, double value);
void AppendNumber(std::string& out, double value);

// Text written in place into a block of memory the caller owns (none at
// first), moved to a larger block on the heap, by copying, only when a
// write would not fit. Nothing is zeroed.
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(char* memory, std::size_t capacity) : data_(memory), capacity_(capacity) {}
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    TextBuffer(TextBuffer&&) = default;
    TextBuffer& operator=(TextBuffer&&) = default;

    // The end of the text, with room for n more characters after it.
    char* Room(std::size_t n);
    // The text now ends at `end`, written after Room.
    void SetEnd(char* end) { size_ = static_cast<std::size_t>(end - data_); }
    void Clear() { size_ = 0; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::unique_ptr<char[]> heap_;
};

std::string TextReport(const InstantReport& r);
// One instant's JSON object, its lines indented by `indent` blanks more.
void AppendJson(TextBuffer& out, const InstantReport& r, int indent);
void AppendJson(std::string& out, const InstantReport& r, int indent);
void AppendCsvHeader(std::string& out);
// One instant's nine rows.
void AppendCsvRows(TextBuffer& out, const InstantReport& r);
void AppendCsvRows(std::string& out, const InstantReport& r);
// The longest text AppendCsvRows gives for one instant.
inline constexpr std::size_t kMaxCsvInstantChars = 9 * 400;

inline constexpr std::int64_t kMaxRangeRows = 10'000'000;
}  // namespace orbelia
