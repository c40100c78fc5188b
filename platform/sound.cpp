// Sound effects and music.
//
// With an audio device, effects (SoundLoad::Memory) are decoded into memory
// and played on the mixer's channels. Music (SoundLoad::Stream) stays in its
// file: each play gets a Voice (stream.h) whose ring the music feeder, a
// thread of its own, tops up from the file, and the mixer's post-mix hook
// adds the voices to what the channels made. The hook only copies samples,
// so the audio thread never waits on the disk or on the game, and the game
// thread never reads or converts music: a frame costs the same with music
// as without. A music file the streamer cannot read (a compressed WAV, OGG,
// MP3) is decoded into memory instead.
//
// Without a device (headless, or none could be opened) plays are simulated
// on the game clock from the length in each file's WAV header, so
// isSoundPlaying behaves the same either way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/internal.h"
#include "platform/stream.h"

namespace pf {
namespace {

using detail::Source;
using detail::Voice;
using detail::WavInfo;

constexpr int kChannels = 32;
// Plays of one sound at a time; a further play replaces the oldest.
constexpr size_t kPlaysPerSound = 3;
// Streamed plays at once (in practice one or two pieces, briefly three or
// four while scenes hand over). Rings are allocated on first use.
constexpr int kVoices = 16;
// Ring length: how long the feeder may be kept from running before the
// music runs dry.
constexpr int kRingMilliseconds = 1000;
// The feeder tops up the rings at least this often, and at once when a
// play starts: a small part of a ring's length, so the music keeps going
// even while a device drains it faster than it plays (the tests' disk
// output).
constexpr auto kFeederRest = std::chrono::milliseconds(40);

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

struct FileCloser {
    int fd = -1;
    explicit FileCloser(int f = -1) : fd(f) {}
    ~FileCloser() {
        if (fd >= 0) close(fd);
    }
    FileCloser(FileCloser&& other) noexcept : fd(other.fd) { other.fd = -1; }
    FileCloser& operator=(FileCloser&& other) noexcept {
        if (this != &other) {
            if (fd >= 0) close(fd);
            fd = other.fd;
            other.fd = -1;
        }
        return *this;
    }
};

struct Play {
    int channel = -1;      // mixer channel; -1 for streamed and simulated plays
    int voice = -1;        // streamed plays: the voice
    uint64_t serial = 0;   // the channel's or voice's play serial when it started
    int64_t startMs = 0;   // simulated plays: when it started
    bool looped = false;
};

struct Sound {
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // decoded (memory) sounds
    FileCloser file;                              // streamed sounds: the open file ...
    WavInfo wav;                                  // ... and what its header says
    int64_t lengthMs = 0;                         // simulated plays only
    int volume = 255;
    std::vector<Play> plays;  // oldest first
};

bool gAudioOpen = false;
detail::OutputFormat gOutput;
int gNextSound = 1;
std::map<int, Sound> gSounds;
// Per channel: the sound playing on it and a serial that grows with each play.
int gChannelOwner[kChannels] = {};
uint64_t gChannelSerial[kChannels] = {};
uint64_t gNextSerial = 1;

// Streamed plays. The voices are shared with the audio thread, which reads
// their rings, and the feeder, which writes them; a slot's voice and source
// change, and the feeder reads them, only under gFeeder.mutex. Owner and
// serial are the game thread's alone.
struct VoiceSlot {
    std::unique_ptr<Voice> voice;    // created on first use, kept until the device closes
    std::unique_ptr<Source> source;  // while the play still reads its file
    int owner = 0;                   // sound handle of the play
    uint64_t serial = 0;
};
// Never destroyed, nor is the feeder: a process that ends without shutting
// the layer down (a fatal error) must not pull them from under the threads.
std::array<VoiceSlot, kVoices>& gVoices = *new std::array<VoiceSlot, kVoices>();

// The music feeder: a thread that moves converted frames from the files
// into the rings, while the device is open.
struct Feeder {
    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    bool work = false;  // a play started: top up now
    std::thread thread;
    std::vector<int16_t> scratch;  // converted frames on their way into a ring
};
Feeder& gFeeder = *new Feeder();

int mixVolume(int volume) { return (volume * MIX_MAX_VOLUME + 127) / 255; }

Sound* findSound(int sound) {
    auto found = gSounds.find(sound);
    return found == gSounds.end() ? nullptr : &found->second;
}

bool voicePlaying(int handle, const Play& play) {
    const VoiceSlot& slot = gVoices[static_cast<size_t>(play.voice)];
    return slot.voice && slot.owner == handle && slot.serial == play.serial &&
           slot.voice->state() == Voice::Playing;
}

bool stillPlaying(int handle, const Play& play) {
    if (play.voice >= 0) return voicePlaying(handle, play);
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
    if (play.voice >= 0) {
        VoiceSlot& slot = gVoices[static_cast<size_t>(play.voice)];
        if (slot.owner != handle || slot.serial != play.serial) return;
        {
            std::lock_guard<std::mutex> lock(gFeeder.mutex);
            slot.source.reset();
        }
        slot.voice->stop();
        slot.owner = 0;
        return;
    }
    if (play.channel >= 0 && stillPlaying(handle, play)) Mix_HaltChannel(play.channel);
}

// Moves one scratch buffer of converted frames from the slot's file into
// its ring (feeder, under the mutex). True when the ring still has room and
// the file more to give.
bool topUpSome(VoiceSlot& slot) {
    if (!slot.source || !slot.voice) return false;
    const size_t channels = static_cast<size_t>(gOutput.channels);
    const size_t want = std::min(slot.voice->space(), gFeeder.scratch.size() / channels);
    size_t got = 0;
    if (want > 0) {
        got = slot.source->read(gFeeder.scratch.data(), want);
        slot.voice->write(gFeeder.scratch.data(), got);
    }
    if (slot.source->finished()) {
        slot.voice->endOfInput();
        slot.source.reset();
        return false;
    }
    return want > 0 && got == want && slot.voice->space() > 0;
}

// The feeder's loop: fills every ring, a buffer at a time so that the game
// thread never waits long for the mutex, then rests until a play starts or
// the rest is over.
void feed() {
    // At the game's own priority: a feeder behind other work on a busy
    // machine would let the music run dry. Its work is small.
    std::unique_lock<std::mutex> lock(gFeeder.mutex);
    while (!gFeeder.quit) {
        gFeeder.work = false;
        bool more = false;
        for (VoiceSlot& slot : gVoices) more = topUpSome(slot) || more;
        if (more) {
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
            continue;
        }
        gFeeder.wake.wait_for(lock, kFeederRest, [] { return gFeeder.quit || gFeeder.work; });
    }
}

void startFeeder() {
    gFeeder.quit = false;
    gFeeder.work = false;
    gFeeder.scratch.assign(4096 * static_cast<size_t>(gOutput.channels), 0);
    gFeeder.thread = std::thread(feed);
}

void stopFeeder() {
    if (!gFeeder.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(gFeeder.mutex);
        gFeeder.quit = true;
    }
    gFeeder.wake.notify_one();
    gFeeder.thread.join();
}

// The post-mix hook, on the audio thread: adds every playing voice.
void SDLCALL mixVoices(void*, Uint8* stream, int length) {
    const size_t frames = static_cast<size_t>(length) / (sizeof(int16_t) * static_cast<size_t>(gOutput.channels));
    for (VoiceSlot& slot : gVoices)
        if (slot.voice) slot.voice->mixInto(reinterpret_cast<int16_t*>(stream), frames);
}

// Starts a streamed play; -1 when every voice is busy or the file cannot be
// converted.
int startVoice(int handle, const Sound& s, bool looped) {
    for (int v = 0; v < kVoices; ++v) {
        VoiceSlot& slot = gVoices[static_cast<size_t>(v)];
        if (slot.voice && slot.voice->state() == Voice::Finished) slot.voice->release();
        if (slot.voice && slot.voice->state() != Voice::Idle) continue;
        auto source = std::make_unique<Source>(s.file.fd, s.wav, gOutput, looped);
        if (!source->ok()) return -1;
        std::unique_ptr<Voice> voice;
        if (!slot.voice) {
            const size_t frames = static_cast<size_t>(gOutput.rate) * kRingMilliseconds / 1000;
            voice = std::make_unique<Voice>(frames, gOutput.channels);
        }
        slot.owner = handle;
        slot.serial = gNextSerial++;
        {
            // An idle voice has no source: the feeder leaves it alone until
            // it gets one.
            std::lock_guard<std::mutex> lock(gFeeder.mutex);
            if (voice) slot.voice = std::move(voice);
            slot.voice->begin();
            slot.source = std::move(source);
            gFeeder.work = true;
        }
        // Playing from now on; the feeder fills the ring at once, and the
        // audio thread mixes what is there.
        slot.voice->start(mixVolume(s.volume));
        gFeeder.wake.notify_one();
        return v;
    }
    logError("Too many pieces of music at once; one was not played");
    return -1;
}

// Opens a WAV file for streaming; false when it cannot be streamed.
bool openStream(const std::string& pathUtf8, Sound& s) {
    FileCloser file(open(pathUtf8.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) return false;
    struct stat st {};
    if (fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (!detail::parseWavHeader(file.fd, st.st_size, s.wav) || !s.wav.streamable()) return false;
    // A converter that cannot be built now would fail at every play.
    if (!Source(file.fd, s.wav, gOutput, false).ok()) return false;
    s.file = std::move(file);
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
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logError("No audio device: " + std::string(Mix_GetError()));
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer may have taken another rate or channel count; the sample
    // format stays 16-bit (it was not allowed to change).
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    gOutput.rate = rate;
    gOutput.channels = std::max(channels, 1);
    Mix_AllocateChannels(kChannels);
    std::fill(std::begin(gChannelOwner), std::end(gChannelOwner), 0);
    Mix_SetPostMix(mixVoices, nullptr);
    startFeeder();
    gAudioOpen = true;
    return true;
}

void detail::closeAudio() {
    releaseAllSounds();
    if (!gAudioOpen) return;
    stopFeeder();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioOpen = false;
    // The audio thread has stopped: the rings can go.
    for (VoiceSlot& slot : gVoices) slot = VoiceSlot{};
}

int loadSound(const std::string& pathCp932, SoundLoad load) {
    const std::string path = hostPath(pathCp932);
    if (path.empty()) return -1;
    Sound s;
    if (!gAudioOpen) {
        if (!detail::readWavInfo(path, s.wav)) return -1;
        s.lengthMs = s.wav.lengthMs();
    } else if (load == SoundLoad::Memory || !openStream(path, s)) {
        s.chunk.reset(Mix_LoadWAV(path.c_str()));
        if (!s.chunk) return -1;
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
    if (gAudioOpen && s->file.fd >= 0) {
        play.voice = startVoice(sound, *s, play.looped);
        if (play.voice < 0) return;
        play.serial = gVoices[static_cast<size_t>(play.voice)].serial;
    } else if (gAudioOpen) {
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
    // already under way, and so does a voice's.
    if (s->chunk) Mix_VolumeChunk(s->chunk.get(), mixVolume(s->volume));
    for (const Play& play : s->plays)
        if (play.voice >= 0 && voicePlaying(sound, play))
            gVoices[static_cast<size_t>(play.voice)].voice->setVolume(mixVolume(s->volume));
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

void detail::stopAllPlays() {
    for (auto& [handle, sound] : gSounds) stopSound(handle);
}

void releaseAllSounds() {
    if (gAudioOpen) Mix_HaltChannel(-1);
    {
        std::lock_guard<std::mutex> lock(gFeeder.mutex);
        for (VoiceSlot& slot : gVoices) slot.source.reset();
    }
    for (VoiceSlot& slot : gVoices) {
        if (slot.voice) slot.voice->stop();
        slot.owner = 0;
    }
    gSounds.clear();
}

}  // namespace pf
