#include "app/start_check.h"

#include "scenes/shared/battle_icons.h"
#include "rules/catalog.h"
#include "core/csv.h"
#include "rules/item_count_list.h"
#include "rules/monad_catalog.h"
#include "rules/party.h"
#include "scenes/field/walk_map.h"
#include "rules/save_store.h"
#include "core/fatal.h"
#include "scenes/story/story_scene.h"
#include "scenes/town/inn.h"
#include "scenes/town/shop_deal.h"

namespace bw {

namespace {
// The sound lists are read at start already, and so is the world map's list
// (its scene reads it when it is built).
constexpr FixedFile kFixedFiles[] = {
    // A new game or a load.
    {kSkillCatalogPath, nullptr},
    {kItemCatalogPath, nullptr},
    {kMonadListPath, kMonadFileMissing},
    {kInitialMonadsPath, kInitialMonadsMissing},
    {kPartyStartPath, nullptr},
    {kInitialItemsPath, kItemListMissing},
    {kOpeningStoryPath, nullptr},
    {kFirstMapPath, kMapInfoMissing},
    // The first battle.
    {kEffectTablePath, kEffectTableMissing},
    // The inn and the shop.
    {kInnTerms.standingFile, nullptr},
    {kShopStandingPath, nullptr},
    {kShopStockPath, kItemListMissing},
    {kShopTalkPath, kShopTalkMissing},
};
}  // namespace

std::span<const FixedFile> fixedFiles() { return kFixedFiles; }

void checkFixedFiles() {
    for (const FixedFile& fixed : kFixedFiles) {
        csv::DataFile file = csv::DataFile::inDataDir(fixed.path);
        if (file.isOpen()) continue;
        if (fixed.missingBox) fatalFileOpenBox(fixed.missingBox, file.path());
        fatalFileOpenConsole(file.path());
    }
}

}  // namespace bw
