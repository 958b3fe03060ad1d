// Writing resource packs: zip archives whose entries are AES-256 encrypted with the pack's
// password (none when the password is empty).
#pragma once

#include <string>
#include <vector>

namespace packer {

struct PackEntry {
    std::string name;        // inside the pack, with forward slashes ("GUI/btn.png")
    std::string source;      // file to read, or empty to use data
    std::string data;
};

// Writes the pack anew; false with a reason.
bool WritePack(const std::string& path, const std::string& password, const std::vector<PackEntry>& entries,
               std::string& error);

}  // namespace packer
