#pragma once

namespace orbelia {
struct Session;

// A date typed as YYYY.MMDD and a time typed as HH.MMSS, taken apart. The
// sign of a date stays with the year; month, day, minute and second are not
// range-checked (the Julian-day formula takes them as they come).
struct TypedDate {
    int year = 0, month = 0, day = 0;
};
struct TypedTime {
    int hour = 0, minute = 0, second = 0;
};
TypedDate DecodeTypedDate(double v);
TypedTime DecodeTypedTime(double v);

// The instant (date and time, from the clock unless typed) and the observer's
// time zone, latitude, longitude and atlas epoch, in memory only.
void ManualInputScreen(Session& session);
}  // namespace orbelia
