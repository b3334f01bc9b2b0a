/*
 * Turns level table entries into LevelManager records and back; the way back goes by set and
 * number, not by time.
 */
#include "game/state/LevelRecords.h"

#include "game/state/LevelManager.h"

namespace Levels {

void Describe(LevelManager& record, const Level& level) {
    record.Mode = static_cast<std::int32_t>(level.set);
    record.LevelNumber = level.number;
    record.Time = level.time;
}

std::shared_ptr<LevelManager> Record(const Level& level) {
    auto record = std::make_shared<LevelManager>();
    Describe(*record, level);
    return record;
}

const Level* Of(const LevelManager& record) {
    // Mode is a plain integer, so it is checked before the cast to Set.
    if (!IsSet(record.Mode)) return nullptr;
    return Find(static_cast<Set>(record.Mode), record.LevelNumber);
}

}  // namespace Levels
