// Sound effects and music. With an audio device every sound is decoded into
// memory and played on the mixer's channels; without one (headless, or no
// device) plays are simulated on the game clock from each file's length, so
// isSoundPlaying behaves the same either way.
#include <algorithm>
#include <map>
#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>

#include "shell/platform/internal.h"

namespace pf {
namespace {

constexpr int kChannels = 32;
// Plays of one sound at a time; a further play replaces the oldest.
constexpr size_t kPlaysPerSound = 3;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

struct Play {
    int channel = -1;      // mixer channel, -1 when simulated
    uint64_t serial = 0;   // the channel's play serial when it started
    int64_t startMs = 0;   // simulated plays: when it started
    bool looped = false;
};

struct Sound {
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    int64_t lengthMs = 0;  // simulated plays only
    int volume = 255;
    std::vector<Play> plays;  // oldest first
};

bool gAudioOpen = false;
int gNextSound = 1;
std::map<int, Sound> gSounds;
// Per channel: the sound playing on it and a serial that grows with each play.
int gChannelOwner[kChannels] = {};
uint64_t gChannelSerial[kChannels] = {};
uint64_t gNextSerial = 1;

Sound* findSound(int sound) {
    auto found = gSounds.find(sound);
    return found == gSounds.end() ? nullptr : &found->second;
}

bool stillPlaying(int handle, const Play& play) {
    if (play.channel < 0) {
        if (play.looped) return true;
        const Sound* s = findSound(handle);
        return s && tickMs() - play.startMs < s->lengthMs;
    }
    return gAudioOpen && gChannelOwner[play.channel] == handle &&
           gChannelSerial[play.channel] == play.serial && Mix_Playing(play.channel);
}

void prune(int handle, Sound& s) {
    std::erase_if(s.plays, [&](const Play& p) { return !stillPlaying(handle, p); });
}

void stopPlay(int handle, const Play& play) {
    if (play.channel >= 0 && stillPlaying(handle, play)) Mix_HaltChannel(play.channel);
}

// Length of a WAV file in milliseconds (rounded up); false if unreadable.
bool wavLengthMs(const std::string& pathUtf8, int64_t& lengthMs) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(pathUtf8.c_str(), &wav, &buffer, &bytes)) return false;
    SDL_FreeWAV(buffer);
    const int64_t frameBytes =
        static_cast<int64_t>(SDL_AUDIO_BITSIZE(wav.format) / 8) * std::max<int>(wav.channels, 1);
    if (frameBytes <= 0 || wav.freq <= 0) return false;
    const int64_t frames = bytes / frameBytes;
    lengthMs = (frames * 1000 + wav.freq - 1) / wav.freq;
    return true;
}

}  // namespace

bool detail::openAudio() {
    if (gAudioOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("No audio: " + std::string(SDL_GetError()));
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logError("No audio device: " + std::string(Mix_GetError()));
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    std::fill(std::begin(gChannelOwner), std::end(gChannelOwner), 0);
    gAudioOpen = true;
    return true;
}

void detail::closeAudio() {
    releaseAllSounds();
    if (!gAudioOpen) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioOpen = false;
}

int loadSound(const std::string& pathCp932, SoundLoad load) {
    (void)load;
    const std::string path = cp932ToUtf8(pathCp932);
    if (path.empty()) return -1;
    Sound s;
    if (gAudioOpen) {
        s.chunk.reset(Mix_LoadWAV(path.c_str()));
        if (!s.chunk) return -1;
    } else if (!wavLengthMs(path, s.lengthMs)) {
        return -1;
    }
    const int handle = gNextSound++;
    gSounds.emplace(handle, std::move(s));
    return handle;
}

void playSound(int sound, PlayMode mode) {
    Sound* s = findSound(sound);
    if (!s) return;
    prune(sound, *s);
    while (s->plays.size() >= kPlaysPerSound) {
        stopPlay(sound, s->plays.front());
        s->plays.erase(s->plays.begin());
    }
    Play play;
    play.looped = mode == PlayMode::Loop;
    if (gAudioOpen) {
        const int channel = Mix_PlayChannel(-1, s->chunk.get(), play.looped ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return;
        play.channel = channel;
        play.serial = gNextSerial++;
        gChannelOwner[channel] = sound;
        gChannelSerial[channel] = play.serial;
    } else {
        play.startMs = tickMs();
    }
    s->plays.push_back(play);
}

void stopSound(int sound) {
    Sound* s = findSound(sound);
    if (!s) return;
    for (const Play& play : s->plays) stopPlay(sound, play);
    s->plays.clear();
}

void setSoundVolume(int volume, int sound) {
    Sound* s = findSound(sound);
    if (!s) return;
    s->volume = std::clamp(volume, 0, 255);
    // The mixer's scale is 0..128; the chunk volume also governs plays
    // already under way.
    if (s->chunk) Mix_VolumeChunk(s->chunk.get(), (s->volume * MIX_MAX_VOLUME + 127) / 255);
}

bool isSoundPlaying(int sound) {
    Sound* s = findSound(sound);
    if (!s) return false;
    prune(sound, *s);
    return !s->plays.empty();
}

void deleteSound(int sound) {
    stopSound(sound);
    gSounds.erase(sound);
}

void OwnedSound::reset(int handle) {
    if (handle_ != -1 && handle_ != handle) deleteSound(handle_);
    handle_ = handle;
}

void releaseAllSounds() {
    if (gAudioOpen) Mix_HaltChannel(-1);
    gSounds.clear();
}

}  // namespace pf
