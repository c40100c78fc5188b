// A large picture that only some scenes show (a background, the world map,
// the game-over screen): its file is looked for when the game starts, and it
// is decoded the first time it is drawn, then kept. A missing file is
// reported at start (standard error and the log) and, as any missing
// picture, draws nothing.
#pragma once

#include <string>

#include "shell/platform/platform.h"

namespace bw {

class LazyPicture {
public:
    LazyPicture() = default;
    // A picture under the data directory ("paint/...").
    explicit LazyPicture(const std::string& relativePath);

    // The picture's handle, decoded on the first call; -1 when there is none.
    int get() const;
    bool present() const { return present_; }
    bool decoded() const { return image_.get() != -1; }

private:
    std::string path_;  // "Brasswillow/..."
    bool present_ = false;
    mutable bool tried_ = false;
    mutable pf::OwnedImage image_;
};

}  // namespace bw
