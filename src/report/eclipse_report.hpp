// The eclipses as orbelia-report writes them: the global eclipses among the
// other events of --events, and the eclipses seen from the place in
// --eclipses, as plain text, JSON and CSV.
#pragma once

#include <cstdio>
#include <string>

#include "observer/settings.hpp"
#include "report/almanac_run.hpp"
#include "report/report_options.hpp"
#include "search/eclipses.hpp"

namespace orbelia {

// --events: one line of text (no newline), a JSON object, and a row of the
// events' CSV (kEventCsvHeader's columns).
std::string LunarEclipseEventText(const LunarEclipse& e);
std::string SolarEclipseEventText(const SolarEclipse& e);
void AppendLunarEclipseEventJson(std::string& out, const LunarEclipse& e);
void AppendSolarEclipseEventJson(std::string& out, const SolarEclipse& e);
void AppendLunarEclipseEventCsv(std::string& out, const LunarEclipse& e);
void AppendSolarEclipseEventCsv(std::string& out, const SolarEclipse& e);

// --eclipses --from D --to D: every solar eclipse whose partial phase reaches
// the place of the settings and every lunar eclipse, with their local
// circumstances, in time order. False when writing failed.
inline constexpr const char* kEclipseCsvHeader =
    "time,body,event,kind,magnitude,obscuration,umbral_magnitude,penumbral_magnitude,"
    "first_contact,second_contact,third_contact,fourth_contact,"
    "penumbral_begin,partial_begin,total_begin,total_end,partial_end,penumbral_end,"
    "altitude_first_contact,altitude_second_contact,altitude_maximum,altitude_third_contact,"
    "altitude_fourth_contact,altitude_penumbral_begin,altitude_partial_begin,altitude_total_begin,"
    "altitude_total_end,altitude_partial_end,altitude_penumbral_end\n";
bool WriteEclipses(const DaySpan& span, const ObserverSettings& settings, OutputForm form, std::FILE* out,
                   std::FILE* progress);

// One eclipse seen from the place, as the mode writes it (for the tests).
std::string LocalSolarEclipseText(const LocalSolarEclipse& e);
void AppendLocalSolarEclipseJson(std::string& out, const LocalSolarEclipse& e);
std::string LocalLunarEclipseText(const LunarEclipse& e, const LunarAltitudes& a);
void AppendLocalLunarEclipseJson(std::string& out, const LunarEclipse& e, const LunarAltitudes& a);

}  // namespace orbelia
