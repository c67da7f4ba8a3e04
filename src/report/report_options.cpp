/*
 * Turns the argument list into ReportOptions, or into a single error message that names the
 * argument at fault. The small readers check only the shape of a text and move a position forward
 * through it; separate range and calendar checks then decide whether the values can be used.
 * ParseReportArgs walks the arguments once, stores each value as it is read, and leaves the rules
 * between options until the walk is over, so the order of the options does not matter to those
 * rules. The first failure ends the parse.
 */
#include "report/report_options.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "observer/time_zone.hpp"
#include "platform/number_text.hpp"
#include "report/almanac_run.hpp"
#include "timeangle/calendar.hpp"

namespace orbelia {

namespace {

// A plain comparison works for negative chars too: a byte above 0x7F is just not a digit, whereas
// std::isdigit must not be given a negative value other than EOF.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1..max_digits decimal digits at text[pos], advancing pos.
bool ReadDigits(const std::string& text, std::size_t& pos, int min_digits, int max_digits, int& value) {
    // On failure value keeps its old content, but pos may already have moved, so callers give up
    // instead of trying another reading from there. The callers ask for at most four digits, which
    // keeps v far from overflowing.
    int count = 0;
    int v = 0;
    while (pos < text.size() && IsDigit(text[pos]) && count < max_digits) {
        v = v * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    if (count < min_digits) return false;
    // The loop stops at max_digits, so a digit still waiting here means the number is too long:
    // with a limit of 4, "12345" is read as 1234 and then refused because of the 5.
    if (pos < text.size() && IsDigit(text[pos])) return false;  // too many digits
    value = v;
    return true;
}

bool ReadDate(const std::string& text, std::size_t& pos, ObservationInstant& out) {
    bool negative = false;
    // Only a minus in front of the year is a sign; the later ones are separators. "-43-03-15"
    // gives year -43, month 3, day 15.
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    int year = 0, month = 0, day = 0;
    if (!ReadDigits(text, pos, 1, 4, year)) return false;
    if (pos >= text.size() || text[pos] != '-') return false;
    ++pos;
    if (!ReadDigits(text, pos, 1, 2, month)) return false;
    if (pos >= text.size() || text[pos] != '-') return false;
    ++pos;
    if (!ReadDigits(text, pos, 1, 2, day)) return false;
    // The fields are set only once the whole date has been read, so a failed call leaves out as it
    // was. Month 13 or day 45 still gets through here; DateInRange refuses those.
    out.Year = negative ? -year : year;
    out.Month = month;
    out.Day = day;
    return true;
}

bool ReadTime(const std::string& text, std::size_t& pos, int& h, int& m, int& s) {
    // Checks the shape only: an hour of 99 is read here and left for TimeInRange to refuse. h and
    // m are written as they are read, so they may have changed even when the result is false.
    if (!ReadDigits(text, pos, 1, 2, h)) return false;
    if (pos >= text.size() || text[pos] != ':') return false;
    ++pos;
    // Minutes and seconds need exactly two digits, the hour one or two: "7:05" is read, "7:5" is
    // not.
    if (!ReadDigits(text, pos, 2, 2, m)) return false;
    // Seconds are optional, and s must get a value when they are absent.
    s = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadDigits(text, pos, 2, 2, s)) return false;
    }
    return true;
}

bool DateInRange(const ObservationInstant& d) {
    return d.Year >= -5000 && d.Year <= 5000 && d.Month >= 1 && d.Month <= 12 && d.Day >= 1 && d.Day <= 31;
}

// A day exists when its day number reads back as the same date: February 30
// comes back as March 1 or 2, and 1582 October 5 to 14, which the change from
// the Julian to the Gregorian calendar skipped, come back ten days later.
bool DayExists(int year, int month, int day) {
    int y = 0, m = 0, d = 0;
    CivilFromDayNumber(DayNumberFromCivil(year, month, day), y, m, d);
    return y == year && m == month && d == day;
}

// "February 1994 has days 1 to 28", "October 1582 has days 1 to 4 and 15 to 31".
std::string DaysOfMonthText(int year, int month) {
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    std::string spans;
    int day = 1;
    // Collects runs of existing days. For October 1582 the first run grows from 1 to 4 and stops
    // because the 5th does not exist; days 5 to 14 are then stepped over one at a time, and the
    // second run goes from 15 to 31.
    while (day <= 31) {
        if (!DayExists(year, month, day)) {
            ++day;
            continue;
        }
        int last = day;
        while (last < 31 && DayExists(year, month, last + 1)) ++last;
        if (!spans.empty()) spans += " and ";
        spans += std::to_string(day) + " to " + std::to_string(last);
        day = last + 1;
    }
    // month indexes the table of names directly, so it must already be known to lie in 1..12.
    return std::string(kMonths[month - 1]) + " " + std::to_string(year) + " has days " + spans;
}

// Why a date read from the command line cannot be used, or empty.
std::string DateProblem(const ObservationInstant& d) {
    // This test has to come first: DaysOfMonthText, called by the next one, indexes its month
    // names with d.Month.
    if (!DateInRange(d)) return "is outside years -5000..5000, months 1..12, days 1..31";
    if (!DayExists(d.Year, d.Month, d.Day)) return "is not a day of the calendar: " + DaysOfMonthText(d.Year, d.Month);
    return {};
}

bool TimeInRange(int h, int m, int s) {
    if (h < 0 || m < 0 || m > 59 || s < 0 || s > 59) return false;
    // Hour 24 is let through to the next line, which accepts it only with zero minutes and
    // seconds: 24:00:00 passes, 24:00:01 does not.
    if (h > 24) return false;
    return h < 24 || (m == 0 && s == 0);  // 24:00:00 is the end of the day
}

std::optional<int> WholeNumberIn(const std::string& text, int lo, int hi) {
    auto v = ParseFiniteNumber(text);
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. A value such as "2000.0" counts as whole, "2000.5" does not.
    if (!v || *v != std::trunc(*v) || *v < lo || *v > hi) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

std::string QuotedArgument(const std::string& text) {
    constexpr std::size_t kMaxShown = 40;
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Works byte by byte, so a character that takes two bytes in UTF-8 appears as two question
        // marks. Replacing line breaks as well is what keeps the message on one line.
        out += (c < 0x20 || c >= 0x7F) ? '?' : static_cast<char>(c);
    }
    // The limit counts bytes of the argument: 40 are shown in full, 41 become the first 40 and
    // three dots.
    if (text.size() > kMaxShown) out += "...";
    return out + "'";
}

std::optional<ObservationInstant> ParseDate(const std::string& text) {
    std::size_t pos = 0;
    ObservationInstant d;
    // The whole text must be used up, so "1994-02-01x" is refused. A date with the right shape
    // that does not exist, such as 1994-02-30, is returned, and the caller has to pass it to
    // DateProblem.
    if (!ReadDate(text, pos, d) || pos != text.size()) return std::nullopt;
    return d;
}

bool ParseTimeOfDay(const std::string& text, int& h, int& m, int& s) {
    std::size_t pos = 0;
    // A false result may still leave h, m and s changed: "12:30x" stores 12, 30 and 0 before the
    // leftover x makes it fail. Use them only after true, and check them with TimeInRange.
    return ReadTime(text, pos, h, m, s) && pos == text.size();
}

std::optional<ObservationInstant> ParseDateTime(const std::string& text) {
    std::size_t pos = 0;
    ObservationInstant d;
    if (!ReadDate(text, pos, d)) return std::nullopt;
    // A date alone is complete and leaves the time of day as ObservationInstant sets it. Once a T
    // follows, a time is required, so "1994-02-01T" fails in ReadTime.
    if (pos < text.size()) {
        if (text[pos] != 'T') return std::nullopt;
        ++pos;
        if (!ReadTime(text, pos, d.Hour, d.Minute, d.Second)) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    return d;
}

std::optional<double> ParseFiniteNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double value = 0;
    auto [ptr, ec] = ParseDouble(first, last, value);
    // Text left over after the number fails it, and so do infinities and NaN. Callers rely on the
    // latter: a NaN would pass a test such as v < -90 \|\| v > 90, since both comparisons are
    // false.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> ParseDegrees(const std::string& text) {
    // A colon alone selects the sexagesimal form; without one the text is decimal degrees, so
    // 41.15 is not read as 41 degrees 15 minutes.
    if (text.find(':') == std::string::npos) return ParseFiniteNumber(text);
    // D:M or D:M:S: whole degrees and minutes, the last field may carry a
    // decimal fraction (41:15.5, 41:15:30.25); the sign belongs to the whole.
    std::size_t pos = 0;
    // The sign is kept apart from the fields because an int has no negative zero: in "-0:30" the
    // degrees are 0, and the result -0.5 comes from negating the finished sum.
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    int fields[3] = {0, 0, 0};
    double fraction = 0;
    int count = 0;
    while (true) {
        // Reached with three fields read when another colon follows, as in "1:2:3:4". Stopping
        // here also keeps the next read from going past the end of fields.
        if (count == 3) return std::nullopt;
        // Degrees may have three digits, as longitudes up to 180 need; minutes and seconds have at
        // most two. A single digit is enough, so 41:5 is 41 degrees 5 minutes.
        if (!ReadDigits(text, pos, 1, count == 0 ? 3 : 2, fields[count])) return std::nullopt;
        ++count;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            continue;
        }
        if (pos < text.size() && text[pos] == '.') {
            // The fraction of the last field: digits only, to the end.
            const std::size_t from = pos;
            ++pos;
            if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
            while (pos < text.size() && IsDigit(text[pos])) ++pos;
            fraction = *ParseFiniteNumber("0" + text.substr(from, pos - from));
        }
        break;
    }
    // Nothing may follow a fraction, so "41.5:30" is refused here with ":30" left over. Minutes
    // and seconds stop at 59, but the degrees are not limited: the range of a latitude or
    // longitude is the caller's check.
    if (pos != text.size() || count < 2 || fields[1] > 59 || (count == 3 && fields[2] > 59)) return std::nullopt;
    // The fraction belongs to whichever field came last. 41:15.5 has 15.5 minutes and gives about
    // 41.2583; 41:15:30.25 has 15 minutes and 30.25 seconds and gives about 41.2584.
    const double minutes = fields[1] + (count == 2 ? fraction : 0);
    const double seconds = count == 3 ? fields[2] + fraction : 0;
    const double value = fields[0] + minutes / 60 + seconds / 3600;
    return negative ? -value : value;
}

std::optional<std::int64_t> ParseStep(const std::string& text) {
    // At least one digit and the unit letter are needed. The result is in seconds: "90m" gives 90
    // * 60 = 5400.
    if (text.size() < 2) return std::nullopt;
    const char unit = text.back();
    std::int64_t scale = 0;
    if (unit == 'm') scale = 60;
    else if (unit == 'h') scale = 3600;
    else if (unit == 'd') scale = 86400;
    else return std::nullopt;
    std::int64_t n = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        n = n * 10 + (text[i] - '0');
        // Testing inside the loop keeps n small however many digits follow. The largest step,
        // 1000000000 days, is 8.64e13 seconds and fits easily in 64 bits.
        if (n > 1'000'000'000) return std::nullopt;
    }
    // PlanRange divides by the step, so a zero such as "0h" must not get through.
    if (n <= 0) return std::nullopt;
    return n * scale;
}

// One string literal with static lifetime, which the caller must not free. The limits it quotes,
// such as years -5000 to 5000, are plain text, separate from the constants in the checks above, so
// a change to one needs the same change to the other.
const char* ReportUsage() {
    return "Usage: orbelia-report [OPTION]...\n"
           "  or:  orbelia-report --from DATE --to DATE --step N{m,h,d} --csv|--json [...]\n"
           "  or:  orbelia-report --almanac [--date D | --from D --to D] [...]\n"
           "  or:  orbelia-report --events --from D --to D [...]\n"
           "  or:  orbelia-report --eclipses --from D --to D [...]\n"
           "Prints the numbers of Orbelia's plot without the window, for one instant (the\n"
           "clock, or --date and --time) or for a range of instants, and writes the plot\n"
           "screen as a PNG. A value follows its option (--tz 5) or is joined to it with an\n"
           "equals sign (--tz=5).\n"
           "\n"
           "  --date YYYY-MM-DD    local date, years -5000 to 5000; the years are\n"
           "                       astronomical: 0 is 1 BC, -43 is 44 BC (-43-03-15);\n"
           "                       dates before 1582 October 15 are Julian-calendar dates\n"
           "  --time HH:MM[:SS]    local time, 0 to 24 hours\n"
           "  --tz ZONE            the time zone: the hours added to local time to give\n"
           "                       Universal Time, in quarter hours from -14 to 12 (5 for\n"
           "                       New York's winter, 4 for its summer, -5.5 for Delhi);\n"
           "                       or the world's notation, east positive, the opposite\n"
           "                       sign (UTC-05:00 or UTC-5 for New York's winter, UTC-4\n"
           "                       for its summer, UTC+05:30 or +05:30 for Delhi, Z for\n"
           "                       UT); or a zone of the system's time zone database,\n"
           "                       with its summer time by date: America/New_York,\n"
           "                       Asia/Kolkata, Europe/London. In a named zone every\n"
           "                       time is written with its offset\n"
           "  --place NAME         latitude, longitude and (without --tz) the zone of a\n"
           "                       place of 15000 people or more, or a capital: \"New York\",\n"
           "                       \"Paris, FR\", \"Paris, France\", Kolkata; --lat and --lon\n"
           "                       still win\n"
           "  --places TEXT        list the places whose name holds TEXT, best known first\n"
           "  --lat DEG            latitude, north positive: decimal degrees (41.25) or\n"
           "                       degrees, minutes and seconds (41:15, 41:15:30, -0:30);\n"
           "                       41.15 is 41.15 degrees, not the screens' DD.MMSS 41 15'\n"
           "  --lon DEG            longitude, west positive, written as the latitude\n"
           "  --epoch YEAR         the atlas epoch\n"
           "  --json               every number at full precision, as JSON\n"
           "  --csv                one row per instant and body\n"
           "  --png FILE           write the plot screen as a PNG; with neither --json nor\n"
           "                       --csv nothing is printed\n"
           "  --from DATE, --to DATE\n"
           "                       the first and the last instant of a range, both included;\n"
           "                       DATE is YYYY-MM-DD[THH:MM[:SS]]\n"
           "  --step N{m,h,d}      the range's step in minutes, hours or days\n"
           "  --almanac            rise, transit and set of every body, twilight,\n"
           "                       constellation, magnitude and phase for the day of --date\n"
           "                       (or each day from --from to --to, as YYYY-MM-DD)\n"
           "  --events             phases, seasons, conjunctions, oppositions, greatest\n"
           "                       elongations and the eclipses of the Sun and the Moon\n"
           "                       from --from to --to (days, at most 1000 years)\n"
           "  --eclipses           the eclipses seen from the place of --lat and --lon from\n"
           "                       --from to --to: contacts, magnitude, obscuration and the\n"
           "                       Sun's or the Moon's altitude at each contact\n"
           "  -h, --help           show this text and exit\n"
           "      --version        show the version and exit\n"
           "\n"
           "What is not given comes from ORBELIA.DAT in the current directory (or its\n"
           "defaults) and from the clock. With neither --tz nor ORBELIA.DAT the zone is\n"
           "the computer's own (TZ, else /etc/localtime), with its summer time. Bad\n"
           "arguments get a one-line message and exit code 2.\n"
           "\n"
           "A range is computed on as many threads as the CPUs the command may run on;\n"
           "ORBELIA_REPORT_WORKERS=N in the environment sets another number (1 to 1024).\n";
}

ParseOutcome ParseReportArgs(const std::vector<std::string>& args) {
    ParseOutcome out;
    ReportOptions& o = out.options;
    // Returns a copy of out, whose options still hold whatever was read before the error; they
    // mean nothing while ok is false.
    auto fail = [&](const std::string& message) {
        out.ok = false;
        out.error = message;
        return out;
    };
    bool json = false, csv = false, has_step = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // --name value, or --name=value in one argument.
        std::string name = args[i];
        std::optional<std::string> attached;
        if (name.rfind("--", 0) == 0) {
            // The first equals sign splits the argument, so the value may contain others. "--tz=5"
            // becomes name "--tz" and value "5"; "--png=" gives an empty value, not a missing one,
            // and reaches that option's own check. The value is copied out before resize cuts it
            // off.
            const std::size_t eq = name.find('=');
            if (eq != std::string::npos) {
                attached = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        static const char* const kFlags[] = {"--help", "-h", "--version", "--json", "--csv", "--almanac", "--events", "--eclipses"};
        bool flag = false;
        for (const char* k : kFlags) flag = flag || name == k;
        if (flag) {
            if (attached) return fail(name + " takes no value");
            // Help and version only set a flag and the walk goes on, so a bad argument after
            // --help still fails the parse.
            if (name == "--help" || name == "-h") o.help = true;
            if (name == "--version") o.version = true;
            if (name == "--json") json = true;
            if (name == "--csv") csv = true;
            if (name == "--almanac") o.almanac = true;
            if (name == "--events") o.events = true;
            if (name == "--eclipses") o.eclipses = true;
            continue;
        }
        static const char* const kWithValue[] = {"--date", "--time", "--tz", "--lat", "--lon", "--epoch",
                                                 "--png", "--from", "--to", "--step", "--place", "--places"};
        bool known = false;
        for (const char* k : kWithValue) known = known || name == k;
        // Plain words end up here too, since the command takes no positional arguments. Testing
        // this before looking for a value makes the message name the wrong option, not a missing
        // value.
        if (!known) return fail("unknown option " + QuotedArgument(name));
        if (!attached && i + 1 >= args.size()) return fail(name + ": a value is missing");
        // The next argument is taken whatever it starts with, which is what lets "--tz -5.5" and
        // "--date -43-03-15" work. Advancing i keeps the loop from reading the value as an option.
        const std::string& value = attached ? *attached : args[++i];
        if (name == "--date") {
            auto d = ParseDate(value);
            if (!d) return fail("--date: " + QuotedArgument(value) + " is not a date YYYY-MM-DD");
            const std::string problem = DateProblem(*d);
            if (!problem.empty()) return fail("--date: " + QuotedArgument(value) + " " + problem);
            o.date = *d;
        } else if (name == "--time") {
            int h = 0, m = 0, s = 0;
            if (!ParseTimeOfDay(value, h, m, s)) return fail("--time: " + QuotedArgument(value) + " is not a time HH:MM[:SS]");
            if (!TimeInRange(h, m, s)) return fail("--time: " + QuotedArgument(value) + " is outside 0..24 hours");
            // Midnight equals the default hour, minute and second, so only this flag tells "--time
            // 0:00" from no --time at all.
            o.has_time = true;
            o.hour = h;
            o.minute = m;
            o.second = s;
        } else if (name == "--tz") {
            std::string why;
            const auto z = ParseZoneArgument(value, why);
            if (!z) return fail("--tz: " + QuotedArgument(value) + " " + why);
            // Both forms are cleared first, so the last --tz wins and at most one of the two is
            // set: after "--tz 5 --tz Europe/London" only the name remains.
            o.time_zone.reset();
            o.zone_name.reset();
            if (z->named) o.zone_name = z->name;
            else o.time_zone = z->hours;
        } else if (name == "--lat") {
            auto v = ParseDegrees(value);
            if (!v || *v < -90 || *v > 90)
                return fail("--lat: " + QuotedArgument(value) + " is not a latitude from -90 to 90 degrees (decimal or D:M[:S])");
            o.latitude = *v;
        } else if (name == "--lon") {
            auto v = ParseDegrees(value);
            if (!v || *v < -180 || *v > 180)
                return fail("--lon: " + QuotedArgument(value) + " is not a longitude from -180 to 180 degrees (decimal or D:M[:S])");
            o.longitude = *v;
        } else if (name == "--epoch") {
            auto v = WholeNumberIn(value, -5000, 5000);
            if (!v) return fail("--epoch: " + QuotedArgument(value) + " is not a year from -5000 to 5000");
            o.atlas_epoch = *v;
        } else if (name == "--place" || name == "--places") {
            // A value made only of blanks, tabs and commas counts as empty. Any other value is
            // stored unchanged, surrounding blanks included.
            if (value.find_first_not_of(" \t,") == std::string::npos) return fail(name + ": the place's name is empty");
            (name == "--place" ? o.place : o.places) = value;
        } else if (name == "--png") {
            if (value.empty()) return fail("--png: the file name is empty");
            o.png_path = value;
        } else if (name == "--from" || name == "--to") {
            auto d = ParseDateTime(value);
            if (!d) return fail(name + ": " + QuotedArgument(value) + " is not YYYY-MM-DD[THH:MM[:SS]]");
            // Date and time limits share one message here. As the date is then known to be in
            // range, DateProblem below can only report a day that is missing from the calendar.
            if (!DateInRange(*d) || !TimeInRange(d->Hour, d->Minute, d->Second))
                return fail(name + ": " + QuotedArgument(value) + " is outside years -5000..5000, months 1..12, days 1..31, 0..24 hours");
            const std::string problem = DateProblem(*d);
            if (!problem.empty()) return fail(name + ": " + QuotedArgument(value) + " " + problem);
            (name == "--from" ? o.from : o.to) = *d;
        } else if (name == "--step") {
            auto s = ParseStep(value);
            if (!s) return fail("--step: " + QuotedArgument(value) + " is not a positive whole number followed by m, h or d");
            o.step_seconds = *s;
            has_step = true;
        }
    }
    if (json && csv) return fail("--json and --csv: choose one");
    o.form = json ? OutputForm::Json : csv ? OutputForm::Csv : OutputForm::Text;
    // These modes leave before the range rules because they take --from and --to without --step,
    // which those rules would refuse. AlmanacOptionsError judges their combinations instead.
    if (o.almanac || o.events || o.eclipses) {
        if (auto e = AlmanacOptionsError(o, has_step)) return fail(*e);
        out.ok = true;
        return out;
    }
    // Any one of the three options selects range mode, so that a lone --from is reported as
    // incomplete and not silently ignored.
    const bool range = o.from || o.to || has_step;
    if (range) {
        // PlanRange reads both dates without testing that they are present, and relies on this
        // check. Whether --to comes before --from is decided there, once the zone is known.
        if (!o.from || !o.to || !has_step) return fail("--from, --to and --step go together");
        if (o.date || o.has_time) return fail("--date and --time do not go with --from/--to");
        if (o.png_path) return fail("--png draws one instant: it does not go with --from/--to");
        // WriteRange handles only CSV and JSON. Given Text it would open a JSON array and never
        // close it, so that form must stop here.
        if (o.form == OutputForm::Text) return fail("--from/--to need --csv or --json");
    }
    out.ok = true;
    return out;
}

}  // namespace orbelia
