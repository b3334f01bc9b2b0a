#include "game/data/GameSettings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <toml++/toml.h>

namespace {

bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char ToLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Space, the C0 controls and DEL. A link holding one could be read differently by whoever opens
// it than by whoever checked it, so none is ever allowed.
bool IsSpaceOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

// The characters a URL's path, query and fragment may hold without percent-encoding: the
// unreserved and sub-delimiter characters, ':' and '@', and the separators '/' and '?'.
bool IsPlainUrlChar(char c) {
    if (IsAsciiAlpha(c) || IsAsciiDigit(c)) return true;
    constexpr std::string_view kOthers = "-._~!$&'()*+,;=:@/?";
    return kOthers.find(c) != std::string_view::npos;
}

std::string Printable(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            constexpr std::string_view kHex = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string JoinSchemes(const std::vector<std::string>& schemes) {
    std::string out;
    for (const std::string& scheme : schemes) {
        if (!out.empty()) out += ", ";
        out += scheme;
    }
    return out;
}

// Checks a host name made of dot-separated labels of letters, digits and inner hyphens.
bool IsRegisteredName(std::string_view host) {
    if (host.empty()) return false;
    std::size_t start = 0;
    while (start <= host.size()) {
        std::size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        for (char c : label) {
            if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != '-') return false;
        }
        start = end + 1;
    }
    return true;
}

bool IsIpv6Literal(std::string_view inside) {
    if (inside.empty() || inside.find(':') == std::string_view::npos) return false;
    return std::all_of(inside.begin(), inside.end(),
                       [](char c) { return IsHexDigit(c) || c == ':' || c == '.'; });
}

bool IsPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(), IsAsciiDigit)) return false;
    const int value = std::stoi(std::string(port));
    return value >= 1 && value <= 65535;
}

// What is wrong with a link's scheme (its part before the first ':'), or "" when nothing is.
std::string SchemeProblem(const std::vector<std::string>& schemes, std::string_view scheme) {
    const bool wellFormed =
        !scheme.empty() && IsAsciiAlpha(scheme.front()) &&
        std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
        });
    if (!wellFormed) return "is not an absolute URL (it has no scheme such as https:)";
    std::string lowered;
    std::transform(scheme.begin(), scheme.end(), std::back_inserter(lowered), ToLower);
    const bool allowed = std::any_of(schemes.begin(), schemes.end(), [&](const std::string& s) {
        if (s.size() != lowered.size()) return false;
        return std::equal(s.begin(), s.end(), lowered.begin(),
                          [](char a, char b) { return ToLower(a) == b; });
    });
    if (!allowed) {
        return "has the scheme " + Printable(scheme) +
               ", which is not allowed (allowed: " + JoinSchemes(schemes) + ")";
    }
    return "";
}

// What is wrong with a link's authority (the host and the port after "//"), or "" when nothing
// is.
std::string AuthorityProblem(std::string_view authority) {
    // A user name before the host ("https://store.example@evil.example") is a well-known way to
    // make a link look as if it went somewhere else; no link of the game needs one.
    if (authority.find('@') != std::string_view::npos) {
        return "names a user or password before the host";
    }
    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos || !IsIpv6Literal(authority.substr(1, close - 1))) {
            return "has a malformed host";
        }
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return "has a malformed host";
            port = after.substr(1);
            hasPort = true;
        }
    } else {
        const std::size_t portColon = authority.find(':');
        if (portColon != std::string_view::npos) {
            host = authority.substr(0, portColon);
            port = authority.substr(portColon + 1);
            hasPort = true;
        }
        if (host.empty()) return "has no host";
        if (!IsRegisteredName(host)) return "has a malformed host " + Printable(host);
    }
    if (hasPort && !IsPort(port)) return "has a malformed port " + Printable(port);
    return "";
}

// What is wrong with what follows a link's authority (path, query, fragment), or "" when
// nothing is.
std::string TailProblem(std::string_view tail) {
    bool inFragment = false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (c == '%') {
            if (i + 2 >= tail.size() || !IsHexDigit(tail[i + 1]) || !IsHexDigit(tail[i + 2])) {
                return "has a '%' that does not start an escape such as %20";
            }
            i += 2;
        } else if (c == '#' && !inFragment) {
            inFragment = true;
        } else if (!IsPlainUrlChar(c)) {
            return "contains the character " + Printable(std::string_view(&c, 1)) +
                   ", which a URL may not hold unescaped";
        }
    }
    return "";
}

// What is wrong with `url` as a link to open, or "" when nothing is.
std::string LinkProblem(const std::vector<std::string>& schemes, std::string_view url) {
    if (url.empty()) return "is empty";
    for (char c : url) {
        if (IsSpaceOrControl(c)) return "contains whitespace or a control character";
        if (static_cast<unsigned char>(c) >= 0x80) {
            return "contains a character outside ASCII (percent-encode it)";
        }
    }

    const std::size_t colon = url.find(':');
    const std::string_view scheme = url.substr(0, colon == std::string_view::npos ? 0 : colon);
    if (std::string problem = SchemeProblem(schemes, scheme); !problem.empty()) return problem;

    const std::string_view afterScheme = url.substr(colon + 1);
    if (afterScheme.substr(0, 2) != "//") {
        std::string lowered;
        std::transform(scheme.begin(), scheme.end(), std::back_inserter(lowered), ToLower);
        return "has no host (expected " + lowered + "://HOST)";
    }
    const std::string_view rest = afterScheme.substr(2);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    if (std::string problem = AuthorityProblem(rest.substr(0, authorityEnd)); !problem.empty())
        return problem;
    return authorityEnd == std::string_view::npos ? "" : TailProblem(rest.substr(authorityEnd));
}

std::string IdentifierProblem(std::string_view text) {
    if (text.empty()) return "is empty";
    for (char c : text) {
        if (IsSpaceOrControl(c)) return "contains whitespace or a control character";
    }
    return "";
}

std::string_view TypeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "an array";
        case toml::node_type::string:
            return "a text";
        case toml::node_type::integer:
            return "an integer";
        case toml::node_type::floating_point:
            return "a floating-point number";
        case toml::node_type::boolean:
            return "a boolean";
        case toml::node_type::date:
            return "a date";
        case toml::node_type::time:
            return "a time";
        case toml::node_type::date_time:
            return "a date-time";
        case toml::node_type::none:
            break;
    }
    return "nothing";
}

// toml++ gives line 0 to nodes it made up itself, such as the root table; such faults are shown
// on line 1 so the text always has the FILE:LINE: form.
std::uint32_t LineOf(const toml::source_region& region) {
    return region.begin.line == 0 ? 1 : region.begin.line;
}

// Faults are gathered while the whole file is checked and the most telling one is reported:
// an unknown key first (a misspelt key also shows up as a missing one, and the typo is the real
// fault), then a bad value, then a missing key; among equals the earliest line.
enum class Severity { UnknownKey = 0, BadValue = 1, MissingKey = 2 };

struct Fault {
    Severity severity;
    std::uint32_t line;
    std::string reason;
};

std::string Unknown(const std::string& name, const toml::node& value) {
    return value.is_table() ? "unknown table [" + name + "]" : "unknown key " + name;
}

template <typename Part>
struct Field {
    std::string_view key;
    std::string Part::*member;
    bool isLink;
};

constexpr std::array<Field<GameSettings::Links>, 12> kLinkFields{{
    {"store_page", &GameSettings::Links::storePage, true},
    {"privacy_page", &GameSettings::Links::privacyPage, true},
    {"developer_page", &GameSettings::Links::developerPage, true},
    {"ad_animal", &GameSettings::Links::adAnimal, true},
    {"ad_free_fire", &GameSettings::Links::adFreeFire, true},
    {"ad_monster", &GameSettings::Links::adMonster, true},
    {"map_ad_monster", &GameSettings::Links::mapAdMonster, true},
    {"game1", &GameSettings::Links::Game1, true},
    {"game2", &GameSettings::Links::Game2, true},
    {"game3", &GameSettings::Links::Game3, true},
    {"rate_us", &GameSettings::Links::rateUS, true},
    {"more_games", &GameSettings::Links::moreGames, true},
}};

constexpr std::array<Field<GameSettings::Adverts>, 3> kAdvertFields{{
    {"banner_unit", &GameSettings::Adverts::bannerUnit, false},
    {"interstitial_unit", &GameSettings::Adverts::interstitialUnit, false},
    {"rewarded_unit", &GameSettings::Adverts::rewardedUnit, false},
}};

constexpr std::string_view kLinksTable = "links";
constexpr std::string_view kAdvertsTable = "adverts";

// The whole-number keys of a table, checked against their range.
template <typename Part>
struct Count {
    std::string_view key;
    std::int32_t Part::*member;
    std::int32_t most;
};

constexpr std::array<Count<GameSettings::Adverts>, 1> kAdvertCounts{{
    {"interstitial_interval_s", &GameSettings::Adverts::interstitialIntervalS,
     MaxInterstitialIntervalS},
}};
constexpr std::array<Count<GameSettings::Links>, 0> kLinkCounts{};

template <typename Part, std::size_t N, std::size_t M>
void ReadTable(const toml::table& root, std::string_view tableName,
               const std::array<Field<Part>, N>& fields, const std::array<Count<Part>, M>& counts,
               const GameSettings& defaults, Part& part, std::vector<Fault>& faults) {
    const toml::node* node = root.get(tableName);
    if (node == nullptr) {
        faults.push_back(
            {Severity::MissingKey, 1, "missing table [" + std::string(tableName) + "]"});
        return;
    }
    const toml::table* table = node->as_table();
    if (table == nullptr) {
        faults.push_back(
            {Severity::BadValue, LineOf(node->source()),
             std::string(tableName) + " must be a table, not " + std::string(TypeName(*node))});
        return;
    }

    for (const auto& [key, value] : *table) {
        // A lambda may not capture a structured binding in every compiler the game is built
        // with; it captures a plain name for the key instead.
        const std::string_view keyText = key.str();
        const bool known = std::any_of(fields.begin(), fields.end(),
                                       [&](const Field<Part>& f) { return f.key == keyText; }) ||
                           std::any_of(counts.begin(), counts.end(),
                                       [&](const Count<Part>& c) { return c.key == keyText; });
        if (!known) {
            faults.push_back(
                {Severity::UnknownKey, LineOf(key.source()),
                 Unknown(std::string(tableName) + "." + std::string(key.str()), value)});
        }
    }

    for (const Field<Part>& field : fields) {
        const std::string name = std::string(tableName) + "." + std::string(field.key);
        const toml::node* entry = table->get(field.key);
        if (entry == nullptr) {
            faults.push_back(
                {Severity::MissingKey, LineOf(table->source()), "missing key " + name});
            continue;
        }
        const toml::value<std::string>* text = entry->as_string();
        if (text == nullptr) {
            faults.push_back({Severity::BadValue, LineOf(entry->source()),
                              name + " must be a text, not " + std::string(TypeName(*entry))});
            continue;
        }
        const std::string& value = text->get();
        const std::string problem =
            field.isLink ? LinkProblem(defaults.allowedSchemes, value) : IdentifierProblem(value);
        if (!problem.empty()) {
            faults.push_back({Severity::BadValue, LineOf(entry->source()),
                              name + " " + problem + ": " + Printable(value)});
            continue;
        }
        part.*field.member = value;
    }

    for (const Count<Part>& count : counts) {
        const std::string name = std::string(tableName) + "." + std::string(count.key);
        const toml::node* entry = table->get(count.key);
        if (entry == nullptr) {
            faults.push_back(
                {Severity::MissingKey, LineOf(table->source()), "missing key " + name});
            continue;
        }
        const toml::value<std::int64_t>* number = entry->as_integer();
        if (number == nullptr) {
            faults.push_back(
                {Severity::BadValue, LineOf(entry->source()),
                 name + " must be a whole number, not " + std::string(TypeName(*entry))});
            continue;
        }
        if (number->get() < 0 || number->get() > count.most) {
            faults.push_back({Severity::BadValue, LineOf(entry->source()),
                              name + " must be from 0 to " + std::to_string(count.most) + ", not " +
                                  std::to_string(number->get())});
            continue;
        }
        part.*count.member = static_cast<std::int32_t>(number->get());
    }
}

SettingsResult Failure(const std::filesystem::path& file, std::uint32_t line,
                       std::string_view reason) {
    SettingsResult result;
    result.error = file.string() + ":" + std::to_string(line) + ": " + std::string(reason);
    return result;
}

std::string TooLarge() {
    return "is larger than a settings file may be (" + std::to_string(MaxSettingsBytes) + " bytes)";
}

// What is wrong with a file of this kind and size as a settings file, or "" when nothing is.
std::string KindProblem(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "is a folder, not a settings file";
    if (!S_ISREG(info.st_mode)) {
        return S_ISFIFO(info.st_mode)   ? "is a pipe, not a settings file"
               : S_ISSOCK(info.st_mode) ? "is a socket, not a settings file"
                                        : "is a device, not a settings file";
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MaxSettingsBytes) return TooLarge();
    return "";
}

std::string Reason(std::string_view what, int error) {
    return std::string(what) + ": " + std::generic_category().message(error);
}

// Reads the whole settings file into `content`, or says why it cannot. A device that never ends
// (/dev/zero) would fill the memory and a pipe with no writer would hold up the start for ever, so
// the file is looked at before a byte is read: it is opened without waiting (a pipe's open would
// otherwise block), its kind and size are taken from the opened file itself, so nothing can be
// swapped in between.
std::string ReadSettingsFile(const std::filesystem::path& file, std::string& content) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Reason("cannot open the settings file", errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) return Reason("cannot read the settings file", errno);
    if (std::string problem = KindProblem(info); !problem.empty()) return problem;

    content.clear();
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Reason("cannot read the settings file", errno);
        if (got == 0) return "";
        content.append(chunk, static_cast<std::size_t>(got));
        // The file may have grown since it was looked at; it is still not read past the limit.
        if (content.size() > MaxSettingsBytes) return TooLarge();
    }
}

// The deepest a settings file may nest. The shipped file goes two levels deep (a table and its
// keys); the parser goes deeper into its own calls for every level, so a file nested thousands of
// levels deep would run it out of stack before it could report anything.
constexpr std::size_t MaxNesting = 64;

// The first line at which `content` nests deeper than MaxNesting, or 0 when it never does. Every
// opening bracket or brace is a level, and so is every dot between the parts of a key; a value
// opened after a dotted key sits below all of the key's levels. Strings and comments are skipped,
// so a dot or a bracket inside them counts for nothing. A dot in a number counts too, which only
// ever adds one level.
std::uint32_t TooDeepLine(std::string_view content) {
    std::uint32_t line = 1;
    std::vector<std::size_t> opened;  // the depth inside each bracket or brace still open
    std::size_t dots = 0;
    std::size_t i = 0;
    const auto at = [&](std::string_view text) { return content.substr(i, text.size()) == text; };
    while (i < content.size()) {
        const char c = content[i];
        if (c == '#') {
            while (i < content.size() && content[i] != '\n') ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            const std::string quote(at(std::string(3, c)) ? 3 : 1, c);
            const bool multiline = quote.size() == 3;
            i += quote.size();
            while (i < content.size() && !at(quote)) {
                if (content[i] == '\n') {
                    if (!multiline) break;  // an unclosed string; the parser reports it
                    ++line;
                } else if (content[i] == '\\' && c == '"' && i + 1 < content.size()) {
                    if (content[i + 1] == '\n') ++line;
                    ++i;
                }
                ++i;
            }
            if (at(quote)) i += quote.size();
            continue;
        }
        const std::size_t base = opened.empty() ? 0 : opened.back();
        switch (c) {
            case '[':
            case '{':
                opened.push_back(base + dots + 1);
                dots = 0;
                break;
            case ']':
            case '}':
                if (!opened.empty()) opened.pop_back();
                dots = 0;
                break;
            case '.':
                ++dots;
                break;
            case ',':
                dots = 0;
                break;
            case '\n':
                ++line;
                dots = 0;
                break;
            default:
                break;
        }
        if ((opened.empty() ? 0 : opened.back()) + dots > MaxNesting) return line;
        ++i;
    }
    return 0;
}

}  // namespace

SettingsResult LoadSettings(const std::filesystem::path& file) {
    std::string content;
    if (const std::string problem = ReadSettingsFile(file, content); !problem.empty())
        return Failure(file, 1, problem);

    if (const std::uint32_t line = TooDeepLine(content); line != 0)
        return Failure(file, line, "too deeply nested");

    toml::table root;
    try {
        root = toml::parse(content, file.string());
    } catch (const toml::parse_error& error) {
        return Failure(file, LineOf(error.source()), error.description());
    }

    std::vector<Fault> faults;
    for (const auto& [key, value] : root) {
        if (key.str() != kLinksTable && key.str() != kAdvertsTable) {
            faults.push_back({Severity::UnknownKey, LineOf(key.source()),
                              Unknown(std::string(key.str()), value)});
        }
    }
    GameSettings settings;
    ReadTable(root, kLinksTable, kLinkFields, kLinkCounts, settings, settings.links, faults);
    ReadTable(root, kAdvertsTable, kAdvertFields, kAdvertCounts, settings, settings.adverts,
              faults);

    if (!faults.empty()) {
        const auto worst =
            std::min_element(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) {
                if (a.severity != b.severity) return a.severity < b.severity;
                return a.line < b.line;
            });
        return Failure(file, worst->line, worst->reason);
    }
    SettingsResult result;
    result.settings = std::move(settings);
    return result;
}

bool IsAllowedLink(const GameSettings& settings, std::string_view url) {
    return LinkProblem(settings.allowedSchemes, url).empty();
}
