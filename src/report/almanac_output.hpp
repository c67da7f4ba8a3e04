// The almanac and the events as plain text, JSON and CSV.
#pragma once

#include <string>

#include "observer/time_zone.hpp"
#include "search/almanac.hpp"
#include "search/events.hpp"

namespace orbelia {

// "2026-03-20T07:02:13": local seconds to the nearest second (an event in
// the last half second of a day keeps its day).
std::string LocalTimeText(double local_seconds);

// In a zone of the database (zone not null, the day's time_zone the hours
// of its offset at the day's start) every time is written in the offset in
// force at it, with the offset after it, and the plain text says where the
// clock changes.
std::string AlmanacText(const AlmanacDay& day, const NamedZone* zone = nullptr);
// One line, no newline: {"date":...,"bodies":[...],"twilight":{...}}.
void AppendAlmanacJson(std::string& out, const AlmanacDay& day, const NamedZone* zone = nullptr);
// with_date: a first column with the day's date (the rows of several days).
void AppendAlmanacCsvHeader(std::string& out, bool with_date);
void AppendAlmanacCsvRows(std::string& out, const AlmanacDay& day, bool with_date,
                          const NamedZone* zone = nullptr);

// One event as a line of text (no newline), a JSON object and a CSV row.
std::string EventText(const AstronomicalEvent& e);
void AppendEventJson(std::string& out, const AstronomicalEvent& e);
// The columns after elongation are the eclipses' (report/eclipse_report.hpp).
inline constexpr const char* kEventCsvHeader =
    "time,body,event,elongation,kind,magnitude,umbral_magnitude,penumbral_magnitude,latitude,longitude,"
    "penumbral_begin,partial_begin,total_begin,total_end,partial_end,penumbral_end\n";
void AppendEventCsv(std::string& out, const AstronomicalEvent& e);

}  // namespace orbelia
