#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "FakeAdverts.h"
#include "engine/Platform.h"
#include "engine/Store.h"
#include "game/data/GameSettings.h"

// What many suites need: the settings the game ships with, and a platform and an advert service
// that do nothing.
namespace support {

inline GameSettings ShippedSettings() {
    auto loaded =
        LoadSettings(std::filesystem::path(KICKOFF_SOURCE_DIR) / "config" / "kickoff.toml");
    EXPECT_TRUE(loaded.settings) << loaded.error;
    return loaded.settings.value_or(GameSettings{});
}

// A fresh folder for one test, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kickoff-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The wall clock a store measures its retry and check intervals on, moved by hand.
struct FakeClock {
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
    engine::StoreOptions Options() {
        engine::StoreOptions options;
        options.clock = [this] { return now; };
        return options;
    }
};

struct NullPlatform : engine::Platform {
    void OpenUrl(const std::string&) override {}
    void RequestQuit() override {}
};

// Another program that holds save.db locked for itself, as the sqlite3 shell does after
// `PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE`: a child process with a write lock over the
// whole file, from its construction until Release().
class HeldSave {
public:
    explicit HeldSave(const std::filesystem::path& save) {
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0) std::abort();
        child_ = ::fork();
        if (child_ < 0) std::abort();
        if (child_ == 0) Hold(save);
        ::close(ready_[1]);
        ::close(release_[0]);
        char byte = 0;
        held_ = ::read(ready_[0], &byte, 1) == 1;
        ::close(ready_[0]);
    }
    ~HeldSave() {
        if (child_ > 0) Release();
    }
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;

    bool Held() const { return held_; }
    // Lets go of the file; true when the child held it and ended well.
    bool Release() {
        const char byte = 1;
        const bool told = ::write(release_[1], &byte, 1) == 1;
        ::close(release_[1]);
        int status = 0;
        const bool ended = ::waitpid(child_, &status, 0) == child_;
        child_ = -1;
        return told && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    [[noreturn]] void Hold(const std::filesystem::path& save) {
        ::close(ready_[0]);
        ::close(release_[1]);
        // What SQLite's exclusive lock is underneath: a write lock over the whole file, which
        // keeps every other SQLite connection from reading it, whatever the file holds.
        const int fd = ::open(save.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) ::_exit(1);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (::fcntl(fd, F_SETLK, &whole) != 0) ::_exit(2);
        const char byte = 1;
        if (::write(ready_[1], &byte, 1) != 1) ::_exit(3);
        char got = 0;
        if (::read(release_[0], &got, 1) != 1) ::_exit(4);
        ::_exit(::close(fd) == 0 ? 0 : 5);
    }

    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool held_ = false;
};

}  // namespace support
