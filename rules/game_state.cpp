/*
 * Stores the path of the next file, dropping bytes past 255.
 */
#include "rules/game_state.h"

namespace bw {

void GameState::setNextFilePath(const std::string& path) {
    nextFilePath = path.substr(0, kPathBytes - 1);
}

}  // namespace bw
