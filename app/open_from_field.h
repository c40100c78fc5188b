// Opening the inn, the shop or the party menu the way the field does when
// the party walks through the door or the player presses the menu key. The
// replay driver's "scene" command and the tests use it to visit these scenes
// without walking there.
#pragma once

#include <string>

#include "app/game.h"

namespace bw {

class Game;

// kSceneInn for "inn", kSceneShop for "shop", kSceneMenu for "menu";
// kSceneCount for any other name.
SceneId townSceneNamed(const std::string& name);

// Sets up a new game when none is in play (the party is empty), then sets
// the scene's request as the field does (innRequest or shopRequest 1,
// menuRequest 1 with the map path in nextFilePath), covers the screen and
// makes the scene current from the next frame. Does nothing for other scenes.
void openFromField(Game& game, SceneId scene);

}  // namespace bw
