#include "game/core/Keys.h"

namespace Keys {

std::string Stage(std::string_view word, int n) {
    std::string key(word);
    key += std::to_string(n);
    return key;
}

}  // namespace Keys
