/*
 * Works out what a deal costs and applies it to money and bag, and reads the shop's two data
 * files. buyItems makes every check before its first change, so a refused purchase leaves both
 * untouched, while sellItems trims the quantity to what is there. The readers differ on bad data:
 * an unknown stock item is dropped, but missing talk lines are filled in, because messages are
 * addressed by position.
 */
#include "scenes/town/shop_deal.h"

#include <algorithm>
#include <limits>

#include "core/csv.h"
#include "core/fatal.h"

namespace bw {

int heldCount(const ItemCountList& bag, int item) {
    const int index = findItem(bag, item);
    return index < 0 ? 0 : heldAt(bag, index);
}

int heldAt(const ItemCountList& bag, int index) {
    if (index < 0 || index >= static_cast<int>(bag.items.size())) return 0;
    return std::clamp(bag.items[static_cast<size_t>(index)].count, 0, kMaxHeld);
}

int unitPriceOf(const ItemCatalog& items, int item) {
    const CatalogEntry* entry = items.entryAt(item);
    return entry ? std::max(0, entry->price) : 0;
}

// One factor is widened before multiplying; widening the finished int product would come too late.
int64_t totalPrice(int quantity, int unitPrice) { return static_cast<int64_t>(quantity) * unitPrice; }

// The sum is formed in 64 bits and then clamped: 2147483600 plus 100 becomes 2147483647 instead of
// wrapping.
int32_t addMoney(int32_t money, int64_t amount) {
    const int64_t sum = static_cast<int64_t>(money) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// A negative limit counts as 0, because std::clamp needs its lower bound not to exceed the upper
// one. With a limit of 99, 95 plus 10 gives 99.
int stepQuantity(int quantity, int step, int limit) { return std::clamp(quantity + step, 0, std::max(0, limit)); }

Purchase buyItems(int32_t& money, ItemCountList& bag, int item, int quantity, int unitPrice) {
    if (quantity <= 0) return Purchase::NothingChosen;
    const int64_t total = totalPrice(quantity, std::max(0, unitPrice));
    if (total > money) return Purchase::NotEnoughMoney;
    const int index = findItem(bag, item);
    // The limit on kinds matters just for an item not yet in the bag; a full bag still takes more
    // of what it holds.
    if (index < 0 && static_cast<int>(bag.items.size()) >= kMaxItemKinds) return Purchase::BagFull;
    // Holding 97 and buying 3 would make 100, so it is refused whole, not cut down to 2.
    if (heldCount(bag, item) + quantity > kMaxHeld) return Purchase::BagFull;
    money = addMoney(money, -total);
    addItem(bag, item, quantity);
    return Purchase::Bought;
}

void sellItems(int32_t& money, ItemCountList& bag, int index, int quantity, int unitPrice) {
    if (index < 0 || index >= static_cast<int>(bag.items.size())) return;
    int32_t& count = bag.items[static_cast<size_t>(index)].count;
    quantity = std::clamp(quantity, 0, std::max(0, count));
    count -= quantity;
    money = addMoney(money, totalPrice(quantity, std::max(0, unitPrice)));
    // Comes last because removing entries can invalidate the count reference taken above.
    removeEmptyItems(bag);
}

void readShopStock(ItemCountList& stock, const ItemCatalog& items, const std::string& path) {
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox(kItemListMissing, file.path());
    std::vector<std::string> fields;
    while (file.readRecord(fields)) {
        const int item = csv::toInt(csv::fieldAt(fields, 0));
        if (!items.hasRow(item)) {
            csv::reportDataProblem(file.where() + ": item " + std::to_string(item) +
                                   " is not in the item catalog; it is not on sale");
            continue;
        }
        stock.items.push_back({item, csv::toInt(csv::fieldAt(fields, 1))});
    }
}

std::vector<std::string> readShopTalk(const std::string& path) {
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox(kShopTalkMissing, file.path());
    std::vector<std::string> messages;
    std::vector<std::string> fields;
    // The size is tested first, so no line is read beyond the ninth and extra lines are ignored.
    while (static_cast<int>(messages.size()) < kShopTalkLines && file.readFields(fields)) {
        messages.push_back(csv::capText(csv::fieldAt(fields, 0), csv::kTextBytes - 1));
    }
    if (static_cast<int>(messages.size()) < kShopTalkLines) {
        csv::reportDataProblem(file.path() + ": " + std::to_string(messages.size()) + " lines of " +
                               std::to_string(kShopTalkLines) + "; the missing lines are empty");
        // The shop appends its own line after these and finds it by index, so the result must have
        // exactly kShopTalkLines entries.
        messages.resize(kShopTalkLines);
    }
    return messages;
}

}  // namespace bw
