// Contact sheets for review: every sprite cut from its file, with its name.
#pragma once

#include <string>

namespace art {

// Reads the files below art_dir and writes contact_NN.png pages into out_dir, and
// pieces_on_tiles.png: every piece on the plain and on the background tile, as it is, without
// red or green cones and in lightness only.
bool MakeContactSheets(const std::string& art_dir, const std::string& out_dir, std::string& err);

}  // namespace art
