// The shop's stock "data/Item/shop_item.csv": only items of the (demo) item
// catalog go on sale, one entry per row at most.
#include "rules/catalog.h"
#include "fuzz/harness.h"
#include "scenes/town/shop_deal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    static const ItemCatalog items = [] {
        fuzz::setUpScratchDir();
        ItemCatalog catalog;
        catalog.load(kItemCatalogPath);
        return catalog;
    }();
    fuzz::inputFile(kShopStockPath, data, size);
    ItemCountList stock;
    FUZZ_CHECK(fuzz::runReader([&] { readShopStock(stock, items); }), "the stock file is there");
    FUZZ_CHECK(static_cast<int>(stock.items.size()) <= fuzz::countLines(data, size), "more entries than rows");
    for (const ItemCount& entry : stock.items) {
        FUZZ_CHECK(items.hasRow(entry.item), "item " + std::to_string(entry.item) + " on sale is not in the catalog");
        FUZZ_CHECK(unitPriceOf(items, entry.item) >= 0, "a negative price");
    }
    return 0;
}
