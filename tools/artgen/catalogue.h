// The list of every image file artgen paints, and the sprite rectangles the game cuts from them.
#pragma once

#include "assets.h"

#include <vector>

namespace art {

struct Asset {
  const char* path;  // below the art folder, forward slashes, as the game names it
  int w, h;
  DrawFn draw;
  uint64_t seed;  // the asset's own random seed; both halves of a backdrop share their scene's
  int arg;        // variant passed to draw
};

struct Sprite {
  const char* sheet;  // an Asset path
  const char* name;   // the game's global name
  int x, y, w, h;
};

const std::vector<Asset>& Assets();
const std::vector<Sprite>& Sprites();

}  // namespace art
