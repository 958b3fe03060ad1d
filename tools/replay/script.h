// The replay script: one command per line, '#' starts a comment. Parsed whole before the run,
// so a malformed line stops the runner before the game starts.
#pragma once

#include <string>
#include <vector>

namespace replay {

// One primitive step. Commands that span frames (click, drag, key, text, wait) are expanded
// into several steps when parsed.
struct Step {
    enum Kind {
        Frames,      // n frames
        WaitSeconds, // run frames until seconds of frame time have passed
        Move,        // x, y
        Button,      // key (1 left, 2 right), down
        Key,         // key code, down
        Text,        // text
        Focus,       // down = gained
        Shot,        // text = name
        Dump,
        Call,        // text = function, args
        Set,         // text = name, args[0] = value
        Quit
    };
    explicit Step(Kind k = Frames) : kind(k) {}
    Kind kind;
    int line = 0;
    long n = 0;
    float x = 0, y = 0, seconds = 0;
    int key = 0;
    bool down = false;
    std::string text;
    std::vector<std::string> args;
};

// Parses a whole script. On a malformed line returns false with the line number and a reason.
bool ParseScript(const std::string& source, std::vector<Step>& steps, int& error_line, std::string& error);

// The key code of a key name of the script (enter, escape, backspace, delete, left, right,
// space, a letter), 0 if there is none.
int KeyCodeFromName(const std::string& name);

}  // namespace replay
