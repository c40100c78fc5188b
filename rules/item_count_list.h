// Lists of {item row number, count}: the party's inventory and the shop's
// stock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bw {

struct ItemCount {
    int32_t item = 0;  // row number in the item catalog
    int32_t count = 0;
    bool operator==(const ItemCount&) const = default;
};

struct ItemCountList {
    std::vector<ItemCount> items;  // in insertion order
    // Inventory only: the item won in the battle in progress, -1 none.
    int32_t pendingDropItem = -1;
};

inline constexpr const char* kInitialItemsPath = "data/Item/itemdata_ini.csv";
// What the player is told when an id/count file is missing.
inline constexpr const char* kItemListMissing = "アイテムのファイルがありません";

// Appends the {row number, count} lines of an id/count file ("Brasswillow/" +
// path, no header line). "NULL" reads nothing. A missing file stops the game
// with a message box.
void readItemCountList(ItemCountList& list, const std::string& path);
// Index of the first entry of the item, -1 when there is none.
int findItem(const ItemCountList& list, int item);
// Adds to the item's entry, or appends a new entry at the end.
void addItem(ItemCountList& list, int item, int count);
// Erases the entries whose count is 0, keeping the order of the rest.
void removeEmptyItems(ItemCountList& list);

}  // namespace bw
