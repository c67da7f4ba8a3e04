#include "platform/output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace orbelia {

namespace {

// Waits until fd takes more output. False when poll itself fails.
bool WaitWritable(int fd) {
    pollfd p{};
    p.fd = fd;
    p.events = POLLOUT;
    for (;;) {
        const int n = ::poll(&p, 1, -1);
        if (n >= 0) return true;  // ready, or an error the next write reports
        if (errno != EINTR) return false;
    }
}

bool WriteAgainLater(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The path a write to `path` reaches: the symbolic links at its end followed
// (relative ones from their own folder), a dangling one to the name it holds.
bool FollowLinks(std::string& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return false;
        target.resize(static_cast<std::size_t>(n));
        path = (target.empty() || target[0] == '/') ? target : DirectoryOf(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

// The mode a new file gets from open(..., 0666): the process's umask applied.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string Failed(const std::string& what, const std::string& path, int error) {
    return "cannot " + what + " " + Quoted(path) + ": " + std::strerror(error);
}

// Writes through a stdio stream on fd (which it then owns) and closes it.
bool WriteThroughStream(int fd, const std::function<bool(std::FILE*)>& write, int& error) {
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = errno;
        ::close(fd);
        return false;
    }
    errno = 0;
    const bool written = write(file) && std::fflush(file) == 0 && !std::ferror(file);
    error = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && !closed) error = errno;
    if (error == 0) error = EIO;
    return written && closed;
}

}  // namespace

bool WriteFully(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (WriteAgainLater(errno) && WaitWritable(fd)) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WritePiecesFully(int fd, iovec* pieces, int count) {
    while (count > 0 && pieces->iov_len == 0) ++pieces, --count;
    while (count > 0) {
        const ssize_t n = ::writev(fd, pieces, count < IOV_MAX ? count : IOV_MAX);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (WriteAgainLater(errno) && WaitWritable(fd)) continue;
            return false;
        }
        auto left = static_cast<std::size_t>(n);
        while (count > 0 && left >= pieces->iov_len) {
            left -= pieces->iov_len;
            ++pieces;
            --count;
        }
        if (count > 0) {
            pieces->iov_base = static_cast<char*>(pieces->iov_base) + left;
            pieces->iov_len -= left;
        }
    }
    return true;
}

bool StandardErrorIsTerminal() {
#ifdef __EMSCRIPTEN__
    // Emscripten's own isatty answers for its idea of the stream, not for
    // the descriptor Node was given; Node's tty module looks at the real one.
    // Asked on the main thread, where Node's modules are.
    return MAIN_THREAD_EM_ASM_INT({ return require('tty').isatty(2) ? 1 : 0; }) != 0;
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

bool CloseStandardOutput(std::string& error) {
    // A write that failed earlier left its reason in errno (nothing since
    // has run that writes to standard output).
    const int earlier = std::ferror(stdout) ? errno : 0;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    int reason = errno != 0 ? errno : earlier;
    const bool closed = std::fclose(stdout) == 0;
    if (flushed && closed) return true;
    if (flushed) reason = errno;
    // A standard output that was never open and took nothing is no failure.
    if (flushed && reason == EBADF) return true;
    error = std::string("write error: ") + std::strerror(reason != 0 ? reason : EIO);
    return false;
}

std::string WriteOutputFile(const std::string& given, const std::function<bool(std::FILE*)>& write) {
    if (given.empty()) return "the file name is empty";
    if (given == "-") {
        errno = 0;
        if (write(stdout) && std::fflush(stdout) == 0 && !std::ferror(stdout)) return "";
        return std::string("cannot write to standard output: ") + std::strerror(errno != 0 ? errno : EIO);
    }
    std::string path = given;
    if (!FollowLinks(path)) return Failed("follow", given, errno);
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Failed("write", given, errno);
    if (exists && S_ISDIR(st.st_mode)) return Quoted(given) + " is a directory";

    int error = 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A named pipe, a device: what is written goes through it as it is.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return Failed("write", given, errno);
        if (!WriteThroughStream(fd, write, error)) return Failed("write", given, error);
        return "";
    }

    // A name of its own beside the file, created exclusively.
    const std::string folder = DirectoryOf(path);
    std::string temp = folder + "/." + BaseOf(path) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int e = errno;
        struct stat dir {};
        if (::stat(folder.c_str(), &dir) != 0) return Failed("write", given, e) + " (no folder " + Quoted(folder) + ")";
        return Failed("write", given, e);
    }
    // The file keeps its permissions; a new one gets those a plain create gives.
    ::fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode());
    if (!WriteThroughStream(fd, write, error)) {
        ::unlink(temp.c_str());
        return Failed("write", given, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return Failed("write", given, error);
    }
    return "";
}

}  // namespace orbelia
