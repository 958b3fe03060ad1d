// Resource packs and texture loading: the right password opens a pack, a wrong one or a damaged
// pack gives nothing and one log line without the password, and a missing image is texture 0.
// Pictures are read on worker threads through readers of their own, which read what the frame
// thread reads.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/engine_internal.h"
#include "fixture.h"
#include "pack_writer.h"

namespace fs = std::filesystem;

namespace {

// Googletest builds a new instance for each test, so every case starts with its own engine, an
// emptied folder and a freshly written pack. Members initialise in declaration order: pack is
// built from dir and has to stay below it.
struct PacksTest : ::testing::Test {
    fixture::Engine eng;
    fs::path dir = fixture::TempDir("packs");
    std::string pack = (dir / "Test.pak").string();
    const std::string password = "Secret42Pw";

    // Setup that can fail sits here and not in a constructor, because the ASSERT macros return
    // from the function and so need one that returns void.
    void SetUp() override {
        ASSERT_TRUE(eng.Start());
        std::string error;
        ASSERT_TRUE(packer::WritePack(pack, password,
                                      {{"GUI/Red.png", "", fixture::Png(4, 2, 0xFFFF0000)},
                                       {"Lng/English/Table.lng", "", "Key = \"Hello\"\n"}},
                                      error))
            << error;
    }
    // Runs before the members are destroyed, so the packs are detached while the engine still
    // exists, and before their files are deleted. The engine shuts down afterwards, in its own
    // destructor.
    void TearDown() override {
        eng.hge->Resource_RemoveAllPacks();
        fs::remove_all(dir);
    }
};

TEST_F(PacksTest, TheRightPasswordOpensThePackAndNamesIgnoreCaseAndSlashes) {
    HGE* hge = eng.hge;
    ASSERT_TRUE(hge->Resource_AttachPack(pack.c_str(), password.c_str()));
    DWORD size = 0;
    // The pack stores this entry as Lng/English/Table.lng, so the lookup has to bridge both the
    // letter case and the slash direction.
    char* text = (char*)hge->Resource_Load("lng\\ENGLISH\\table.lng", &size);
    ASSERT_NE(text, nullptr);
    // The string is built from the reported size, so an extra or missing byte fails the comparison
    // and no terminating zero is needed.
    EXPECT_EQ(std::string(text, size), "Key = \"Hello\"\n");
    hge->Resource_Free(text);

    HTEXTURE tex = hge->Texture_Load("GUI\\red.png", 0, false);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 4);
    EXPECT_EQ(hge->Texture_GetHeight(tex), 2);
    DWORD* px = hge->Texture_Lock(tex, true);
    ASSERT_NE(px, nullptr);
    // PNG is lossless, so the pixel must equal the ARGB value given to fixture::Png exactly: alpha
    // FF, red FF, green and blue 00.
    EXPECT_EQ(px[0], 0xFFFF0000u);
    hge->Texture_Unlock(tex);
    hge->Texture_Free(tex);
}

TEST_F(PacksTest, AWrongPasswordLoadsNothingAndSaysSoOnceWithoutThePassword) {
    HGE* hge = eng.hge;
    const std::string wrong = "NotThePw99";
    EXPECT_FALSE(hge->Resource_AttachPack(pack.c_str(), wrong.c_str()));
    // These two loads follow the refused attach on purpose: both must fail, and neither may add a
    // second log line naming the pack.
    EXPECT_EQ(hge->Resource_Load("GUI\\Red.png"), nullptr);
    EXPECT_EQ(hge->Texture_Load("GUI\\Red.png", 0, false), 0u);
    std::string log = eng.Log();
    EXPECT_NE(log.find("refused its password"), std::string::npos) << log;
    EXPECT_EQ(log.find(wrong), std::string::npos);
    EXPECT_EQ(log.find(password), std::string::npos);
    // The second search starts one character past the first hit. If there was no hit, npos + 1
    // wraps to 0, the search simply repeats, and the check on first reports the failure.
    size_t first = log.find("Test.pak"), second = log.find("Test.pak", first + 1);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(second, std::string::npos) << "one line for the pack:\n" << log;
}

TEST_F(PacksTest, MissingOrDamagedPacksAndImagesGiveNothingAndNeverCrash) {
    HGE* hge = eng.hge;
    EXPECT_FALSE(hge->Resource_AttachPack((dir / "Missing.pak").c_str(), "x"));

    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(pack, bytes));
    std::string truncated = (dir / "Truncated.pak").string();
    // A zip archive ends with its directory, so the first half of the file has lost it. The
    // temporary stream closes at the end of the statement, which puts the bytes on disk before the
    // attach reads them.
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(hge->Resource_AttachPack(truncated.c_str(), password.c_str()));
    std::string garbage = (dir / "Garbage.pak").string();
    std::ofstream(garbage, std::ios::binary) << std::string(500, 'Z');
    EXPECT_FALSE(hge->Resource_AttachPack(garbage.c_str(), password.c_str()));

    EXPECT_EQ(hge->Texture_Load("GUI\\Nowhere.png", 0, false), 0u);
    std::string not_image = (dir / "NotAnImage.png").string();
    std::ofstream(not_image) << "plain text";
    EXPECT_EQ(hge->Texture_Load(not_image.c_str(), 0, false), 0u);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Cutting
    // at 40 keeps a valid header promising 16 x 16 pixels but stops 7 bytes into the next chunk,
    // before any pixel data.
    std::string half_png = fixture::Png(16, 16, 0xFF00FF00).substr(0, 40);
    EXPECT_EQ(hge->Texture_Load(half_png.data(), DWORD(half_png.size()), false), 0u);
    EXPECT_EQ(hge->Texture_GetWidth(0), 0);
    hge->Texture_Free(0);  // harmless
}

// A damaged pack whose entry claims nearly 2 GB while it holds 64 kB: attaching it says it is
// damaged, and costs no more memory than the pack holds.
TEST_F(PacksTest, AnEntryThatClaimsGigabytesCostsOnlyWhatItHolds) {
    HGE* hge = eng.hge;
    std::string liar = (dir / "Liar.pak").string(), error;
    ASSERT_TRUE(packer::WritePack(liar, "", {{"Lng/Big.lng", "", std::string(65536, 'A')}}, error)) << error;
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(liar, bytes));
    // The uncompressed size in the local header (offset 22) and the central one (offset 24).
    const uint32_t claimed = 0x7FFFFF00u;
    size_t central = bytes.find(std::string("PK\x01\x02", 4));
    // The fixed offset 22 counts from the start of the file, so it is only right if the first
    // local header sits at byte 0.
    ASSERT_EQ(bytes.compare(0, 4, std::string("PK\x03\x04", 4)), 0);
    ASSERT_NE(central, std::string::npos);
    // Both headers get the same false size, so they agree with each other and only the data
    // contradicts them. 0x7FFFFF00 is 2147483392, 256 below 2^31, and so still positive as a
    // signed 32-bit number.
    memcpy(&bytes[22], &claimed, 4);
    memcpy(&bytes[central + 24], &claimed, 4);
    std::ofstream(liar, std::ios::binary | std::ios::trunc) << bytes;

    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_FALSE(hge->Resource_AttachPack(liar.c_str(), nullptr));
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is the peak of the whole process and never falls, so the difference is growth
    // beyond any earlier peak. On Linux it counts kB: the limit of 256 * 1024 is 256 MB, far below
    // the size claimed.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "peak resident memory grew by kB";
    EXPECT_NE(eng.Log().find("'" + liar + "' is damaged"), std::string::npos) << eng.Log();
}

TEST_F(PacksTest, FilesOutsideThePacksAreFoundOnDiskWithoutRegardToCase) {
    HGE* hge = eng.hge;
    fs::create_directories(dir / "Images" / "GUI");
    std::ofstream(dir / "Images" / "GUI" / "Blue.png", std::ios::binary) << fixture::Png(3, 3, 0xFF0000FF);
    std::string cwd = platform::GetWorkingFolder();
    ASSERT_TRUE(platform::SetWorkingFolder(dir.string()));
    HTEXTURE tex = hge->Texture_Load("images\\gui\\BLUE.PNG", 0, false);
    // The working folder belongs to the whole process, so it is put back right after the load,
    // before the checks and before another test can depend on it.
    platform::SetWorkingFolder(cwd);
    EXPECT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 3);
}

// Files read ahead come back through Resource_Load from memory, once each, under any spelling
// of their names: a file deleted from the disk since still reads as it was, and a second load
// reads anew. A name that can't be read is left to Resource_Load; attaching a pack drops what
// was read ahead.
TEST_F(PacksTest, FilesReadAheadAreTakenFromMemoryOnce) {
    HGE* hge = eng.hge;
    ASSERT_TRUE(hge->Resource_AttachPack(pack.c_str(), password.c_str()));
    const fs::path notes = dir / "Notes.txt";
    const std::string on_disk = notes.string();
    // Copies the data out and frees it, so each call is one complete load. A null result becomes
    // "(none)", which keeps a failed load distinct from an empty file.
    auto load = [&](const std::string& name) {
        DWORD size = 0;
        char* data = (char*)hge->Resource_Load(name.c_str(), &size);
        std::string text = data ? std::string(data, size) : "(none)";
        hge->Resource_Free(data);
        return text;
    };

    std::ofstream(notes) << "from the disk";
    // The list mixes a pack entry, a disk file, a missing name, a null and an empty name, so one
    // bad name must not stop the others. The pointer into on_disk stays valid because that string
    // is const and outlives the array.
    const char* names[] = {"LNG\\English\\table.lng", on_disk.c_str(), "Nowhere\\Missing.txt", nullptr, ""};
    hge->Resource_ReadAhead(names, 5);
    fs::remove(notes);
    EXPECT_EQ(load("Lng/English/Table.lng"), "Key = \"Hello\"\n");
    EXPECT_EQ(load(on_disk), "from the disk");
    // The copy in memory was used up by the load before, and the file is gone from the disk. The
    // pack entry below can be loaded twice because its pack is still attached.
    EXPECT_EQ(load(on_disk), "(none)");
    EXPECT_EQ(load("Nowhere\\Missing.txt"), "(none)");
    EXPECT_EQ(load("Lng/English/Table.lng"), "Key = \"Hello\"\n");

    std::ofstream(notes) << "read ahead again";
    // names + 1 with a count of 1 passes the disk file alone.
    hge->Resource_ReadAhead(names + 1, 1);
    fs::remove(notes);
    std::string other = (dir / "Other.pak").string(), error;
    ASSERT_TRUE(packer::WritePack(other, "", {{"Data/One.txt", "", "one"}}, error)) << error;
    ASSERT_TRUE(hge->Resource_AttachPack(other.c_str(), nullptr));
    // With the file deleted, only the copy read ahead could have answered, so "(none)" proves that
    // attaching the pack discarded it.
    EXPECT_EQ(load(on_disk), "(none)");
}

// Readers on several threads at once get what Resource_Load gets, whole or its beginning, from
// the packs and from the disk; a reader made before its pack was removed still reads it.
TEST_F(PacksTest, ReadersOnOtherThreadsReadWhatTheFrameThreadReads) {
    HGE* hge = eng.hge;
    std::string big(300000, '\0');
    // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256
    // is (1792 + 1) % 256 = 1. A block read from the wrong place therefore shows.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 251);
    const std::string second = (dir / "Second.pak").string(), loose = (dir / "Loose.txt").string();
    std::string error;
    ASSERT_TRUE(packer::WritePack(second, "Other7Pw", {{"Data/Big.bin", "", big}, {"GUI/Red.png", "", "shadowed"}},
                                  error))
        << error;
    std::ofstream(loose, std::ios::binary) << "on the disk";
    ASSERT_TRUE(hge->Resource_AttachPack(pack.c_str(), password.c_str()));
    ASSERT_TRUE(hge->Resource_AttachPack(second.c_str(), "Other7Pw"));

    const std::vector<std::string> names = {"gui\\red.png", "LNG/English/Table.lng", "Data\\Big.bin", loose};
    std::vector<std::string> want;
    for (const std::string& n : names) {
        DWORD size = 0;
        char* bytes = static_cast<char*>(hge->Resource_Load(n.c_str(), &size));
        ASSERT_NE(bytes, nullptr) << n;
        want.emplace_back(bytes, size);
        hge->Resource_Free(bytes);
    }
    EXPECT_EQ(want[2], big);
    EXPECT_NE(want[0], "shadowed") << "the pack attached first wins";

    // The set of packs must be taken before they are removed. The failed load below confirms that
    // the engine itself no longer has them.
    const engine::PackFiles packs = static_cast<engine::Engine*>(hge)->AttachedPacks();
    hge->Resource_RemoveAllPacks();  // the readers hold what they were given
    EXPECT_EQ(hge->Resource_Load("Data\\Big.bin"), nullptr);
    std::vector<std::vector<std::string>> got(4);
    std::vector<std::thread> threads;
    // Each thread writes to its own element of got, which is sized beforehand and never grows, so
    // the references stay valid and no lock is needed.
    for (std::vector<std::string>& out : got)
        threads.emplace_back([&packs, &names, &out] {
            engine::PackReader reader(packs);
            // One buffer serves all reads, so each must replace the previous contents: 5 bytes
            // read after the 300000 of Data/Big.bin must leave exactly 5.
            std::vector<uint8_t> bytes;
            for (int pass = 0; pass < 3; ++pass)
                for (const std::string& n : names) {
                    out.push_back(reader.Read(n, bytes) ? std::string(bytes.begin(), bytes.end()) : "(none)");
                    out.push_back(reader.Read(n, bytes, 5) ? std::string(bytes.begin(), bytes.end()) : "(none)");
                }
            out.push_back(reader.Read("GUI/Nowhere.png", bytes) ? "found" : "(none)");
        });
    for (std::thread& t : threads) t.join();
    for (const std::vector<std::string>& out : got) {
        ASSERT_EQ(out.size(), 3 * 2 * names.size() + 1);
        // Results come in pairs, the whole file and then its first 5 bytes. For i = 10 the name is
        // (10 / 2) % 4 = 1, the language table. The loop stops at i = 22, leaving the last of the
        // 25 results for the missing picture.
        for (size_t i = 0; i + 1 < out.size(); i += 2) {
            const std::string& w = want[(i / 2) % names.size()];
            EXPECT_EQ(out[i], w) << names[(i / 2) % names.size()];
            EXPECT_EQ(out[i + 1], w.substr(0, 5)) << names[(i / 2) % names.size()];
        }
        EXPECT_EQ(out.back(), "(none)");
    }
}

// Pictures loaded together and pictures loaded for when they are wanted come out of the packs
// through the workers with their own sizes and pixels.
TEST_F(PacksTest, PicturesLoadedOnWorkersComeFromThePacks) {
    HGE* hge = eng.hge;
    const std::string pics = (dir / "Pictures.pak").string();
    std::vector<packer::PackEntry> entries;
    // Every picture has its own width and colour, so results handed to the wrong slot show. Number
    // 11 is 14 x 3 pixels of 0xFF10203B.
    for (int i = 0; i < 12; ++i)
        entries.push_back({"GUI/P" + std::to_string(i) + ".png", "", fixture::Png(3 + i, 2 + i % 5, 0xFF102030u + uint32_t(i))});
    std::string error;
    ASSERT_TRUE(packer::WritePack(pics, password, entries, error)) << error;
    ASSERT_TRUE(hge->Resource_AttachPack(pics.c_str(), password.c_str()));
    std::vector<std::string> names;
    for (const packer::PackEntry& e : entries) names.push_back("gui\\" + e.name.substr(4));
    names.push_back("GUI\\Missing.png");
    std::vector<const char*> ptrs;
    // Pointers are collected only once names is complete, because a growing vector may move its
    // strings and leave earlier pointers dangling.
    for (const std::string& n : names) ptrs.push_back(n.c_str());
    std::vector<HTEXTURE> many(names.size()), wanted(names.size());
    hge->Texture_LoadMany(ptrs.data(), int(ptrs.size()), many.data());
    hge->Texture_LoadWhenWanted(ptrs.data(), int(ptrs.size()), wanted.data());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(names[size_t(i)]);
        for (HTEXTURE tex : {many[size_t(i)], wanted[size_t(i)]}) {
            ASSERT_NE(tex, 0u);
            EXPECT_EQ(hge->Texture_GetWidth(tex), 3 + i);
            EXPECT_EQ(hge->Texture_GetHeight(tex), 2 + i % 5);
            const DWORD* px = hge->Texture_Lock(tex, true);
            ASSERT_NE(px, nullptr);
            EXPECT_EQ(px[0], 0xFF102030u + uint32_t(i));
            hge->Texture_Unlock(tex);
        }
    }
    EXPECT_EQ(many.back(), 0u);
    EXPECT_EQ(wanted.back(), 0u);
    const std::string log = eng.Log();
    size_t first = log.find("Can't load texture '" + names.back() + "'");
    EXPECT_NE(first, std::string::npos) << log;
    // Both calls were given the missing name, so its message must occur at least twice.
    EXPECT_NE(log.find("Can't load texture '" + names.back() + "'", first + 1), std::string::npos) << log;
}

}  // namespace
