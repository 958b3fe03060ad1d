// The globals the runner's `dump` prints and `set` writes, and the entry points `call` reaches.
// Each is one row of a table; a module's globals join the table when the module exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace replay {

struct Global {
    std::string name;
    std::function<std::string()> to_json;
    // Parses a value written as the dump writes it; false when it does not fit the type.
    // Null for globals that cannot be set.
    std::function<bool(const std::string&)> from_json;
};

struct Entry {
    std::string name;
    size_t min_args, max_args;
    // False with a reason when the call cannot be made.
    std::function<bool(const std::vector<std::string>&, std::string&)> run;
};

// Runners with a player of their own set this: it runs before every frame, also while the game
// sleeps without the focus, and feeds that frame's input.
extern std::function<void()> BeforeFrame;

const std::vector<Global>& Globals();
const std::vector<Entry>& Entries();

// One line of JSON with every global, in table order.
std::string DumpJson();

// Writes a global; false with a reason for an unknown name or a value of the wrong type.
bool SetGlobal(const std::string& name, const std::string& value, std::string& error);

// Runs an entry point; false with a reason for an unknown name or bad arguments.
bool CallEntry(const std::string& name, const std::vector<std::string>& args, std::string& error);

// JSON text of a string (quoted, escaped).
std::string JsonString(const std::string& s);

}  // namespace replay
