// The game's brass, in its three shades: the window skin's frames and the
// battle's marks and icons.
#pragma once

#include "canvas.h"

namespace bw::paint {

inline constexpr Color kBrassLight = rgb(250, 222, 140);
inline constexpr Color kBrass = rgb(212, 164, 70);
inline constexpr Color kBrassDark = rgb(128, 86, 30);

}  // namespace bw::paint
