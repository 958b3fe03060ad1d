// SHA-256 of files, for the golden list of artgen's outputs.
#pragma once

#include <string>

namespace art {

// The lowercase hex digest of the file's bytes, or an empty string when it cannot be read.
std::string Sha256File(const std::string& path);
std::string Sha256(const void* data, size_t len);

}  // namespace art
