// The demo's picture painters. Each writes its files below the data directory.
#pragma once

#include <string>
#include <vector>

namespace bw::paint {

void paintSkin(const std::string& dataDir);          // paint/01menu/*
void paintStatusIcons(const std::string& dataDir);   // paint/11battle/abnormalstatus.png
void paintTitle(const std::string& dataDir);         // paint/00Save/title.jpg
const std::vector<std::string>& backgroundNames();
void paintBackground(const std::string& name, const std::string& dataDir);  // paint/08background/<name>.jpg
void paintCharacter(int number, const std::string& dataDir);  // faces, slot icon, standing picture
// The desktop icon at 16, 32, 48, 64, 128 and 256 px:
// <outDir>/NxN/apps/brasswillow.png (the layout of an icon theme).
void paintIcons(const std::string& outDir);

}  // namespace bw::paint
