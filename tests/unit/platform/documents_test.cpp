// The documents folder from the desktop's user-dirs.dirs: values that name it, and values that
// name no documents folder (home itself, however written; a path cut by a NUL byte), where
// ~/Documents is used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"

namespace fs = std::filesystem;

TEST(DocumentsFolder, UserDirsValues) {
    const fs::path home = fs::temp_directory_path() / ("brv-documents-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Documents");
    fs::create_directories(home / "Docs");
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    struct Case {
        std::string line;
        fs::path expected;
    };
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", home / "Docs"},
        {"  XDG_DOCUMENTS_DIR=\"" + (home / "Docs").string() + "\"\r", home / "Docs"},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", home / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", home / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", home / "Documents"},  // as xdg-user-dirs disables a folder
        {"XDG_DOCUMENTS_DIR=\"$HOME/.//\"", home / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs/..\"", home / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"relative/Docs\"", home / "Documents"},
        {std::string("XDG_DOCUMENTS_DIR=\"$HOME\0/Docs\"", 32), home / "Documents"},
    };
    for (const Case& c : cases) {
        std::ofstream(home / ".config" / "user-dirs.dirs", std::ios::binary) << c.line << "\n";
        std::string docs;
        ASSERT_TRUE(platform::GetDocumentsFolder(docs, false)) << c.line;
        EXPECT_EQ(fs::path(docs).lexically_normal(), c.expected.lexically_normal()) << c.line;
    }
    fs::remove_all(home);
}
