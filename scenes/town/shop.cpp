/*
 * Runs the item shop as a state machine on top of the shared room: the main menu opens the buy
 * list, the sell list, a talk or the farewell, and each list leads on to a quantity window. One
 * cursor_ serves the main menu and both lists, so every change of state has to leave it on a row
 * that suits the next one. The rows are display copies; decisions index the stock or the bag
 * itself, which is why rows and entries must stay in the same order. The deal functions change
 * money and bag, and draw layers the windows according to the state.
 */
#include "scenes/town/shop.h"

#include <algorithm>

#include "scenes/shared/list_scroll.h"
#include "scenes/shared/game_context.h"
#include "platform/platform.h"

namespace bw {

namespace {
constexpr int kShopBackground = 13;
constexpr int kShopMusic = 6;
constexpr const char* kShopKeeper = "クロウリー";
// The shopkeeper's own line when a purchase would bring a kind of item the
// bag has no room for (after the nine lines of the talk file).
constexpr int kBagFullMessage = kShopTalkLines;
constexpr const char* kBagFullText = "それ以上は持ちきれんようじゃ。;（持ち物は20種類まで）";

// Main menu rows, each one less than the state it opens: row 0 opens kBuyList (1), row 1 opens
// kSellList (2). The lists put the cursor back on these rows when cancelled.
constexpr int kBuyChoice = 0;
constexpr int kSellChoice = 1;

std::string priceText(int price) { return std::to_string(price) + " G"; }
}  // namespace

// The base class is constructed before backdrop_, so it may do no more than keep the reference at
// this point.
Shop::Shop(GameContext& context)
    : RoomScene(context, backdrop_, &FieldEventState::shopRequest, kShopMusic),
      backdrop_(context.standing, context.backgrounds, kShopStandingPath, kShopBackground) {
    backdrop_.speakerNames = {kShopKeeper};
    const char* const choices[4] = {"購入する", "売却する", "話す", "出る"};
    for (int i = 0; i < 4; ++i) mainMenu_.choices.push_back(MenuItem{40, 20 + 40 * i, choices[i]});
    mainMenu_.choiceCount = 4;
    mainMenu_.windowColumns = 10;
    mainMenu_.windowRows = 11;
    // Both lists share one layout. drawList repeats these positions as plain numbers, so a change
    // here has to be made there too.
    for (PatternMenu* list : {&buyList_, &sellList_}) {
        list->windowX = 160;
        list->windowColumns = 20;
        list->windowRows = 18;
        list->choiceX = 200;
        list->choiceY = 20;
        list->choiceSpacing = 40;
    }
}

// Meaningful while the buy list or its quantity window is open, since cursor_ otherwise counts
// rows of another menu.
int Shop::firstBuyRow() const {
    return firstVisibleRow(cursor_, static_cast<int>(buyRows_.size()), kVisibleRows);
}

int Shop::firstSellRow() const {
    return firstVisibleRow(cursor_, static_cast<int>(ctx.data.inventory.items.size()), kVisibleRows);
}

// readShopTalk returns exactly nine lines, 0 to 8, so the line appended here lands at index 9,
// which is kBagFullMessage. Clearing sellRowsBuilt_ forces new sell rows even if the bag equals
// the one last seen.
void Shop::arrive() {
    backdrop_.messages = readShopTalk();
    backdrop_.messages.push_back(kBagFullText);
    buildBuyList();
    sellRowsBuilt_ = false;
}

// The stock is emptied first because readShopStock appends to it. Row i is made from stock entry
// i, and updateBuyList and draw rely on that when they use cursor_ for both.
void Shop::buildBuyList() {
    deal_.stock.items.clear();
    readShopStock(deal_.stock, ctx.data.items);
    buyRows_.clear();
    for (const ItemCount& entry : deal_.stock.items) {
        buyRows_.push_back(Row{entry.item, ctx.data.items.nameOf(entry.item),
                               priceText(unitPriceOf(ctx.data.items, entry.item))});
    }
    buyList_.choiceCount = static_cast<int>(buyRows_.size());
}

void Shop::refreshSellRows() {
    const std::vector<ItemCount>& bag = ctx.data.inventory.items;
    // Called twice per frame, so the rows are rebuilt just when the bag differs from the copy they
    // were made from.
    if (sellRowsBuilt_ && bag == sellRowsBag_) return;
    sellRowsBag_ = bag;
    sellRowsBuilt_ = true;
    sellRows_.clear();
    for (const ItemCount& entry : bag) {
        sellRows_.push_back(Row{entry.item, ctx.data.items.nameOf(entry.item),
                                priceText(unitPriceOf(ctx.data.items, entry.item))});
    }
    // With an empty bag this placeholder keeps choiceCount at 1. updateSellList checks the bag
    // itself, so a decision on this row sells nothing.
    if (sellRows_.empty()) sellRows_.push_back(Row{-1, "アイテムはない", ""});
    sellList_.choiceCount = static_cast<int>(sellRows_.size());
}

// The first refresh gives the sell list the right number of choices before the cursor moves; the
// second catches a purchase or sale made during the step, so that draw finds rows matching the
// bag.
void Shop::update() {
    refreshSellRows();
    RoomScene::update();
    refreshSellRows();
}

void Shop::updateRoom() {
    const Input& input = ctx.input;
    switch (state_) {
        case kMainMenu: {
            const int next = updateRoomMainMenu(mainMenu_, cursor_, messageIndex_, input);
            if (next < 0) break;
            state_ = next;
            // Disarmed like the main menu after the welcome, so that the press that opened a list
            // is not also taken as a choice in it.
            buyList_.armed = false;
            sellList_.armed = false;
            // Selling is chosen on row 1, and cursor_ would carry that row into the list; the flag
            // makes updateSellList start at 0. Buying is chosen on row 0, which already is the
            // first row.
            if (state_ == kSellList) sellListFresh_ = true;
            break;
        }
        case kBuyList: updateBuyList(); break;
        case kSellList: updateSellList(); break;
        case kTalking:
            // Set in every frame of the talk. Back in the main menu, updateRoomMainMenu replaces
            // it with the message for the cursor's row.
            messageIndex_ = 5;
            if (input.pressed(Button::Decide)) state_ = kMainMenu;
            break;
        case kLeaving: updateFarewell(7); break;
        case kPurchase: updatePurchase(); break;
        case kSale: updateSale(); break;
        default: break;
    }
}

// Directions held together add up: Right and Up in one frame give 11, while Left and Right cancel
// out.
int Shop::quantityStep() const {
    const Input& input = ctx.input;
    int step = 0;
    // Held, they go on as cursor keys repeat.
    if (input.repeated(Button::Right)) step += 10;
    if (input.repeated(Button::Left)) step -= 10;
    if (input.repeated(Button::Up)) step += 1;
    if (input.repeated(Button::Down)) step -= 1;
    return step;
}

void Shop::updateBuyList() {
    const MenuResult result = buyList_.moveList(cursor_, ctx.input);
    if (result.cancelled) {
        state_ = kMainMenu;
        cursor_ = kBuyChoice;
        return;
    }
    // An empty stock has no entry for the cursor to index, so a decision there is dropped.
    if (!result.hasDecision() || deal_.stock.items.empty()) return;
    const int item = deal_.stock.items[static_cast<size_t>(cursor_)].item;
    deal_.selectedItem = item;
    // The room left for this item: with 97 in the bag, the quantity can go up to 2.
    deal_.maxQuantity = kMaxHeld - heldCount(ctx.data.inventory, item);
    deal_.unitPrice = unitPriceOf(ctx.data.items, item);
    buyQuantity_ = 0;
    quantityInput_.armed = false;
    state_ = kPurchase;
}

// The step is applied before the decision is read, so an arrow and the decide key in the same
// frame buy the new quantity. cursor_ is left alone, which brings the player back to the same row
// of the buy list.
void Shop::updatePurchase() {
    buyQuantity_ = stepQuantity(buyQuantity_, quantityStep(), deal_.maxQuantity);
    // moveList needs a cursor to move, but here the arrows change the quantity. A throwaway one
    // keeps cursor_ on the chosen item.
    int unused = 0;
    const MenuResult result = quantityInput_.moveList(unused, ctx.input);
    if (result.cancelled) {
        state_ = kBuyList;
        buyQuantity_ = 0;
        // Takes back the bag-full line if it was showing; 1 is the message that goes with the buy
        // row.
        messageIndex_ = 1;
        return;
    }
    if (!result.hasDecision()) return;
    switch (buyItems(ctx.data.party.money, ctx.data.inventory, deal_.selectedItem, buyQuantity_, deal_.unitPrice)) {
        case Purchase::Bought:
            buyQuantity_ = 0;
            messageIndex_ = 1;
            buyList_.armed = false;
            state_ = kBuyList;
            break;
        // The window stays open with its quantity, so the player can lower it and decide again.
        case Purchase::BagFull: messageIndex_ = kBagFullMessage; break;
        // Refused without a message; the quantity window simply stays open.
        case Purchase::NothingChosen:
        case Purchase::NotEnoughMoney: break;
    }
}

void Shop::updateSellList() {
    // Done here and not where the flag is set, because cursor_ must go on pointing at the entry
    // being sold throughout kSale.
    if (sellListFresh_) {
        cursor_ = 0;
        sellListFresh_ = false;
    }
    const MenuResult result = sellList_.moveList(cursor_, ctx.input);
    const ItemCountList& bag = ctx.data.inventory;
    if (result.cancelled) {
        state_ = kMainMenu;
        cursor_ = kSellChoice;
        sellListFresh_ = true;
        return;
    }
    if (!result.hasDecision() || bag.items.empty() || cursor_ >= static_cast<int>(bag.items.size())) return;
    deal_.sellItem = bag.items[static_cast<size_t>(cursor_)].item;
    sellQuantity_ = 0;
    quantityInput_.armed = false;
    // After a sale, or a cancelled one, the list starts again at its first row: selling from row 3
    // comes back to row 0.
    sellListFresh_ = true;
    state_ = kSale;
}

// The entry is looked up through cursor_ in every frame. If there is none, held is 0, which pins
// the quantity to 0, and the item number is -1.
void Shop::updateSale() {
    const ItemCountList& bag = ctx.data.inventory;
    const int held = heldAt(bag, cursor_);
    const int item = cursor_ < static_cast<int>(bag.items.size()) ? bag.items[static_cast<size_t>(cursor_)].item : -1;
    deal_.unitPrice = unitPriceOf(ctx.data.items, item);
    sellQuantity_ = stepQuantity(sellQuantity_, quantityStep(), held);
    int unused = 0;
    const MenuResult result = quantityInput_.moveList(unused, ctx.input);
    if (result.cancelled) {
        state_ = kSellList;
        sellQuantity_ = 0;
        return;
    }
    if (!result.hasDecision()) return;
    // A sale of 0 is accepted and changes nothing.
    sellItems(ctx.data.party.money, ctx.data.inventory, cursor_, sellQuantity_, deal_.unitPrice);
    sellQuantity_ = 0;
    // The sale may have removed the entry under the cursor, so the shop goes back to the list
    // instead of offering the same row again.
    sellList_.armed = false;
    state_ = kSellList;
}

// Later windows cover earlier ones, so the order matters: room, main menu, list with details,
// quantity window, and the fade over everything. During the welcome there is just the room.
void Shop::draw() const {
    backdrop_.draw();
    if (started_) {
        const ItemCountList& bag = ctx.data.inventory;
        // Talking and leaving are left out, so the talk box stands alone in those states.
        if (state_ == kMainMenu || state_ == kBuyList || state_ == kSellList || state_ == kPurchase ||
            state_ == kSale) {
            drawMainMenu();
        }
        if (state_ == kBuyList || state_ == kPurchase) {
            const int count = static_cast<int>(buyRows_.size());
            drawList(buyRows_, count, firstBuyRow());
            // Guards the index below; without an entry the details are drawn for item -1 with 0
            // held.
            const bool any = !deal_.stock.items.empty() && cursor_ < count;
            const int item = any ? deal_.stock.items[static_cast<size_t>(cursor_)].item : -1;
            drawDetails(item, any ? heldCount(bag, item) : 0);
        }
        if (state_ == kSellList || state_ == kSale) {
            const int count = static_cast<int>(bag.items.size());
            drawList(sellRows_, count, firstSellRow());
            const bool any = cursor_ < count;
            drawDetails(any ? bag.items[static_cast<size_t>(cursor_)].item : -1, heldAt(bag, cursor_));
        }
        if (state_ == kPurchase) {
            // The money left is shown uncapped and may be negative: with 50 G, three items at 20 G
            // show -10G. buyItems refuses such a purchase.
            const int64_t total = totalPrice(buyQuantity_, deal_.unitPrice);
            drawQuantityWindow(ctx.data.items.nameOf(deal_.selectedItem) + " × " + std::to_string(buyQuantity_) +
                               "個;" + "　合計　　　" + std::to_string(total) + "G;" + "　所持金　　" +
                               std::to_string(ctx.data.party.money - total) + "G;　;" + "↑↓←→：購入数;" +
                               "決定ボタン：購入する;Xボタン:キャンセル;");
        }
        if (state_ == kSale) {
            // The new balance goes through addMoney, as in sellItems, so the window shows the same
            // capped amount that the sale will give.
            const int64_t total = totalPrice(sellQuantity_, deal_.unitPrice);
            drawQuantityWindow(ctx.data.items.nameOf(deal_.sellItem) + " × " + std::to_string(sellQuantity_) + "個;" +
                               "　合計　　　" + std::to_string(total) + "G;" + "　所持金　　" +
                               std::to_string(addMoney(ctx.data.party.money, total)) + "G;　;" +
                               "↑↓←→：売却数;" + "決定ボタン：売却する;Xボタン:キャンセル;");
        }
    }
    drawFade();
}

void Shop::drawMainMenu() const {
    drawMoneyWindow(ctx.skin, moneyWindow_, ctx.data.party.money);
    // While a list is open cursor_ counts its rows, so the main menu marks the row that opened the
    // list instead.
    int shownCursor = cursor_;
    if (state_ == kBuyList || state_ == kPurchase) shownCursor = kBuyChoice;
    if (state_ == kSellList || state_ == kSale) shownCursor = kSellChoice;
    drawMenu(ctx.skin, mainMenu_, shownCursor);
}

void Shop::drawList(const std::vector<Row>& rows, int shownRows, int first) const {
    drawWindow(ctx.skin, 160, 0, 20, 18);
    const unsigned white = pf::makeColor(255, 255, 255);
    // The end is the smallest of the three limits. With 10 rows and first at 3, rows 3 to 9 are
    // drawn, row 3 at y 20 and row 9 at y 260.
    const int last = std::min({shownRows, static_cast<int>(rows.size()), first + kVisibleRows});
    for (int i = first; i < last; ++i) {
        const int y = 20 + 40 * (i - first);
        pf::drawString(200, y, white, rows[static_cast<size_t>(i)].name);
        pf::drawString(350, y, white, rows[static_cast<size_t>(i)].price);
    }
    // Placed relative to the first visible row, so the marker scrolls along with the text.
    pf::drawImageRotated(178, 28 + 40 * (cursor_ - first), 1.0, 0.0, ctx.skin[kSkinCursor], true);
}

void Shop::drawDetails(int item, int held) const {
    drawWindow(ctx.skin, 480, 96, 10, 11);
    clearMessage(detailsWindow_);
    prepareMessage(ctx.data.items.descriptionOf(item), detailsWindow_, 7);
    drawMessageLines(510, 116, 255, detailsWindow_);
    pf::drawText(510, 240, pf::makeColor(255, 255, 255), "所持数：%d個", held);
}

void Shop::drawQuantityWindow(const std::string& text) const {
    drawWindow(ctx.skin, 200, 50, 14, 16);
    clearMessage(quantityWindow_);
    prepareMessage(text, quantityWindow_, 20);
    drawMessageLines(230, 80, 255, quantityWindow_);
}

// The sell rows may stay, because arrive has them rebuilt on the next visit.
void Shop::depart() {
    deal_.stock.items.clear();
    buyRows_.clear();
    buyList_.choiceCount = 0;
}

}  // namespace bw
