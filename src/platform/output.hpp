// Writing the programs' output where it is pointed, as the Unix tools people
// trust do: every byte of it or a failure, whatever the descriptor is.
#pragma once

#include <sys/uio.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace orbelia {

// Writes all of data to fd. A write interrupted by a signal goes on where it
// stopped; a descriptor another program made non-blocking (a pipe or a
// terminal shared with a shell that set O_NONBLOCK) is waited on with poll
// until it takes more. False, with errno set, when a write fails.
bool WriteFully(int fd, const void* data, std::size_t size);
// The same for pieces written in order (writev); the pieces are used up.
bool WritePiecesFully(int fd, iovec* pieces, int count);

// Whether standard error is a terminal, so that a progress line may go
// there. The one place that decides it (under Node it asks Node, whose own
// answer follows a redirection).
bool StandardErrorIsTerminal();

// Standard output flushed and closed, as GNU tools do before they exit: false,
// with the reason in `error`, when anything written to it through stdio did
// not reach it or the close failed.
bool CloseStandardOutput(std::string& error);

// --png and the like: `path` written by `write`, which returns false when it
// failed. An empty result means it was written, else the one-line reason.
//  - "-": standard output;
//  - a regular file or a new name: a temporary file created exclusively
//    beside it (a name no one else can hold), renamed into place when whole,
//    so a reader never sees half of it, a link planted at the temporary name
//    is never followed and two writers at once each leave a whole file;
//  - a symbolic link: the file it points to, written the same way (a dangling
//    link's target is created); the link stays;
//  - anything else that is not a directory (a named pipe, a character device,
//    a socket's path): opened and written directly, no rename;
//  - a directory, a missing folder, no permission: the reason, nothing written.
std::string WriteOutputFile(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace orbelia
