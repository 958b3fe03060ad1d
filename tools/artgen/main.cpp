// artgen: paints every image file of the game into an art folder, for the packer.
//
//   artgen --out DIR [--only TEXT] [--jobs N] [--update-golden] [--golden FILE] [--contact DIR]
//
// --out DIR        where the files go, below DIR with the game's names ("GUI/btn.png")
// --only TEXT      paint only the files whose name contains TEXT (for working on one picture)
// --jobs N         worker threads (default: all cores)
// --update-golden  rewrite the golden list of output hashes after painting everything
// --golden FILE    the golden list (default: the one beside this tool's source)
// --contact DIR    afterwards, cut every sprite from its file and lay them out with their
//                  names on contact sheets in DIR, for review
//
// Every asset has its own seed and paints alone, so the output is the same bytes whatever the
// number of workers or the order they finish in. A failed write stops the tool with exit 1.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "catalogue.h"
#include "contact.h"
#include "sha256.h"

#ifndef BRV_ARTGEN_GOLDEN
#define BRV_ARTGEN_GOLDEN "golden.sha256"
#endif

namespace fs = std::filesystem;
using namespace art;

namespace {

struct Options {
  std::string out, only, golden = BRV_ARTGEN_GOLDEN, contact;
  unsigned jobs = 0;
  bool update_golden = false;
};

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!value(o.out)) return false;
    } else if (a == "--only") {
      if (!value(o.only)) return false;
    } else if (a == "--golden") {
      if (!value(o.golden)) return false;
    } else if (a == "--contact") {
      if (!value(o.contact)) return false;
    } else if (a == "--jobs") {
      std::string n;
      if (!value(n)) return false;
      o.jobs = unsigned(std::max(1, std::atoi(n.c_str())));
    } else if (a == "--update-golden") {
      o.update_golden = true;
    } else {
      return false;
    }
  }
  return !o.out.empty();
}

// Paints and writes one asset; returns false with a message on failure.
bool MakeAsset(const Asset& a, const std::string& out_dir, std::string& err) {
  fs::path path = fs::path(out_dir) / a.path;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    err = "cannot create folder " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  Canvas c(a.w, a.h);
  if (cairo_status(c.cr) != CAIRO_STATUS_SUCCESS) {
    err = "cannot make a canvas for " + std::string(a.path);
    return false;
  }
  Rng rng(a.seed);
  a.draw(c, rng, a.arg);
  cairo_surface_flush(c.surf);
  if (cairo_status(c.cr) != CAIRO_STATUS_SUCCESS) {
    err = std::string("cairo error painting ") + a.path + ": " + cairo_status_to_string(cairo_status(c.cr));
    return false;
  }
  const std::string p = path.string();
  if (p.size() > 4 && p.compare(p.size() - 4, 4, ".jpg") == 0) return SaveJpeg(c, p, 92, err);
  return SavePng(c, p, err);
}

std::map<std::string, std::string> ReadGolden(const std::string& file) {
  std::map<std::string, std::string> m;
  std::ifstream in(file);
  std::string hash, name;
  while (in >> hash >> name) m[name] = hash;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: artgen --out DIR [--only TEXT] [--jobs N] [--update-golden] [--golden FILE] "
                 "[--contact DIR]\n");
    return 2;
  }
  std::vector<const Asset*> todo;
  for (const Asset& a : Assets())
    if (o.only.empty() || std::strstr(a.path, o.only.c_str())) todo.push_back(&a);
  if (o.update_golden && todo.size() != Assets().size()) {
    std::fprintf(stderr, "artgen: --update-golden needs every file; drop --only\n");
    return 2;
  }

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex print;
  size_t done = 0;
  auto worker = [&] {
    for (;;) {
      size_t i = next.fetch_add(1);
      if (i >= todo.size() || failed) return;
      std::string err;
      bool ok = MakeAsset(*todo[i], o.out, err);
      std::lock_guard<std::mutex> lock(print);
      if (!ok) {
        std::fprintf(stderr, "artgen: %s\n", err.c_str());
        failed = true;
        return;
      }
      std::printf("[%zu/%zu] %s\n", ++done, todo.size(), todo[i]->path);
      std::fflush(stdout);
    }
  };
  unsigned n = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (failed) return 1;

  if (todo.size() == Assets().size()) {
    std::ostringstream list;
    std::map<std::string, std::string> golden = ReadGolden(o.golden);
    int differ = 0;
    for (const Asset& a : Assets()) {
      std::string h = Sha256File((fs::path(o.out) / a.path).string());
      if (h.empty()) {
        std::fprintf(stderr, "artgen: cannot read back %s\n", a.path);
        return 1;
      }
      list << h << "  " << a.path << "\n";
      if (golden[a.path] != h) ++differ;
    }
    if (o.update_golden) {
      std::ofstream g(o.golden, std::ios::binary);
      g << list.str();
      g.close();
      if (!g) {
        std::fprintf(stderr, "artgen: cannot write %s\n", o.golden.c_str());
        return 1;
      }
      std::printf("artgen: golden list written to %s\n", o.golden.c_str());
    } else if (differ) {
      std::printf("artgen: %d files differ from the golden list (run artgen --update-golden if on purpose)\n", differ);
    }
  }

  if (!o.contact.empty()) {
    std::string err;
    if (!MakeContactSheets(o.out, o.contact, err)) {
      std::fprintf(stderr, "artgen: %s\n", err.c_str());
      return 1;
    }
  }
  return 0;
}
