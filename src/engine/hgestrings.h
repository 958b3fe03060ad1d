// A string table: texts by key, read from a ".lng" file in the packs or on disk.
//
// The format, UTF-8:
//     ; a comment line
//     Key = "text with \"quotes\", a line break\n and a backslash \\"
// One entry a line; the key is everything before "=" (spaces around it are dropped); the text
// is the quoted part after it. Keys are compared exactly. A later entry with the same key
// replaces the earlier one. Malformed lines are skipped.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

class hgeStringTable {
public:
    // A file that cannot be read gives an empty table (one log line).
    explicit hgeStringTable(const char* filename);
    ~hgeStringTable() = default;

    // The text of key; a key the table lacks gives the key itself (logged once per key), so a
    // missing text shows where it belongs. The pointer lives as long as the table.
    const char* GetString(const char* name);
    bool Has(const char* name) const;
    size_t Size() const { return strings_.size(); }

private:
    std::unordered_map<std::string, std::string> strings_;
    std::unordered_set<std::string> missing_;
    std::string file_;
};
