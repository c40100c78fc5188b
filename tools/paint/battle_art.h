// Painters of the battle's pictures: the enemies, the effect animations with
// their table, the battle icons and digits, the command and attribute icons,
// the game-over picture, and a preview that lays a battle screen out from a
// built data directory.
#pragma once

#include <string>
#include <vector>

namespace bw::paint {

const std::vector<std::string>& enemyNames();
void paintEnemy(const std::string& name, const std::string& dataDir);  // paint/07enemy/<name>.png

const std::vector<std::string>& effectNames();
void paintEffect(const std::string& name, const std::string& dataDir);  // paint/11battle/effect/<name>.png

void paintBattleIcons(const std::string& dataDir);    // paint/11battle/*.png but the effects
void paintCommandIcons(const std::string& dataDir);   // paint/05skill/**
void paintGameOver(const std::string& dataDir);       // paint/10title/GAMEOVER.png

// Writes a mock battle screen: background number, enemy picture names,
// effect animation number and frame.
void paintBattlePreview(const std::string& dataDir, const std::string& out, int background,
                        const std::vector<std::string>& enemies, int effect, int frame);
// Writes one picture enlarged over a dark checkerboard, tile edges marked.
void paintContactSheet(const std::string& in, const std::string& out, int scale, int tileW, int tileH);

}  // namespace bw::paint
