// Typed field entry: arbitrary keys into FieldEntry (echo, Backspace, the
// number grammar, the range check, the Error prompt) and arbitrary text into
// the number conversion on its own.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "screens/field_entry.hpp"
#include "platform/graphics.hpp"
#include "platform/scripted_platform.hpp"
#include "screens/session.hpp"
#include "timeangle/zone.hpp"

using namespace orbelia;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    const int maximum = fdp.ConsumeIntegralInRange<int>(-5000, 5000);
    const int minimum = fdp.ConsumeIntegralInRange<int>(-5000, maximum);
    const double current = fdp.ConsumeFloatingPoint<double>();
    // Half the runs also ask for a time zone's quarter hours.
    const bool quarters = fdp.ConsumeBool();
    const std::string keys = fdp.ConsumeRemainingBytesAsString();

    const auto parsed = ParseFieldNumber(keys);
    if (parsed && !std::isfinite(*parsed)) __builtin_trap();

    Graphics g;
    ScriptedPlatform platform;
    // The keys, then Enter, Enter: either the field ends on the keys, or an
    // error prompt swallows one key and an empty entry ends it.
    platform.AddKeys(keys);
    platform.AddKeys("\r\r\r");
    Session session(g, platform);
    g.MoveTo(220, 140);
    try {
        const double v = quarters ? FieldEntry(session, current, maximum, minimum, IsQuarterHourZone)
                                  : FieldEntry(session, current, maximum, minimum);
        if (!session.EntryText.empty()) {
            if (!(v >= minimum && v <= maximum)) __builtin_trap();
            if (quarters && !IsQuarterHourZone(v)) __builtin_trap();
        }
        if (session.EntryText.size() > 10) __builtin_trap();
    } catch (const ScriptExhausted&) {
        // A script whose last Enter was taken by an error prompt.
    }
    return 0;
}
