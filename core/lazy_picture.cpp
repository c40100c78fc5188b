/*
 * Looks for the file on construction and loads it at the first tile request; whole and cut
 * pictures share one handle list.
 */
#include "core/lazy_picture.h"

#include <algorithm>

#include "core/csv.h"

namespace bw {

LazyPicture::LazyPicture(const std::string& relativePath) : path_(csv::dataPath(relativePath)) {
    present_ = pf::fileExists(path_);
    // An empty path stays silent here, since dataPath() has already reported an unsafe one.
    if (!present_ && !path_.empty()) csv::reportDataProblem(path_ + ": the picture is missing; nothing is drawn for it");
}

LazyPicture::LazyPicture(const std::string& relativePath, int count, int across, int width, int height)
    : LazyPicture(relativePath) {
    count_ = std::max(count, 0);
    // At least 1, because 0 marks a whole picture and the row count divides by this.
    across_ = std::max(across, 1);
    width_ = width;
    height_ = height;
}

int LazyPicture::tile(int index) const {
    if (!decoded_ && present_) {
        // Set before loading, so a failed load is not tried again on every draw.
        decoded_ = true;
        if (across_ == 0) {
            images_.emplace_back(pf::loadImage(path_));
        } else {
            std::vector<int> handles(static_cast<size_t>(count_), -1);
            // Rows round up: 10 tiles, 4 across, make 3 rows.
            pf::loadImageTiles(path_, count_, across_, (count_ + across_ - 1) / across_, width_, height_, handles.data());
            for (int h : handles) images_.emplace_back(h);
        }
    }
    return index >= 0 && index < static_cast<int>(images_.size()) ? images_[static_cast<size_t>(index)].get() : -1;
}

}  // namespace bw
