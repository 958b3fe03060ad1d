// Resource packs (zip archives with AES-encrypted entries, through libzip) and whole-file
// loads from the packs or the disk.
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/engine_internal.h"
#include "platform/platform.h"

namespace engine {

// [SECTION] Helpers

// Names inside packs are compared in lower case with forward slashes and no leading slash.
static std::string NormaliseName(const std::string& name) {
    std::string n;
    n.reserve(name.size());
    for (char c : name) n += c == '\\' ? '/' : char(std::tolower((unsigned char)c));
    size_t start = n.find_first_not_of('/');
    return start == std::string::npos ? std::string() : n.substr(start);
}

// Reads one entry, or its first `limit` bytes; false on any error, including a wrong password
// or a damaged entry.
static bool ReadEntry(zip_t* zip, zip_uint64_t index, std::vector<uint8_t>& out, size_t limit = SIZE_MAX) {
    zip_stat_t st;
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
    if (st.size > (zip_uint64_t(1) << 31)) return false;
    zip_file_t* f = zip_fopen_index(zip, index, 0);
    if (!f) return false;
    // The size is what the pack claims: the block grows with what really comes out, so a
    // damaged pack that claims gigabytes costs no more memory than it holds.
    const size_t kChunk = size_t(1) << 16;
    const zip_uint64_t wanted = std::min<zip_uint64_t>(st.size, limit);
    out.clear();
    while (out.size() < wanted) {
        const size_t at = out.size();
        const size_t want = size_t(std::min<zip_uint64_t>(kChunk, wanted - at));
        out.resize(at + want);
        zip_int64_t n = zip_fread(f, out.data() + at, want);
        out.resize(at + size_t(n > 0 ? n : 0));
        if (n <= 0) break;
    }
    const zip_uint64_t got = out.size();
    if (wanted < st.size) {  // a beginning only: there is no end to check
        zip_fclose(f);
        return got == wanted;
    }
    // Closing reports a failed checksum or authentication of what was read.
    bool ok = got == st.size && zip_fread(f, nullptr, 0) >= 0;
    ok = (zip_fclose(f) == 0) && ok;
    return ok;
}

static zip_t* OpenPack(const std::string& file, const std::string& password) {
    int err = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (zip && !password.empty()) zip_set_default_password(zip, password.c_str());
    return zip;
}

// A file outside the packs, found without regard to case.
static bool ReadFromDisk(const std::string& filename, std::vector<uint8_t>& bytes) {
    const std::string path = filename[0] == '/' ? filename : platform::GamePath(filename);
    std::string data;
    if (platform::IsFolder(path) || !platform::ReadFile(path, data)) return false;
    bytes.assign(data.begin(), data.end());
    return true;
}

// [SECTION] Packs

PackFile::~PackFile() { explicit_bzero(password.data(), password.size()); }

bool Engine::Resource_AttachPack(const char* filename, const char* password) {
    if (!filename) return false;
    for (const Pack& p : packs_)
        if (p.file->path == filename) return true;
    auto file = std::make_shared<PackFile>();
    file->path = filename;
    file->file = filename[0] == '/' ? std::string(filename) : platform::GamePath(filename);
    if (password) file->password = password;
    zip_t* zip = OpenPack(file->file, file->password);
    if (!zip) {
        System_Log("Resource pack '%s' can't be opened", filename);
        return false;
    }
    zip_int64_t count = zip_get_num_entries(zip, 0);
    zip_int64_t probe_at = -1;  // the smallest file, the quickest to read whole
    zip_uint64_t probe_size = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, zip_uint64_t(i), 0);
        if (!name) continue;
        std::string n = NormaliseName(name);
        if (n.empty() || n.back() == '/') continue;
        file->entries.emplace(n, zip_uint64_t(i));
        zip_stat_t st;
        const zip_uint64_t size =
            zip_stat_index(zip, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : UINT64_MAX;
        if (probe_at < 0 || size < probe_size) probe_at = i, probe_size = size;
    }
    // One entry read to its end proves the password: AES entries carry an authentication code.
    std::vector<uint8_t> probe;
    if (probe_at >= 0 && !ReadEntry(zip, zip_uint64_t(probe_at), probe)) {
        int ze = zip_error_code_zip(zip_get_error(zip));
        System_Log(ze == ZIP_ER_WRONGPASSWD || ze == ZIP_ER_NOPASSWD
                       ? "Resource pack '%s' refused its password; nothing is loaded from it"
                       : "Resource pack '%s' is damaged; nothing is loaded from it",
                   filename);
        zip_discard(zip);
        return false;
    }
    packs_.push_back(Pack{std::move(file), zip});
    read_ahead_.clear();
    return true;
}

void Engine::Resource_RemovePack(const char* filename) {
    if (!filename) return;
    for (auto it = packs_.begin(); it != packs_.end(); ++it) {
        if (it->file->path == filename) {
            zip_discard(it->zip);
            packs_.erase(it);
            read_ahead_.clear();
            return;
        }
    }
}

void Engine::Resource_RemoveAllPacks() {
    for (Pack& p : packs_) zip_discard(p.zip);
    packs_.clear();
    read_ahead_.clear();
}

bool Engine::ReadFromPacks(const std::string& name, std::vector<uint8_t>& out) {
    std::string n = NormaliseName(name);
    for (Pack& p : packs_) {
        auto it = p.file->entries.find(n);
        if (it != p.file->entries.end()) return ReadEntry(p.zip, it->second, out);
    }
    return false;
}

PackFiles Engine::AttachedPacks() const {
    PackFiles files;
    for (const Pack& p : packs_) files.push_back(p.file);
    return files;
}

PackReader::PackReader(PackFiles packs) : packs_(std::move(packs)), zips_(packs_.size(), nullptr) {}

PackReader::~PackReader() {
    for (zip_t* zip : zips_)
        if (zip) zip_discard(zip);
}

bool PackReader::Read(const std::string& name, std::vector<uint8_t>& out, size_t limit) {
    if (name.empty()) return false;
    const std::string n = NormaliseName(name);
    for (size_t i = 0; i < packs_.size(); ++i) {
        const PackFile& pack = *packs_[i];
        auto it = pack.entries.find(n);
        if (it == pack.entries.end()) continue;
        if (!zips_[i]) zips_[i] = OpenPack(pack.file, pack.password);
        // The file is opened anew: it must still hold the entry where it was when attached.
        const char* at = zips_[i] ? zip_get_name(zips_[i], it->second, 0) : nullptr;
        if (at && NormaliseName(at) == n && ReadEntry(zips_[i], it->second, out, limit)) return true;
        break;  // as Resource_Load: on to the disk
    }
    if (!ReadFromDisk(name, out)) return false;
    if (out.size() > limit) out.resize(limit);
    return true;
}

std::vector<std::thread> StartPackWorkers(int jobs, const PackFiles& packs,
                                          const std::function<void(int, PackReader&)>& job) {
    const unsigned n = std::min(std::clamp(std::thread::hardware_concurrency(), 1u, 8u), unsigned(std::max(jobs, 1)));
    auto next = std::make_shared<std::atomic<int>>(0);
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < n; ++k)
        workers.emplace_back([&packs, job, next, jobs] {
            {
                PackReader reader(packs);
                for (int i; (i = next->fetch_add(1)) < jobs;) job(i, reader);
            }
            SDL_TLSCleanup();  // what SDL keeps for this thread, such as the text of its last error
        });
    return workers;
}

// [SECTION] Whole files

void* Engine::Resource_Load(const char* filename, DWORD* size) {
    if (size) *size = 0;
    if (!filename || !*filename) return nullptr;
    std::vector<uint8_t> bytes;
    auto ahead = read_ahead_.empty() ? read_ahead_.end() : read_ahead_.find(NormaliseName(filename));
    if (ahead != read_ahead_.end()) {
        bytes = std::move(ahead->second);
        read_ahead_.erase(ahead);
    } else if (!ReadFromPacks(filename, bytes) && !ReadFromDisk(filename, bytes)) {
        return nullptr;
    }
    // One spare NUL byte, so text readers may treat the block as a C string.
    uint8_t* block = (uint8_t*)malloc(bytes.size() + 1);
    if (!block) return nullptr;
    if (!bytes.empty()) memcpy(block, bytes.data(), bytes.size());
    block[bytes.size()] = 0;
    if (size) *size = DWORD(bytes.size());
    return block;
}

void Engine::Resource_Free(void* res) { free(res); }

void Engine::Resource_ReadAhead(const char* const* filenames, int count) {
    read_ahead_.clear();
    if (!filenames || count <= 0) return;
    struct Job {
        std::vector<uint8_t> bytes;
        bool ok = false;
    };
    std::vector<Job> jobs(static_cast<size_t>(count));
    const PackFiles packs = AttachedPacks();
    std::vector<std::thread> workers = StartPackWorkers(count, packs, [&](int i, PackReader& reader) {
        if (filenames[i] && *filenames[i]) jobs[size_t(i)].ok = reader.Read(filenames[i], jobs[size_t(i)].bytes);
    });
    for (std::thread& w : workers) w.join();
    for (int i = 0; i < count; ++i)
        if (jobs[size_t(i)].ok) read_ahead_[NormaliseName(filenames[i])] = std::move(jobs[size_t(i)].bytes);
}

}  // namespace engine
