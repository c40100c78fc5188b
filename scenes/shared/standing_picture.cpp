/*
 * Takes the image named in a standing file's sixth line and derives its position from its size, so
 * draw needs no layout of its own. An image handle of -1 means nobody is shown, and draw then does
 * nothing.
 */
#include "scenes/shared/standing_picture.h"

#include "core/csv.h"
#include "core/fatal.h"

namespace bw {

void StandingPicture::load(const std::string& standingFile) {
    if (csv::isNull(standingFile)) return;
    csv::DataFile file = csv::DataFile::inDataDir(standingFile);
    if (!file.isOpen()) fatalFileOpenConsole(file.path());
    clear();
    std::vector<std::string> fields;
    bool complete = true;
    for (int line = 1; line <= 6; ++line) {
        if (!file.readFields(fields)) {
            complete = false;
            break;
        }
    }
    // The loop leaves the sixth line in fields; index 3 is its fourth field.
    const std::string picture = complete ? csv::fieldAt(fields, 3) : std::string("NULL");
    if (!complete) csv::reportDataProblem(file.path() + ": fewer than six lines; nobody is shown");
    if (picture.empty() || csv::isNull(picture)) {
        left = top = baseTop = 0;
        return;
    }
    image_.reset(pf::loadImage(csv::dataPath(picture)));
    if (image_.get() != -1) picturePath_ = picture;
    pf::getImageSize(image_.get(), &pictureWidth, &pictureHeight);
    // A picture 200 wide and 280 high gets left 220 and top 20, which puts its bottom edge at y
    // 300.
    left = 320 - static_cast<int>(pictureWidth * 0.5);
    top = 300 - pictureHeight;
    baseTop = top;
}

void StandingPicture::clear() {
    image_.reset();
    picturePath_.clear();
    pictureWidth = pictureHeight = 0;
}

void StandingPicture::draw() const {
    if (image_.get() != -1) pf::drawImage(left, top, image_.get(), true);
}

}  // namespace bw
