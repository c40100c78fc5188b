// The item shop (scene 8): the shopkeeper クロウリー in front of his shop.
// The player buys from the stock or sells from the bag, choosing the
// quantity with the arrows; items are bought and sold at the catalog price.
// The shopkeeper's lines come from "data/ShopTalk.csv", the stock from
// "data/Item/shop_item.csv", both read on every arrival.
#pragma once

#include <string>
#include <vector>

#include "core/pattern_menu.h"
#include "scenes/town/room_backdrop.h"
#include "scenes/town/room_scene.h"
#include "scenes/town/shop_deal.h"

namespace bw {

class Shop : public RoomScene {
public:
    // What the shop is doing after the welcome (kNoMenu) and its main menu
    // (kMainMenu: "購入する", "売却する", "話す", "出る").
    enum State {
        kBuyList = 1,
        kSellList = 2,
        kTalking = 3,
        kLeaving = 4,
        kPurchase = 5,  // how many to buy
        kSale = 6,      // how many to sell
    };
    // Rows shown at a time by the buy and sell lists.
    static constexpr int kVisibleRows = 7;

    // One row of the buy or sell list.
    struct Row {
        int item = -1;
        std::string name;
        std::string price;  // "20 G"
    };

    explicit Shop(GameContext& context);

    const ShopDeal& deal() const { return deal_; }
    int buyQuantity() const { return buyQuantity_; }
    int sellQuantity() const { return sellQuantity_; }
    const std::vector<Row>& buyRows() const { return buyRows_; }
    const std::vector<Row>& sellRows() const { return sellRows_; }
    // First row shown of the buy list and of the sell list.
    int firstBuyRow() const;
    int firstSellRow() const;
    const RoomBackdrop& backdrop() const { return backdrop_; }
    // The lines of the quantity window as last drawn (buying or selling).
    const MessageWindow& quantityWindow() const { return quantityWindow_; }

protected:
    // The sell rows follow the bag in every frame, the welcome's too.
    void update() override;
    void arrive() override;
    void updateRoom() override;
    void depart() override;
    void draw() const override;

private:
    void buildBuyList();
    void refreshSellRows();
    void updateBuyList();
    void updatePurchase();
    void updateSellList();
    void updateSale();
    // Right and Left step by 10, Up and Down by 1.
    int quantityStep() const;

    void drawMainMenu() const;
    void drawList(const std::vector<Row>& rows, int shownRows, int first) const;
    void drawDetails(int item, int held) const;
    void drawQuantityWindow(const std::string& text) const;

    RoomBackdrop backdrop_;
    ShopDeal deal_;
    PatternMenu buyList_;
    PatternMenu sellList_;
    PatternMenu quantityInput_;  // decide and cancel of the quantity windows
    std::vector<Row> buyRows_;
    std::vector<Row> sellRows_;
    std::vector<ItemCount> sellRowsBag_;  // the bag the sell rows were built from
    bool sellRowsBuilt_ = false;
    bool sellListFresh_ = true;  // the next frame of the sell list starts a visit
    int buyQuantity_ = 0;
    int sellQuantity_ = 0;
    mutable MessageWindow moneyWindow_;
    mutable MessageWindow detailsWindow_;
    mutable MessageWindow quantityWindow_;
};

}  // namespace bw
