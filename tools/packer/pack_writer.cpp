// Zip writing through libzip.
#include "pack_writer.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>

namespace packer {

// Queues each entry on a libzip handle and lets zip_close read the sources and write the archive.
// Files and data behind the entries must therefore stay unchanged until this returns. Each failure
// return after opening discards the handle, dropping the queued changes, and puts the reason in
// error.
bool WritePack(const std::string& path, const std::string& password, const std::vector<PackEntry>& entries,
               std::string& error) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    int err = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        error = path + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    for (const PackEntry& e : entries) {
        // The last argument 0 leaves the buffer owned by the entry; libzip keeps only the pointer.
        zip_source_t* src = e.source.empty()
                                ? zip_source_buffer(zip, e.data.data(), e.data.size(), 0)
                                : zip_source_file(zip, e.source.c_str(), 0, -1);
        if (!src) {
            error = e.name + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
        // With the overwrite flag, a later entry of the same name replaces the earlier one.
        zip_int64_t idx = zip_file_add(zip, e.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // The archive owns a source only once the add succeeds, so here it must be freed by
            // hand.
            zip_source_free(src);
            error = e.name + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
        // Pictures are compressed already; deflating them again only costs time.
        bool packed = e.name.size() > 4 && (e.name.ends_with(".png") || e.name.ends_with(".jpg"));
        zip_set_file_compression(zip, zip_uint64_t(idx), packed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(zip, zip_uint64_t(idx), 0, 0);
        if (!password.empty() &&
            zip_file_set_encryption(zip, zip_uint64_t(idx), ZIP_EM_AES_256, password.c_str()) != 0) {
            error = e.name + ": " + zip_strerror(zip);
            zip_discard(zip);
            return false;
        }
    }
    if (zip_close(zip) != 0) {
        error = path + ": " + zip_strerror(zip);
        // A failed zip_close leaves the handle open.
        zip_discard(zip);
        return false;
    }
    return true;
}

}  // namespace packer
