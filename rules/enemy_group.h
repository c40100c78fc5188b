// The enemies of a battle: battlers the roster takes at battle start and lets
// go at its end. An enemy group file names the
// background, the music, how many enemies appear and which, and the rewards;
// each enemy chooses its skill and target every round.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace bw {

class Battler;
class BattleRoster;
struct ItemCountList;

constexpr int kMaxEnemies = 4;  // picture slots

// What a group file gave besides the enemies it appended.
struct EnemyGroup {
    int background = 0;
    int music = 0;
    int32_t exp = 0;  // sum of the rewards, limited to the int32 range
    int count = 0;    // enemies appended
    std::array<std::string, kMaxEnemies> pictures;  // by enemy slot
};

// Reads an enemy group file ("Brasswillow/" + path): background, music, the
// row mode m, the largest number of enemies t (1..4), a header, then the
// candidate rows (5 when m is 0, else t): experience, dropped item, monad
// line, picture, and a character line. Between 1 and t enemies are drawn
// from the rows, appended to the list and reset for battle; the last one's
// drops go to the inventory's pendingDropItem and the monads' pendingDrop.
// A missing file stops the game ("敵のファイルがありません").
EnemyGroup loadEnemyGroup(BattleRoster& roster, ItemCountList& inventory, const std::string& path);

// Places the enemies on screen by their picture sizes (spriteWidth and
// spriteHeight): side by side, each standing on the line y = 300.
void placeEnemies(BattleRoster& roster);

// Which skill node a roll r (0..99) chooses among n: node i covers
// trunc(100 i / n) .. trunc(100 (i + 1) / n), the last one up to 100. -1
// when there are no skills.
int skillBucket(int r, int n);

// Which candidate a roll r (0..99) picks by weights: each candidate covers
// trunc(100 w / S) of the range, the last one with a weight takes the rest.
// -1 when every weight is 0.
int weightedPick(int r, std::span<const int> weights);

// A random living target: a confused enemy (side 1) picks among the enemies,
// anybody else among the party members. With nobody alive the first
// candidate's position.
int chooseWeightedTarget(const BattleRoster& roster, bool confused, int side);

// Skill and target of an enemy for this round (also used for a confused
// party member). A battler without a usable skill takes no action (kind 3).
void chooseEnemyAction(BattleRoster& roster, Battler& enemy);

// Before the enemies act: the upkeep of prepareTurn for every enemy.
void prepareEnemyTurn(BattleRoster& roster);
// Enemies not fallen.
int livingEnemies(const BattleRoster& roster);

}  // namespace bw
