#pragma once

#include <sys/types.h>

namespace engine {

// The process holding the whole-file lock (flock) on the file that `fd` is open on, as the
// kernel's table of locks (/proc/locks) lists it, or 0 when none is listed or the table cannot be
// read. A process id written into the file says only who wrote it last, which need not be the
// holder.
pid_t FlockHolder(int fd);

}  // namespace engine
