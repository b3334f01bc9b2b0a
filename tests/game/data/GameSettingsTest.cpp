/*
 * Checks that LoadSettings turns a TOML settings file into either a filled GameSettings or one
 * error text, and that IsAllowedLink sorts good links from bad. One test reads the configuration
 * in the source tree; the fixture's tests write their own files into a temporary folder and load
 * them back. Most of those begin from one valid text, spoil or extend it, and then compare the
 * reported line with the place of the change. Errors are expected in the form "path:line: reason",
 * so the line numbers in the tables depend on the layout of that valid text.
 */
#include "game/data/GameSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Loads the real configuration through the same function as the test files, so an edit to it that
// breaks a rule of the loader or repeats a link fails here.
TEST(SettingsTest, ShippedFileLoadsWithSevenDistinctMenuLinks) {
    const fs::path file = fs::path(KICKOFF_SOURCE_DIR) / "config" / "kickoff.toml";
    const SettingsResult result = LoadSettings(file);
    ASSERT_TRUE(result.settings.has_value()) << result.error;
    EXPECT_EQ(result.error, "");

    const GameSettings& s = *result.settings;
    const std::vector<std::string> menuLinks = {
        s.links.storePage,  s.links.privacyPage, s.links.developerPage, s.links.adAnimal,
        s.links.adFreeFire, s.links.adMonster,   s.links.mapAdMonster};
    // A set drops repeats, so its size is 7 only when no two of the links are equal. Game1 to
    // Game3, rateUS and moreGames are left out and may share an address with another link.
    EXPECT_EQ(std::set<std::string>(menuLinks.begin(), menuLinks.end()).size(), 7u);
    // All twelve links are checked against the schemes held by the very settings they were loaded
    // with, so narrowing the allowed schemes can fail this loop without any link changing.
    for (const std::string& link :
         {s.links.storePage, s.links.privacyPage, s.links.developerPage, s.links.adAnimal,
          s.links.adFreeFire, s.links.adMonster, s.links.mapAdMonster, s.links.Game1, s.links.Game2,
          s.links.Game3, s.links.rateUS, s.links.moreGames}) {
        EXPECT_TRUE(IsAllowedLink(s, link)) << link;
    }
    EXPECT_NE(s.adverts.bannerUnit, "");
    EXPECT_NE(s.adverts.interstitialUnit, "");
    EXPECT_NE(s.adverts.rewardedUnit, "");
    // Same trick as for the menu links: two equal unit names would shrink the set to 2.
    const std::set<std::string> units{s.adverts.bannerUnit, s.adverts.interstitialUnit,
                                      s.adverts.rewardedUnit};
    EXPECT_EQ(units.size(), 3u);
}

// A valid file whose line numbers the bad cases below refer to.
constexpr std::string_view kValid =
    "# GameSettings for a test.\n"                             // 1
    "[links]\n"                                                // 2
    "store_page = \"https://store.example/kickoff\"\n"         // 3
    "privacy_page = \"https://maker.example/privacy\"\n"       // 4
    "developer_page = \"https://store.example/dev/maker\"\n"   // 5
    "ad_animal = \"https://store.example/animal\"\n"           // 6
    "ad_free_fire = \"https://store.example/freefire\"\n"      // 7
    "ad_monster = \"https://store.example/monster\"\n"         // 8
    "map_ad_monster = \"https://store.example/castle\"\n"      // 9
    "game1 = \"https://store.example/game1\"\n"                // 10
    "game2 = \"https://store.example/game2\"\n"                // 11
    "game3 = \"https://store.example/game3\"\n"                // 12
    "rate_us = \"https://store.example/kickoff?reviews=1\"\n"  // 13
    "more_games = \"http://store.example/dev/maker#games\"\n"  // 14
    "\n"                                                       // 15
    "[adverts]\n"                                              // 16
    "banner_unit = \"unit/banner\"\n"                          // 17
    "interstitial_unit = \"unit/interstitial\"\n"              // 18
    "rewarded_unit = \"unit/rewarded\"\n"                      // 19
    "interstitial_interval_s = 90\n";                          // 20

// Gives each test a folder of its own. GoogleTest builds a new fixture object for every TEST_F and
// calls SetUp before and TearDown after it, so files from one test are not seen by the next.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps two runs on one machine from using, and at the end deleting, the
        // same folder.
        dir_ = fs::temp_directory_path() /
               ("kickoff-settings-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
    }
    // Removes the folder with everything in it, including the pipe and the subfolder one test
    // creates, and runs even when an ASSERT has ended the test early.
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, std::string_view content) {
        const fs::path file = dir_ / name;
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the path is handed to LoadSettings. Binary mode keeps the
        // bytes as given, which matters to the test that counts them up to the size limit.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    fs::path dir_;
};

// Every value in the valid text differs from the others, so two keys read into each other's fields
// would fail here and not pass by coincidence.
TEST_F(SettingsFileTest, ValidFileFillsEveryField) {
    const SettingsResult result = LoadSettings(Write("valid.toml", kValid));
    ASSERT_TRUE(result.settings.has_value()) << result.error;
    const GameSettings& s = *result.settings;
    EXPECT_EQ(s.links.storePage, "https://store.example/kickoff");
    EXPECT_EQ(s.links.privacyPage, "https://maker.example/privacy");
    EXPECT_EQ(s.links.developerPage, "https://store.example/dev/maker");
    EXPECT_EQ(s.links.adAnimal, "https://store.example/animal");
    EXPECT_EQ(s.links.adFreeFire, "https://store.example/freefire");
    EXPECT_EQ(s.links.adMonster, "https://store.example/monster");
    EXPECT_EQ(s.links.mapAdMonster, "https://store.example/castle");
    EXPECT_EQ(s.links.Game1, "https://store.example/game1");
    EXPECT_EQ(s.links.Game2, "https://store.example/game2");
    EXPECT_EQ(s.links.Game3, "https://store.example/game3");
    EXPECT_EQ(s.links.rateUS, "https://store.example/kickoff?reviews=1");
    EXPECT_EQ(s.links.moreGames, "http://store.example/dev/maker#games");
    EXPECT_EQ(s.adverts.bannerUnit, "unit/banner");
    EXPECT_EQ(s.adverts.interstitialUnit, "unit/interstitial");
    EXPECT_EQ(s.adverts.rewardedUnit, "unit/rewarded");
    EXPECT_EQ(s.adverts.interstitialIntervalS, 90);
}

// One way to spoil the valid text and the report expected for it. Since only the first occurrence
// of the searched text is replaced, that text must be long enough to hit the intended line first:
// the store page's address also begins the rate_us link, so that case searches for the whole
// address with its query.
struct BadFile {
    std::string name;
    // The first occurrence of `from` in the valid file is replaced by `to`.
    std::string from;
    std::string to;
    int line;
    // Words the reason must contain; none for parse errors, whose wording is toml++'s own.
    std::vector<std::string> words;
};

// The valid file spoilt one way at a time, and where and how each fault is reported.
const BadFile BadFiles[] = {
    {"unterminated_string", "kickoff\"\n", "kickoff\n", 3, {}},
    {"duplicate_key", "game2 = ", "game1 = \"https://store.example/again\"\ngame2 = ", 11, {}},
    {"file_link",
     "https://maker.example/privacy",
     "file:///etc/passwd",
     4,
     {"links.privacy_page", "scheme"}},
    {"javascript_link",
     "https://store.example/monster",
     "javascript:alert(1)",
     8,
     {"links.ad_monster", "scheme"}},
    {"empty_link", "https://store.example/game1", "", 10, {"links.game1", "empty"}},
    {"link_with_space",
     "https://store.example/game2",
     "https://store.example/a b",
     11,
     {"links.game2", "whitespace"}},
    {"link_with_control",
     "https://store.example/game3",
     "https://store.example/\\u0007",
     12,
     {"links.game3", "control"}},
    {"link_without_host",
     "https://store.example/kickoff?reviews=1",
     "https:///kickoff",
     13,
     {"links.rate_us", "host"}},
    {"link_with_user",
     "http://store.example/dev/maker#games",
     "https://store.example@evil.example/",
     14,
     {"links.more_games", "user"}},
    {"missing_key",
     "rate_us = \"https://store.example/kickoff?reviews=1\"\n",
     "",
     2,
     {"missing", "links.rate_us"}},
    {"link_of_wrong_type",
     "\"http://store.example/dev/maker#games\"",
     "42",
     14,
     {"links.more_games", "text", "integer"}},
    {"unit_of_wrong_type",
     "\"unit/banner\"",
     "[\"unit/banner\"]",
     17,
     {"adverts.banner_unit", "array"}},
    {"empty_unit", "\"unit/interstitial\"", "\"\"", 18, {"adverts.interstitial_unit", "empty"}},
    {"missing_unit",
     "rewarded_unit = \"unit/rewarded\"\n",
     "",
     16,
     {"missing", "adverts.rewarded_unit"}},
    {"unknown_key",
     "rate_us = ",
     "gmae1 = \"https://store.example/game1\"\nrate_us = ",
     13,
     {"unknown", "links.gmae1"}},
    {"unknown_table", "[adverts]", "[advert]", 16, {"unknown", "advert"}},
    {"interval_of_wrong_type",
     "= 90",
     "= \"90\"",
     20,
     {"adverts.interstitial_interval_s", "whole number", "text"}},
    {"interval_in_seconds_and_a_half", "= 90", "= 90.5", 20, {"whole number", "floating"}},
    {"negative_interval", "= 90", "= -1", 20, {"adverts.interstitial_interval_s", "0 to"}},
    {"interval_past_a_day", "= 90", "= 86401", 20, {"86400", "86401"}},
    {"missing_interval",
     "interstitial_interval_s = 90\n",
     "",
     16,
     {"missing", "adverts.interstitial_interval_s"}},
    {"missing_table",
     "\n[adverts]\nbanner_unit = \"unit/banner\"\ninterstitial_unit = "
     "\"unit/interstitial\"\nrewarded_unit = \"unit/rewarded\"\ninterstitial_interval_s = 90\n",
     "\n",
     1,
     {"missing", "[adverts]"}},
};

// Each row makes a fresh copy of the valid text, so the faults never add up and every file holds
// just the one change.
TEST_F(SettingsFileTest, BadFilesNameTheFileTheLineAndTheFault) {
    for (const BadFile& c : BadFiles) {
        SCOPED_TRACE(c.name);
        std::string content(kValid);
        const std::size_t at = content.find(c.from);
        // Stops when an edit to the valid text has left a row's search text behind; calling
        // replace with npos would throw instead of naming the case.
        ASSERT_NE(at, std::string::npos);
        content.replace(at, c.from.size(), c.to);
        const fs::path file = Write(c.name + ".toml", content);

        const SettingsResult result = LoadSettings(file);
        EXPECT_FALSE(result.settings.has_value());
        const std::string prefix = file.string() + ":" + std::to_string(c.line) + ": ";
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the error begins with the prefix, such as "file_link.toml:4: " after the folder.
        // It has to be an ASSERT, because the substr below throws when the error is shorter than
        // the prefix.
        ASSERT_EQ(result.error.rfind(prefix, 0), 0u) << result.error;
        // The file is named after the case, so the words are looked for in the reason alone.
        const std::string reason = result.error.substr(prefix.size());
        // Parse errors list no words to look for, so this is the one check that they give a reason
        // at all.
        EXPECT_NE(reason, "") << result.error;
        for (const std::string& word : c.words) {
            EXPECT_NE(reason.find(word), std::string::npos) << result.error;
        }
    }
}

// A file nested thousands of levels deep ran the parser out of stack; it is refused, with the
// line where it goes too deep, before it is parsed. What only looks deep, because its dots and
// brackets are in strings or comments, is read as before.
TEST_F(SettingsFileTest, NestingPastTheLimitIsRefusedBeforeItIsParsed) {
    // Builds a key with the given number of parts: dotted(3) is "k.k.k". The loop starts at 1
    // because the first part is already there, so levels below 1 still give one part.
    const auto dotted = [](int levels) {
        std::string key = "k";
        for (int i = 1; i < levels; ++i) key += ".k";
        return key;
    };
    // Pieces joined by appending, which g++ 12 at -O3 does not mistake for an overlapping copy.
    const auto join = [](std::initializer_list<std::string> pieces) {
        std::string joined;
        for (const std::string& piece : pieces) joined += piece;
        return joined;
    };
    struct Nesting {
        std::string name;
        std::string added;  // after the valid file's last line
        int line;           // in `added`; 0: not too deep, so it fails on its unknown keys instead
    };
    const std::vector<Nesting> cases = {
        {"dotted_key", join({"\n", dotted(31000), " = 1\n"}), 2},
        {"table_header", join({"[", dotted(31000), "]\n"}), 1},
        {"array_of_tables", join({"[[", dotted(64), "]]\n"}), 1},
        {"inline_under_dotted_key", join({"x = 1\n", dotted(40), " = {", dotted(30), " = 1}\n"}),
         2},
        {"arrays_under_dotted_key", join({dotted(60), " = [[[[[[[[[[]]]]]]]]]]\n"}), 1},
        {"after_multiline_strings",
         join({"s = \"\"\"one\ntwo \\\n three\"\"\"\nt = '''\n[[[[\n'''\n", dotted(70), " = 1\n"}),
         7},
        {"at_the_limit", join({dotted(64), " = 1\n"}), 0},
        {"in_strings_and_comments",
         join({"# ", dotted(100), "\n\"", dotted(100), "\" = '", std::string(100, '{'),
               "'\nu = \"\"\"\n", dotted(100), "\n\"\"\"\n"}),
         0},
    };
    // The valid text ends in a newline, so its 20 newlines put the first added line at 21. The
    // dotted_key case starts with an empty line and is expected at 20 + 2 = 22.
    const auto validLines = std::count(kValid.begin(), kValid.end(), '\n');
    for (const Nesting& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Write(c.name + ".toml", std::string(kValid) + c.added);
        const SettingsResult result = LoadSettings(file);
        EXPECT_FALSE(result.settings.has_value());
        if (c.line != 0) {
            // Compares the whole error, so neither the parser's own wording nor anything after the
            // reason would pass.
            EXPECT_EQ(result.error, file.string() + ":" + std::to_string(validLines + c.line) +
                                        ": too deeply nested");
        } else {
            // The added keys are not settings, so loading must still fail; failing as unknown
            // shows that the file got past the depth check and was parsed.
            EXPECT_EQ(result.error.find("too deeply nested"), std::string::npos) << result.error;
            EXPECT_NE(result.error.find("unknown"), std::string::npos) << result.error;
        }
    }
}

TEST_F(SettingsFileTest, MissingFileIsReportedNotThrown) {
    const fs::path file = dir_ / "absent.toml";
    const SettingsResult result = LoadSettings(file);
    EXPECT_FALSE(result.settings.has_value());
    EXPECT_EQ(result.error.rfind(file.string() + ":1: ", 0), 0u) << result.error;
}

TEST_F(SettingsFileTest, OnlyARegularFileUpToTheLimitIsRead) {
    // Padded with a comment to exactly the limit, the valid file still loads; a byte more and it
    // is refused for its size alone.
    std::string full(kValid);
    full += "#";
    // The 1 taken off leaves room for the final newline. With n bytes of valid text, the sum is n
    // + 1 for the hash, MaxSettingsBytes - n - 2 of padding and 1 for the newline. The subtraction
    // is unsigned, so the limit must stay above the size of the valid text or it wraps round to a
    // huge length.
    full += std::string(MaxSettingsBytes - full.size() - 1, 'x');
    full += "\n";
    ASSERT_EQ(full.size(), MaxSettingsBytes);
    const SettingsResult atLimit = LoadSettings(Write("at_limit.toml", full));
    EXPECT_TRUE(atLimit.settings.has_value()) << atLimit.error;

    const fs::path fifo = dir_ / "pipe.toml";
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. The loader therefore has to find out what the path is before a blocking open, or
    // this test hangs.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir_ / "folder.toml");
    struct NotSettings {
        fs::path file;
        std::string reason;
    };
    // The first row is the text that just loaded plus one byte. /dev/zero never reaches an end, so
    // it has to be refused for its kind and not after reading it.
    const std::vector<NotSettings> cases = {
        {Write("over_limit.toml", full + "\n"), "is larger than a settings file may be"},
        {"/dev/zero", "is a device, not a settings file"},
        {fifo, "is a pipe, not a settings file"},
        {dir_ / "folder.toml", "is a folder, not a settings file"},
    };
    for (const NotSettings& c : cases) {
        SCOPED_TRACE(c.file.string());
        const SettingsResult result = LoadSettings(c.file);
        EXPECT_FALSE(result.settings.has_value());
        // Only the start is compared, so the loader may add details after the reason.
        EXPECT_EQ(result.error.rfind(c.file.string() + ":1: " + c.reason, 0), 0u) << result.error;
    }
}

TEST(IsAllowedLinkTest, AcceptsOnlyAbsoluteUrlsOfAllowedSchemesWithAHost) {
    // Relies on the default allowed schemes, which must include http and https for the list below
    // to pass. The upper-case HTTPS entry requires schemes to be compared without regard to case.
    const GameSettings settings;
    const std::vector<std::string_view> good = {
        "https://play.google.com/store/apps/details?id=com.kickoffgames.kickoff",
        "http://maker.example",
        "HTTPS://Maker.Example/Privacy",
        "https://maker.example:8443/a/b?c=d&e=%20f#top",
        "https://[2001:db8::1]/",
        "https://192.0.2.7/x",
    };
    // Many entries are one step from an accepted link, so each tries a single rule: port 8443 is
    // accepted but 0 and 99999 are not, since ports end at 65535, and %20 is accepted but %zz and
    // the cut-off %2 are not. Others try a missing host, a user part before the host, spaces,
    // control characters and raw non-ASCII bytes.
    const std::vector<std::string_view> bad = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://maker.example/",
        "maker.example/privacy",
        "//maker.example/",
        "https:maker.example",
        "https://",
        "https:///privacy",
        "https://:443/",
        "https://maker.example:0/",
        "https://maker.example:99999/",
        "https://maker.example:port/",
        "https://maker..example/",
        "https://-maker.example/",
        "https://maker.example/a b",
        " https://maker.example/",
        "https://maker.example/\n",
        "https://maker.example/\x7f",
        "https://maker.example/caf\xc3\xa9",
        "https://store.example@evil.example/",
        "https://maker.example\\@evil.example/",
        "https://maker.example/<script>",
        "https://maker.example/%zz",
        "https://maker.example/%2",
        "https://maker.example/a#b#c",
    };
    for (std::string_view url : good) EXPECT_TRUE(IsAllowedLink(settings, url)) << url;
    for (std::string_view url : bad) EXPECT_FALSE(IsAllowedLink(settings, url)) << url;

    // The allowed schemes come from the settings, not from the checker.
    GameSettings httpsOnly;
    // Assigning replaces the default list and does not add to it, so http is no longer allowed for
    // these settings.
    httpsOnly.allowedSchemes = {"https"};
    EXPECT_TRUE(IsAllowedLink(httpsOnly, "https://maker.example/"));
    EXPECT_FALSE(IsAllowedLink(httpsOnly, "http://maker.example/"));
}

}  // namespace
