/*
 * Loads numbered sounds from a list file and plays, stops and queries them by index. An entry
 * without a sound holds -1, which the play functions skip, so callers may pass any index. bgmList
 * and seList each load their list on the first call and return the same object afterwards.
 */
#include "shell/sound_list.h"

#include "catalog/csv.h"
#include "shell/fatal.h"
#include "shell/platform/platform.h"

namespace bw {

int SoundList::handleAt(int index) const {
    if (index < 0 || index >= count()) return -1;
    return handles[index];
}

void loadSoundList(const std::string& path, SoundList& list) {
    const std::string prefix = "Brasswillow/";
    const int file = pf::openTextFile(path);
    if (file == 0) fatalFileOpenConsole(path);
    list.handles.clear();
    std::string line;
    if (pf::readTextLine(line, 256, file) >= 0) {
        // The declared count, kept to what a list can sensibly hold.
        int declared = csv::toInt(csv::firstField(line));
        if (declared < 0) declared = 0;
        if (declared > 4096) declared = 4096;
        // One extra entry makes row k entry k: a count of 3 gives four entries, with 0 silent.
        list.handles.assign(declared + 1, -1);
        for (int k = 1; k <= declared; ++k) {
            // When the file has fewer rows than declared, the remaining entries stay -1.
            if (pf::readTextLine(line, 256, file) < 0) break;
            const std::string name = csv::firstField(line);
            // An empty row still uses up its number, so the sounds after it keep their indices.
            if (name.empty() || name == "NULL") continue;
            list.handles[k] = pf::loadSound(prefix + name);
        }
    }
    pf::closeTextFile(file);
}

void playOnce(const SoundList& list, int index) {
    const int h = list.handleAt(index);
    if (h != -1) pf::playSound(h, 1);
}

void playLooped(const SoundList& list, int index) {
    const int h = list.handleAt(index);
    if (h != -1) pf::playSound(h, 3);
}

void stopEntry(const SoundList& list, int index) { pf::stopSound(list.handleAt(index)); }

void setListVolume(const SoundList& list, int volume) {
    for (int h : list.handles)
        if (h != -1) pf::setSoundVolume(volume, h);
}

std::vector<int> playingEntries(const SoundList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        if (list.handles[i] != -1 && pf::isSoundPlaying(list.handles[i])) out.push_back(i);
    return out;
}

SoundList& bgmList() {
    static SoundList* list = [] {
        static SoundList l;
        // The mode has to be set before the loads it is meant for.
        pf::setSoundLoadMode(3);
        loadSoundList("Brasswillow/data/BGM.csv", l);
        return &l;
    }();
    return *list;
}

SoundList& seList() {
    static SoundList* list = [] {
        static SoundList l;
        loadSoundList("Brasswillow/data/SE.csv", l);
        return &l;
    }();
    return *list;
}

}  // namespace bw
