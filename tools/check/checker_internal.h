// The data checker's walk over a data directory, shared by its parts:
// catalogs and party (check_catalogs.cpp), maps and scripts (check_maps.cpp),
// and the roots, stories and the rest (checker.cpp).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/catalog.h"
#include "rules/item_count_list.h"
#include "rules/monad_catalog.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "scenes/field/chip_map.h"
#include "scenes/field/field_characters.h"
#include "scenes/field/map_events.h"
#include "tools/check/findings.h"
#include "tools/check/map_pictures.h"

namespace bw::check {

// A place in a data file: the file relative to the data directory and the
// line (0: the file as a whole).
struct Where {
    std::string file;
    int line = 0;
};

// One line of a data file as the game reads it, with its number.
struct Line {
    int number = 0;
    std::string text;                 // cut to the game's line buffer
    std::vector<std::string> fields;  // split by the game's rules
    Where at(const std::string& file) const { return {file, number}; }
};

// A window of the game that shows a text: characters per line before the
// text wraps, and the lines it shows.
struct TextBox {
    const char* name;
    int chars;
    int lines;
};

// The windows the data's texts are shown in.
inline constexpr TextBox kTalkBox{"the talk box", 25, 3};
inline constexpr TextBox kShopDescription{"the shop's description window", 7, 4};
inline constexpr TextBox kMenuItemDescription{"the menu's item window", 25, 2};
inline constexpr TextBox kMenuSkillDescription{"the menu's skill window", 25, 1};
inline constexpr TextBox kMenuMonadDescription{"the menu's monad window", 25, 2};
inline constexpr TextBox kBattleDescription{"the battle's description window", 11, 4};

// A map as the walk has read it.
struct MapData {
    ChipMap chips;
    MapEventList events;
    bool chipsRead = false;
    bool eventsRead = false;
    std::vector<std::pair<int, int>> walkers;  // walker positions
    std::vector<Walker> figures;               // the walkers as the field reads them
    bool hasStart = false;                     // lines 7 and 8 are there
    int startX = 0;
    int startY = 0;
    Where startAt;
};

// Where the party is put on a map: by an exit or door, by a story event
// that moves it, as it arrives from the world map or at a new game.
struct Arrival {
    Where at;
    std::string map;
    int x = 0;
    int y = 0;
    std::string what;
};

// A story event (kinds 3 and 4) and the steps it lives at.
struct StoryEvent {
    Where at;
    int step = 0;
    int lastStep = 0;
};

struct Destination {
    Where at;
    int requiredStep = 0;
};

class Checker {
public:
    explicit Checker(Findings& out);
    // Checks the data directory; with `outDir`, draws the maps it reached
    // there too.
    void run(const std::string& outDir = {}, MapPictures* pictures = nullptr);

private:
    // ---- reading and referring (checker.cpp) ----
    void error(const Where& at, const std::string& message) { out_.error(at.file, at.line, message); }
    void warning(const Where& at, const std::string& message) { out_.warning(at.file, at.line, message); }
    // Every line of a file, cut to the game's line buffer as the game reads
    // it (a UTF-8 file converted to code page 932 first); a longer line is
    // reported. The file must exist.
    std::vector<Line> readLines(const std::string& file, int lineBytes = 256);
    // Lines that hold at least one field (the game skips blank lines there).
    static std::vector<Line> records(const std::vector<Line>& lines, size_t from = 0);
    // The first visit of a file (later visits have nothing new to say).
    bool firstVisit(const std::string& file);
    // A path named at `at`: inside the data directory, within the game's
    // path length, and a file that can be read. Reports and returns false
    // otherwise.
    bool refersTo(const Where& at, const std::string& path, const std::string& what);
    // A required file of fixed name: reports it when it is missing.
    bool required(const std::string& file, const std::string& whenMissing);
    // Runs one of the game's readers on `file`: its reports are findings,
    // and should it stop the game, that is one too.
    void runReader(const std::string& file, const std::function<void()>& reader);
    // A picture named at `at`: its size, or nothing when it is missing or
    // cannot be read (reported).
    std::optional<std::pair<int, int>> picture(const Where& at, const std::string& path, const std::string& what);
    // A picture the game cuts into tiles: it must hold them all.
    void pictureHolds(const Where& at, const std::string& path, const std::string& what, int width, int height,
                      const std::string& layout);
    void checkBytes(const Where& at, const std::string& text, int maxBytes, const std::string& what);
    void checkFits(const Where& at, const std::string& text, const TextBox& box, const std::string& what);
    // A sound-effect or music number in its list (0 is the silent entry).
    bool checkSoundEffect(const Where& at, int number, const std::string& what);
    bool checkMusic(const Where& at, int number, const std::string& what);
    // A background number of the background table, -1 none.
    bool checkBackground(const Where& at, int number, const std::string& what);

    // ---- roots (checker.cpp) ----
    void checkSoundList(const std::string& file, int& count);
    void checkEffectTable();
    void checkFixedPictures();
    void checkShopTalk();
    void checkStanding(const Where& at, const std::string& file);
    void checkStory(const Where& at, const std::string& file, int expectedKind);
    void checkWorldMap();
    void checkStorySteps();
    void reportUnread();
    // Every data file saved in UTF-8, as a note.
    void listUtf8Files();

    // ---- catalogs, monads, party, enemies (check_catalogs.cpp) ----
    void checkSkillCatalog();
    void checkItemCatalog();
    // The skill or item catalog read as the game reads it, its count line
    // checked; its rows, none when it is missing.
    std::vector<Line> readCatalog(const std::string& file, const std::string& what, const std::function<void()>& load);
    void checkCatalogHeader(const std::string& file, const std::vector<Line>& lines, const std::string& what);
    // What a skill row and an item row begin with: the name and the effect animation.
    void checkNameAndEffect(const Where& at, const std::vector<std::string>& fields);
    void checkMonadList();
    void checkInitialMonads();
    // A monad file: its id, or nothing when it cannot be read.
    std::optional<int> checkMonadFile(const Where& at, const std::string& file, const std::string& what);
    // A monad the party gets must be the row of its id in monad_all.csv, or
    // a saved game cannot bring it back.
    void checkMonadListed(const Where& at, const std::string& file, int id);
    void checkPartyStart();
    // A character line (21 columns from fields[first]) read into `member` as
    // the game reads it. A party member's monad must be one of `ownedMonads`;
    // nullptr marks an enemy.
    void checkCharacterLine(const Where& at, const std::vector<std::string>& fields, size_t first,
                            const std::set<int>* ownedMonads, PartyMember& member);
    // False when the list cannot be read.
    bool checkSkillList(const Where& at, const std::string& file);
    void checkSkillRow(const Where& at, int row, const std::string& what);
    void checkGrowthTable(const Where& at, int characterNumber);
    void checkInitialItems();
    void checkShopStock();
    void checkCharacterFile(const Where& at, const std::string& file, const std::string& monadFile);
    void checkEnemyGroup(const Where& at, const std::string& file);
    void checkItemNumber(const Where& at, int item, const std::string& what);

    // ---- maps and scripts (check_maps.cpp) ----
    // Reads every map the party can reach, from the queue.
    void walkMaps();
    void queueMap(const Where& at, const std::string& file);
    void checkMap(const std::string& file);
    void checkChips(const Where& at, const std::string& file, MapData& map);
    void checkWalkers(const Where& at, const std::string& file, MapData& map);
    void checkEvents(const Where& at, const std::string& file, MapData& map, const std::string& mapFile);
    void checkEncounters(const Where& at, const std::string& file);
    void checkScript(const Where& at, const std::string& file, bool story);
    void checkArrivals();

    // ---- map pictures (map_pictures.cpp) ----
    // Draws every map read into `outDir`; a map with no tiles is a warning.
    void drawMaps(const std::string& outDir, MapPictures& pictures);

    Findings& out_;
    std::string reading_;  // the file a reader of the game is reading
    std::set<std::string> visited_;
    std::map<std::string, std::optional<std::pair<int, int>>> pictures_;

    // Entries of the lists (entry 0 included) and animations of the effect
    // table; -1 while the file is missing: numbers into it go unchecked, as
    // the missing file is the one fault to report.
    int bgmCount_ = -1;
    int seCount_ = -1;
    int effectCount_ = -1;
    SkillCatalog skills_;
    ItemCatalog items_;
    PartyRecord party_{skills_};
    MonadFileList monadList_;
    bool monadListRead_ = false;
    std::map<std::string, std::optional<int>> monadIds_;  // monad file -> id
    std::map<std::string, std::string> monadNames_;       // monad name -> file
    std::set<int> initialMonads_;
    std::set<int> knownMonads_;
    GrowthTables growth_;

    std::map<std::string, std::unique_ptr<MapData>> maps_;
    std::vector<std::pair<Where, std::string>> mapQueue_;
    std::vector<Arrival> arrivals_;
    std::vector<StoryEvent> storyEvents_;
    std::map<int, Where> pickupFlags_;
    std::vector<Destination> destinations_;
    int leaderX_ = 0;
    int leaderY_ = 0;
};

}  // namespace bw::check
