// ORBELIA.DAT: one record of five little-endian IEEE 754 doubles. The bytes
// are built from each double's bit pattern with shifts, so the file is the
// same whatever the byte order of the machine that wrote or reads it.
#include "observer/settings.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/bit_cast.hpp"
#include "timeangle/zone.hpp"

namespace orbelia {

namespace {

constexpr int kFieldCount = 5;
static_assert(kFieldCount * 8 == kSettingsRecordSize);

void PutDouble(std::uint8_t* out, double value) {
    const std::uint64_t bits = BitCast<std::uint64_t>(value);
    for (int k = 0; k < 8; ++k) out[k] = static_cast<std::uint8_t>((bits >> (8 * k)) & 0xFF);
}

double GetDouble(const std::uint8_t* in) {
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= static_cast<std::uint64_t>(in[k]) << (8 * k);
    return BitCast<double>(bits);
}

// A stored real that must become a whole number in [lo, hi] after truncation
// toward zero.
bool FitsAfterTruncation(double value, double lo, double hi, int& out) {
    if (!std::isfinite(value)) return false;
    const double t = std::trunc(value);
    if (t < lo || t > hi) return false;
    out = static_cast<int>(t);
    return true;
}

// Reads up to size bytes; the count read, or -1 on a read error.
long ReadFully(int fd, std::uint8_t* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long>(got);
}

bool WriteFully(int fd, const std::uint8_t* buffer, std::size_t size) {
    std::size_t put = 0;
    while (put < size) {
        const ssize_t n = ::write(fd, buffer + put, size - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        put += static_cast<std::size_t>(n);
    }
    return true;
}

// The whole file at path as it is, or nothing when there is no such file
// (or it cannot be read; a file that large is no settings record).
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& path) {
    constexpr std::size_t kLimit = 1 << 20;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(kLimit + 1);
    const long got = ReadFully(fd, bytes.data(), bytes.size());
    ::close(fd);
    if (got < 0 || static_cast<std::size_t>(got) > kLimit) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::array<std::uint8_t, kSettingsRecordSize> EncodeSettings(const ObserverSettings& s) {
    // The zone is kept as it is; the integers are widened with their signs,
    // and every value is exact as a double.
    const double fields[kFieldCount] = {
        s.TimeZone, s.Latitude, s.Longitude,
        static_cast<double>(s.AtlasEpoch), static_cast<double>(s.OpeningScreen),
    };
    std::array<std::uint8_t, kSettingsRecordSize> bytes{};
    for (int i = 0; i < kFieldCount; ++i) PutDouble(bytes.data() + 8 * i, fields[i]);
    return bytes;
}

bool DecodeSettingsFields(const std::uint8_t* bytes, std::size_t size, ObserverSettings& out) {
    if (bytes == nullptr || size < static_cast<std::size_t>(kSettingsRecordSize)) return false;
    double fields[kFieldCount];
    for (int i = 0; i < kFieldCount; ++i) fields[i] = GetDouble(bytes + 8 * i);

    // A value that does not fit its field, or a NaN or an infinity anywhere,
    // means the record is damaged as a whole: nothing of it is taken.
    ObserverSettings s;
    // The zone as written: a quarter-hour zone stays one, and the whole
    // hours of older files read as they always did. Taken where its whole
    // part fits -128..127, as when it was read as a whole number.
    if (!std::isfinite(fields[0]) || fields[0] <= -129 || fields[0] >= 128) return false;
    s.TimeZone = fields[0] + 0.0;   // a negative zero reads as zero
    if (!std::isfinite(fields[1]) || !std::isfinite(fields[2])) return false;
    s.Latitude = fields[1];
    s.Longitude = fields[2];
    if (!FitsAfterTruncation(fields[3], -32768, 32767, s.AtlasEpoch)) return false;
    if (!FitsAfterTruncation(fields[4], 0, 255, s.OpeningScreen)) return false;
    out = s;
    return true;
}

bool DecodeSettings(const std::uint8_t* bytes, std::size_t size, ObserverSettings& out) {
    // So is a value outside what the screens accept: the program only ever
    // writes typed values, so such a record was not written by it.
    ObserverSettings s;
    if (!DecodeSettingsFields(bytes, size, s) || !SettingsRangeProblem(s).empty()) return false;
    out = s;
    return true;
}

std::string SettingsRangeProblem(const ObserverSettings& s) {
    const auto outside = [](const char* name, int limit) {
        return std::string(name[0] == 'a' ? "has an " : "has a ") + name + " outside -" + std::to_string(limit) +
               " to " + std::to_string(limit);
    };
    if (!IsQuarterHourZone(s.TimeZone)) return "has a time zone that is not -14 to 12 in quarter hours";
    if (!(s.Latitude >= -kLatitudeLimit && s.Latitude <= kLatitudeLimit)) return outside("latitude", kLatitudeLimit);
    if (!(s.Longitude >= -kLongitudeLimit && s.Longitude <= kLongitudeLimit)) {
        return outside("longitude", kLongitudeLimit);
    }
    if (s.AtlasEpoch < -kAtlasEpochLimit || s.AtlasEpoch > kAtlasEpochLimit) {
        return outside("atlas epoch", kAtlasEpochLimit);
    }
    return "";
}

LoadedSettings ReadSettingsFile(const std::string& path, const ObserverSettings& defaults) {
    LoadedSettings file;
    file.settings = defaults;
    // Without blocking: a named pipe there must not hold the program in
    // open(); what is not a regular file is no record.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file.state = errno == ENOENT ? SettingsFileState::Missing : SettingsFileState::Unreadable;
        return file;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        file.state = SettingsFileState::NotAFile;
        return file;
    }
    std::uint8_t record[kSettingsRecordSize];
    const long got = ReadFully(fd, record, sizeof record);
    const bool closed = ::close(fd) == 0;
    if (got < 0 || !closed) {
        file.state = SettingsFileState::Unreadable;
        return file;
    }
    ObserverSettings s;
    if (got != kSettingsRecordSize || !DecodeSettings(record, sizeof record, s)) {
        file.state = SettingsFileState::Damaged;
        return file;
    }
    file.settings = s;
    file.state = SettingsFileState::Read;
    return file;
}

ObserverSettings LoadSettings(const std::string& path) { return ReadSettingsFile(path).settings; }

ObserverSettings LoadSettings(const std::string& path, const ObserverSettings& defaults) {
    return ReadSettingsFile(path, defaults).settings;
}

std::string SettingsFileProblem(const std::string& path, SettingsFileState state) {
    switch (state) {
    case SettingsFileState::Missing:
    case SettingsFileState::Read: return "";
    case SettingsFileState::NotAFile: return path + " is not a regular file: the default settings are used";
    case SettingsFileState::Damaged: return path + " is damaged: the default settings are used";
    case SettingsFileState::Unreadable: return path + " cannot be read: the default settings are used";
    }
    return "";
}

std::string SettingsTempPath(const std::string& path) {
    return path + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
}

namespace {

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporaries of saves that died (killed between creating theirs and
// renaming it): path + ".tmp-" + the id of a process that is no more.
void RemoveLeftovers(const std::string& path) {
    const std::string folder = DirectoryOf(path);
    const std::string prefix = BaseOf(path) + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid == static_cast<long>(::getpid())) continue;  // ours: replaced below
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            ::unlink((folder + "/" + name).c_str());
        }
    }
    ::closedir(dir);
}

// A file of no name in the folder (O_TMPFILE), or -1 where the system or the
// file system has none.
int OpenNamelessFile(const std::string& folder) {
#if defined(O_TMPFILE) && defined(__linux__) && !defined(__EMSCRIPTEN__)
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    return -1;
#endif
}

// Gives the nameless file fd the name `name`; false when it cannot.
bool NameFile(int fd, const std::string& name) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

bool SaveSettings(const ObserverSettings& s, const std::string& path) {
    const auto record = EncodeSettings(s);
    const std::string temp = SettingsTempPath(path);

    // Keep the old file's permissions when there is one; a new file gets
    // the usual 0666 less the umask.
    struct stat old {};
    const bool keep_mode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    RemoveLeftovers(path);
    // A temporary left by a run that died under the same process id is ours
    // to replace; anything else by that name (a directory) makes the save fail.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return false;

    // Where it can, the record is written into a file with no name, which a
    // save killed midway leaves nowhere; it is named only when whole, just
    // before the rename. Elsewhere the temporary has its name from the start
    // and a save killed midway leaves it for the next save to remove.
    auto write_record = [&](int fd) {
        bool written = WriteFully(fd, record.data(), record.size());
        if (written && keep_mode) ::fchmod(fd, old.st_mode & 0777);
        return written && ::fsync(fd) == 0;
    };
    bool ok = false;
    int fd = OpenNamelessFile(DirectoryOf(path));
    if (fd >= 0) {
        const bool written = write_record(fd);
        // Named only when whole. A system without /proc cannot name it: the
        // save then goes the other way.
        const bool named = written && NameFile(fd, temp);
        const bool closed = ::close(fd) == 0;
        if (!written || named) ok = written && named && closed;
        else fd = -1;
    }
    if (fd < 0) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        ok = write_record(fd);
        ok = (::close(fd) == 0) && ok;
    }
    // Only a complete record on disc replaces the old file.
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; not every file system can sync a
    // directory, and the new file is in place either way.
    const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool SaveSettings(const ObserverSettings& s, const std::string& path, const std::function<bool()>& persist) {
    const std::optional<std::vector<std::uint8_t>> old = ReadWhole(path);
    if (!SaveSettings(s, path)) return false;
    if (!persist || persist()) return true;
    // The new record did not reach the storage that lasts, which still
    // holds the old one: the file goes back to what it was, so that what
    // the program reads from now on is what the next start will read.
    if (old) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd >= 0) {
            WriteFully(fd, old->data(), old->size());
            ::close(fd);
        }
    } else {
        ::unlink(path.c_str());
    }
    return false;
}

char OpeningSelectionKey(const ObserverSettings& s) { return s.OpeningScreen == 1 ? 'M' : 'P'; }

}  // namespace orbelia
