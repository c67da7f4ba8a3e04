// The almanac inside the program: for one local day at the session's place,
// the Sun's twilights, every body's rising, transit and setting, the Moon's
// phase, and what comes next (phases, season, the planets' events).
#pragma once

#include <cstdint>

#include "observer/settings.hpp"

namespace orbelia {

class Graphics;
struct Session;

// The days the screen goes through: years -5000 to 5000, as a typed date.
std::int64_t FirstAlmanacScreenDay();
std::int64_t LastAlmanacScreenDay();

// One complete screen for the local date of day_number (DayNumberFromCivil)
// at the settings' time zone, latitude and longitude, with its key line.
void DrawRiseTransitSet(Graphics& g, std::int64_t day_number, const ObserverSettings& settings);

// The main menu's R: the session's date (the typed one, or the clock's) and
// place; N the next day, B the day before, T the clock's day again, M back
// to the menu (either case; other keys are ignored). Leaves SelectionKey 'R'.
void RiseTransitSetScreen(Session& session);

}  // namespace orbelia
