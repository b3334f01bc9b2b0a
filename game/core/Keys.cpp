/*
 * Builds the numbered store keys and lists the growing ones: five fixed names plus "Gun1" to
 * "Gun7", twelve keys in all.
 */
#include "game/core/Keys.h"

namespace Keys {

std::string Stage(std::string_view word, int n) {
    std::string key(word);
    key += std::to_string(n);
    return key;
}

std::vector<std::string> RisingKeys() {
    std::vector<std::string> keys;
    for (std::string_view key : {MaxLevel, QuickLock, MultiLock, OpenMissions, OpenLevels})
        keys.emplace_back(key);
    for (int n = FirstGun; n <= LastGun; ++n) keys.push_back(Gun(n));
    return keys;
}

}  // namespace Keys
