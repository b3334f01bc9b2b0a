#include "engine/LockHolder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

pid_t FlockHolder(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return 0;
    // Each line is "N: FLOCK  ADVISORY  WRITE PID MAJOR:MINOR:INODE START END", the device in
    // hexadecimal; a process waiting for the lock has a line of its own with "->" after the
    // number.
    std::ifstream table("/proc/locks");
    for (std::string line; std::getline(table, line);) {
        std::istringstream words(line);
        std::string number, kind, advisory, mode, file;
        long long pid = 0;
        if (!(words >> number >> kind >> advisory >> mode >> pid >> file) || kind != "FLOCK")
            continue;
        unsigned int deviceMajor = 0, deviceMinor = 0;
        unsigned long long inode = 0;
        char end = 0;
        const int read =
            std::sscanf(file.c_str(), "%x:%x:%llu%c", &deviceMajor, &deviceMinor, &inode, &end);
        if (read != 3) continue;
        // major and minor are macros in some C libraries, so they are not qualified.
        if (deviceMajor == major(info.st_dev) && deviceMinor == minor(info.st_dev) &&
            inode == static_cast<unsigned long long>(info.st_ino) && pid > 0)
            return static_cast<pid_t>(pid);
    }
    return 0;
}

}  // namespace engine
