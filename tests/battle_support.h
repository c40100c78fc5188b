// Battles in tests: a scratch working directory whose "Brasswillow/" is the
// built demo data, with a folder data/test/ for the tests' own enemy groups
// and skill lists, and an effect table when the built data has none yet.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "scenes/shared/game_context.h"
#include "platform/platform.h"
#include "test_support.h"

namespace bw {

class BattleDirTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path real = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";
        fs::create_directories("Brasswillow/data/skill");
        fs::create_directories("Brasswillow/data/test");
        for (const auto& e : fs::directory_iterator(real))
            if (e.path().filename() != "data") fs::create_directory_symlink(e.path(), fs::path("Brasswillow") / e.path().filename());
        for (const auto& e : fs::directory_iterator(real / "data")) {
            if (e.path().filename() == "skill") continue;
            fs::create_symlink(e.path(), fs::path("Brasswillow/data") / e.path().filename());
        }
        for (const auto& e : fs::directory_iterator(real / "data/skill"))
            fs::create_symlink(e.path(), fs::path("Brasswillow/data/skill") / e.path().filename());
        if (!fs::exists("Brasswillow/data/skill/EffectGraphic.csv")) {
            // Rows as the catalogs use them: six-frame animations, a
            // screen-wide wave at 7, the attribute shift at 30, the burst at 33.
            std::string table = "34\npath,size,frames\n";
            for (int k = 0; k < 34; ++k) {
                if (k == 7 || k == 30) {
                    table += "paint/11battle/effect/wide" + std::to_string(k) + ".png,LL,8\n";
                } else {
                    table += "paint/11battle/effect/e" + std::to_string(k) + ".png,S," + (k == 33 ? "8" : "6") + "\n";
                }
            }
            writeFile("Brasswillow/data/skill/EffectGraphic.csv", table);
        }
    }

    // An enemy row: experience, dropped item ("NULL" none), dropped monad
    // line, then the enemy's character line from its name on.
    static std::string enemyRow(int exp, const std::string& drop, const std::string& monad, const std::string& name,
                                int hp, int strength, int vitality, int magic, int speed, int luck,
                                const std::string& skillList, const std::string& affinity = "0",
                                const std::string& guard = "0") {
        return std::to_string(exp) + "," + drop + "," + monad + ",paint/07enemy/none.png,1," + name + ",5,-1," +
               std::to_string(hp) + "," + std::to_string(hp) + ",0,0,0," + std::to_string(strength) + "," +
               std::to_string(vitality) + "," + std::to_string(magic) + "," + std::to_string(speed) + "," +
               std::to_string(luck) + ",0,99,0," + skillList + ",0," + affinity + "," + guard + "\n";
    }
    // A group file under data/test/: background, music, one row per enemy
    // (all of them appear).
    static std::string writeGroup(const std::string& name, int background, int music, const std::vector<std::string>& rows) {
        std::string text = std::to_string(background) + "\n" + std::to_string(music) + "\n1\n" +
                           std::to_string(rows.size()) + "\nheader\n";
        for (const std::string& r : rows) text += r;
        const std::string path = "data/test/" + name + ".csv";
        writeFile("Brasswillow/" + path, text);  // the literals are code page 932 already
        return path;
    }
    // A skill list under data/test/.
    static std::string writeSkills(const std::string& name, const std::vector<int>& rows) {
        std::string text;
        for (int r : rows) text += std::to_string(r) + "\n";
        const std::string path = "data/test/" + name + "_skills.csv";
        writeFile("Brasswillow/" + path, text);
        return path;
    }
};

// The whole game, run frame by frame with keys.
struct Driver {
    Game& game;
    void frames(int n) {
        for (int i = 0; i < n; ++i) game.frame();
    }
    void press(const char* key) {
        pf::headless::setKeys({pf::physicalKey(key)});
        game.frame();
        pf::headless::setKeys({});
        game.frame();
    }
    // Frames until the predicate holds (at most `limit`); whether it did.
    template <class Predicate>
    bool until(Predicate done, int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            game.frame();
        }
        return done();
    }
};

}  // namespace bw
