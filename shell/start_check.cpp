#include "shell/start_check.h"

#include "battle/battle_icons.h"
#include "catalog/catalog.h"
#include "catalog/csv.h"
#include "catalog/item_count_list.h"
#include "catalog/monad_catalog.h"
#include "combatants/party.h"
#include "field/walk_map.h"
#include "saves/save_store.h"
#include "shell/fatal.h"
#include "story/movie_manager.h"
#include "town/inn.h"
#include "town/shop_deal.h"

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
