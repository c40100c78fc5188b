// The one picture of a standing character shown over the talk box: the inn's
// and the shop's keepers and the characters of the field's scripts. Each is
// named by a standing file under "data/standing/": lines 1 to 5 are not
// read; field 4 of line 6 is the picture's path in the data directory, or
// "NULL" for none.
#pragma once

#include <string>

#include "platform/platform.h"

namespace bw {

class StandingPicture {
public:
    // Replaces the picture by the one the standing file names. "NULL" does
    // nothing. A missing standing file stops the game with "file open
    // error!!"; a file shorter than six lines is reported and shows nobody.
    // The picture stands centred, its feet at y 300, just above the talk box.
    void load(const std::string& standingFile);
    // No picture any more.
    void clear();
    // The picture with its top-left corner at (left, top), when there is one.
    void draw() const;

    bool shown() const { return image_.get() != -1; }
    // The path (in the data directory) of the picture shown, "" for none.
    const std::string& picturePath() const { return picturePath_; }
    int left = 0;
    int top = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int baseTop = 0;  // top as loaded; a script's slide moves top from it

private:
    pf::OwnedImage image_;
    std::string picturePath_;
};

}  // namespace bw
