// The shop's rules for buying and selling, apart from its screens: prices,
// how many may be bought or sold, and what a purchase or a sale does to the
// money and the bag. Money stays within 0 .. the int32 maximum, totals are
// reckoned in 64 bits, and the bag keeps within what a save can hold (at most
// 99 of an item, at most 20 kinds).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/catalog.h"
#include "rules/item_count_list.h"

namespace bw {

constexpr int kMaxHeld = 99;
constexpr int kMaxItemKinds = 20;  // the item entries of a save slot

inline constexpr const char* kShopStockPath = "data/Item/shop_item.csv";
inline constexpr const char* kShopTalkPath = "data/ShopTalk.csv";
inline constexpr const char* kShopStandingPath = "data/standing/wizard01.csv";
// What the player is told when the talk file is missing.
inline constexpr const char* kShopTalkMissing = "クロウリーのアイテム屋のファイルがありません";
constexpr int kShopTalkLines = 9;

// The shop's working record: its stock and the item being bought or sold.
struct ShopDeal {
    ItemCountList stock;     // the items on sale, in the stock file's order
    int selectedItem = -1;   // the item chosen for buying, -1 none
    int maxQuantity = 0;     // how many of it may be bought
    int unitPrice = 0;       // the price of the item being bought or sold
    int sellItem = -1;       // the item chosen for selling, -1 none
};

// How many of the item the bag holds (the first entry of it), 0..99.
int heldCount(const ItemCountList& bag, int item);
// The count of bag entry `index`, 0..99; 0 when there is no such entry.
int heldAt(const ItemCountList& bag, int index);
// The catalog price, 0 for an item outside the catalog or a negative price.
int unitPriceOf(const ItemCatalog& items, int item);
// quantity x unitPrice without overflow.
int64_t totalPrice(int quantity, int unitPrice);
// Money plus an amount, kept within 0 .. the int32 maximum.
int32_t addMoney(int32_t money, int64_t amount);
// A quantity moved by `step`, kept within 0..limit.
int stepQuantity(int quantity, int step, int limit);

enum class Purchase {
    Bought,
    NothingChosen,   // a quantity of 0
    NotEnoughMoney,
    BagFull,         // a 21st kind of item, or more than 99 of one
};
// Buys `quantity` of the item at the unit price: the money goes, the items go
// into the bag. Anything but Bought changes nothing.
Purchase buyItems(int32_t& money, ItemCountList& bag, int item, int quantity, int unitPrice);
// Sells `quantity` (at most what the entry holds) of bag entry `index` at the
// unit price; an entry sold out leaves the bag.
void sellItems(int32_t& money, ItemCountList& bag, int index, int quantity, int unitPrice);

// Reads the stock file: lines of {item row number, count} (the count is not
// used). Rows naming an item outside the catalog are reported and dropped. A
// missing file stops the game with a message box.
void readShopStock(ItemCountList& stock, const ItemCatalog& items, const std::string& path = kShopStockPath);
// The shopkeeper's nine lines: field 1 of each line of "data/ShopTalk.csv"
// (";" breaks a line on screen). A shorter file is reported and its missing
// lines are empty; a missing file stops the game with a message box.
std::vector<std::string> readShopTalk(const std::string& path = kShopTalkPath);

}  // namespace bw
