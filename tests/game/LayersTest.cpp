// The layers of the code may only lean downwards: the engine knows nothing of the game or of SDL;
// the game's data tables know nothing of its state, its state nothing of the boot screens, and none
// of the three knows the subsystems built on them; the play knows only those tables, the state and
// the art. The sources are read as text, so a stray include fails here before it grows into a
// tangle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every #include in the sources under `folder`, as "FILE: NAME" with the name in its quotes or
// angle brackets.
std::vector<std::string> IncludesUnder(const fs::path& folder) {
    std::vector<std::string> includes;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            const auto at = line.find_first_not_of(" \t");
            if (at == std::string::npos || line.compare(at, 8, "#include") != 0) continue;
            const auto open = line.find_first_of("\"<", at + 8);
            const auto close = line.find_first_of("\">", open + 1);
            if (open == std::string::npos || close == std::string::npos) continue;
            includes.push_back(entry.path().lexically_relative(folder).string() + ": " +
                               line.substr(open, close - open + 1));
        }
    }
    return includes;
}

TEST(LayersTest, EachFolderIncludesOnlyFromItselfAndTheLayersBelow) {
    const struct {
        const char* folder;
        std::vector<std::string> allowed;  // the starts of the quoted includes it may use
    } layers[] = {
        {"engine", {"\"engine/"}},
        {"game/data", {"\"engine/", "\"game/data/"}},
        {"game/state", {"\"engine/", "\"game/data/", "\"game/state/"}},
        {"game/boot", {"\"engine/", "\"game/data/", "\"game/state/", "\"game/boot/"}},
        {"game/art", {"\"engine/", "\"game/data/", "\"game/art/"}},
        // The play is a library under the screens that show it: it is set up and heard from
        // above, and knows nothing of the menus, the cup, the shop, the levels or the dialogs.
        {"game/play",
         {"\"engine/", "\"game/data/", "\"game/state/", "\"game/art/", "\"game/play/"}},
        {"game", {"\"engine/", "\"game/"}},
    };
    const fs::path root(KICKOFF_SOURCE_DIR);
    for (const auto& layer : layers) {
        const std::vector<std::string> includes = IncludesUnder(root / layer.folder);
        ASSERT_FALSE(includes.empty()) << layer.folder;
        for (const std::string& include : includes) {
            const std::string name = include.substr(include.find(": ") + 2);
            bool allowed = name.front() == '<' && name.rfind("<SDL", 0) != 0;
            for (const std::string& start : layer.allowed)
                allowed = allowed || name.rfind(start, 0) == 0;
            EXPECT_TRUE(allowed) << layer.folder << "/" << include;
        }
    }
}

}  // namespace
