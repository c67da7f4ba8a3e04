// The four observer-setting prompts that the manual input screen and the
// settings-file screen share: time zone, latitude, longitude, atlas epoch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "observer/settings.hpp"

namespace orbelia {

struct Session;

// Why the bytes of a settings file brought from elsewhere (loaded in the
// page) are not a record these screens could have written, or empty when
// they are: one 40-byte record, every value finite and in its field's range.
std::string SettingsRecordProblem(const std::uint8_t* bytes, std::size_t size);

// Draws each prompt with its current value in parentheses at x = 220, takes
// the field and echoes the value taken on the next line. The prompts stand at
// first_y, first_y + 50, first_y + 100 and first_y + 150.
void EnterObserverFields(Session& session, int first_y);

// One signed angle field typed in DD.MMSS: the prompt shows the value in
// DD.MMSS with four decimals, the range is checked in that notation, and the
// decimal value is echoed at (220, y + 15) in mode 'L' (or 'A' for hours).
// Enter on an empty field keeps the value exactly as it was.
double EnterSexagesimalField(Session& session, int y, const char* label, double value,
                             int maximum, int minimum, char echo_mode);

}  // namespace orbelia
