// The almanac and the events as plain text, JSON and CSV.
#pragma once

#include <string>

#include "report/almanac.hpp"

namespace orbelia {

// "2026-03-20T07:02:13": local seconds to the nearest second (an event in
// the last half second of a day keeps its day).
std::string LocalTimeText(double local_seconds);

std::string AlmanacText(const AlmanacDay& day);
// One line, no newline: {"date":...,"bodies":[...],"twilight":{...}}.
void AppendAlmanacJson(std::string& out, const AlmanacDay& day);
// with_date: a first column with the day's date (the rows of several days).
void AppendAlmanacCsvHeader(std::string& out, bool with_date);
void AppendAlmanacCsvRows(std::string& out, const AlmanacDay& day, bool with_date);

}  // namespace orbelia
