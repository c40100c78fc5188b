// A picture that only some scenes show (a background, the world map, the
// game-over screen, the characters' faces): its file is looked for when the
// game starts, and it is decoded the first time it is drawn, then kept. A
// missing file is reported at start (standard error and the log) and, as
// any missing picture, draws nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace bw {

class LazyPicture {
public:
    LazyPicture() = default;
    // A picture under the data directory ("paint/..."), used whole.
    explicit LazyPicture(const std::string& relativePath);
    // The same, cut into `count` tiles of width x height, `across` to a row.
    LazyPicture(const std::string& relativePath, int count, int across, int width, int height);

    // The whole picture's handle, decoded on the first call; -1 when there
    // is none.
    int get() const { return tile(0); }
    // Tile `index` of a cut picture (0 of a whole one); -1 outside.
    int tile(int index) const;
    bool present() const { return present_; }
    bool decoded() const { return decoded_; }

private:
    std::string path_;  // "Brasswillow/..."
    bool present_ = false;
    int count_ = 1;
    int across_ = 0;  // 0: the picture is used whole
    int width_ = 0;
    int height_ = 0;
    mutable bool decoded_ = false;
    mutable std::vector<pf::OwnedImage> images_;
};

}  // namespace bw
