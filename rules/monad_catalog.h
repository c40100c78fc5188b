// The monads the party owns. A monad teaches its bearer skills as the bearer
// reaches the levels of its teachings. The catalog always starts with the
// help entry 「モナドとは？」 (id 99), which the menu shows as an explanation.
#pragma once

#include <string>
#include <vector>

#include "rules/catalog.h"

namespace bw {

constexpr int kMonadHelpId = 99;
constexpr int kMaxMonadFiles = 50;

inline constexpr const char* kInitialMonadsPath = "data/monad/monad_ini.csv";
inline constexpr const char* kMonadListPath = "data/monad/monad_all.csv";
// What the player is told when a monad file (or the monad list) or the
// initial monads are missing.
inline constexpr const char* kMonadFileMissing = "モナドのファイルがありません";
inline constexpr const char* kInitialMonadsMissing = "モナドの初期ファイルがありません";

class MonadCatalog : public Catalog {
public:
    MonadCatalog();

    // Adds the monad described by the file named in the first field of the
    // line ("Brasswillow/" + path); "NULL" adds nothing. A monad whose name is
    // already owned is not added again. A missing file stops the game.
    void load(const std::string& line) override;
    // Name at a position in the catalog, "----" when out of range.
    std::string nameOf(int index) const override;

    // Back to the help entry alone.
    void resetToHelpEntry();
    // Monads owned, the help entry not counted.
    int ownedCount() const { return count() - 1; }

    // By id: each uses the first entry with that id.
    CatalogEntry* findById(int id);
    const CatalogEntry* findById(int id) const;
    // "モナドはない" when no entry has the id.
    std::string nameOfId(int id) const;
    // The teachings in file order (none when absent).
    std::vector<Teaching> teachingsOf(int id) const;
    void setEquipped(int id, bool equipped);
    // The skill of the next teaching, -1 when all are given or the id is absent.
    int nextSkill(int id) const;
    // Moves on to the next teaching (stops after the last).
    void advance(int id);
    // 0 when absent.
    int progressOf(int id) const;
    // Level of teaching k, 0 when absent.
    int teachingLevel(int id, int k) const;

    // The monad line won in the battle in progress, "NULL" when none.
    std::string pendingDrop = "NULL";
    // Name of the monad the last load added, "なし" when that monad was
    // already owned, "NULL" before any load.
    std::string lastAddedName = "NULL";
};

// Reads "Brasswillow/data/monad/monad_ini.csv": a count n, then n lines whose
// first fields name monad files (or "NULL"); each is loaded in order.
void readInitialMonads(MonadCatalog& monads);

// Which file belongs to which monad id: entry k holds the file of the monad
// with id k + 1.
struct MonadFileList {
    std::vector<std::string> paths;  // at most 50
    int monadFileCount = 0;          // rows read + 1

    // The file of a monad id, "NULL" when the list has none.
    std::string pathOfId(int id) const;
};

// Fills the list from "Brasswillow/data/monad/monad_all.csv" (replacing what
// it held): after a header line, rows of {id, path} until a row whose first
// field is "end". Rows beyond the 50th are ignored.
void readMonadFileList(MonadFileList& list);

// Brings a monad's progress up to date with a skill list: from the second
// skill on, each skill equal to the monad's next teaching advances it; the
// first skill that differs ends the walk.
void syncMonadWithSkills(MonadCatalog& monads, int monadId, const std::vector<int>& skills);

}  // namespace bw
