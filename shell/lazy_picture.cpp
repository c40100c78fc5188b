/*
 * Checks for the file in the constructor and leaves decoding to get().
 */
#include "shell/lazy_picture.h"

#include "catalog/csv.h"

namespace bw {

LazyPicture::LazyPicture(const std::string& relativePath) : path_(csv::dataPath(relativePath)) {
    present_ = pf::fileExists(path_);
    if (!present_ && !path_.empty()) csv::reportDataProblem(path_ + ": the picture is missing; nothing is drawn for it");
}

int LazyPicture::get() const {
    if (!tried_ && present_) {
        // Set before loading, so a failed decode is not retried at each draw.
        tried_ = true;
        image_.reset(pf::loadImage(path_));
    }
    return image_.get();
}

}  // namespace bw
