/*
 * Turns a list file into a table of owned sound handles and plays them by index. The constructor
 * fills the table once; playOnce, playLooped and stop then look their entry up through handleAt,
 * whose -1 for an absent sound lets the two play calls skip the platform.
 */
#include "core/sound_list.h"

#include "core/csv.h"
#include "core/fatal.h"

namespace bw {

SoundList::SoundList(const std::string& relativePath, pf::SoundLoad load) {
    csv::DataFile file = csv::DataFile::inDataDir(relativePath);
    if (!file.isOpen()) fatalFileOpenConsole(file.path());
    std::string line;
    // An empty file leaves handles_ without even entry 0, so count() is 0 and handleAt gives -1
    // for every index.
    if (!file.readLine(line)) return;
    // The declared count, kept to what a list can sensibly hold.
    int declared = csv::toInt(csv::firstField(line));
    if (declared < 0) declared = 0;
    if (declared > 4096) declared = 4096;
    handles_.resize(static_cast<size_t>(declared) + 1);
    for (int k = 1; k <= declared; ++k) {
        if (!file.readLine(line)) break;
        const std::string name = csv::firstField(line);
        if (name.empty() || csv::isNull(name)) continue;
        handles_[static_cast<size_t>(k)].reset(pf::loadSound(csv::dataPath(name), load));
    }
}

int SoundList::handleAt(int index) const {
    if (index < 0 || index >= count()) return -1;
    return handles_[static_cast<size_t>(index)].get();
}

void SoundList::playOnce(int index) const {
    if (const int h = handleAt(index); h != -1) pf::playSound(h, pf::PlayMode::Once);
}

void SoundList::playLooped(int index) const {
    if (const int h = handleAt(index); h != -1) pf::playSound(h, pf::PlayMode::Loop);
}

void SoundList::stop(int index) const { pf::stopSound(handleAt(index)); }

void SoundList::setVolume(int volume) const {
    for (const pf::OwnedSound& h : handles_)
        if (h.get() != -1) pf::setSoundVolume(volume, h.get());
}

std::vector<int> SoundList::playingEntries() const {
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (handleAt(i) != -1 && pf::isSoundPlaying(handleAt(i))) out.push_back(i);
    return out;
}

}  // namespace bw
