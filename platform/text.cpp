// Text: code page 932 <-> UTF-8 conversion and the 16 px Japanese font.
//
// Rendered strings are cached by text and colour (least recently used ones
// are dropped beyond kCacheEntries), so a text that stays on screen is
// rasterised once, not every frame.
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <list>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include "platform/internal.h"

namespace pf {
namespace {

using detail::Pixels;

constexpr int kFontPixels = 16;
constexpr size_t kCacheEntries = 384;

// ---- encoding ---------------------------------------------------------------

// How many bytes of a sequence that failed to convert to skip (at least 1):
// the lead byte and the trail bytes that really follow it.
size_t utf8BadSequence(const char* p, size_t left) {
    const auto lead = static_cast<unsigned char>(p[0]);
    size_t want = 1;
    if (lead >= 0xF0 && lead <= 0xF4) want = 4;
    else if (lead >= 0xE0 && lead <= 0xEF) want = 3;
    else if (lead >= 0xC2 && lead <= 0xDF) want = 2;
    size_t n = 1;
    while (n < want && n < left && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
    return n;
}

size_t cp932BadSequence(const char* p, size_t left) {
    const auto lead = static_cast<unsigned char>(p[0]);
    const bool twoByte = isCp932LeadByte(lead);
    if (!twoByte || left < 2) return 1;
    const auto trail = static_cast<unsigned char>(p[1]);
    return (trail >= 0x40 && trail <= 0xFC && trail != 0x7F) ? 2 : 1;
}

// The code point of the UTF-8 sequence at p, and its length; 0 when the
// bytes there are not one (cut short, overlong, a surrogate, beyond U+10FFFF).
size_t utf8Sequence(const char* p, size_t left, int32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(p[0]);
    size_t want = 0;
    int32_t cp = 0;
    int32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        want = 2, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        want = 3, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        want = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (left < want) return 0;
    for (size_t k = 1; k < want; ++k) {
        const auto c = static_cast<unsigned char>(p[k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return want;
}

class Converter {
public:
    Converter(const char* to, const char* from, size_t (*skip)(const char*, size_t))
        : cd_(iconv_open(to, from)), skip_(skip) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; a byte sequence that cannot be converted becomes '?'.
    std::string run(const std::string& in) { return run(in, "?", nullptr); }

    // Converts `in`; a byte sequence that cannot be converted becomes
    // `replacement`, and `failed` (when given) sees each one.
    template <class Failed>
    std::string run(const std::string& in, const std::string& replacement, Failed failed) {
        if (in.empty()) return {};
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return in;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 3 / 2 + 8);
        std::vector<char> buffer(in.size() * 4 + 16);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer.data();
            size_t dstLeft = buffer.size();
            const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer.data(), buffer.size() - dstLeft);
            if (rc != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: replace the offending sequence and go on.
            size_t n = std::min(srcLeft, skip_(src, srcLeft));
            if constexpr (!std::is_same_v<Failed, std::nullptr_t>) n = std::min(srcLeft, failed(src, srcLeft, n));
            out += replacement;
            src += n;
            srcLeft -= n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
    size_t (*skip_)(const char*, size_t);
};

Converter& toUtf8() {
    static Converter c("UTF-8", "CP932", cp932BadSequence);
    return c;
}

Converter& toCp932() {
    static Converter c("CP932", "UTF-8", utf8BadSequence);
    return c;
}

// ---- font and cache -----------------------------------------------------------

TTF_Font* gFont = nullptr;
std::string gFontFile;  // the file gFont was opened from
bool gFontMissingLogged = false;

struct CacheEntry {
    std::string key;
    Pixels pixels;
};
std::list<CacheEntry> gCacheOrder;  // most recently used first
std::unordered_map<std::string, std::list<CacheEntry>::iterator> gCacheIndex;

void clearCache() {
    gCacheIndex.clear();
    gCacheOrder.clear();
}

// Asks fontconfig for a font covering Japanese; empty path when none.
bool findJapaneseFont(const char* pattern, std::string& path, int& index) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return false;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    FcLangSet* langs = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file &&
        FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang) {
        path = reinterpret_cast<const char*>(file);
        int i = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &i) != FcResultMatch) i = 0;
        index = i;
        ok = true;
    }
    FcPatternDestroy(match);
    return ok;
}

// The UTF-8 text the font gets: control characters (tabs, stray line
// breaks) would show as boxes, so they are left out.
std::string drawableUtf8(const std::string& textCp932) {
    std::string utf8 = cp932ToUtf8(textCp932);
    std::erase_if(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return utf8;
}

// The string rendered in `color`, from the cache when it is there. Null when
// nothing can be drawn.
const Pixels* renderedText(const std::string& textCp932, unsigned color) {
    if (!gFont || textCp932.empty()) return nullptr;
    std::string key = textCp932;
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&color), sizeof color);
    auto found = gCacheIndex.find(key);
    if (found != gCacheIndex.end()) {
        gCacheOrder.splice(gCacheOrder.begin(), gCacheOrder, found->second);
        return &found->second->pixels;
    }
    Pixels pixels;
    const std::string utf8 = drawableUtf8(textCp932);
    const SDL_Color fg{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                       static_cast<Uint8>(color), 255};
    if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(gFont, utf8.c_str(), fg)) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0)) {
            pixels.width = argb->w;
            pixels.height = argb->h;
            pixels.argb.resize(static_cast<size_t>(argb->w) * argb->h);
            SDL_LockSurface(argb);
            for (int row = 0; row < argb->h; ++row) {
                const auto* from = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(row) * argb->pitch);
                std::copy(from, from + argb->w,
                          pixels.argb.begin() + static_cast<ptrdiff_t>(row) * argb->w);
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(drawn);
    }
    // Failures are cached too (as an empty picture) so they are not retried
    // every frame.
    gCacheOrder.push_front(CacheEntry{key, std::move(pixels)});
    gCacheIndex[key] = gCacheOrder.begin();
    while (gCacheOrder.size() > kCacheEntries) {
        gCacheIndex.erase(gCacheOrder.back().key);
        gCacheOrder.pop_back();
    }
    return &gCacheOrder.front().pixels;
}

}  // namespace

// ---- encoding ----------------------------------------------------------------

std::string cp932ToUtf8(const std::string& text) { return toUtf8().run(text); }

std::string utf8ToCp932(const std::string& text) { return toCp932().run(text); }

std::string utf8ToCp932(const std::string& text, const std::string& replacementCp932,
                        std::vector<int32_t>* unheld) {
    // A whole character that code page 932 has no code for is skipped whole;
    // bytes that are not UTF-8 as far as they go.
    return toCp932().run(text, replacementCp932, [unheld](const char* p, size_t left, size_t bad) {
        int32_t codePoint = -1;
        const size_t whole = utf8Sequence(p, left, codePoint);
        if (unheld) unheld->push_back(whole > 0 ? codePoint : -1);
        return whole > 0 ? whole : bad;
    });
}

// ---- font ----------------------------------------------------------------------

void detail::openFont(const Options& options) {
    if (gFont) return;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logError("TTF_Init failed: " + std::string(SDL_GetError()));
        return;
    }
    // The files first, the copy in the data directory before the system's:
    // headless and windowed runs draw with the same file wherever the game
    // is played, and fontconfig's configuration and caches (slower to read
    // than everything else the game does before its first frame) are only
    // read when neither is there.
    for (const std::string& file : options.fontFiles) {
        const std::string path = detail::inDataDirectory(file);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        gFont = TTF_OpenFontIndex(path.c_str(), kFontPixels, 0);
        if (gFont) {
            gFontFile = path;
            break;
        }
    }
    for (const char* pattern : {"VL Gothic:lang=ja", ":lang=ja"}) {
        if (gFont || !options.askFontconfig) break;
        std::string path;
        int index = 0;
        if (!findJapaneseFont(pattern, path, index)) continue;
        gFont = TTF_OpenFontIndex(path.c_str(), kFontPixels, index);
        if (gFont) gFontFile = path;
    }
    if (!gFont) {
        if (!gFontMissingLogged) logError("No Japanese font found: text will not be drawn.");
        gFontMissingLogged = true;
        return;
    }
    TTF_SetFontHinting(gFont, TTF_HINTING_NORMAL);
}

std::string fontFile() { return gFont ? gFontFile : std::string(); }

void detail::closeFont() {
    clearCache();
    if (gFont) TTF_CloseFont(gFont);
    gFont = nullptr;
    gFontFile.clear();
    if (TTF_WasInit()) TTF_Quit();
    FcFini();
}

// ---- drawing -----------------------------------------------------------------------

void drawText(int x, int y, unsigned color, const char* format, ...) {
    if (!format) return;
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string text;
    if (n >= static_cast<int>(sizeof small)) {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(n));
    } else if (n > 0) {
        text.assign(small, static_cast<size_t>(n));
    }
    va_end(again);
    drawString(x, y, color, text);
}

void drawString(int x, int y, unsigned color, const std::string& textCp932) {
    if (!detail::drawing()) return;
    if (const Pixels* pixels = renderedText(textCp932, color & 0xFFFFFFu))
        detail::blitPixels(*pixels, x, y, true);
}

int textWidth(const std::string& textCp932) {
    if (!gFont || textCp932.empty()) return 0;
    int w = 0, h = 0;
    const std::string utf8 = drawableUtf8(textCp932);
    if (utf8.empty() || TTF_SizeUTF8(gFont, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace pf
