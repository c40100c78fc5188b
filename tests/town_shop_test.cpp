// The item shop: the rules of buying and selling at their limits (money,
// 99 held, 20 kinds), the stock and talk files, and the shop played with
// keys: cancel never buys, an empty stock or bag offers nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/shared/list_scroll.h"
#include "scenes/town/shop.h"
#include "scenes/town/shop_deal.h"
#include "town_scene_driver.h"

namespace bw {

namespace {

using pf::Key;
// The top of the money range: a sale stops here instead of wrapping round, and the purchase cases
// use it to push a total past 32 bits.
constexpr int32_t kMaxMoney = std::numeric_limits<int32_t>::max();

// A bag with one each of count consecutive items. kinds(10, 20) holds items 10 to 29 and so lacks
// item 4, while kinds(0, 20) holds 0 to 19 and includes it.
std::vector<ItemCount> kinds(int first, int count) {
    std::vector<ItemCount> bag;
    for (int i = 0; i < count; ++i) bag.push_back({first + i, 1});
    return bag;
}

// A purchase either happens whole or changes nothing: in each refused case the money and the
// number held stay as they were.
TEST(ShopRules, BuyingAtTheLimits) {
    struct Case {
        const char* what;
        int32_t money;
        std::vector<ItemCount> bag;
        int item, quantity, price;
        Purchase result;
        int32_t moneyAfter;
        int heldAfter;
    };
    // Three at 30 cost 90 and leave 10 of 100; four would cost 120 and are refused. BagFull covers
    // both limits, more than 99 of one item and a 21st kind, yet a full set of 20 kinds still
    // takes more of a kind it already has. In the 32-bit case the product of 99 and the price does
    // not fit an int32_t, so it must be compared with the money in a wider type.
    const Case cases[] = {
        {"3 at 30 with 100", 100, {}, 4, 3, 30, Purchase::Bought, 10, 3},
        {"4 at 30 with 100", 100, {}, 4, 4, 30, Purchase::NotEnoughMoney, 100, 0},
        {"all the money", 90, {{4, 2}}, 4, 3, 30, Purchase::Bought, 0, 5},
        {"nothing chosen", 100, {}, 4, 0, 30, Purchase::NothingChosen, 100, 0},
        {"99 held", 1000, {{4, 99}}, 4, 1, 1, Purchase::BagFull, 1000, 99},
        {"95 held and 4 more", 1000, {{4, 95}}, 4, 4, 10, Purchase::Bought, 960, 99},
        {"a 21st kind", 1000, kinds(10, 20), 4, 1, 10, Purchase::BagFull, 1000, 0},
        {"one of 20 kinds", 1000, kinds(0, 20), 4, 1, 10, Purchase::Bought, 990, 2},
        {"a total beyond 32 bits", kMaxMoney, {}, 4, 99, kMaxMoney, Purchase::NotEnoughMoney, kMaxMoney, 0},
        {"a negative price is free", 5, {}, 4, 2, -10, Purchase::Bought, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // buyItems changes the money and the bag in place, so each case works on copies of its
        // own.
        int32_t money = c.money;
        ItemCountList bag{c.bag};
        EXPECT_EQ(buyItems(money, bag, c.item, c.quantity, c.price), c.result);
        EXPECT_EQ(money, c.moneyAfter);
        EXPECT_EQ(heldCount(bag, c.item), c.heldAfter);
        EXPECT_LE(bag.items.size(), static_cast<size_t>(kMaxItemKinds));
    }
}

// The index is a position in the bag, not an item number. An entry that reaches zero is removed
// and the later ones move up, so positions taken before a sale may no longer fit after it.
TEST(ShopRules, SellingPaysTheFullPriceAndEmptiesEntries) {
    struct Case {
        const char* what;
        int32_t money;
        std::vector<ItemCount> bag;
        int index, quantity, price;
        int32_t moneyAfter;
        std::vector<ItemCount> bagAfter;
    };
    // Asking for 5 when 2 are held sells the 2 and pays 20. Five at 20 would pass the cap by 90,
    // so the money stops at the cap although all five items go.
    const Case cases[] = {
        {"all of an item", 0, {{0, 5}, {8, 2}}, 0, 5, 20, 100, {{8, 2}}},
        {"some of an item", 0, {{0, 5}, {8, 2}}, 1, 1, 30, 30, {{0, 5}, {8, 1}}},
        {"nothing", 7, {{0, 2}}, 0, 0, 10, 7, {{0, 2}}},
        {"more than held", 0, {{0, 2}}, 0, 5, 10, 20, {}},
        {"money at its cap", kMaxMoney - 10, {{0, 5}}, 0, 5, 20, kMaxMoney, {}},
        {"no such entry", 3, {{0, 5}}, 4, 1, 20, 3, {{0, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t money = c.money;
        ItemCountList bag{c.bag};
        sellItems(money, bag, c.index, c.quantity, c.price);
        EXPECT_EQ(money, c.moneyAfter);
        EXPECT_EQ(bag.items, c.bagAfter);
    }
}

TEST(ShopRules, QuantitiesHoldingsAndScrolling) {
    // Holding 95: at most 4 more; Right from 0 gives 4, Left from 4 gives 0.
    EXPECT_EQ(stepQuantity(0, 10, kMaxHeld - 95), 4);
    EXPECT_EQ(stepQuantity(4, -10, 4), 0);
    EXPECT_EQ(stepQuantity(3, 1, 4), 4);
    EXPECT_EQ(stepQuantity(0, 1, 0), 0) << "holding 99 allows none";
    // Counts out of range, as a damaged bag could hold, are read as the nearest limit: 150 as 99
    // and -3 as 0. heldCount looks up an item number, heldAt a position, and a position past the
    // end holds 0.
    const ItemCountList odd{{{1, 150}, {2, -3}}};
    EXPECT_EQ(heldCount(odd, 1), 99);
    EXPECT_EQ(heldCount(odd, 2), 0);
    EXPECT_EQ(heldAt(odd, 5), 0);
    // Two rows without a file: a negative price reads as 0, and so does a row past the end.
    ItemCatalog catalog;
    catalog.entries.resize(2);
    catalog.entries[0].price = 30;
    catalog.entries[1].price = -4;
    EXPECT_EQ(unitPriceOf(catalog, 0), 30);
    EXPECT_EQ(unitPriceOf(catalog, 1), 0);
    EXPECT_EQ(unitPriceOf(catalog, 2), 0);
    EXPECT_EQ(addMoney(0, -5), 0);
    struct Scroll {
        int cursor, count, first;
    };
    // With 7 rows showing, the list scrolls only when the cursor passes the last of them: cursor 6
    // still starts at row 0, 7 starts at 1 and 9 at 9 - 7 + 1 = 3.
    for (const Scroll s : {Scroll{0, 3, 0}, Scroll{6, 10, 0}, Scroll{7, 10, 1}, Scroll{9, 10, 3}, Scroll{0, 0, 0}}) {
        EXPECT_EQ(firstVisibleRow(s.cursor, s.count, 7), s.first) << s.cursor << " of " << s.count;
    }
}

class ShopFiles : public ScratchDirTest {};

TEST_F(ShopFiles, StockRowsOutsideTheCatalogAndShortTalk) {
    // The catalog below has only items 0 and 1, so the rows for 7 and -1 are dropped. They are
    // logged by line number, counted from 1.
    writeFile("Brasswillow/data/Item/shop_item.csv", "0,1\n7,1\n-1,1\n1,9\n");
    ItemCatalog catalog;
    catalog.entries.resize(2);
    ItemCountList stock;
    readShopStock(stock, catalog);
    EXPECT_EQ(stock.items, (std::vector<ItemCount>{{0, 1}, {1, 9}}));
    const std::string log = readFile("Log.txt");
    EXPECT_NE(log.find("line 2"), std::string::npos);
    EXPECT_NE(log.find("line 3"), std::string::npos);

    // Only the first field of each line is a message, so "b" is ignored. The nine messages are
    // filled up with empty ones, and the short file is logged.
    writeFile("Brasswillow/data/ShopTalk.csv", "a,b\n%s%d\n");
    const std::vector<std::string> talk = readShopTalk();
    ASSERT_EQ(talk.size(), 9u);
    EXPECT_EQ(talk[0], "a");
    EXPECT_EQ(talk[1], "%s%d") << "kept as text";
    EXPECT_EQ(talk[8], "");
    EXPECT_NE(readFile("Log.txt").find("ShopTalk.csv"), std::string::npos);
}

// Uses the mirrored directory because one test replaces the stock file, which must not touch the
// demo's own data.
class ShopScene : public SceneTest<MirroredGameDirTest> {
protected:
    Shop& shop() { return driver().scene<Shop>(kSceneShop); }
    GameData& data() { return driver().ctx().data; }
};

TEST_F(ShopScene, SellsAndBuysAtTheCatalogPrice) {
    driver().open(kSceneShop);
    ASSERT_EQ(data().inventory.items.front(), (ItemCount{0, 5}));
    driver().press({Key::Z});
    EXPECT_EQ(shop().state(), Shop::kMainMenu) << "the first press only opens the menu";

    // Selling all five of item 0 (20 G each).
    driver().pressEach({Key::Down, Key::Z});
    ASSERT_EQ(shop().state(), Shop::kSellList);
    EXPECT_EQ(shop().cursor(), 0);
    driver().press({Key::Z});
    ASSERT_EQ(shop().state(), Shop::kSale);
    // Right adds 10 but stops at the 5 held, and Down takes one off.
    driver().pressEach({Key::Right, Key::Down});
    EXPECT_EQ(shop().sellQuantity(), 4);
    driver().pressEach({Key::Up, Key::Up});
    EXPECT_EQ(shop().sellQuantity(), 5) << "no more than held";
    driver().press({Key::Z});
    EXPECT_EQ(shop().state(), Shop::kSellList);
    // Five at 20 G on top of no money. The later purchases rely on this 100 G and on the bag no
    // longer holding item 0.
    EXPECT_EQ(data().party.money, 100);
    EXPECT_EQ(findItem(data().inventory, 0), -1);
    EXPECT_EQ(shop().sellRows().size(), data().inventory.items.size()) << "the rows follow the bag";
    driver().press({Key::X});
    EXPECT_EQ(shop().state(), Shop::kMainMenu);
    EXPECT_EQ(shop().cursor(), 1) << "back on 売却する";

    // X in the buy list buys nothing; deciding the first item opens the
    // quantity window.
    driver().pressEach({Key::Up, Key::Z, Key::X});
    EXPECT_EQ(shop().state(), Shop::kMainMenu);
    EXPECT_EQ(shop().cursor(), 0);
    driver().pressEach({Key::Z, Key::Z});
    ASSERT_EQ(shop().state(), Shop::kPurchase);
    EXPECT_EQ(shop().deal().selectedItem, 0);
    // None is held any more, so the whole 99 may be bought.
    EXPECT_EQ(shop().deal().maxQuantity, 99);
    EXPECT_EQ(shop().deal().unitPrice, 20);
    driver().pressEach({Key::Right, Key::Z});
    EXPECT_EQ(shop().state(), Shop::kPurchase) << "10 at 20 G is more than 100 G";
    EXPECT_EQ(data().party.money, 100);
    // Left takes the 10 back to 0 and three times Up makes 3, so X is pressed on a purchase that
    // could be paid.
    driver().pressEach({Key::Left, Key::Up, Key::Up, Key::Up, Key::X});
    EXPECT_EQ(shop().state(), Shop::kBuyList) << "X leaves the quantity without buying";
    EXPECT_EQ(data().party.money, 100);
    // The reopened window starts from 0 again: three at 20 G cost 60 and leave 40 of the 100.
    driver().pressEach({Key::Z, Key::Up, Key::Up, Key::Up, Key::Z});
    EXPECT_EQ(shop().state(), Shop::kBuyList);
    EXPECT_EQ(data().party.money, 40);
    EXPECT_EQ(heldCount(data().inventory, 0), 3);
}

TEST_F(ShopScene, QuantityWindowsNameTheirOwnDeal) {
    // The window's text as drawn: every line after the name and sums.
    const auto tail = [this] {
        const MessageWindow& w = shop().quantityWindow();
        std::vector<std::string> lines;
        for (int i = 4; i < w.lineCount; ++i) lines.push_back(w.lines[static_cast<size_t>(i)]);
        return lines;
    };
    driver().open(kSceneShop);
    data().party.money = 100;
    driver().pressEach({Key::Z, Key::Z, Key::Z, Key::Up});
    ASSERT_EQ(shop().state(), Shop::kPurchase);
    EXPECT_EQ(tail(), (std::vector<std::string>{"↑↓←→：購入数", "決定ボタン：購入する", "Xボタン:キャンセル"}));
    const int price = shop().deal().unitPrice;
    // The sum shown is the money as it would be after the deal, with one item chosen by the Up
    // press: less the price here, plus the price in the sale window below.
    EXPECT_EQ(shop().quantityWindow().lines[2], "　所持金　　" + std::to_string(100 - price) + "G");

    driver().pressEach({Key::X, Key::X, Key::X, Key::Down, Key::Z, Key::Z, Key::Up});
    ASSERT_EQ(shop().state(), Shop::kSale);
    EXPECT_EQ(tail(), (std::vector<std::string>{"↑↓←→：売却数", "決定ボタン：売却する", "Xボタン:キャンセル"}));
    EXPECT_EQ(shop().quantityWindow().lines[2],
              "　所持金　　" + std::to_string(100 + shop().deal().unitPrice) + "G");
}

TEST_F(ShopScene, ABagOfTwentyKindsTakesNoNewOne) {
    driver().open(kSceneShop);
    // Items 1 to 20 fill all 20 kinds without item 0, the first in the stock. With 500 G to spend,
    // only the bag can be the reason for the refusal.
    data().inventory.items = kinds(1, 20);
    data().party.money = 500;
    driver().pressEach({Key::Z, Key::Z, Key::Z, Key::Up, Key::Z});  // one of item 0
    EXPECT_EQ(shop().state(), Shop::kPurchase);
    EXPECT_EQ(data().party.money, 500);
    EXPECT_EQ(findItem(data().inventory, 0), -1);
    EXPECT_EQ(shop().backdrop().talk().lines[0], std::string("それ以上は持ちきれんようじゃ。"));
}

TEST_F(ShopScene, StockOutsideTheCatalogIsDroppedAndEmptyListsOfferNothing) {
    // Has to come before the shop is opened, or the demo's own stock would be read.
    replaceDataFile("data/Item/shop_item.csv", "999,1\n-1,1\n");
    driver().open(kSceneShop);
    EXPECT_TRUE(shop().deal().stock.items.empty());
    EXPECT_NE(readFile("Log.txt").find("shop_item.csv line 1"), std::string::npos);
    data().inventory.items.clear();
    // The third Z falls on an empty list: no quantity window opens and no item is selected.
    driver().pressEach({Key::Z, Key::Z, Key::Z});
    EXPECT_EQ(shop().state(), Shop::kBuyList) << "nothing to buy";
    EXPECT_EQ(shop().deal().selectedItem, -1);
    driver().pressEach({Key::X, Key::Down, Key::Z, Key::Z});
    EXPECT_EQ(shop().state(), Shop::kSellList) << "nothing to sell";
    // An empty bag still gives one row, a placeholder text, so the number of rows equals the
    // number of entries only while something is held. Deciding on that row must leave sellItem at
    // -1.
    ASSERT_EQ(shop().sellRows().size(), 1u);
    EXPECT_EQ(shop().sellRows()[0].name, std::string("アイテムはない"));
    EXPECT_EQ(shop().deal().sellItem, -1);
}

}  // namespace

}  // namespace bw
