#include "app/open_from_field.h"

#include "rules/save_store.h"
#include "app/game.h"

namespace bw {

SceneId townSceneNamed(const std::string& name) {
    if (name == "inn") return kSceneInn;
    if (name == "shop") return kSceneShop;
    if (name == "menu") return kSceneMenu;
    return kSceneCount;
}

void openFromField(Game& game, SceneId scene) {
    if (scene != kSceneInn && scene != kSceneShop && scene != kSceneMenu) return;
    GameContext& ctx = game.context();
    GameState& state = ctx.state;
    if (ctx.data.party.count() == 0) {
        setUpNewGame(ctx);
        // As if the field had faded in on the first map; the field takes
        // its map from nextFilePath when the party comes back.
        state.fieldEvent.mapChangeRequest = 0;
    }
    FieldEventState& field = state.fieldEvent;
    if (scene == kSceneInn) field.innRequest = 1;
    if (scene == kSceneShop) field.shopRequest = 1;
    if (scene == kSceneMenu) field.menuRequest = 1;  // nextFilePath holds the map
    state.fade.phase = 2;
    game.setCurrentScene(scene);
}

}  // namespace bw
