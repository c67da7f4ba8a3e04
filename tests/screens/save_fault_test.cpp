// Saving the settings file when the file system refuses: every time the old
// ORBELIA.DAT stays byte for byte as it was, no temporary is left behind,
// SaveSettings reports false, and the settings-file screen shows its failure
// message, waits for a key and keeps the settings in memory.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "screen_fixture.hpp"
#include "observer/settings.hpp"
#include "screens/settings_screen.hpp"

// Faults the file system gives only when it is broken or full: a write that
// stops short, and an fsync, close or rename that reports an error. The test
// program's own write, fsync, close and rename stand in front of the C
// library's and hand every call on to it, except while a fault is armed for
// the temporary files of one settings path; then the armed call fails on
// those files only (a close still releases its descriptor, as on Linux).
namespace orbelia::fault {

enum class Call { None, Write, Fsync, Close, Rename };

struct Armed {
    Call call = Call::None;
    int error = 0;
    std::string temp_prefix;   // the settings path + ".tmp-", as given and resolved
    std::string resolved_prefix;
    int hits = 0;
};
Armed armed;

bool IsTemporary(const std::string& path) {
    if (armed.call == Call::None) return false;
    auto starts = [&](const std::string& prefix) { return !prefix.empty() && path.compare(0, prefix.size(), prefix) == 0; };
    return starts(armed.temp_prefix) || starts(armed.resolved_prefix);
}

bool FdIsTemporary(int fd) {
    if (armed.call == Call::None) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    return IsTemporary(std::string(target, static_cast<std::size_t>(n)));
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool Fails(Call call, bool on_temporary) {
    if (armed.call != call || !on_temporary) return false;
    ++armed.hits;
    return true;
}

}  // namespace orbelia::fault

extern "C" {

ssize_t write(int fd, const void* buffer, size_t size) {
    using namespace orbelia::fault;
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    // The disc fills after the first 7 bytes: a short write, then the error.
    if (Fails(Call::Write, FdIsTemporary(fd))) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size == 0 && size > 7) return real(fd, buffer, 7);
        errno = armed.error;
        return -1;
    }
    return real(fd, buffer, size);
}

int fsync(int fd) {
    using namespace orbelia::fault;
    static const auto real = Next<int (*)(int)>("fsync");
    if (Fails(Call::Fsync, FdIsTemporary(fd))) {
        errno = armed.error;
        return -1;
    }
    return real(fd);
}

int close(int fd) {
    using namespace orbelia::fault;
    static const auto real = Next<int (*)(int)>("close");
    const bool fail = Fails(Call::Close, FdIsTemporary(fd));
    const int result = real(fd);
    if (fail) {
        errno = armed.error;
        return -1;
    }
    return result;
}

int rename(const char* from, const char* to) {
    using namespace orbelia::fault;
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    if (Fails(Call::Rename, from != nullptr && IsTemporary(from))) {
        errno = armed.error;
        return -1;
    }
    return real(from, to);
}

}  // extern "C"

namespace orbelia {
namespace {

namespace fs = std::filesystem;

// Everything under a directory: each entry's relative path with its bytes, or
// a mark for a directory.
using Tree = std::map<std::string, std::string>;

Tree Snapshot(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_directory()) {
            tree[name] = "<directory>";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            tree[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return tree;
}

std::string Listing(const Tree& tree) {
    std::string text;
    for (const auto& [name, content] : tree)
        text += "\n  " + name + " (" + (content == "<directory>" ? content : std::to_string(content.size()) + " bytes") + ")";
    return text.empty() ? "\n  (empty)" : text;
}

class SaveFault : public testing::ScreenTest {
protected:
    // A settings file that opens on the plot, so a reload is told apart from
    // the defaults.
    const ObserverSettings kOnFile{-3, -33.8675, -151.2, 1950, 0};

    void WriteOldFile() const {
        WriteRecord({-3.0, -33.8675, -151.2, 1950.0, 0.0});
    }

    // Tries to save through SaveSettings and then through the screen with
    // Enter on every question; `loaded` is what the screen finds in the file.
    // Returns what went wrong, as lines of text.
    std::vector<std::string> FailedSaveProblems(const ObserverSettings& loaded) {
        std::vector<std::string> problems;
        ObserverSettings other;
        other.TimeZone = 9;
        other.Latitude = 12.5;
        if (SaveSettings(other, session.settings_path)) problems.push_back("SaveSettings reported success");

        session.settings = other;   // dropped: the screen starts from the file
        g.ClearTextLog();
        platform.AddKeys("\r\r\r\r\r");
        platform.AddKey('x');   // the key that ends the failure message
        try {
            SettingsFileScreen(session);
        } catch (const std::exception& e) {
            problems.push_back(std::string("the screen threw: ") + e.what());
            return problems;
        }
        const DrawnText first = LastAt(220, 390);
        if (first.text != "Write Attempt ORBELIA.DAT Failed" || first.colour != kLightRed || first.font != kBitmapFont)
            problems.push_back("at (220, 390): \"" + first.text + "\" in colour " + std::to_string(first.colour));
        const DrawnText second = LastAt(220, 405);
        if (second.text != "Press any Key to Continue . . ." || second.colour != kLightRed || second.font != kBitmapFont)
            problems.push_back("at (220, 405): \"" + second.text + "\" in colour " + std::to_string(second.colour));
        if (platform.KeysLeft() != 0) problems.push_back("the screen did not wait for the key after the message");
        const ObserverSettings& s = session.settings;
        if (s.TimeZone != loaded.TimeZone || s.Latitude != loaded.Latitude || s.Longitude != loaded.Longitude ||
            s.AtlasEpoch != loaded.AtlasEpoch || s.OpeningScreen != loaded.OpeningScreen)
            problems.push_back("the settings in memory are not the ones the screen took");
        if (session.SelectionKey != 'C') problems.push_back(std::string("SelectionKey is ") + session.SelectionKey);
        return problems;
    }

    // Runs FailedSaveProblems and checks that the directory is as it was.
    void ExpectCleanFailure(const ObserverSettings& loaded) {
        const Tree before = Snapshot(dir);
        for (const std::string& p : FailedSaveProblems(loaded)) ADD_FAILURE() << p;
        const Tree after = Snapshot(dir);
        EXPECT_TRUE(before == after) << "before:" << Listing(before) << "\nafter:" << Listing(after);
    }
};

// A file-size limit below one record: the write of the temporary fails part
// way, as on a full disc. The limit is set in a child process (with SIGXFSZ
// ignored, so write reports EFBIG instead of the process dying), which sends
// back what went wrong through a pipe and its exit code.
TEST_F(SaveFault, AFileSizeLimitCutsTheWriteShort) {
    WriteOldFile();
    const Tree before = Snapshot(dir);

    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe_fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;
        std::vector<std::string> problems;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            problems.push_back("setrlimit failed");
        } else {
            problems = FailedSaveProblems(kOnFile);
        }
        std::string report;
        for (const std::string& p : problems) report += p + "\n";
        // A pipe is not a regular file: the size limit does not apply to it.
        if (!report.empty() && ::write(pipe_fds[1], report.data(), report.size()) < 0) _exit(3);
        _exit(problems.empty() ? 0 : 1);
    }
    ::close(pipe_fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << report;

    const Tree after = Snapshot(dir);
    EXPECT_TRUE(before == after) << "before:" << Listing(before) << "\nafter:" << Listing(after);
    EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{-3.0, -33.8675, -151.2, 1950.0, 0.0}));
}

// ORBELIA.DAT is a directory: the temporary cannot be renamed over it.
TEST_F(SaveFault, TheTargetIsADirectory) {
    fs::create_directory(session.settings_path);
    std::ofstream(fs::path(session.settings_path) / "inside") << "kept";
    ExpectCleanFailure(ObserverSettings{});   // a directory reads as no file: the defaults
    EXPECT_TRUE(fs::is_directory(session.settings_path));
}

// The file's directory does not exist: nothing can be created there, and the
// save creates no directory either.
TEST_F(SaveFault, TheDirectoryDoesNotExist) {
    WriteOldFile();   // beside it, untouched
    session.settings_path = (dir / "missing" / kSettingsFileName).string();
    ExpectCleanFailure(ObserverSettings{});
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Something that is not a file holds the temporary's name.
TEST_F(SaveFault, TheTemporarysNameIsTaken) {
    WriteOldFile();
    const fs::path temp = SettingsTempPath(session.settings_path);
    fs::create_directory(temp);
    std::ofstream(temp / "inside") << "kept";
    ExpectCleanFailure(kOnFile);
}

// A directory without write permission: no temporary can be made in it. Root
// writes there regardless, so the case only means something for other users.
TEST_F(SaveFault, TheDirectoryIsReadOnly) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, which may write into a read-only directory";
    WriteOldFile();
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    ExpectCleanFailure(kOnFile);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{-3.0, -33.8675, -151.2, 1950.0, 0.0}));
}

// The calls after the temporary has been created fail one at a time.
TEST_F(SaveFault, EachCallAfterTheTemporaryIsMadeFails) {
    struct Case {
        fault::Call call;
        int error;
        const char* what;
    };
    const Case cases[] = {
        {fault::Call::Write, ENOSPC, "the disc fills after 7 bytes"},
        {fault::Call::Fsync, EIO, "fsync reports an I/O error"},
        {fault::Call::Close, EIO, "close reports an I/O error"},
        {fault::Call::Rename, EIO, "rename is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOldFile();
        fault::armed.call = c.call;
        fault::armed.error = c.error;
        fault::armed.temp_prefix = session.settings_path + ".tmp-";
        fault::armed.resolved_prefix = (fs::canonical(dir) / kSettingsFileName).string() + ".tmp-";
        fault::armed.hits = 0;
        ExpectCleanFailure(kOnFile);
        const int hits = fault::armed.hits;
        fault::armed = fault::Armed{};
        // At least once from SaveSettings and once from the screen's save
        // (the short write is followed by a second, failing one).
        EXPECT_EQ(hits, c.call == fault::Call::Write ? 4 : 2) << "the armed call was not made on the temporary";
        EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{-3.0, -33.8675, -151.2, 1950.0, 0.0}));
    }
    // Disarmed, the same saves go through.
    ObserverSettings s;
    s.TimeZone = 4;
    ASSERT_TRUE(SaveSettings(s, session.settings_path));
    EXPECT_EQ(Doubles(FileBytes()), (std::vector<double>{4.0, 0.0, 0.0, 2000.0, 1.0}));
    EXPECT_EQ(Snapshot(dir).size(), 1u);
}

}  // namespace
}  // namespace orbelia
