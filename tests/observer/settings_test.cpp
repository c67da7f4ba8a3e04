// ORBELIA.DAT: the record's bytes, loading with its defaults and damaged
// records, and the save that never leaves a half-written file behind.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "observer/settings.hpp"

namespace orbelia {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A fresh directory for each test, removed afterwards.
class SettingsFile : public ::testing::Test {
protected:
    // mkdtemp fills in the six X's in place, so the pattern has to be a writable string, and dir_
    // is taken from it only after the call. The directory starts empty, and the file itself is not
    // created here.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orbelia-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / kSettingsFileName).string();
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing, so cleaning up cannot fail
        // a test that has passed.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void Write(const Bytes& bytes) const { WriteAt(path_, bytes); }
    // Takes any path, so a test can also plant files beside or inside the settings path. The
    // ASSERT here returns from this helper only; the test that called it runs on with the failure
    // recorded.
    static void WriteAt(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }
    // A file that cannot be opened reads as an empty vector, since the stream iterator then equals
    // the end iterator at once.
    Bytes Read() const {
        std::ifstream in(path_, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Bare names, in whatever order the directory gives them. The tests therefore compare the
    // whole list only where a single entry, or none, is expected.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir_;
    std::string path_;
};

// The little-endian bytes of a double, written out by hand from its bits.
Bytes Le(double v) {
    // Shifting the integer makes the order independent of the machine's own byte order. For 5.0
    // the bits are 0x4014000000000000: k = 0 to 5 give 0x00, k = 6 gives 0x14 and k = 7 gives
    // 0x40.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    Bytes b;
    for (int k = 0; k < 8; ++k) b.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
    return b;
}

// Builds the expected 40 bytes without calling EncodeSettings, so that the encoder is checked
// against something other than itself. The fields start at bytes 0, 8, 16, 24 and 32. It checks no
// range, which lets the tests also build records with NaN, infinities or values too large for a
// field.
Bytes Record(double zone, double lat, double lon, double epoch, double opening) {
    Bytes r;
    for (double v : {zone, lat, lon, epoch, opening}) {
        const Bytes b = Le(v);
        r.insert(r.end(), b.begin(), b.end());
    }
    return r;
}

// The values a default ObserverSettings holds and those that loading falls back to. Opening screen
// 1 selects 'M'; the tests below get 'P' for 0 and for 2.
void ExpectDefaults(const ObserverSettings& s) {
    EXPECT_EQ(s.TimeZone, 0);
    EXPECT_EQ(s.Latitude, 0.0);
    EXPECT_EQ(s.Longitude, 0.0);
    EXPECT_EQ(s.AtlasEpoch, 2000);
    EXPECT_EQ(s.OpeningScreen, 1);
    EXPECT_EQ(OpeningSelectionKey(s), 'M');
}

TEST(SettingsRecord, KnownBytesOfEachField) {
    ObserverSettings s;
    s.TimeZone = 5;
    s.Latitude = -33.8675;
    s.Longitude = 74.0;
    s.AtlasEpoch = 1950;
    s.OpeningScreen = 0;
    // The fields differ from one another, so two fields written in each other's place would show.
    const auto bytes = EncodeSettings(s);
    // 5.0 is 0x4014000000000000, least significant byte first.
    const std::array<std::uint8_t, 8> five = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x40};
    // 74.0 is 0x4052800000000000 and is looked for at byte 16, the third field. 1950.0 is
    // 0x409E780000000000 and belongs at byte 24, the fourth.
    const std::array<std::uint8_t, 8> seventy_four = {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x52, 0x40};
    const std::array<std::uint8_t, 8> nineteen_fifty = {0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x9E, 0x40};
    EXPECT_TRUE(std::equal(five.begin(), five.end(), bytes.begin()));
    EXPECT_TRUE(std::equal(seventy_four.begin(), seventy_four.end(), bytes.begin() + 16));
    EXPECT_TRUE(std::equal(nineteen_fifty.begin(), nineteen_fifty.end(), bytes.begin() + 24));
    for (int k = 32; k < 40; ++k) EXPECT_EQ(bytes[k], 0) << k;   // 0.0
    // This comparison also covers the latitude, which has no short bit pattern to write out by
    // hand: -33.8675 is not exact in binary.
    const Bytes expected = Record(5, -33.8675, 74, 1950, 0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin()));

    // A negative integer is widened with its sign: -12.0 is 0xC028000000000000.
    s.TimeZone = -12;
    // Only the top two bytes of -12.0 are not zero. Byte 7 holds the sign and most of the
    // exponent, byte 6 the rest of the exponent and the first bits of the fraction.
    const auto minus = EncodeSettings(s);
    EXPECT_EQ(minus[6], 0x28);
    EXPECT_EQ(minus[7], 0xC0);
}

TEST(SettingsRecord, DecodingKeepsTheZoneTruncatesTheWholeFieldsAndRejectsDamage) {
    // DecodeSettingsFields takes what fits the fields; DecodeSettings (what
    // the programs load) only what the screens accept as well: zone -14 to
    // 12 in quarter hours, latitude -90 to 90, longitude -180 to 180, epoch
    // -5000 to 5000.
    enum Taken { None, Fields, Loaded };
    // One row serves both decoders: None is refused by both, Fields is accepted by
    // DecodeSettingsFields alone, and Loaded is accepted by both.
    struct Case {
        const char* what;
        Bytes record;
        Taken taken;
        // Compared only where a decoder accepts the record, so the None rows leave them out.
        // Latitude and longitude have no expected value here; the rows test only whether they are
        // accepted.
        double zone = 0;
        int epoch = 0, opening = 0;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Epoch and opening are cut toward zero before their range is judged: 5000.9 becomes 5000 and
    // loads, 5001 does not; 255.5 becomes 255 and fits, 256 does not. The zone is kept with its
    // fraction, so 5.7 fits the field but is no quarter hour and does not load. A NaN or an
    // infinity is refused by both decoders.
    const Case cases[] = {
        {"plain", Record(5, 40, 74, 2000, 1), Loaded, 5, 2000, 1},
        {"5.75 truncates but the zone", Record(5.75, 0, 0, 1950.9, 0.9), Loaded, 5.75, 1950, 0},
        {"zone 5.7, no quarter hour", Record(5.7, 0, 0, 1950.9, 0.9), Fields, 5.7, 1950, 0},
        {"-4.5 truncates but the zone", Record(-4.5, 0, 0, -4999.5, 2), Loaded, -4.5, -4999, 2},
        {"India", Record(-5.5, 0, 0, 2000, 1), Loaded, -5.5, 2000, 1},
        {"Nepal", Record(-5.75, 0, 0, 2000, 1), Loaded, -5.75, 2000, 1},
        {"edges of the ranges", Record(-14, -90, 180, 5000.9, 255.5), Loaded, -14, 5000, 255},
        {"other edges of the ranges", Record(12, 90, -180, -5000.9, 0), Loaded, 12, -5000, 0},
        {"edges of the fields", Record(-128.9, 0, 0, 32767.9, 255.5), Fields, -128.9, 32767, 255},
        {"other edges of the fields", Record(127, 0, 0, -32768, 0), Fields, 127, -32768, 0},
        {"zone 12.25", Record(12.25, 0, 0, 2000, 1), Fields, 12.25, 2000, 1},
        {"zone -14.25", Record(-14.25, 0, 0, 2000, 1), Fields, -14.25, 2000, 1},
        {"latitude 1e300", Record(0, 1e300, 0, 2000, 1), Fields, 0, 2000, 1},
        {"latitude just past 90", Record(0, 90.000001, 0, 2000, 1), Fields, 0, 2000, 1},
        {"latitude -91", Record(0, -91, 0, 2000, 1), Fields, 0, 2000, 1},
        {"longitude 180.5", Record(0, 0, 180.5, 2000, 1), Fields, 0, 2000, 1},
        {"longitude -1e10", Record(0, 0, -1e10, 2000, 1), Fields, 0, 2000, 1},
        {"epoch 5001", Record(0, 0, 0, 5001, 1), Fields, 0, 5001, 1},
        {"epoch -5001", Record(0, 0, 0, -5001, 1), Fields, 0, -5001, 1},
        {"zone 300", Record(300, 0, 0, 2000, 1), None},
        {"epoch 1e6", Record(0, 0, 0, 1e6, 1), None},
        {"opening 256", Record(0, 0, 0, 2000, 256), None},
        {"opening -1", Record(0, 0, 0, 2000, -1), None},
        {"NaN zone", Record(nan, 0, 0, 2000, 1), None},
        {"NaN latitude", Record(0, nan, 0, 2000, 1), None},
        {"infinite longitude", Record(0, 0, -inf, 2000, 1), None},
        {"infinite epoch", Record(0, 0, 0, inf, 1), None},
        {"NaN opening", Record(0, 0, 0, 2000, nan), None},
    };
    for (const Case& c : cases) {
        // Each record goes through both decoders with fresh settings, so the result of one cannot
        // hide a failure of the other.
        for (const bool loading : {false, true}) {
            ObserverSettings s;
            s.TimeZone = 99;   // untouched when the record is refused
            const bool ok = loading ? DecodeSettings(c.record.data(), c.record.size(), s)
                                    : DecodeSettingsFields(c.record.data(), c.record.size(), s);
            // Loading is the stricter of the two: a Fields row must fail here when loading is true
            // and pass when it is false.
            const bool expected = loading ? c.taken == Loaded : c.taken != None;
            EXPECT_EQ(ok, expected) << c.what << (loading ? " (loaded)" : " (fields)");
            if (expected) {
                EXPECT_EQ(s.TimeZone, c.zone) << c.what;
                EXPECT_EQ(s.AtlasEpoch, c.epoch) << c.what;
                EXPECT_EQ(s.OpeningScreen, c.opening) << c.what;
            } else {
                EXPECT_EQ(s.TimeZone, 99) << c.what;
            }
        }
    }
    // One byte less than a record. Forty zero bytes would decode to values within every range, so
    // the length is the only ground for refusing these.
    const Bytes short_record(39, 0);
    ObserverSettings s;
    EXPECT_FALSE(DecodeSettings(short_record.data(), short_record.size(), s));
    EXPECT_FALSE(DecodeSettingsFields(short_record.data(), short_record.size(), s));
}

// SetUp makes only the directory, so path_ names nothing yet.
TEST_F(SettingsFile, NoFileGivesTheDefaults) { ExpectDefaults(LoadSettings(path_)); }

TEST_F(SettingsFile, ShortFileGivesTheDefaultsLongFileItsFirstRecord) {
    // The values differ from the defaults, so a field taken from the cut record would show up in
    // ExpectDefaults.
    Bytes record = Record(5, 41.425, 74, 1950, 0);
    Write(Bytes(record.begin(), record.begin() + 39));
    ExpectDefaults(LoadSettings(path_));

    // A file of no bytes is treated like a short one, not as a record of zeros.
    Write({});
    ExpectDefaults(LoadSettings(path_));

    Bytes eighty = record;
    // Every field differs from the first record's, so reading the last record instead of the first
    // would be caught at once.
    const Bytes second = Record(-7, -10, -20, 1900, 1);
    eighty.insert(eighty.end(), second.begin(), second.end());
    Write(eighty);
    const ObserverSettings s = LoadSettings(path_);
    EXPECT_EQ(s.TimeZone, 5);
    EXPECT_EQ(s.Latitude, 41.425);
    EXPECT_EQ(s.Longitude, 74.0);
    EXPECT_EQ(s.AtlasEpoch, 1950);
    EXPECT_EQ(s.OpeningScreen, 0);
    EXPECT_EQ(OpeningSelectionKey(s), 'P');
}

TEST_F(SettingsFile, ValuesLoadTruncatedAndOutOfRangeOnesAreDamage) {
    Write(Record(5.75, 89.5, -179.5, 2000, 2.0));
    // ReadSettingsFile gives the state along with the settings. LoadSettings gives only the
    // settings, from which a damaged file cannot be told from a missing one.
    LoadedSettings file = ReadSettingsFile(path_);
    EXPECT_EQ(file.state, SettingsFileState::Read);
    ObserverSettings s = file.settings;
    EXPECT_EQ(s.TimeZone, 5.75);  // the zone as written
    EXPECT_EQ(s.Latitude, 89.5);
    EXPECT_EQ(s.Longitude, -179.5);
    EXPECT_EQ(s.OpeningScreen, 2);
    EXPECT_EQ(OpeningSelectionKey(s), 'P');

    Write(Record(-4.5, 0, 0, 2000, 1));
    s = LoadSettings(path_);
    EXPECT_EQ(s.TimeZone, -4.5);
    EXPECT_EQ(OpeningSelectionKey(s), 'M');

    // A zone the screens do not take (not a quarter hour), a latitude past
    // the pole, a longitude past 180: a record the program never wrote,
    // taken as damaged as a whole.
    Write(Record(5.7, 0, 0, 2000, 1));
    EXPECT_EQ(ReadSettingsFile(path_).state, SettingsFileState::Damaged);
    // The epoch 2000 and the opening screen 2 are acceptable by themselves. That the opening
    // screen still comes back as 1 shows that no good field is rescued from a damaged record.
    Write(Record(5.7, 123.0, -200.5, 2000, 2.0));
    file = ReadSettingsFile(path_);
    EXPECT_EQ(file.state, SettingsFileState::Damaged);
    ExpectDefaults(file.settings);
    // The name given as the first argument is put at the head of the message as it stands.
    EXPECT_EQ(SettingsFileProblem("ORBELIA.DAT", file.state), "ORBELIA.DAT is damaged: the default settings are used");
}

TEST_F(SettingsFile, DamagedRecordGivesTheDefaults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each record has one bad field, in turn the zone, the epoch, the latitude, the longitude and
    // the opening screen. Some of the others are good and not the default, so a record loaded in
    // part would fail ExpectDefaults.
    for (const Bytes& record : {Record(300, 40, 74, 1950, 0), Record(5, 40, 74, 1e6, 0), Record(5, nan, 74, 1950, 0),
                                Record(5, 40, inf, 1950, 0), Record(5, 40, 74, 1950, 1000)}) {
        Write(record);
        ExpectDefaults(LoadSettings(path_));
    }
}

TEST_F(SettingsFile, UnreadablePathGivesTheDefaults) {
    // A directory by the file's name: it opens but cannot be read.
    fs::create_directory(path_);
    ExpectDefaults(LoadSettings(path_));
    // Here even the parent directory is missing; loading still gives the defaults.
    ExpectDefaults(LoadSettings((dir_ / "missing" / kSettingsFileName).string()));
}

TEST_F(SettingsFile, AQuarterHourZoneIsWrittenAndReadAsItsDouble) {
    // Nepal, 5 h 45 min ahead of UT: -5.75 is 0xC017000000000000.
    ObserverSettings s;
    s.TimeZone = -5.75;
    s.Latitude = 27.7;
    s.Longitude = -85.3;
    ASSERT_TRUE(SaveSettings(s, path_));
    const Bytes bytes = Read();
    const Bytes minus_five_and_three_quarters = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x17, 0xC0};
    EXPECT_TRUE(std::equal(minus_five_and_three_quarters.begin(), minus_five_and_three_quarters.end(), bytes.begin()));
    // Epoch and opening screen were not set above, so the 2000 and 1 expected here are the
    // defaults of ObserverSettings.
    EXPECT_EQ(bytes, Record(-5.75, 27.7, -85.3, 2000, 1));
    EXPECT_EQ(LoadSettings(path_).TimeZone, -5.75);
    // A negative zero in a file is the zone 0.
    Write(Record(-0.0, 0, 0, 2000, 1));
    const double zone = LoadSettings(path_).TimeZone;
    // This comparison holds for -0.0 as well, so the sign bit has to be tested on its own.
    EXPECT_EQ(zone, 0.0);
    EXPECT_FALSE(std::signbit(zone));
}

TEST_F(SettingsFile, SaveThenLoadGivesBackTheValuesByteForByte) {
    ObserverSettings s;
    s.TimeZone = 5;
    s.Latitude = 41.425;
    s.Longitude = -0.1277583;
    s.AtlasEpoch = -4500;
    s.OpeningScreen = 0;
    // Over an older, longer file.
    Write(Bytes(80, 0xAB));
    ASSERT_TRUE(SaveSettings(s, path_));
    const Bytes bytes = Read();
    // The old file had 80 bytes. A size of 40 shows that nothing of it is left behind the new
    // record.
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(bytes, Record(5, 41.425, -0.1277583, -4500, 0));
    const Bytes five = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x40};
    EXPECT_TRUE(std::equal(five.begin(), five.end(), bytes.begin()));

    // Exact equality is right even for 41.425 and -0.1277583, which have no exact binary form: the
    // file holds the bits of the double, not a rounded text.
    const ObserverSettings back = LoadSettings(path_);
    EXPECT_EQ(back.TimeZone, s.TimeZone);
    EXPECT_EQ(back.Latitude, s.Latitude);
    EXPECT_EQ(back.Longitude, s.Longitude);
    EXPECT_EQ(back.AtlasEpoch, s.AtlasEpoch);
    EXPECT_EQ(back.OpeningScreen, s.OpeningScreen);
    // Nothing but the file is left in the directory.
    EXPECT_EQ(Entries(), std::vector<std::string>{kSettingsFileName});
}

// A save puts a new file in the old one's place by a rename, so the old mode has to be carried
// over on purpose. 0640 is not what the common umask of 022 would give a new file (0644), so an
// uncopied mode would be noticed.
TEST_F(SettingsFile, SaveKeepsTheOldFilesPermissions) {
    Write(Record(1, 2, 3, 2000, 1));
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    ASSERT_TRUE(SaveSettings(ObserverSettings{}, path_));
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    // The mask drops the file type, which stat returns in the same field.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SettingsFile, SaveIntoAMissingDirectoryFails) {
    EXPECT_FALSE(SaveSettings(ObserverSettings{}, (dir_ / "missing" / kSettingsFileName).string()));
    // The failed save has not created the missing directory either.
    EXPECT_TRUE(Entries().empty());
}

TEST_F(SettingsFile, SaveOverADirectoryFailsAndRemovesTheTemporary) {
    // The rename is refused: the target is a directory that is not empty.
    fs::create_directory(path_);
    WriteAt((fs::path(path_) / "inside").string(), {1, 2, 3});
    EXPECT_FALSE(SaveSettings(ObserverSettings{}, path_));
    // The one entry is the directory that stood there before; the temporary written beside it is
    // gone.
    EXPECT_EQ(Entries(), std::vector<std::string>{kSettingsFileName});
    EXPECT_TRUE(fs::is_directory(path_));
}

TEST_F(SettingsFile, FailedTemporaryLeavesTheOldFileIntact) {
    const Bytes old = Record(5, 41.425, 74, 1950, 0);
    Write(old);
    // Something that is not a file already holds the temporary's name.
    const std::string temp = SettingsTempPath(path_);
    // A directory can be neither opened for writing nor unlinked as a file, and the entry put
    // inside it keeps it from being removed as an empty directory. The save has to give up before
    // it reaches the old file.
    fs::create_directory(temp);
    WriteAt((fs::path(temp) / "x").string(), {7});
    EXPECT_FALSE(SaveSettings(ObserverSettings{}, path_));
    EXPECT_EQ(Read(), old);
    // The save must not clear away what it did not create.
    EXPECT_TRUE(fs::is_directory(temp));
}

TEST_F(SettingsFile, StaleTemporaryFileIsReplaced) {
    // The leftover is longer than a record and bears the name this process's save will use. If it
    // were written over without being emptied, 60 bytes of 0xEE would remain at the end.
    WriteAt(SettingsTempPath(path_), Bytes(100, 0xEE));
    ASSERT_TRUE(SaveSettings(ObserverSettings{}, path_));
    EXPECT_EQ(Read(), Record(0, 0, 0, 2000, 1));
    EXPECT_EQ(Entries(), std::vector<std::string>{kSettingsFileName});
}

TEST_F(SettingsFile, FailedWriteLeavesTheOldFileIntact) {
    const Bytes old = Record(-3, -33.8675, -151.2, 2000, 1);
    Write(old);
    // A file-size limit below one record makes the write itself fail part-way
    // (root included); the signal it raises is ignored so write reports EFBIG.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process, which would stop the whole test run. The
    // previous handler is kept to be put back.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; the hard limit stays as it was, so that the process may
    // raise the soft one again without privileges.
    struct rlimit small = saved;
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only stored here and checked once the limit is back, because the limit holds
    // for every file the process writes, a redirected test log included.
    const bool saved_ok = SaveSettings(ObserverSettings{}, path_);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(Read(), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{kSettingsFileName});
}

}  // namespace
}  // namespace orbelia

namespace orbelia {
namespace {

// The epoch marks which save wrote the file; the other fields are the same for all. It has to stay
// within -5000 to 5000, or the record would read as damaged.
ObserverSettings WithEpoch(int epoch) {
    ObserverSettings s;
    s.TimeZone = 5;
    s.Latitude = 41.25;
    s.AtlasEpoch = epoch;
    return s;
}

TEST_F(SettingsFile, SavesKilledAtRandomPointsLeaveTheOldOrTheNewFileAndNoLeftover) {
    // A complete file is in place before the first kill, so every later read must find one.
    ASSERT_TRUE(SaveSettings(WithEpoch(1000), path_));
    // A fixed seed gives the same delays on each run; how far the child gets in that time still
    // varies.
    unsigned random = 20261220;
    // before is the epoch last found in the file. It can lag several rounds behind: if the saves
    // of rounds 6 and 7 are both killed early, round 8 may find 1005 or 1008.
    int before = 1000, completed = 0;
    const std::string temp_prefix = std::string(kSettingsFileName) + ".tmp-";
    std::vector<std::string> killed_temps;
    for (int round = 1; round <= 100; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves by _exit, so it neither runs the rest of the test nor the fixture's
        // TearDown, which would delete the directory under the parent.
        if (child == 0) {
            SaveSettings(WithEpoch(1000 + round), path_);
            ::_exit(0);
        }
        // Unsigned arithmetic wraps, as this generator needs. The low bits of such a sequence
        // repeat after a short period, so the delay is taken from the higher ones: 0 to 1499
        // microseconds.
        random = random * 1103515245u + 12345u;
        ::usleep((random >> 8) % 1500);  // a save takes some tens of microseconds to a few milliseconds
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting also reaps the child. Until then its process id still exists, and the next save
        // could take its temporary for that of a running one. A child that finished before the
        // kill is collected here in the same way.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const LoadedSettings now = ReadSettingsFile(path_);
        // Neither a missing nor a damaged file is allowed at any point of the kill.
        ASSERT_EQ(now.state, SettingsFileState::Read) << "round " << round;
        const int epoch = now.settings.AtlasEpoch;
        ASSERT_TRUE(epoch == before || epoch == 1000 + round) << "round " << round << ": " << epoch;
        // Each round writes an epoch no earlier round used, so a changed epoch means that this
        // round's rename took place.
        const bool renamed = epoch != before;
        completed += renamed;
        before = epoch;
        // A temporary's name ends in the id of the process that writes it. The list grows over the
        // rounds because a leftover may outlive several saves that were killed early.
        killed_temps.push_back(temp_prefix + std::to_string(child));
        // Nothing but the file and the temporaries of saves killed before
        // they got as far as removing them; a save that renamed its file had
        // removed them all, and its own is gone with the rename.
        for (const std::string& name : Entries()) {
            if (name == kSettingsFileName) continue;
            EXPECT_FALSE(renamed) << "round " << round << ": " << name;
            EXPECT_NE(std::find(killed_temps.begin(), killed_temps.end(), name), killed_temps.end())
                << "round " << round << ": " << name;
        }
    }
    // How many saves get through depends on the machine's speed, so the count is printed and not
    // tested.
    std::printf("%d of 100 killed saves had renamed their file\n", completed);
    // A save left to finish must clear whatever the killed ones left.
    ASSERT_TRUE(SaveSettings(WithEpoch(3000), path_));
    EXPECT_EQ(Entries(), std::vector<std::string>{kSettingsFileName});
    EXPECT_EQ(LoadSettings(path_).AtlasEpoch, 3000);
}

TEST_F(SettingsFile, TheNextSaveRemovesTheTemporariesOfSavesThatDied) {
    // A process that has ended (reaped), and one that lives (this one's parent).
    const pid_t dead = ::fork();
    // The child does nothing but end; only its process id is wanted.
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string dead_temp = path_ + ".tmp-" + std::to_string(dead);
    // The parent's id stands for another save in progress: it is a process that exists and is not
    // this one.
    const std::string live_temp = path_ + ".tmp-" + std::to_string(::getppid());
    const std::string other = path_ + ".tmp-notes";
    // The contents are of no matter, only the names: 17 bytes would not make a record.
    for (const std::string& p : {dead_temp, live_temp, other}) WriteAt(p, Bytes(17, 1));
    ASSERT_TRUE(SaveSettings(WithEpoch(1999), path_));
    EXPECT_FALSE(fs::exists(dead_temp));
    EXPECT_TRUE(fs::exists(live_temp));  // a save still going on
    EXPECT_TRUE(fs::exists(other));      // not a name the save gives
    EXPECT_EQ(LoadSettings(path_).AtlasEpoch, 1999);
}

}  // namespace
}  // namespace orbelia
