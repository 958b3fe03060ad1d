// Where the game finds its game folder: the variable, the working folder, a build, the two
// install layouts and the configured install folder, each over a real folder tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// A throwaway folder tree under the system's temporary folder. The root's name carries the process
// id and the running test's name, so tests running side by side don't share one. Game and Folder
// create what they name and return its path, while the slash operator only spells a path.
struct Tree {
    fs::path root;
    Tree() {
        root = fs::temp_directory_path() / ("brv-gamefolder-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run with the same process id may have left, since a stray Data or
        // Images folder would change the result.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Tree() { fs::remove_all(root); }
    std::string Game(const std::string& rel, const char* data = "Data", const char* images = "Images") {
        fs::create_directories(root / rel / data);
        fs::create_directories(root / rel / images);
        return (root / rel).string();
    }
    std::string Folder(const std::string& rel) {
        fs::create_directories(root / rel);
        return (root / rel).string();
    }
    // Normalised because the tests compare paths as plain strings.
    std::string operator/(const std::string& rel) const { return (root / rel).lexically_normal().string(); }
};

TEST(GameFolderSearch, EachPlaceInItsOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> games;  // folders made as game folders
        bool named, working_has_data_only;
        const char* exe;
        const char* installed;
        const char* want;  // "" when none qualifies
    };
    // The first two rows each make two game folders, which pins down which place wins.
    const Case cases[] = {
        {"the variable wins over a working folder that is a game folder", {"named", "work"}, true, false, "bin", "", "named"},
        {"the working folder", {"work", "bin/game"}, false, false, "bin", "", "work"},
        {"a working folder with Data but no Images is not one", {"bin/game"}, false, true, "bin", "", "bin/game"},
        {"a build: game beside the executable", {"build/game"}, false, false, "build", "", "build/game"},
        {"Debian's layout: games/ and share/games/brimvelder", {"usr/share/games/brimvelder"}, false, false, "usr/games", "",
         "usr/share/games/brimvelder"},
        {"the plain layout: bin/ and share/brimvelder", {"opt/share/brimvelder"}, false, false, "opt/bin", "",
         "opt/share/brimvelder"},
        {"the configured install folder last", {"configured"}, false, false, "elsewhere/bin", "configured", "configured"},
        {"a variable naming no game folder falls through", {"work"}, true, false, "bin", "", "work"},
        {"nothing anywhere", {}, false, true, "bin", "", ""},
    };
    for (const Case& c : cases) {
        Tree t;
        for (const char* g : c.games) t.Game(g);
        // Made for every row; where Game already made it, its Data and Images stay.
        std::string work = t.Folder("work");
        if (c.working_has_data_only) t.Folder("work/Data");
        // Only a path: unless the row lists "named" among its games nothing exists there, and the
        // search has to move on.
        std::string named = t / "named";
        // An empty entry has to stay empty, as joining it to the root would name the root itself.
        std::string installed = *c.installed ? t / c.installed : "";
        // Folder creates the executable's folder. For the Debian row that is usr/games, and the
        // game folder is found from there at usr/share/games/brimvelder.
        auto candidates = platform::GameFolderCandidates(c.named ? named.c_str() : nullptr, work, t.Folder(c.exe), installed);
        std::string want = *c.want ? t / c.want : "";
        EXPECT_EQ(platform::FindGameFolder(candidates), want) << c.what;
    }
}

TEST(GameFolderSearch, NamesAreMatchedWithoutRegardToCaseAndEmptyVariablesAreIgnored) {
    Tree t;
    std::string lower = t.Game("lower", "data", "images");
    EXPECT_TRUE(platform::IsGameFolder(lower));
    EXPECT_FALSE(platform::IsGameFolder(""));
    auto candidates = platform::GameFolderCandidates("", lower, t.Folder("bin"), "");
    // Stops here on an empty list, where front() would be undefined.
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front(), lower) << "an empty variable is no candidate";
}

TEST(GameFolderSearch, ARelativeFolderComesBackAbsolute) {
    Tree t;
    t.Game("rel");
    fs::path before = fs::current_path();
    fs::current_path(t.root);
    std::string found = platform::FindGameFolder({"rel"});
    // The working folder belongs to the whole process, so it is put back before the check and
    // before Tree removes the folder.
    fs::current_path(before);
    EXPECT_EQ(found, t / "rel");
}

}  // namespace
