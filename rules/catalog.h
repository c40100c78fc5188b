// The catalogs of items, skills and monads share one record and one base.
// Items and skills are addressed by their row number (0-based position among
// the data rows of their file); monads by their id.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

constexpr int kMaxTeachings = 8;

// A skill a monad teaches once its bearer reaches the level.
struct Teaching {
    int32_t skill = 0;
    int32_t level = 0;
};

struct CatalogEntry {
    std::string name;            // at most 255 bytes
    int32_t effectGraphic = 0;   // battle effect animation, -1 none
    int32_t soundEffect = 0;     // index into the sound-effect list, 0 silent
    int32_t effectHue = 0;       // hue shift of the animation, -1 untinted
    int32_t targetType = 0;      // 6: cannot be used in battle
    int32_t actionKind = 0;      // battle action or passive-ability code
    int32_t attribute = 0;       // skills: attribute 0..7
    int32_t mpCost = 0;          // skills: MP consumed; items: 0
    int32_t reservedNumber = 0;  // items: kept, used by nothing
    std::string description;     // at most 255 bytes
    int32_t id = 0;
    int32_t power = 0;
    int32_t secondary = 0;       // -1 none
    int32_t price = 0;           // items: shop price
    // Monads only.
    std::array<Teaching, kMaxTeachings> teachings{};
    uint8_t equipped = 0;
    int32_t progress = 0;        // next teaching to give, 0..teachingCount
    int32_t teachingCount = 0;
};

class Catalog {
public:
    virtual ~Catalog() = default;
    // Appends the entries a file describes.
    virtual void load(const std::string& path) = 0;
    // The name at a position, or the catalog's default text.
    virtual std::string nameOf(int row) const = 0;

    // The description, or "----" when the row is out of range.
    std::string descriptionOf(int row) const;
    // 0 when the row is out of range.
    int32_t targetTypeOf(int row) const;
    int32_t actionKindOf(int row) const;
    // The first entry whose name equals the text up to its first comma.
    const CatalogEntry* findByName(const std::string& text) const;

    // The entry at a position, nullptr when out of range.
    const CatalogEntry* entryAt(int row) const;
    bool hasRow(int row) const { return row >= 0 && row < count(); }
    int count() const { return static_cast<int>(entries.size()); }

    std::vector<CatalogEntry> entries;
};

// "data/Item/item_all.csv": name, effect graphic, hue, target type, action
// kind, power, secondary, sound effect, reserved number, description, price,
// id. A missing file stops the game with "file open error!!".
class ItemCatalog : public Catalog {
public:
    void load(const std::string& path) override;
    // "アイテムはない" when out of range.
    std::string nameOf(int row) const override;
};

// "data/skill/skill_all.csv": name, effect graphic, hue, target type, action
// kind, attribute, power, secondary, sound effect, MP cost, description, id.
// A missing file stops the game with "file open error!!".
class SkillCatalog : public Catalog {
public:
    void load(const std::string& path) override;
    // "----" when out of range (also for -1).
    std::string nameOf(int row) const override;
};

inline constexpr const char* kItemCatalogPath = "data/Item/item_all.csv";
inline constexpr const char* kSkillCatalogPath = "data/skill/skill_all.csv";

}  // namespace bw
