// Drawing: the renderer, textures and render targets, and the draw list that turns the game's
// quads into SDL_RenderGeometry calls in call order.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>

#include <sys/mman.h>

#include "engine/blit.h"
#include "engine/engine_internal.h"
#include "engine/fit.h"
#include "engine/raster.h"
#include "platform/platform.h"

namespace engine {

// [SECTION] Memory in large pages

// Pictures of 2 MB and more are mapped on their own, starting on a large page's boundary, and
// the system is asked to back them with large pages; a tail short of a whole large page stays
// in small ones, so no more is held than the picture needs. Smaller ones are plain allocations.
static constexpr size_t kLargePage = size_t(2) << 20;
static constexpr size_t kSmallPage = 4096;

static size_t MappedBytes(size_t bytes) { return (bytes + kSmallPage - 1) / kSmallPage * kSmallPage; }

// Under the address sanitizer they stay plain allocations, which it watches.
#if defined(__SANITIZE_ADDRESS__)
static constexpr bool kMapLarge = false;
#else
static constexpr bool kMapLarge = true;
#endif

void* AllocateLarge(size_t bytes) {
    if (!kMapLarge || bytes < kLargePage) return ::operator new(bytes);
    const size_t len = MappedBytes(bytes);
    void* at = mmap(nullptr, len + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    // What lies before the boundary and past the picture is given back.
    auto* start = static_cast<char*>(at);
    const size_t before = (kLargePage - reinterpret_cast<uintptr_t>(start) % kLargePage) % kLargePage;
    char* const aligned = start + before;
    if (before > 0) munmap(start, before);
    if (before < kLargePage) munmap(aligned + len, kLargePage - before);
#ifdef MADV_HUGEPAGE
    // Each page is touched first, a small one, and only then may the system gather them into
    // large pages, in the background. Asked for beforehand, a large page is made when it is
    // first touched, and where the system's free memory lies in pieces it first moves memory
    // about for it: 1 to 43 ms a screen's layer on one machine, against 2 to 4 ms this way.
    for (size_t at = 0; at < len; at += 4096) aligned[at] = 0;
    madvise(aligned, len, MADV_HUGEPAGE);  // a hint: where the system has none, small pages serve
#endif
    return aligned;
}

void FreeLarge(void* p, size_t bytes) {
    if (!p) return;
    if (!kMapLarge || bytes < kLargePage) return ::operator delete(p);
    munmap(p, MappedBytes(bytes));
}

// [SECTION] Renderer

// Whether the software picture is drawn and presented through our blitter where it can be
// (unscaled rectangles, the stretch into a larger window) or through SDL's alone.
static bool g_own_blits = true;

void UseOwnBlits(bool own) { g_own_blits = own; }

// Drawing only what changed, and the check of it that the tests turn on.
static bool g_changes_only = true;
static bool g_check_parts = false;
static PartialFrames g_partial;

void DrawChangesOnly(bool only) { g_changes_only = only; }
void CheckPartialFrames(bool check) { g_check_parts = check; }
PartialFrames PartialFrameCounts() { return g_partial; }

// Whether the renderer's OpenGL context draws on the processor (Mesa's llvmpipe, softpipe and
// the old swrast, also behind zink): for our pictures SDL's own blitters do the same work in
// about half the time. False for every other renderer and when the name can't be read.
static bool GlDrawsOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);  // no calling convention on our platforms
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const char* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (strstr(name, soft)) return true;
    return false;
}

bool Engine::CreateRenderer() {
    // An accelerated renderer where the machine has one; the software renderer otherwise, and
    // in headless runs. An OpenGL that only draws on the processor counts as none, unless the
    // player chose the driver (SDL_RENDER_DRIVER).
    // Where no graphics card can be reached at all, OpenGL is not even tried: making its
    // context loads the processor's rasterizer (LLVM and a thread per core), which costs tens
    // of milliseconds at start and stays in memory after the context is gone.
    Uint32 vsync = fps_setting_ <= 0 && !headless ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = driver && *driver;  // set but empty chooses nothing, as SDL reads it
    if (!headless && !chosen && !platform::HasGraphicsCard()) {
        System_Log("No graphics card here; using the software renderer");
    } else if (!headless) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    }
    if (renderer_ && !chosen && GlDrawsOnProcessor(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        System_Log("OpenGL draws on the processor here; using the software renderer");
    }
    if (!renderer_ && !CreateFrameRenderer()) return false;
    SDL_RendererInfo info;
    const bool have_info = SDL_GetRendererInfo(renderer_, &info) == 0;
    vsync_ = !frame_ && have_info && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    software_ = frame_ || (have_info && (info.flags & SDL_RENDERER_SOFTWARE));
    if (!frame_) SDL_RenderSetLogicalSize(renderer_, screen_w_, screen_h_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!CreateWhiteTexture()) return false;
    SDL_DelEventWatch(WatchRenderEvents, this);
    SDL_AddEventWatch(WatchRenderEvents, this);
    return true;
}

// The software renderer draws the game's picture at its own size into a surface of ours, which
// PresentFrame puts into the window, scaled to fit where the window is larger. Drawing never
// scales, so layers always match the picture pixel for pixel, and the engine may draw into the
// picture itself where that is faster than SDL's general paths.
bool Engine::CreateFrameRenderer() {
    // The window's memory straight (the X server's shared image), not an OpenGL texture; where
    // the video driver has none of its own (Wayland), SDL's texture in between has to do.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
        window = SDL_GetWindowSurface(window_);
    }
    Uint32 format = SDL_PIXELFORMAT_RGB888;
    if (window && SDL_BYTESPERPIXEL(window->format->format) == 4) format = window->format->format;
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, screen_w_, screen_h_, 32, format);
    own_pixels_ = frame_ ? frame_->pixels : nullptr;
    into_window_ = nullptr;
    picture_valid_ = false;
    present_all_ = true;
    renderer_ = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
    if (!renderer_) {
        error_ = std::string("Can't create a renderer: ") + SDL_GetError();
        if (frame_) SDL_FreeSurface(frame_);
        frame_ = nullptr;
        return false;
    }
    return true;
}

// Where the window shows the picture at its own size, the picture is drawn in the window
// surface's memory (the X server's shared image), so that putting it there copies nothing;
// elsewhere in memory of its own. Called before a frame is drawn: the memory SDL made anew
// for a window of another size is taken then, and the picture is drawn whole into it.
void Engine::PlaceFrame() {
    if (!frame_ || !window_ || SDL_GetRenderTarget(renderer_)) return;
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    const bool fits = g_own_blits && window && window->pixels && window->w == frame_->w && window->h == frame_->h &&
                      window->pitch == frame_->pitch && window->format->format == frame_->format->format &&
                      !SDL_MUSTLOCK(window);
    SDL_Surface* into = fits ? window : nullptr;
    if (into == into_window_ && frame_->pixels == (into ? into->pixels : own_pixels_)) return;
    frame_->pixels = into ? into->pixels : own_pixels_;
    into_window_ = into;
    picture_valid_ = false;
    present_all_ = true;
}

// The picture back in its own memory, to be drawn whole: the window's may go.
void Engine::FrameOwnMemory() {
    if (!frame_ || !into_window_) return;
    frame_->pixels = own_pixels_;
    into_window_ = nullptr;
    picture_valid_ = false;
}

// Puts the picture into the window: only the rectangles of it that changed, where they are
// given and the window holds the rest already; otherwise all of it.
void Engine::PresentFrame(const std::vector<SDL_Rect>* rects) {
    if (!frame_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    SDL_Surface* window = SDL_GetWindowSurface(window_);  // made anew by SDL when the window changed size
    if (into_window_ && (window != into_window_ || window->pixels != frame_->pixels)) {
        FrameOwnMemory();  // what was drawn went with the memory; the next frame is drawn whole
        present_all_ = true;
        return;
    }
    if (!window) return;
    const bool in_window = into_window_ != nullptr;
    if (window != presented_ || window->w != presented_w_ || window->h != presented_h_) present_all_ = true;
    presented_ = window;
    presented_w_ = window->w;
    presented_h_ = window->h;
    const SDL_Rect to = FitPicture(screen_w_, screen_h_, window->w, window->h);
    if (rects && !present_all_) {
        if (rects->empty()) return;  // the window shows this picture already
        if (to.w == screen_w_ && to.h == screen_h_) {
            std::vector<SDL_Rect>& shown = scratch_rects_;
            shown.clear();
            for (SDL_Rect r : *rects) {
                shown.push_back(SDL_Rect{r.x + to.x, r.y + to.y, r.w, r.h});
                SDL_Rect at = shown.back();  // the blit cuts it to the window
                if (!in_window) SDL_BlitSurface(frame_, &r, window, &at);
            }
            SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
            return;
        }
        if (PresentStretchedParts(*rects, window, to)) return;
    }
    present_all_ = false;
    if (in_window) {
        // drawn there already
    } else if (to.w == screen_w_ && to.h == screen_h_) {
        SDL_Rect at = to;
        SDL_BlitSurface(frame_, nullptr, window, &at);
    } else if (window->format->format == frame_->format->format) {
        // Our stretch is SDL's to the bit, in less than half its time.
        auto* into = static_cast<uint32_t*>(window->pixels) + std::ptrdiff_t(to.y) * (window->pitch / 4) + to.x;
        if (!OwnStretchFits(window) ||
            !blit::StretchLinear(static_cast<const uint32_t*>(frame_->pixels), frame_->w, frame_->h, frame_->pitch / 4,
                                 into, to.w, to.h, window->pitch / 4))
            SDL_SoftStretchLinear(frame_, nullptr, window, &to);
    } else {
        SDL_Rect at = to;
        SDL_BlitScaled(frame_, nullptr, window, &at);
    }
    if (to.w != window->w || to.h != window->h) {  // the bars beside or above and below it
        const SDL_Rect bars[4] = {{0, 0, window->w, to.y}, {0, to.y + to.h, window->w, window->h - to.y - to.h},
                                  {0, to.y, to.x, to.h}, {to.x + to.w, to.y, window->w - to.x - to.w, to.h}};
        for (const SDL_Rect& r : bars)
            if (r.w > 0 && r.h > 0) SDL_FillRect(window, &r, SDL_MapRGB(window->format, 0, 0, 0));
    }
    SDL_UpdateWindowSurface(window_);
}

// Whether our stretch can put the picture into the window: the same layout of pixels, four
// bytes each, memory at hand.
bool Engine::OwnStretchFits(const SDL_Surface* window) const {
    return g_own_blits && window->format->format == frame_->format->format &&
           SDL_BYTESPERPIXEL(window->format->format) == 4 && !SDL_MUSTLOCK(window);
}

// The parts of the stretched picture that show the changed rectangles, stretched again and
// put into the window alone. False where our stretch can't take the picture (SDL's stretches it all).
bool Engine::PresentStretchedParts(const std::vector<SDL_Rect>& rects, SDL_Surface* window, const SDL_Rect& to) {
    if (!OwnStretchFits(window)) return false;
    std::vector<SDL_Rect>& shown = scratch_rects_;
    shown.clear();
    for (const SDL_Rect& r : rects) {
        int y1 = 0, y2 = 0, x1 = 0, x2 = 0;
        blit::StretchedRows(screen_h_, to.h, r.y, r.y + r.h, &y1, &y2);
        blit::StretchedRows(screen_w_, to.w, r.x, r.x + r.w, &x1, &x2);
        if (y1 < y2 && x1 < x2) shown.push_back(SDL_Rect{x1, y1, x2 - x1, y2 - y1});
    }
    auto* into = static_cast<uint32_t*>(window->pixels) + std::ptrdiff_t(to.y) * (window->pitch / 4) + to.x;
    for (SDL_Rect& part : shown) {
        if (!blit::StretchLinear(static_cast<const uint32_t*>(frame_->pixels), frame_->w, frame_->h, frame_->pitch / 4,
                                 into, to.w, to.h, window->pitch / 4, part.y, part.y + part.h, part.x, part.x + part.w))
            return false;
        part.x += to.x, part.y += to.y;  // now in the window
    }
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
    return true;
}

// Mouse positions between the window and the game's picture. SDL maps them itself for a
// renderer that scales; the picture of the software renderer is scaled by PresentFrame.
void Engine::WindowToGame(float* x, float* y) {
    if (!frame_ || !window_) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    WindowToPicture(FitPicture(screen_w_, screen_h_, ww, wh), screen_w_, screen_h_, x, y);
}

void Engine::GameToWindow(float* x, float* y) {
    if (!window_) return;
    if (!frame_) {
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(renderer_, *x, *y, &wx, &wy);
        *x = float(wx), *y = float(wy);
        return;
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    PictureToWindow(FitPicture(screen_w_, screen_h_, ww, wh), screen_w_, screen_h_, x, y);
}

// Seen as the driver reports them (before the frame loop polls them): targets whose content is
// gone are marked, and cleared before they are used again.
int SDLCALL Engine::WatchRenderEvents(void* engine, SDL_Event* event) {
    if (event->type != SDL_RENDER_TARGETS_RESET && event->type != SDL_RENDER_DEVICE_RESET) return 0;
    Engine* e = static_cast<Engine*>(engine);
    for (TextureRec& rec : e->textures_) {
        if (!rec.alive || !rec.is_target) continue;
        rec.has_content = false;
        rec.needs_clear = true;
        e->lost_targets_ = true;
    }
    return 0;
}

// Untextured quads are drawn with a white texture: SDL's software renderer blends untextured
// geometry by alpha whatever the blend mode, so additive quads would come out wrong.
bool Engine::CreateWhiteTexture() {
    if (white_) SDL_DestroyTexture(white_);
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white_) {
        error_ = std::string("Can't create a texture: ") + SDL_GetError();
        return false;
    }
    const DWORD white = 0xFFFFFFFF;
    SDL_UpdateTexture(white_, nullptr, &white, 4);
    return true;
}

void Engine::DestroyRenderer() {
    SDL_DelEventWatch(WatchRenderEvents, this);
    for (TextureRec& rec : textures_) rec.pending.reset();  // their textures go before the renderer
    ForgetStretchedCopies(frames_drawn_ + 1);
    DropSpareLayer();
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (frame_) frame_->pixels = own_pixels_;  // the memory SDL frees with it
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    into_window_ = nullptr;
    own_pixels_ = nullptr;
    picture_valid_ = false;
    presented_ = nullptr;
}

// [SECTION] Textures

TextureRec* Engine::Tex(HTEXTURE tex) {
    if (tex == 0 || tex > textures_.size()) return nullptr;
    TextureRec* rec = &textures_[tex - 1];
    return rec->alive ? rec : nullptr;
}

// Decodes an encoded picture into ARGB pixels; safe to call from any thread.
static bool DecodeImage(const uint8_t* bytes, size_t size, std::vector<DWORD>& pixels, int& w, int& h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    SDL_Surface* surf = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surf) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!argb) return false;
    w = argb->w;
    h = argb->h;
    pixels.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        memcpy(pixels.data() + size_t(y) * w, (uint8_t*)argb->pixels + size_t(y) * argb->pitch, size_t(w) * 4);
    SDL_FreeSurface(argb);
    return true;
}

// Decodes the texture's source into ARGB pixels.
bool Engine::DecodeTexture(TextureRec& rec, std::vector<DWORD>* pixels_out, int* w, int* h) {
    if (!rec.pixels.empty()) {
        if (pixels_out) *pixels_out = rec.pixels;
        *w = rec.width;
        *h = rec.height;
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!rec.source_bytes.empty()) {
        bytes = rec.source_bytes;
    } else if (!rec.source_name.empty()) {
        DWORD size = 0;
        void* data = Resource_Load(rec.source_name.c_str(), &size);
        if (!data) return false;
        bytes.assign((uint8_t*)data, (uint8_t*)data + size);
        Resource_Free(data);
    } else {
        return false;
    }
    std::vector<DWORD> local;
    std::vector<DWORD>& pixels = pixels_out ? *pixels_out : local;
    return DecodeImage(bytes.data(), bytes.size(), pixels, *w, *h);
}

SDL_Texture* Engine::UploadPixels(const std::vector<DWORD>& pixels, int w, int h) {
    // The frame renderer's textures are streaming ones: for SDL's software renderer that is the
    // same picture in memory, which a lock hands to our own blitter and rasterizer to read.
    const int access = frame_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, texture_filter_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

SDL_Texture* Engine::UploadTexture(TextureRec& rec) {
    std::vector<DWORD> pixels;
    int w = 0, h = 0;
    if (!DecodeTexture(rec, &pixels, &w, &h)) return nullptr;
    SDL_Texture* t = UploadPixels(pixels, w, h);
    if (t) {
        rec.width = w;
        rec.height = h;
    }
    return t;
}

HTEXTURE Engine::Texture_Create(int width, int height) {
    if (!renderer_ || width <= 0 || height <= 0) return 0;
    TextureRec rec;
    rec.width = width;
    rec.height = height;
    rec.pixels.assign(size_t(width) * height, 0);
    rec.sdl = UploadTexture(rec);
    if (!rec.sdl) return 0;
    rec.alive = true;
    textures_.push_back(std::move(rec));
    return HTEXTURE(textures_.size());
}

HTEXTURE Engine::Texture_Load(const char* filename, DWORD size, bool) {
    if (!renderer_ || !filename) return 0;
    TextureRec rec;
    if (size > 0) rec.source_bytes.assign((const uint8_t*)filename, (const uint8_t*)filename + size);
    else rec.source_name = filename;
    rec.sdl = UploadTexture(rec);
    if (!rec.sdl) {
        System_Log("Can't load texture '%s'", size > 0 ? "(memory)" : filename);
        return 0;
    }
    rec.alive = true;
    textures_.push_back(std::move(rec));
    return HTEXTURE(textures_.size());
}

void Engine::Texture_LoadMany(const char* const* filenames, int count, HTEXTURE* out) {
    if (count <= 0) return;
    SetTrimThreshold(true);
    struct Job {
        std::vector<DWORD> pixels;
        int w = 0, h = 0;
        bool ok = false;
        std::atomic<bool> done{false};
    };
    std::vector<Job> jobs(static_cast<size_t>(count));
    // The workers read the pictures from the packs and decode them.
    const bool read = renderer_ != nullptr;
    const PackFiles packs = AttachedPacks();
    std::vector<std::thread> workers = StartPackWorkers(count, packs, [&](int i, PackReader& reader) {
        Job& j = jobs[size_t(i)];
        std::vector<uint8_t> bytes;
        if (read && filenames[i] && reader.Read(filenames[i], bytes))
            j.ok = DecodeImage(bytes.data(), bytes.size(), j.pixels, j.w, j.h);
        j.done.store(true, std::memory_order_release);
        j.done.notify_one();
    });
    // Textures are made in order as their pictures come in, so each decoded copy is freed early.
    for (int i = 0; i < count; ++i) {
        Job& j = jobs[size_t(i)];
        j.done.wait(false, std::memory_order_acquire);
        out[i] = 0;
        SDL_Texture* t = j.ok ? UploadPixels(j.pixels, j.w, j.h) : nullptr;
        j.pixels = {};
        if (!t) {
            System_Log("Can't load texture '%s'", filenames[i] ? filenames[i] : "");
            continue;
        }
        TextureRec rec;
        rec.sdl = t;
        rec.width = j.w;
        rec.height = j.h;
        rec.source_name = filenames[i];
        rec.alive = true;
        textures_.push_back(std::move(rec));
        out[i] = HTEXTURE(textures_.size());
    }
    for (std::thread& w : workers) w.join();
    // The pictures were decoded into blocks that lived for a moment, many on the workers' own
    // heaps: the freed ones go back, or the peak of loading would stay for the run.
    SetTrimThreshold(false);
}

// The size of a PNG or a JPEG from its header; false when it is neither or is cut short.
static bool PictureSize(const uint8_t* b, size_t n, int& w, int& h) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto be = [&](size_t i, int bytes) {
        int v = 0;
        for (int k = 0; k < bytes; ++k) v = (v << 8) | b[i + size_t(k)];
        return v;
    };
    if (n >= 24 && memcmp(b, kPng, 8) == 0 && memcmp(b + 12, "IHDR", 4) == 0) {
        w = be(16, 4), h = be(20, 4);
        return w > 0 && h > 0;
    }
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    for (size_t i = 2; i + 4 <= n;) {
        if (b[i] != 0xFF) return false;
        const uint8_t m = b[i + 1];
        if (m == 0xFF) {  // fill
            ++i;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {  // markers without a length
            i += 2;
            continue;
        }
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            if (i + 9 > n) return false;
            h = be(i + 5, 2), w = be(i + 7, 2);
            return w > 0 && h > 0;
        }
        const int len = be(i + 2, 2);
        if (len < 2) return false;
        i += 2 + size_t(len);
    }
    return false;
}

// Enough of a picture's start for the headers of the game's pictures; a JPEG whose frame header
// comes later is read whole.
static constexpr size_t kHeaderBytes = 4096;

void Engine::Texture_LoadWhenWanted(const char* const* filenames, int count, HTEXTURE* out) {
    if (count <= 0) return;
    struct Size {
        int w = 0, h = 0;
        bool ok = false;
    };
    std::vector<Size> sizes(static_cast<size_t>(count));
    if (renderer_) {
        const PackFiles packs = AttachedPacks();
        std::vector<std::thread> workers = StartPackWorkers(count, packs, [&](int i, PackReader& reader) {
            Size& s = sizes[size_t(i)];
            const char* name = filenames[i];
            if (!name) return;
            std::vector<uint8_t> bytes;
            bool read = reader.Read(name, bytes, kHeaderBytes);
            s.ok = read && PictureSize(bytes.data(), bytes.size(), s.w, s.h);
            if (s.ok) return;
            if (read && bytes.size() == kHeaderBytes) read = reader.Read(name, bytes);  // whole
            if (!read) return;
            std::vector<DWORD> pixels;  // a header we do not read: the decoder tells
            s.ok = PictureSize(bytes.data(), bytes.size(), s.w, s.h) ||
                   DecodeImage(bytes.data(), bytes.size(), pixels, s.w, s.h);
        });
        for (std::thread& w : workers) w.join();
    }
    for (int i = 0; i < count; ++i) {
        out[i] = 0;
        const char* name = filenames[i];
        if (!sizes[size_t(i)].ok) {
            System_Log("Can't load texture '%s'", name ? name : "");
            continue;
        }
        TextureRec rec;
        rec.on_demand = true;
        rec.source_name = name;
        rec.width = sizes[size_t(i)].w;
        rec.height = sizes[size_t(i)].h;
        rec.alive = true;
        textures_.push_back(std::move(rec));
        out[i] = HTEXTURE(textures_.size());
    }
}

void Engine::Texture_Want(HTEXTURE tex, bool wanted) {
    TextureRec* rec = Tex(tex);
    if (!rec || !rec->on_demand) return;
    if (!wanted) {
        rec->pending.reset();
        if (rec->sdl) SDL_DestroyTexture(rec->sdl);
        rec->sdl = nullptr;
        rec->decoded = {};
        return;
    }
    if (rec->sdl || rec->pending) return;
    if (headless) {
        MakeReady(*rec);
        return;
    }
    // Read and decoded on a worker: reading a picture from a pack alone takes longer than a
    // frame. One that can't be read gives no pixels; drawing it then tries again, and logs.
    auto p = std::make_shared<PendingDecode>();
    PendingDecode* job = p.get();
    if (frame_) {
        // A screen's picture is 4 MB, whose first touch and copy would cost the frame that
        // takes it tens of milliseconds on some machines. The frame renderer's streaming
        // texture keeps its memory where a lock finds it, and SDL reads it only when drawing.
        p->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, rec->width,
                                       rec->height);
        void* px = nullptr;
        int pitch = 0;
        if (p->texture && SDL_LockTexture(p->texture, nullptr, &px, &pitch) == 0) {
            SDL_UnlockTexture(p->texture);
            if (px && pitch == rec->width * 4) p->into = static_cast<DWORD*>(px);
        }
        if (p->texture && !p->into) {
            SDL_DestroyTexture(p->texture);
            p->texture = nullptr;
        }
    }
    p->worker = std::thread([job, packs = AttachedPacks(), name = rec->source_name, w = rec->width, h = rec->height] {
        PackReader reader(packs);
        std::vector<uint8_t> bytes;
        job->ok = reader.Read(name, bytes) && DecodeImage(bytes.data(), bytes.size(), job->pixels, job->w, job->h);
        if (job->ok && job->into && job->w == w && job->h == h) {
            std::copy(job->pixels.begin(), job->pixels.end(), job->into);
            job->pixels = {};
            job->in_texture = true;
        }
        SDL_TLSCleanup();
        job->done.store(true, std::memory_order_release);
    });
    rec->pending = std::move(p);
}

bool Engine::Texture_IsReady(HTEXTURE tex) {
    TextureRec* rec = Tex(tex);
    if (!rec || !rec->on_demand || rec->sdl) return true;
    return rec->pending && rec->pending->done.load(std::memory_order_acquire);
}

// Gives a texture of Texture_LoadWhenWanted its pixels now: from its decode under way (waited
// for) or decoded here. False when it has none to give.
bool Engine::MakeReady(TextureRec& rec) {
    if (rec.sdl || !rec.on_demand) return rec.sdl != nullptr;
    if (std::shared_ptr<PendingDecode> p = std::move(rec.pending)) {
        if (p->worker.joinable()) p->worker.join();
        if (p->in_texture) {
            rec.sdl = std::exchange(p->texture, nullptr);
            SDL_SetTextureBlendMode(rec.sdl, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(rec.sdl, texture_filter_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        } else if (p->ok && p->w == rec.width && p->h == rec.height) {
            rec.sdl = UploadPixels(p->pixels, p->w, p->h);
        }
    }
    Changed(rec);
    if (!rec.sdl) {
        const int w = rec.width, h = rec.height;
        rec.sdl = UploadTexture(rec);
        if (!rec.sdl) System_Log("Can't load texture '%s'", rec.source_name.c_str());
        rec.width = w, rec.height = h;  // the sprites were cut for this size
    }
    return rec.sdl != nullptr;
}

// Textures whose decode has finished get their pixels between frames, so none waits in a frame.
void Engine::TakeFinishedDecodes() {
    for (TextureRec& rec : textures_)
        if (rec.alive && rec.pending && rec.pending->done.load(std::memory_order_acquire)) MakeReady(rec);
}

void Engine::Texture_Free(HTEXTURE tex) {
    TextureRec* rec = Tex(tex);
    if (!rec) return;
    if (rec->sdl) SDL_DestroyTexture(rec->sdl);
    *rec = TextureRec();
}

int Engine::Texture_GetWidth(HTEXTURE tex, bool) {
    TextureRec* rec = Tex(tex);
    return rec ? rec->width : 0;
}

int Engine::Texture_GetHeight(HTEXTURE tex, bool) {
    TextureRec* rec = Tex(tex);
    return rec ? rec->height : 0;
}

DWORD* Engine::Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) {
    TextureRec* rec = Tex(tex);
    if (!rec || rec->locked || (rec->is_target && !rec->sdl && !rec->only_readback)) return nullptr;
    if (rec->is_target) ClearLostTargets();
    std::vector<DWORD> all;
    int w = rec->width, h = rec->height;
    const DWORD* src = HeldPixels(*rec);
    if (!src && rec->is_target) {
        all.resize(size_t(w) * h);
        SDL_Texture* old = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, rec->sdl);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, all.data(), w * 4);
        SDL_SetRenderTarget(renderer_, old);
        src = all.data();
    } else if (!src) {
        if (!DecodeTexture(*rec, &all, &w, &h)) return nullptr;
        src = all.data();
    }
    if (width <= 0 || height <= 0) {
        left = top = 0;
        width = w;
        height = h;
    }
    left = std::clamp(left, 0, w);
    top = std::clamp(top, 0, h);
    width = std::min(width, w - left);
    height = std::min(height, h - top);
    if (width <= 0 || height <= 0) return nullptr;
    rec->locked = true;
    rec->lock_readonly = bReadOnly;
    rec->lock_x = left;
    rec->lock_y = top;
    rec->lock_w = width;
    rec->lock_h = height;
    // Reading the whole of pixels held in memory needs no copy of them (3 MB for a layer).
    rec->lock_direct = bReadOnly && src != all.data() && left == 0 && top == 0 && width == w && height == h;
    if (rec->lock_direct) return const_cast<DWORD*>(src);
    rec->lock_buf.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        memcpy(&rec->lock_buf[size_t(y) * width], &src[size_t(top + y) * w + left], size_t(width) * 4);
    return rec->lock_buf.data();
}

void Engine::Texture_Unlock(HTEXTURE tex) {
    TextureRec* rec = Tex(tex);
    if (!rec || !rec->locked) return;
    rec->locked = false;
    if (rec->lock_direct) {
        rec->lock_direct = false;
        return;
    }
    if (!rec->lock_readonly && !rec->is_target) {
        std::vector<DWORD> all;
        int w = 0, h = 0;
        if (DecodeTexture(*rec, &all, &w, &h)) {
            for (int y = 0; y < rec->lock_h; ++y)
                memcpy(&all[size_t(rec->lock_y + y) * w + rec->lock_x], &rec->lock_buf[size_t(y) * rec->lock_w],
                       size_t(rec->lock_w) * 4);
            if (!rec->sdl && !MakeReady(*rec)) return;
            rec->on_demand = false;
            rec->pending.reset();
            rec->pixels = std::move(all);  // the written pixels are the texture's source from now on
            Changed(*rec);
            rec->decoded.clear();
            rec->source_bytes.clear();
            rec->source_name.clear();
            SDL_UpdateTexture(rec->sdl, nullptr, rec->pixels.data(), w * 4);
        }
    }
    rec->lock_buf.clear();
    rec->lock_buf.shrink_to_fit();
}

// A new version for a texture whose pixels changed, unlike any it had: what was drawn from it
// is drawn again.
void Engine::Changed(TextureRec& rec) { rec.version = ++texture_changes_; }

void Engine::RebuildTextures() {
    DropSpareLayer();
    CreateWhiteTexture();
    ForgetStretchedCopies(frames_drawn_ + 1);
    picture_valid_ = false;
    // After a device reset every texture is gone; they come back from their sources. Render
    // targets come back empty (cleared before their next use), and the restore callback and
    // Target_HasContent let their owners redraw them.
    for (TextureRec& rec : textures_) {
        if (!rec.alive) continue;
        Changed(rec);
        const bool had_pixels = rec.sdl != nullptr;
        if (rec.sdl) SDL_DestroyTexture(rec.sdl);
        rec.sdl = nullptr;
        rec.only_readback = false;
        if (rec.on_demand) {
            if (had_pixels) MakeReady(rec);
        } else if (rec.is_layer) {
            FitLayer(rec);  // made anew, at the display's size of now
        } else if (rec.is_target) {
            rec.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, rec.width, rec.height);
            if (rec.sdl) {
                SDL_SetTextureBlendMode(rec.sdl, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(rec.sdl, texture_filter_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            }
        } else {
            rec.sdl = UploadTexture(rec);
        }
        if (rec.is_target) {
            rec.has_content = false;
            rec.needs_clear = true;
            lost_targets_ = true;
        }
    }
}

// [SECTION] Render targets

HTARGET Engine::Target_Create(int width, int height, bool) {
    if (!renderer_ || width <= 0 || height <= 0) return 0;
    TextureRec rec;
    rec.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!rec.sdl) return 0;
    SDL_SetTextureBlendMode(rec.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(rec.sdl, texture_filter_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    rec.width = width;
    rec.height = height;
    rec.is_target = true;
    rec.alive = true;
    textures_.push_back(std::move(rec));
    targets_.push_back(HTEXTURE(textures_.size()));
    return HTARGET(targets_.size());
}

void Engine::Target_Free(HTARGET target) {
    if (target == 0 || target > targets_.size()) return;
    Texture_Free(targets_[target - 1]);
    targets_[target - 1] = 0;
}

HTEXTURE Engine::Target_GetTexture(HTARGET target) {
    if (target == 0 || target > targets_.size()) return 0;
    return targets_[target - 1];
}

bool Engine::Target_HasContent(HTARGET target) {
    TextureRec* rec = Tex(Target_GetTexture(target));
    if (!rec || !rec->is_target) return false;
    if (rec->is_layer) FitLayer(*rec);
    ClearLostTargets();
    return rec->has_content;
}

static void ClearTarget(SDL_Renderer* renderer, SDL_Texture* target) {
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
}

void Engine::ClearLostTargets() {
    if (!lost_targets_ || !renderer_) return;
    lost_targets_ = false;
    for (TextureRec& rec : textures_) {
        if (!rec.alive || !rec.needs_clear) continue;
        if (rec.sdl) ClearTarget(renderer_, rec.sdl);
        rec.needs_clear = false;
        rec.readback.clear();
        rec.only_readback = false;
        Changed(rec);
    }
}

// [SECTION] Screen layers

static SDL_BlendMode SdlBlend(int blend) {
    // Additive: colour times alpha added to the target. Everything else blends by alpha, but
    // for copies.
    if (blend & BLEND_COPY) return SDL_BLENDMODE_NONE;
    return (blend & BLEND_ALPHABLEND) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
}

// Blend values that draw alike, so their runs can share one call.
static int BlendKind(int blend) {
    return (blend & BLEND_COPY) ? 2 : (blend & BLEND_ALPHABLEND) ? 1 : 0;
}

// Display pixels per game pixel, as the renderer maps the screen's picture into the window.
void Engine::DisplayScale(float* sx, float* sy) {
    *sx = *sy = 1.0f;
    if (renderer_ && !SDL_GetRenderTarget(renderer_)) SDL_RenderGetScale(renderer_, sx, sy);
    if (!(*sx > 0.0f)) *sx = 1.0f;
    if (!(*sy > 0.0f)) *sy = 1.0f;
}

// Gives a layer the size the screen has on the display now; a layer that had to change size
// comes back transparent and without content. False when the layer has no texture: also where
// it could not be put back pixel for pixel (the software renderer rounds scaled rectangles to
// whole pixels on its own), so its owner draws straight.
bool Engine::FitLayer(TextureRec& rec) {
    float sx, sy;
    DisplayScale(&sx, &sy);
    const int w = std::max(1, int(std::ceil(float(screen_w_) * sx - 0.01f)));
    const int h = std::max(1, int(std::ceil(float(screen_h_) * sy - 0.01f)));
    if ((rec.sdl || rec.only_readback) && rec.width == w && rec.height == h && rec.layer_sx == sx &&
        rec.layer_sy == sy)
        return true;
    if (rec.sdl) SDL_DestroyTexture(rec.sdl);
    rec.sdl = nullptr;
    rec.only_readback = false;
    Changed(rec);
    rec.width = w;
    rec.height = h;
    rec.layer_sx = sx;
    rec.layer_sy = sy;
    rec.has_content = false;
    rec.needs_clear = false;
    rec.readback.clear();
    if (software_ && (sx != 1.0f || sy != 1.0f)) return false;
    rec.sdl = TakeLayerTexture(w, h);
    if (!rec.sdl) return false;
    ClearTarget(renderer_, rec.sdl);
    return true;
}

// A layer's texture of w x h: the spare one where it has that size (it holds another layer's
// pixels, which the caller replaces or clears), else a new one. Reusing it spares a screen's
// worth of fresh memory, whose first touch costs more than clearing memory in use.
SDL_Texture* Engine::TakeLayerTexture(int w, int h) {
    SDL_Texture* t = nullptr;
    if (spare_layer_ && spare_w_ == w && spare_h_ == h) {
        t = spare_layer_;
        spare_layer_ = nullptr;
    } else {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    }
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Always put back pixel for pixel, so filtering could only blur it.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

HTARGET Engine::Layer_Create() {
    if (!renderer_) return 0;
    TextureRec rec;
    rec.is_target = true;
    rec.is_layer = true;
    if (!FitLayer(rec) && !software_) return 0;  // a software one may wait for an unscaled display
    rec.alive = true;
    textures_.push_back(std::move(rec));
    targets_.push_back(HTEXTURE(textures_.size()));
    return HTARGET(targets_.size());
}

LayerBytes Engine::LayerPixelBytes() const {
    LayerBytes b;
    for (const TextureRec& rec : textures_) {
        if (!rec.alive || !rec.is_layer) continue;
        if (rec.sdl) b.in_sdl += size_t(rec.width) * size_t(rec.height) * 4;
        b.read_back += rec.readback.size() * sizeof(DWORD);
    }
    if (spare_layer_) b.spare = size_t(spare_w_) * size_t(spare_h_) * 4;
    return b;
}

// The texture coordinate of a game position on a layer of n pixels made at s pixels per game
// pixel, never short of the pixel edge it stands for: the software renderer turns texture
// coordinates back into whole pixels by truncating them.
static float LayerCoord(float x, float s, int n) {
    const float edge = x * s;
    float u = std::min(edge / float(n), 1.0f);
    while (u < 1.0f && u * float(n) < edge) u = std::nextafter(u, 2.0f);
    return u;
}

void Engine::Gfx_RenderLayer(HTARGET layer, float x1, float y1, float x2, float y2, int blend, DWORD color) {
    HTEXTURE tex = Target_GetTexture(layer);
    TextureRec* rec = Tex(tex);
    if (!rec || !rec->is_layer || (!rec->sdl && !rec->only_readback)) return;
    x1 = std::max(x1, 0.0f);
    y1 = std::max(y1, 0.0f);
    x2 = std::min(x2, float(screen_w_));
    y2 = std::min(y2, float(screen_h_));
    if (!(x1 < x2 && y1 < y2)) return;
    const float u1 = LayerCoord(x1, rec->layer_sx, rec->width), u2 = LayerCoord(x2, rec->layer_sx, rec->width);
    const float v1 = LayerCoord(y1, rec->layer_sy, rec->height), v2 = LayerCoord(y2, rec->layer_sy, rec->height);
    hgeQuad q;
    q.tex = tex;
    q.blend = blend;
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    const float us[4] = {u1, u2, u2, u1}, vs[4] = {v1, v1, v2, v2};
    for (int i = 0; i < 4; ++i) q.v[i] = hgeVertex{xs[i], ys[i], 0.5f, color, us[i], vs[i]};
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    PushGeometry(q.tex, q.blend, q.v, 4, kQuadIndices, 6, BlendKind(blend) == 0);
}

// The frame renderer adds layers onto the picture itself, from a copy of their pixels read once
// after they were drawn: SDL's general blitter takes several times longer for it. Only where
// the picture's pixels are laid out as we write them (XRGB).
void Engine::ReadBackLayer(TextureRec& rec) {
    rec.readback.clear();
    if (!frame_ || frame_->format->format != SDL_PIXELFORMAT_RGB888 || !rec.sdl) return;
    rec.readback.resize(size_t(rec.width) * size_t(rec.height));
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, rec.sdl);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, rec.readback.data(), rec.width * 4) != 0)
        rec.readback.clear();
    SDL_SetRenderTarget(renderer_, old);
    // The frame renderer draws the layer from the readback from now on: SDL's copy of its
    // pixels would only be held twice (a screen's worth for each layer).
    if (rec.readback.empty() || old == rec.sdl) return;
    HoldInReadback(rec);
}

// The layer held in its readback alone; SDL's texture of it, if any, waits as the spare.
void Engine::HoldInReadback(TextureRec& rec) {
    if (rec.sdl) {
        DropSpareLayer();
        spare_layer_ = rec.sdl;
        spare_w_ = rec.width;
        spare_h_ = rec.height;
        spare_since_ = screen_scenes_;
        rec.sdl = nullptr;
    }
    rec.only_readback = true;
}

void Engine::DropSpareLayer() {
    if (spare_layer_) SDL_DestroyTexture(spare_layer_);
    spare_layer_ = nullptr;
}

// SDL's texture of a layer held only in its readback, made again, with those pixels when they
// are wanted, for SDL to draw it or to draw into it. It is let go again when the layer is next
// read back. False when it cannot be made; the layer keeps its readback then.
bool Engine::RestoreLayerTexture(TextureRec& rec, bool with_pixels) {
    if (!rec.only_readback) return rec.sdl != nullptr;
    SDL_Texture* t = TakeLayerTexture(rec.width, rec.height);  // the spare's pixels are all replaced or cleared
    if (!t) {
        System_Log("A layer's texture could not be made again: %s", SDL_GetError());
        return false;
    }
    if (with_pixels && SDL_UpdateTexture(t, nullptr, rec.readback.data(), rec.width * 4) != 0) {
        System_Log("A layer's pixels could not be given back to SDL: %s", SDL_GetError());
        SDL_DestroyTexture(t);
        return false;
    }
    rec.sdl = t;
    rec.only_readback = false;
    return true;
}

// The pixels our blitter and rasterizer read from a texture, rec.width by rec.height packed
// rows: a layer as read back, the picture of a streaming texture of the frame renderer (SDL's
// own, locked), what was written into it, or a loaded picture decoded once. Null where there
// are none (other targets).
// The pixels a texture holds in memory as they are drawn: a layer's readback, the frame
// renderer's own memory of a loaded texture, or the pixels written into it; null when there are
// none to hand without decoding or reading back.
const DWORD* Engine::HeldPixels(TextureRec& rec) {
    if (rec.only_readback) return rec.readback.data();
    if (rec.is_target) return nullptr;
    if (frame_ && rec.sdl) {
        void* px = nullptr;
        int pitch = 0;
        // Locking hands out the texture's own memory, which stays where it is while the texture
        // lives; unlocking does nothing to it.
        if (SDL_LockTexture(rec.sdl, nullptr, &px, &pitch) == 0) {
            SDL_UnlockTexture(rec.sdl);
            if (px && pitch == rec.width * 4) return static_cast<const DWORD*>(px);
        }
    }
    return rec.pixels.empty() ? nullptr : rec.pixels.data();
}

const DWORD* Engine::PixelsOf(TextureRec& rec) {
    if (rec.is_layer) return rec.readback.empty() ? nullptr : rec.readback.data();
    if (rec.is_target) return nullptr;
    if (const DWORD* held = HeldPixels(rec)) return held;
    if (rec.decoded.empty()) {
        int w = 0, h = 0;
        if (!DecodeTexture(rec, &rec.decoded, &w, &h) || w != rec.width || h != rec.height) rec.decoded.clear();
    }
    return rec.decoded.empty() ? nullptr : rec.decoded.data();
}

// Whether triangles a and b of the index list make an axis-aligned rectangle of one colour with
// its texture unturned: SDL's software renderer blits those as rectangles, fast. Everything else
// it draws as triangles, slowly; ours draws those.
static bool IsBlitRect(const SDL_Vertex* v, const int* a, const int* b) {
    int corners[4], n = 0;
    for (const int* tri : {a, b})
        for (int k = 0; k < 3; ++k)
            if (std::find(corners, corners + n, tri[k]) == corners + n) {
                if (n == 4) return false;
                corners[n++] = tri[k];
            }
    if (n != 4) return false;
    const SDL_Vertex& o = v[corners[0]];
    float x1 = o.position.x, x2 = x1, y1 = o.position.y, y2 = y1;
    for (int i : corners) {
        x1 = std::min(x1, v[i].position.x), x2 = std::max(x2, v[i].position.x);
        y1 = std::min(y1, v[i].position.y), y2 = std::max(y2, v[i].position.y);
    }
    for (int i : corners) {
        const SDL_Vertex& p = v[i];
        if ((p.position.x != x1 && p.position.x != x2) || (p.position.y != y1 && p.position.y != y2)) return false;
        if (memcmp(&p.color, &o.color, sizeof o.color) != 0) return false;
        for (int j : corners) {  // the texture follows the corners: u with x, v with y
            if (p.position.x == v[j].position.x && p.tex_coord.x != v[j].tex_coord.x) return false;
            if (p.position.y == v[j].position.y && p.tex_coord.y != v[j].tex_coord.y) return false;
        }
    }
    // two corners on each x and each y
    int left = 0, top = 0;
    for (int i : corners) left += v[i].position.x == x1, top += v[i].position.y == y1;
    return left == 2 && top == 2 && x1 < x2 && y1 < y2;
}

// [SECTION] Stretched copies
// SDL's software renderer draws most stretched rectangles in two steps: the source rectangle
// stretched into a new picture of the rectangle's size, which is then put onto the picture
// with the colour and blend. The first step comes out the same every frame for a sprite drawn
// the same way (buttons, the menu's title and shade, a backdrop's halves as they fade in), so
// it is kept from one frame to the next and only the second one runs, the same picture for
// much less work. Both steps here are SDL's own functions, as SDL calls them, from the
// rectangles SDL makes of the quad.

static constexpr size_t kStretchedCopiesBytes = 16u << 20;  // at most, held at once
static constexpr long kCopiesKeptInParts = 600;             // frames, while frames are drawn in parts
static bool g_keep_stretched = true;

void KeepStretchedCopies(bool keep) { g_keep_stretched = keep; }

// Copies not drawn since frame older_than go, and so do sightings without a copy; copies with
// a picture stay from copies_from on, where that is earlier.
void Engine::ForgetStretchedCopies(long older_than, long copies_from) {
    copies_from = std::min(copies_from, older_than);
    std::erase_if(stretched_, [&](StretchedCopy& s) {
        if (s.used >= (s.surface ? copies_from : older_than)) return false;
        SDL_FreeSurface(s.surface);
        return true;
    });
}

// A new frame for the stretched copies. A frame drawn in parts leaves out what lies outside
// them, still on the screen: their copies are kept for some seconds.
void Engine::StartFrameCopies(bool whole) {
    if (!frame_) return;
    ++frames_drawn_;
    ForgetStretchedCopies(frames_drawn_ - 1, whole ? frames_drawn_ - 1 : frames_drawn_ - kCopiesKeptInParts);
}

// The rectangles SDL's software renderer makes of a rectangle quad (two triangles IsBlitRect
// took): the part of the texture, cut to it, the place on a picture of pic_w x pic_h, and the
// top-left corner, whose colour tints it. Nothing: SDL draws nothing of it; Other: a quad
// turned over, empty or of no size on the picture, which SDL is left to draw.
enum class QuadRects { Draw, Nothing, Other };

static QuadRects RectsOfQuad(const SDL_Vertex* v, const int* quad, const TextureRec& rec, int pic_w, int pic_h,
                             const SDL_Vertex** corner, SDL_Rect* src, SDL_Rect* dst) {
    const SDL_Vertex *a = &v[quad[0]], *b = a;
    for (int k = 0; k < 6; ++k) {
        const SDL_Vertex* p = &v[quad[k]];
        if (p->position.x <= a->position.x && p->position.y <= a->position.y) a = p;
        if (p->position.x >= b->position.x && p->position.y >= b->position.y) b = p;
    }
    *corner = a;
    if (a->tex_coord.x >= b->tex_coord.x || a->tex_coord.y >= b->tex_coord.y) return QuadRects::Other;
    const float texw = float(rec.width), texh = float(rec.height);
    *src = SDL_Rect{int(a->tex_coord.x * texw), int(a->tex_coord.y * texh), 0, 0};
    src->w = int(b->tex_coord.x * texw - float(src->x));
    src->h = int(b->tex_coord.y * texh - float(src->y));
    if (src->w <= 0 || src->h <= 0) return QuadRects::Other;
    const SDL_Rect whole{0, 0, rec.width, rec.height};
    if (!SDL_IntersectRect(src, &whole, src)) return QuadRects::Nothing;
    const SDL_FRect df{a->position.x, a->position.y, b->position.x - a->position.x, b->position.y - a->position.y};
    const SDL_FRect view{0, 0, float(pic_w), float(pic_h)};
    if (!SDL_HasIntersectionF(&df, &view)) return QuadRects::Nothing;
    *dst = SDL_Rect{int(df.x), int(df.y), int(df.w), int(df.h)};
    return dst->w > 0 && dst->h > 0 ? QuadRects::Draw : QuadRects::Other;
}

// A layer's scene that clears it and copies rectangles of textures onto it, stretched or not,
// each in one colour: the backdrops' halves and streaks and the menu's pictures are made so.
// Its pixels are written straight into the readback, as SDL's software renderer puts them
// into the layer's texture: the rectangle stretched with linear filtering (SDL's own stretch
// where the source is a part of its texture), then each channel times the colour's, / 255.
// That spares drawing through SDL and reading the pixels back, most of the time a backdrop
// change costs. False, with nothing done, for any other scene: SDL draws it.
bool Engine::DrawLayerDirect(TextureRec& rec, const DrawList& list) {
    if (!g_own_blits || !texture_filter_ || !frame_ || frame_->format->format != SDL_PIXELFORMAT_RGB888) return false;
    if (!rec.is_layer || rec.layer_sx != 1.0f || rec.layer_sy != 1.0f || rec.width <= 0 || rec.height <= 0)
        return false;
    if (list.cmds.empty() || list.cmds.front().kind != DrawCmd::Clear) return false;
    struct Step {  // a clear in its colour, or a copy
        bool clear;
        DWORD color;
        const DWORD* texels;
        int pitch;
        bool whole;  // the source is its whole texture
        SDL_Rect src, dst;
        SDL_Color tint;
    };
    std::vector<Step> steps;
    for (const DrawCmd& c : list.cmds) {
        if (c.kind == DrawCmd::Clear) {
            steps.push_back({true, c.color, nullptr, 0, false, {}, {}, {}});
            continue;
        }
        if (c.kind != DrawCmd::Geometry || c.layer_add || c.clip.w > 0 || SdlBlend(c.blend) != SDL_BLENDMODE_NONE)
            return false;
        TextureRec* t = Tex(c.tex);
        if (!t || t == &rec || t->is_target || c.index_count % 6 != 0) return false;
        if (t->on_demand && !t->sdl) MakeReady(*t);  // as SDL's drawing of it would
        const SDL_Vertex* v = list.vertices.data() + c.first_vertex;
        const int* idx = list.indices.data() + c.first_index;
        for (int i = 0; i < c.index_count; i += 6) {
            for (int k = 0; k < 6; ++k)
                if (idx[i + k] < 0 || idx[i + k] >= c.vertex_count) return false;
            if (!IsBlitRect(v, idx + i, idx + i + 3)) return false;
            const SDL_Vertex* a = nullptr;
            SDL_Rect src, dst;
            const QuadRects fit = RectsOfQuad(v, idx + i, *t, rec.width, rec.height, &a, &src, &dst);
            if (fit == QuadRects::Nothing) continue;
            if (fit != QuadRects::Draw) return false;
            const DWORD* texels = PixelsOf(*t);
            if (!texels) return false;
            steps.push_back({false, 0, texels, t->width,
                             src.x == 0 && src.y == 0 && src.w == t->width && src.h == t->height, src, dst, a->color});
        }
    }
    rec.readback.resize(size_t(rec.width) * size_t(rec.height));
    std::vector<uint32_t> stretched;
    for (const Step& q : steps) {
        if (q.clear) {
            std::fill(rec.readback.begin(), rec.readback.end(), q.color);
            continue;
        }
        SDL_Rect on{0, 0, rec.width, rec.height}, cut;
        if (!SDL_IntersectRect(&q.dst, &on, &cut)) continue;
        const SDL_Color m = q.tint;
        const bool tinted = (m.r & m.g & m.b & m.a) != 255;
        const bool scaled = q.src.w != q.dst.w || q.src.h != q.dst.h;
        // A whole picture stretched from the layer's top-left part on goes straight into its
        // pixels, as much of it as lies on the layer: no picture in between, whose memory would
        // be new to the processor every time.
        if (scaled && q.whole && q.dst.x >= 0 && q.dst.y >= 0 &&
            blit::StretchLinear(q.texels, q.src.w, q.src.h, q.pitch,
                                rec.readback.data() + size_t(q.dst.y) * size_t(rec.width) + size_t(q.dst.x), q.dst.w,
                                q.dst.h, rec.width, 0, cut.h, 0, cut.w)) {
            if (tinted)
                for (int y = cut.y; y < cut.y + cut.h; ++y) {
                    uint32_t* d = rec.readback.data() + size_t(y) * size_t(rec.width) + size_t(cut.x);
                    blit::TintRow(d, d, cut.w, blit::Tint{m.r, m.g, m.b, m.a});
                }
            continue;
        }
        const uint32_t* from = q.texels + ptrdiff_t(q.src.y) * q.pitch + q.src.x;
        int from_pitch = q.pitch;
        if (scaled) {
            stretched.resize(size_t(q.dst.w) * size_t(q.dst.h));
            bool ok = q.whole && blit::StretchLinear(q.texels, q.src.w, q.src.h, q.pitch, stretched.data(), q.dst.w,
                                                     q.dst.h, q.dst.w);
            if (!ok) {
                SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<DWORD*>(q.texels), q.pitch,
                                                                     q.src.y + q.src.h, 32, q.pitch * 4,
                                                                     SDL_PIXELFORMAT_ARGB8888);
                SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(stretched.data(), q.dst.w, q.dst.h, 32,
                                                                      q.dst.w * 4, SDL_PIXELFORMAT_ARGB8888);
                SDL_Rect src = q.src, all{0, 0, q.dst.w, q.dst.h};
                ok = in && out && SDL_SetSurfaceBlendMode(in, SDL_BLENDMODE_NONE) == 0 &&
                     SDL_SoftStretchLinear(in, &src, out, &all) == 0;
                SDL_FreeSurface(in);
                SDL_FreeSurface(out);
            }
            if (!ok) {  // SDL would not stretch it either: nothing of it is drawn
                System_Log("A stretched copy into a layer failed: %s", SDL_GetError());
                continue;
            }
            from = stretched.data();
            from_pitch = q.dst.w;
        }
        for (int y = cut.y; y < cut.y + cut.h; ++y) {
            const uint32_t* s = from + ptrdiff_t(y - q.dst.y) * from_pitch + (cut.x - q.dst.x);
            uint32_t* d = rec.readback.data() + size_t(y) * size_t(rec.width) + size_t(cut.x);
            if (tinted) blit::TintRow(d, s, cut.w, blit::Tint{m.r, m.g, m.b, m.a});
            else std::copy(s, s + cut.w, d);
        }
    }
    // SDL's texture no longer holds these pixels: it is made again from them when SDL has to
    // draw the layer or into it.
    HoldInReadback(rec);
    return true;
}

bool Engine::DrawStretched(const SDL_Vertex* v, const int* quad, HTEXTURE tex, TextureRec& rec,
                           const std::function<const DWORD*()>& pixels, const DrawCmd& c) {
    if (!g_keep_stretched) return false;
    const SDL_Vertex* a = nullptr;
    SDL_Rect src, dst;
    if (RectsOfQuad(v, quad, rec, frame_->w, frame_->h, &a, &src, &dst) != QuadRects::Draw) return false;
    if (src.w == dst.w && src.h == dst.h) return false;
    // Inside the picture SDL stretches straight onto it where it clips the rectangle, or with
    // nearest sampling; otherwise (linear, unclipped) it makes the same stretched picture
    // first, as the picture's pixels are laid out unlike the texture's.
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= frame_->w && dst.y + dst.h <= frame_->h;
    if (inside && (!texture_filter_ || frame_->format->format == SDL_PIXELFORMAT_ARGB8888)) return false;
    if (inside && c.clip.w > 0) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&dst, &c.clip, &both) || !SDL_RectEquals(&both, &dst)) return false;
    }
    // Drawn in parts, SDL would clip the rectangle to the part and stretch it otherwise than in
    // the whole frame: then the copies that are not kept are made here too, as SDL makes them.
    const bool keep = size_t(dst.w) * size_t(dst.h) * 4 <= kStretchedCopiesBytes / 4;
    if (!keep && !part_) return false;
    auto stretch = [&]() -> SDL_Surface* {
        const DWORD* px = pixels();
        if (!px) return nullptr;
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<DWORD*>(px), rec.width, rec.height,
                                                               32, rec.width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect all{0, 0, dst.w, dst.h};
        bool ok = from && to;
        if (ok) {
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
            ok = (texture_filter_ ? SDL_SoftStretchLinear(from, &src, to, &all) : SDL_SoftStretch(from, &src, to, &all)) == 0;
        }
        SDL_FreeSurface(from);
        if (!ok) {
            SDL_FreeSurface(to);
            return nullptr;
        }
        return to;
    };
    SDL_Surface* copy = nullptr;
    SDL_Surface* passing = nullptr;  // made for this drawing only
    auto same = [&](const StretchedCopy& s) {
        return s.tex == tex && s.version == rec.version && SDL_RectEquals(&s.src, &src) && s.w == dst.w && s.h == dst.h;
    };
    auto it = keep ? std::find_if(stretched_.begin(), stretched_.end(), same) : stretched_.end();
    if (keep && it == stretched_.end()) {  // seen once: kept from its second frame on (particles change size every frame)
        StretchedCopy seen;
        seen.tex = tex;
        seen.version = rec.version;
        seen.src = src;
        seen.w = dst.w;
        seen.h = dst.h;
        seen.used = frames_drawn_;
        stretched_.push_back(seen);
        if (!part_) return false;
    } else if (keep) {
        it->used = frames_drawn_;
        if (!it->surface) {
            size_t held = size_t(dst.w) * size_t(dst.h) * 4;
            for (const StretchedCopy& s : stretched_)
                if (s.surface) held += size_t(s.w) * size_t(s.h) * 4;
            if (held <= kStretchedCopiesBytes) it->surface = stretch();
            else if (!part_) return false;
        }
        copy = it->surface;
    }
    if (!copy && part_) copy = passing = stretch();
    if (!copy) return false;
    SDL_RenderFlush(renderer_);  // SDL's drawing so far is in the picture first
    const SDL_Rect whole_copy{0, 0, dst.w, dst.h};
    if (!BlitOntoFrame(static_cast<const DWORD*>(copy->pixels), copy->pitch / 4, whole_copy, dst, c, a->color)) {
        SDL_Rect clip;
        if (ClipOf(c, &clip)) {
            SDL_SetSurfaceColorMod(copy, a->color.r, a->color.g, a->color.b);
            SDL_SetSurfaceAlphaMod(copy, a->color.a);
            SDL_SetSurfaceBlendMode(copy, SdlBlend(c.blend));
            SDL_SetClipRect(frame_, clip.w > 0 ? &clip : nullptr);
            SDL_BlitSurface(copy, nullptr, frame_, &dst);
            SDL_SetClipRect(frame_, nullptr);
        }
    }
    SDL_FreeSurface(passing);
    return true;
}

// [SECTION] Unscaled rectangles
// SDL's software renderer puts an unscaled rectangle of a texture down with SDL_BlitSurface,
// whose blitters for our formats are plain loops; ours are the same formulas four pixels at a
// time (engine/blit.h), reading the texture where SDL keeps it. The rectangles are made from the quad as SDL makes them, clipped as it
// clips them.

// src_rect of the pixels src (pitch in pixels) onto the picture at dst, as SDL_BlitSurface does
// with the command's clip, blend and the tint. False when ours can't (SDL draws it).
bool Engine::BlitOntoFrame(const DWORD* src, int src_pitch, SDL_Rect src_rect, SDL_Rect dst, const DrawCmd& c,
                           SDL_Color tint) {
    if (!g_own_blits || !src || frame_->format->format != SDL_PIXELFORMAT_RGB888) return false;
    // SDL_UpperBlit: the source is already inside its picture; the destination is clipped to
    // the picture and the clip.
    SDL_Rect clip{0, 0, frame_->w, frame_->h}, own;
    if (!ClipOf(c, &own)) return true;  // nothing to draw into
    if (own.w > 0 && !SDL_IntersectRect(&clip, &own, &clip)) return true;
    int w = src_rect.w, h = src_rect.h;
    int srcx = src_rect.x, srcy = src_rect.y;
    if (int dx = clip.x - dst.x; dx > 0) w -= dx, dst.x += dx, srcx += dx;
    if (int dx = dst.x + w - clip.x - clip.w; dx > 0) w -= dx;
    if (int dy = clip.y - dst.y; dy > 0) h -= dy, dst.y += dy, srcy += dy;
    if (int dy = dst.y + h - clip.y - clip.h; dy > 0) h -= dy;
    if (w <= 0 || h <= 0) return true;
    const SDL_BlendMode mode = SdlBlend(c.blend);
    const blit::Mode m = mode == SDL_BLENDMODE_NONE ? blit::Mode::Copy
                         : mode == SDL_BLENDMODE_BLEND ? blit::Mode::Alpha
                                                       : blit::Mode::Add;
    auto* frame = static_cast<uint32_t*>(frame_->pixels);
    const int pitch = frame_->pitch / 4;
    blit::Rect(frame + ptrdiff_t(dst.y) * pitch + dst.x, pitch, src + ptrdiff_t(srcy) * src_pitch + srcx, src_pitch,
               w, h, m, blit::Tint{tint.r, tint.g, tint.b, tint.a});
    return true;
}

// The rectangle quad of v (two triangles that IsBlitRect took) drawn as SDL would draw it
// unscaled. False where it is scaled, turned over or has no pixels at hand: SDL draws it.
bool Engine::BlitQuad(const SDL_Vertex* v, const int* quad, TextureRec& rec, const DWORD* pixels, const DrawCmd& c) {
    if (!g_own_blits || !pixels) return false;
    const SDL_Vertex* a = nullptr;
    SDL_Rect src, dst;
    const QuadRects fit = RectsOfQuad(v, quad, rec, frame_->w, frame_->h, &a, &src, &dst);
    if (fit == QuadRects::Nothing) return true;
    if (fit == QuadRects::Other || src.w != dst.w || src.h != dst.h) return false;  // or scaled
    SDL_RenderFlush(renderer_);  // SDL's drawing so far is in the picture first
    return BlitOntoFrame(pixels, rec.width, src, dst, c, a->color);
}

// A run of geometry onto the picture: rectangles through SDL, triangles through our rasterizer,
// in their order.
void Engine::DrawGeometryOnFrame(const DrawList& list, const DrawCmd& c, SDL_Texture* t) {
    const SDL_Vertex* v = list.vertices.data() + c.first_vertex;
    const int* idx = list.indices.data() + c.first_index;
    TextureRec* rec = Tex(c.tex);
    const bool untextured = !rec || (!rec->sdl && !rec->only_readback);
    // The texture's pixels, sought only for what SDL does not draw (in the frame renderer they
    // are SDL's own, so no texture needs a copy of them).
    const DWORD* px = nullptr;
    bool px_sought = untextured;
    auto pixels = [&] {
        if (!px_sought) px = PixelsOf(*rec);
        px_sought = true;
        return px;
    };
    raster::Texture tex{nullptr, untextured ? 1 : rec->width, untextured ? 1 : rec->height, untextured ? 1 : rec->width};
    raster::Target dst{static_cast<uint32_t*>(frame_->pixels), frame_->w, frame_->h, frame_->pitch / 4};
    raster::Clip clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
    const raster::Clip part = part_ ? raster::Clip{part_->x, part_->y, part_->w, part_->h} : raster::Clip{0, 0, 0, 0};
    const SDL_BlendMode mode = SdlBlend(c.blend);
    const raster::Blend blend = mode == SDL_BLENDMODE_NONE    ? raster::Blend::Copy
                                : mode == SDL_BLENDMODE_BLEND ? raster::Blend::Alpha
                                                              : raster::Blend::Add;
    std::vector<int>& rects = scratch_indices_;
    std::vector<raster::Vertex>& tris = scratch_vertices_;
    rects.clear();
    tris.clear();
    auto flush_rects = [&] {
        if (rects.empty()) return;
        if (rec && rec->only_readback && RestoreLayerTexture(*rec)) {  // SDL draws from its own copy
            t = rec->sdl;
            SDL_SetTextureBlendMode(t, mode);
        }
        SDL_RenderGeometry(renderer_, t, v, c.vertex_count, rects.data(), int(rects.size()));
        rects.clear();
    };
    auto flush_tris = [&] {
        if (tris.empty()) return;
        SDL_RenderFlush(renderer_);  // SDL's drawing so far is in the picture first
        std::vector<int>& order = scratch_order_;
        order.resize(tris.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        tex.pixels = px;
        raster::DrawTriangles(dst, clip, tex, tris.data(), int(tris.size()), order.data(), int(order.size()), blend,
                              part_ ? &part : nullptr);
        tris.clear();
    };
    // Drawing a part, whatever lies wholly beside it is passed over; what SDL is left to draw
    // must lie wholly inside it.
    auto beside = [&](const int* corners, int n, float* box) {
        box[0] = box[2] = v[corners[0]].position.x, box[1] = box[3] = v[corners[0]].position.y;
        for (int k = 1; k < n; ++k) {
            box[0] = std::min(box[0], v[corners[k]].position.x), box[2] = std::max(box[2], v[corners[k]].position.x);
            box[1] = std::min(box[1], v[corners[k]].position.y), box[3] = std::max(box[3], v[corners[k]].position.y);
        }
        return part_ && (box[2] + 1 < float(part_->x) || box[3] + 1 < float(part_->y) ||
                         box[0] - 1 > float(part_->x + part_->w) || box[1] - 1 > float(part_->y + part_->h));
    };
    float box[4];
    for (int i = 0; i + 2 < c.index_count;) {
        if (part_ && i + 5 < c.index_count && beside(idx + i, 6, box)) {  // two triangles, a quad mostly
            i += 6;
            continue;
        }
        if (i + 5 < c.index_count && IsBlitRect(v, idx + i, idx + i + 3)) {
            beside(idx + i, 6, box);
            flush_tris();
            flush_rects();
            if (untextured || (!DrawStretched(v, idx + i, c.tex, *rec, pixels, c) &&
                               !BlitQuad(v, idx + i, *rec, pixels(), c))) {
                rects.insert(rects.end(), idx + i, idx + i + 6);
                LeftToSdl(box[0], box[1], box[2], box[3]);
            }
            i += 6;
            continue;
        }
        if (beside(idx + i, 3, box)) {
            i += 3;
            continue;
        }
        if (!untextured && !pixels()) {  // nothing to sample from: SDL draws the triangle
            flush_tris();
            rects.insert(rects.end(), idx + i, idx + i + 3);
            LeftToSdl(box[0], box[1], box[2], box[3]);
            i += 3;
            continue;
        }
        flush_rects();
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& s = v[idx[i + k]];
            tris.push_back(raster::Vertex{s.position.x, s.position.y, s.color.r, s.color.g, s.color.b, s.color.a,
                                          s.tex_coord.x, s.tex_coord.y});
        }
        i += 3;
    }
    flush_rects();
    flush_tris();
}

// Exactly what SDL's software blitter puts down for additive copies of layers tinted by their
// colours, drawn one after another, here for a run of them at once. Returns how many of the
// commands it drew: 0 when the first layer's pixels are not at hand (SDL draws that one, and
// the next come here again).
int Engine::AddLayersToFrame(const DrawList& list, const DrawCmd* cmds, int count) {
    using Span = LayerSpan;
    std::vector<Span>& spans = scratch_spans_;
    spans.clear();
    for (int i = 0; i < count; ++i) {
        const DrawCmd& c = cmds[i];
        TextureRec* rec = Tex(c.tex);
        if (!rec || rec->readback.empty() || rec->layer_sx != 1.0f || rec->layer_sy != 1.0f) {
            if (i == 0) return 0;
            count = i;
            break;
        }
        SDL_Rect clip{0, 0, std::min(frame_->w, rec->width), std::min(frame_->h, rec->height)}, own;
        if (!ClipOf(c, &own)) continue;
        if (own.w > 0 && !SDL_IntersectRect(&clip, &own, &clip)) continue;
        for (int q = 0; q + 3 < c.vertex_count; q += 4) {
            const SDL_Vertex* v = list.vertices.data() + c.first_vertex + q;
            const SDL_Rect quad{int(v[0].position.x), int(v[0].position.y),
                                int(v[2].position.x) - int(v[0].position.x), int(v[2].position.y) - int(v[0].position.y)};
            SDL_Rect r;
            if (SDL_IntersectRect(&quad, &clip, &r)) spans.push_back({r, rec->readback.data(), rec->width, v[0].color});
        }
    }
    SDL_RenderFlush(renderer_);  // what came before is in the picture first
    auto* const frame = static_cast<uint8_t*>(frame_->pixels);
    // The picture is taken in bands of rows small enough to stay in the processor's cache while
    // every span of the run is added to it, each pixel still in the order of the spans. The
    // layers are far larger than the caches and are read in short rows, too short for the
    // processor to guess the next one: a row a few ahead is asked for while this one is added.
    const int kBand = 16, kAhead = 8;
    for (int band = 0; band < frame_->h; band += kBand)
        for (const Span& s : spans) {
            const int y1 = std::max(s.r.y, band), y2 = std::min(s.r.y + s.r.h, band + kBand);
            for (int y = y1; y < y2; ++y) {
                if (y + kAhead < s.r.y + s.r.h) {
                    const DWORD* p = s.pixels + size_t(y + kAhead) * size_t(s.pitch) + size_t(s.r.x);
                    for (int o = 0; o < s.r.w; o += 16) __builtin_prefetch(p + o);
                }
                blit::Rect(reinterpret_cast<uint32_t*>(frame + size_t(y) * size_t(frame_->pitch)) + s.r.x, 0,
                           s.pixels + size_t(y) * size_t(s.pitch) + size_t(s.r.x), 0, s.r.w, 1, blit::Mode::Add,
                           blit::Tint{s.color.r, s.color.g, s.color.b, s.color.a});
            }
        }
    return count;
}

// [SECTION] Scenes and the draw list

bool Engine::Gfx_BeginScene(HTARGET target) {
    if (!renderer_ || in_scene_) return false;
    if (target && !Target_GetTexture(target)) return false;
    TextureRec* rec = target ? Tex(Target_GetTexture(target)) : nullptr;
    if (rec && rec->is_layer && !FitLayer(*rec)) return false;
    ClearLostTargets();
    if (!target) TakeFinishedDecodes();
    // The scene's extent in the units drawn in: game pixels on the screen and on layers, the
    // texture's pixels on other targets.
    scene_w_ = rec && !rec->is_layer ? rec->width : screen_w_;
    scene_h_ = rec && !rec->is_layer ? rec->height : screen_h_;
    in_scene_ = true;
    scene_target_ = target;
    clip_ = SDL_Rect{0, 0, 0, 0};
    frame_list_.Reset();
    return true;
}



// The command's clip as drawn now: its own, cut to the part being drawn again. False when
// nothing of it is left; a clip of no width is none.
bool Engine::ClipOf(const DrawCmd& c, SDL_Rect* clip) const {
    *clip = c.clip;
    if (!part_) return true;
    if (clip->w <= 0) {
        *clip = *part_;
        return true;
    }
    return SDL_IntersectRect(&c.clip, part_, clip) == SDL_TRUE;
}

// SDL draws what lies in the box: in a part, it would clip it to the part's edge, and rounds
// some of it otherwise there than in the whole frame. The part is given up then.
bool Engine::LeftToSdl(float x1, float y1, float x2, float y2) {
    if (!part_) return false;
    if (x1 - 1 >= float(part_->x) && y1 - 1 >= float(part_->y) && x2 + 1 <= float(part_->x + part_->w) &&
        y2 + 1 <= float(part_->y + part_->h))
        return false;
    part_failed_ = true;
    return true;
}

void Engine::Execute(const DrawList& list) {
    int skip = 0;  // commands already drawn with one before them
    for (const DrawCmd& c : list.cmds) {
        if (skip > 0) {
            --skip;
            continue;
        }
        SDL_Rect clip;
        if (!ClipOf(c, &clip)) continue;
        if (part_ && c.kind != DrawCmd::Clear &&
            (c.x2 + 1 < float(part_->x) || c.y2 + 1 < float(part_->y) || c.x1 - 1 > float(part_->x + part_->w) ||
             c.y1 - 1 > float(part_->y + part_->h)))
            continue;
        if (clip.w > 0) SDL_RenderSetClipRect(renderer_, &clip);
        else SDL_RenderSetClipRect(renderer_, nullptr);
        switch (c.kind) {
        case DrawCmd::Clear:
            if (part_ && frame_) {  // as SDL clears, which takes no clip, only here
                SDL_RenderFlush(renderer_);
                SDL_FillRect(frame_, part_, SDL_MapRGBA(frame_->format, GETR(c.color), GETG(c.color), GETB(c.color),
                                                        GETA(c.color)));
                break;
            }
            SDL_SetRenderDrawColor(renderer_, GETR(c.color), GETG(c.color), GETB(c.color), GETA(c.color));
            SDL_RenderClear(renderer_);
            break;
        case DrawCmd::Geometry: {
            if (c.layer_add && frame_ && !SDL_GetRenderTarget(renderer_)) {
                int run = 1;  // the additive layers that follow, added together
                while (&c + run < list.cmds.data() + list.cmds.size() && (&c)[run].kind == DrawCmd::Geometry &&
                       (&c)[run].layer_add)
                    ++run;
                if (int done = AddLayersToFrame(list, &c, run)) {
                    skip = done - 1;
                    break;
                }
            }
            TextureRec* rec = Tex(c.tex);
            if (rec && rec->on_demand && !rec->sdl) MakeReady(*rec);
            const bool on_frame = frame_ && !SDL_GetRenderTarget(renderer_);
            if (rec && rec->only_readback && !on_frame) RestoreLayerTexture(*rec);  // SDL draws it elsewhere
            SDL_Texture* t = rec && rec->sdl ? rec->sdl : white_;
            SDL_SetTextureBlendMode(t, SdlBlend(c.blend));
            if (on_frame) {
                DrawGeometryOnFrame(list, c, t);
                break;
            }
            SDL_RenderGeometry(renderer_, t, list.vertices.data() + c.first_vertex, c.vertex_count,
                               list.indices.data() + c.first_index, c.index_count);
            break;
        }
        case DrawCmd::Lines: {
            const SDL_Vertex* v = list.vertices.data() + c.first_vertex;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (int i = 0; i + 1 < c.vertex_count; i += 2) {
                LeftToSdl(std::min(v[i].position.x, v[i + 1].position.x), std::min(v[i].position.y, v[i + 1].position.y),
                          std::max(v[i].position.x, v[i + 1].position.x), std::max(v[i].position.y, v[i + 1].position.y));
                SDL_SetRenderDrawColor(renderer_, v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a);
                SDL_RenderDrawLineF(renderer_, v[i].position.x, v[i].position.y, v[i + 1].position.x, v[i + 1].position.y);
            }
            break;
        }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// [SECTION] Drawing what changed

static constexpr int kTile = 32;  // pixels a side of the squares changes are found in

// Where the frame now differs from the one before, in changes_: rectangles of whole tiles
// around every triangle, line or clear that is new, gone or drawn otherwise, where it was and
// where it is. False when the whole frame is drawn: there is no picture to build on, or most
// of it changed.
bool Engine::FindChanges(const DrawList& before, const DrawList& now) {
    changes_.clear();
    if (!picture_valid_ || !frame_ || frame_->w != screen_w_ || frame_->h != screen_h_) return false;
    const int cols = (screen_w_ + kTile - 1) / kTile, rows = (screen_h_ + kTile - 1) / kTile;
    changed_tiles_.assign(size_t(cols) * size_t(rows), 0);
    bool all = false;
    auto mark = [&](float x1, float y1, float x2, float y2) {  // a pixel more on every side, for rounding
        if (!(x2 + 1 >= 0 && y2 + 1 >= 0 && x1 - 1 < float(screen_w_) && y1 - 1 < float(screen_h_))) return;
        const int c1 = int(std::max(0.0f, x1 - 1)) / kTile, r1 = int(std::max(0.0f, y1 - 1)) / kTile;
        const int c2 = int(std::min(float(screen_w_ - 1), x2 + 1)) / kTile;
        const int r2 = int(std::min(float(screen_h_ - 1), y2 + 1)) / kTile;
        for (int r = r1; r <= r2; ++r)
            std::fill_n(changed_tiles_.begin() + ptrdiff_t(r) * cols + c1, c2 - c1 + 1, uint8_t(1));
    };
    auto mark_points = [&](const SDL_Vertex* v, const int* idx, int n) {
        float x1 = v[idx ? idx[0] : 0].position.x, x2 = x1, y1 = v[idx ? idx[0] : 0].position.y, y2 = y1;
        for (int k = 1; k < n; ++k) {
            const SDL_FPoint& p = v[idx ? idx[k] : k].position;
            x1 = std::min(x1, p.x), x2 = std::max(x2, p.x), y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
        }
        mark(x1, y1, x2, y2);
    };
    auto mark_all_of = [&](const DrawList& l, const DrawCmd& c) {
        const SDL_Vertex* v = l.vertices.data() + c.first_vertex;
        const int* idx = l.indices.data() + c.first_index;
        if (c.kind == DrawCmd::Clear) all = true;
        else if (c.kind == DrawCmd::Lines)
            for (int i = 0; i + 1 < c.vertex_count; i += 2) mark_points(v + i, nullptr, 2);
        else
            for (int i = 0; i + 2 < c.index_count; i += 3) mark_points(v, idx + i, 3);
    };
    const size_t n = std::max(before.cmds.size(), now.cmds.size());
    for (size_t i = 0; i < n && !all; ++i) {
        const DrawCmd* a = i < before.cmds.size() ? &before.cmds[i] : nullptr;
        const DrawCmd* b = i < now.cmds.size() ? &now.cmds[i] : nullptr;
        if (a && b && a->kind == b->kind && a->tex == b->tex && a->tex_version == b->tex_version &&
            a->blend == b->blend && a->color == b->color && a->layer_add == b->layer_add &&
            SDL_RectEquals(&a->clip, &b->clip) && a->vertex_count == b->vertex_count &&
            a->index_count == b->index_count) {
            const SDL_Vertex* va = before.vertices.data() + a->first_vertex;
            const SDL_Vertex* vb = now.vertices.data() + b->first_vertex;
            const int* ia = before.indices.data() + a->first_index;
            const int* ib = now.indices.data() + b->first_index;
            if (memcmp(va, vb, sizeof *va * size_t(a->vertex_count)) == 0 &&
                memcmp(ia, ib, sizeof *ia * size_t(a->index_count)) == 0)
                continue;  // drawn as before
            auto differ = [](const SDL_Vertex& p, const SDL_Vertex& q) { return memcmp(&p, &q, sizeof p) != 0; };
            if (a->kind == DrawCmd::Lines) {
                for (int k = 0; k + 1 < a->vertex_count; k += 2)
                    if (differ(va[k], vb[k]) || differ(va[k + 1], vb[k + 1])) {
                        mark_points(va + k, nullptr, 2);
                        mark_points(vb + k, nullptr, 2);
                    }
                continue;
            }
            for (int k = 0; k + 2 < a->index_count; k += 3)
                if (differ(va[ia[k]], vb[ib[k]]) || differ(va[ia[k + 1]], vb[ib[k + 1]]) ||
                    differ(va[ia[k + 2]], vb[ib[k + 2]])) {
                    mark_points(va, ia + k, 3);
                    mark_points(vb, ib + k, 3);
                }
            continue;
        }
        if (a) mark_all_of(before, *a);
        if (b) mark_all_of(now, *b);
    }
    if (all) return false;
    size_t marked = 0;
    for (uint8_t t : changed_tiles_) marked += t;
    if (marked * 2 > changed_tiles_.size()) return false;  // more than half: cheaper whole
    // Runs of changed tiles in each row of tiles, grown down over the rows below that have a
    // run with the same ends.
    std::vector<size_t> open, next;
    for (int r = 0; r < rows; ++r) {
        next.clear();
        const int y = r * kTile, h = std::min(kTile, screen_h_ - y);
        for (int c = 0; c < cols;) {
            if (!changed_tiles_[size_t(r) * size_t(cols) + size_t(c)]) {
                ++c;
                continue;
            }
            int end = c + 1;
            while (end < cols && changed_tiles_[size_t(r) * size_t(cols) + size_t(end)]) ++end;
            const int x = c * kTile, w = std::min(end * kTile, screen_w_) - x;
            auto grow = std::find_if(open.begin(), open.end(), [&](size_t k) {
                return changes_[k].x == x && changes_[k].w == w && changes_[k].y + changes_[k].h == y;
            });
            if (grow != open.end()) {
                changes_[*grow].h += h;
                next.push_back(*grow);
            } else {
                changes_.push_back(SDL_Rect{x, y, w, h});
                next.push_back(changes_.size() - 1);
            }
            c = end;
        }
        std::swap(open, next);
    }
    return true;
}

// Draws the list again inside changes_ only, over the picture of the last frame. False when
// SDL had to draw something across a rectangle's edge, which it would not draw there as in
// the whole frame: the picture is then put back as it was.
bool Engine::DrawChanges(const DrawList& list) {
    auto* const pixels = static_cast<uint8_t*>(frame_->pixels);
    size_t need = 0;
    for (const SDL_Rect& r : changes_) need += size_t(r.w) * size_t(r.h);
    saved_pixels_.resize(need);
    auto rows = [&](bool save) {
        uint32_t* at = saved_pixels_.data();
        for (const SDL_Rect& r : changes_)
            for (int y = r.y; y < r.y + r.h; ++y, at += r.w) {
                auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(frame_->pitch)) + r.x;
                if (save) memcpy(at, row, size_t(r.w) * 4);
                else memcpy(row, at, size_t(r.w) * 4);
            }
    };
    rows(true);
    part_failed_ = false;
    for (const SDL_Rect& r : changes_) {
        part_ = &r;
        Execute(list);
        part_ = nullptr;
        if (part_failed_) break;
    }
    SDL_RenderFlush(renderer_);
    if (!part_failed_) return true;
    rows(false);
    return false;
}

// Each command's texture as it is when the list is drawn, to tell the next frame what changed.
void Engine::NoteVersions(DrawList& list) {
    for (DrawCmd& c : list.cmds) {
        const TextureRec* rec = Tex(c.tex);
        c.tex_version = rec ? rec->version : 0;
    }
}

// The screen's frame: drawn whole, or only where it differs from the frame before.
void Engine::DrawScreen(const DrawList& before, DrawList& now) {
    PlaceFrame();
    NoteVersions(now);
    const bool parts = g_changes_only && frame_ && !SDL_GetRenderTarget(renderer_) && FindChanges(before, now);
    StartFrameCopies(!parts);
    if (parts) {
        const size_t size = size_t(frame_->pitch) * size_t(frame_->h);
        const auto* const pixels = static_cast<const uint32_t*>(frame_->pixels);
        if (g_check_parts) check_before_.assign(pixels, pixels + size / 4);
        if (changes_.empty() || DrawChanges(now)) {
            ++g_partial.in_parts;
            if (g_check_parts) CompareWithWhole(now);
            PresentFrame(&changes_);
            return;
        }
    }
    Execute(now);
    picture_valid_ = frame_ != nullptr;
    ++g_partial.whole;
    PresentFrame();
}

// For the check of frames drawn in parts: the frame drawn whole over the picture it was drawn
// in parts on, and the two compared. The whole one stays, and is put into the window whole.
void Engine::CompareWithWhole(const DrawList& now) {
    auto* const pixels = static_cast<uint32_t*>(frame_->pixels);
    check_part_.assign(pixels, pixels + check_before_.size());
    std::copy(check_before_.begin(), check_before_.end(), pixels);
    Execute(now);
    SDL_RenderFlush(renderer_);
    present_all_ = true;
    const int pitch = frame_->pitch / 4;
    for (int y = 0; y < frame_->h; ++y)
        for (int x = 0; x < frame_->w; ++x)
            if ((pixels[y * pitch + x] ^ check_part_[size_t(y * pitch + x)]) & 0x00FFFFFFu) {
                if (g_partial.differed++ < 5) System_Log("A frame drawn in parts differs from the whole frame at %d, %d", x, y);
                return;
            }
}

void Engine::Gfx_EndScene() {
    if (!in_scene_) return;
    in_scene_ = false;
    if (scene_target_) {
        // Targets are drawn at once, also in headless runs: what is drawn into them is kept.
        TextureRec* rec = Tex(Target_GetTexture(scene_target_));
        // A layer held in its readback gets SDL's texture back to be drawn into, with its
        // pixels unless the scene clears it first.
        const bool clears = !frame_list_.cmds.empty() && frame_list_.cmds.front().kind == DrawCmd::Clear;
        if (rec && DrawLayerDirect(*rec, frame_list_)) {
            rec->has_content = true;
            rec->needs_clear = false;
            Changed(*rec);
            scene_target_ = 0;
            frame_list_.Reset();
            return;
        }
        if (rec && rec->only_readback && !RestoreLayerTexture(*rec, !clears)) rec = nullptr;
        if (rec) {
            SDL_SetRenderTarget(renderer_, rec->sdl);
            // A layer is drawn in game pixels at the display's resolution.
            if (rec->is_layer) SDL_RenderSetScale(renderer_, rec->layer_sx, rec->layer_sy);
            Execute(frame_list_);
            SDL_SetRenderTarget(renderer_, nullptr);
            rec->has_content = true;
            rec->needs_clear = false;
            Changed(*rec);
            if (rec->is_layer) ReadBackLayer(*rec);
        }
        scene_target_ = 0;
        frame_list_.Reset();
        return;
    }
    // Layers are drawn into in runs (a backdrop's streaks, then its halves once it has faded
    // in); a spare texture left over from the last run goes after some three seconds.
    constexpr long kSpareLayerScenes = 180;
    ++screen_scenes_;
    if (spare_layer_ && screen_scenes_ - spare_since_ > kSpareLayerScenes) DropSpareLayer();
    std::swap(last_frame_list_, frame_list_);  // the frame before is in frame_list_ until it is reset
    const int every = headless_options.draw_all ? 1 : headless_options.draw_every;
    if (headless && (every <= 0 || screen_scenes_ % every != 0)) {
        picture_valid_ = false;  // the picture stays behind the frames
        frame_list_.Reset();
        return;
    }
    DrawScreen(frame_list_, last_frame_list_);
    frame_list_.Reset();
}

bool Engine::SaveFrame(const std::string& path) {
    if (!renderer_) return false;
    SDL_SetRenderTarget(renderer_, nullptr);
    PlaceFrame();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    NoteVersions(last_frame_list_);
    StartFrameCopies(true);
    Execute(last_frame_list_);
    picture_valid_ = frame_ != nullptr;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, screen_w_, screen_h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch) == 0;
    // The window's picture has no transparency: a shot is opaque.
    for (int y = 0; ok && y < surf->h; ++y) {
        DWORD* row = (DWORD*)((uint8_t*)surf->pixels + size_t(y) * surf->pitch);
        for (int x = 0; x < surf->w; ++x) row[x] |= 0xFF000000u;
    }
    ok = ok && IMG_SavePNG(surf, path.c_str()) == 0;
    SDL_FreeSurface(surf);
    if (!headless) PresentFrame();
    return ok;
}

void Engine::Gfx_Clear(DWORD color) {
    if (!in_scene_) return;
    DrawCmd c;
    c.kind = DrawCmd::Clear;
    c.color = color;
    c.clip = clip_;
    frame_list_.cmds.push_back(c);
}

static SDL_Vertex ToSdl(const hgeVertex& v) {
    SDL_Vertex s;
    s.position = SDL_FPoint{v.x, v.y};
    s.color = SDL_Color{Uint8(GETR(v.col)), Uint8(GETG(v.col)), Uint8(GETB(v.col)), Uint8(GETA(v.col))};
    s.tex_coord = SDL_FPoint{v.tx, v.ty};
    return s;
}

void Engine::PushGeometry(HTEXTURE tex, int blend, const hgeVertex* v, int nv, const int* idx, int ni, bool layer_add) {
    if (!in_scene_ || nv <= 0) return;
    if (tex && !Tex(tex)) tex = 0;
    if (TextureRec* rec = tex ? Tex(tex) : nullptr; rec && rec->on_demand && !rec->sdl) MakeReady(*rec);
    // Geometry that cannot reach a pixel of the scene (outside the clip, off the screen or the
    // target) is left out: the picture is the same, and the renderer never sees it.
    float x1 = v[0].x, y1 = v[0].y, x2 = v[0].x, y2 = v[0].y;
    for (int i = 1; i < nv; ++i) {
        x1 = std::min(x1, v[i].x), x2 = std::max(x2, v[i].x);
        y1 = std::min(y1, v[i].y), y2 = std::max(y2, v[i].y);
    }
    if (x2 <= 0 || y2 <= 0 || x1 >= float(scene_w_) || y1 >= float(scene_h_)) return;
    if (clip_.w > 0 && (x2 <= float(clip_.x) || y2 <= float(clip_.y) || x1 >= float(clip_.x + clip_.w) ||
                        y1 >= float(clip_.y + clip_.h)))
        return;
    DrawList& l = frame_list_;
    bool merge = !l.cmds.empty() && l.cmds.back().kind == DrawCmd::Geometry && l.cmds.back().tex == tex &&
                 BlendKind(l.cmds.back().blend) == BlendKind(blend) && l.cmds.back().layer_add == layer_add &&
                 l.cmds.back().clip.x == clip_.x && l.cmds.back().clip.y == clip_.y &&
                 l.cmds.back().clip.w == clip_.w && l.cmds.back().clip.h == clip_.h;
    if (!merge) {
        DrawCmd c;
        c.kind = DrawCmd::Geometry;
        c.tex = tex;
        c.blend = blend;
        c.clip = clip_;
        c.first_vertex = int(l.vertices.size());
        c.first_index = int(l.indices.size());
        c.layer_add = layer_add;
        c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
        l.cmds.push_back(c);
    }
    DrawCmd& c = l.cmds.back();
    c.x1 = std::min(c.x1, x1), c.y1 = std::min(c.y1, y1), c.x2 = std::max(c.x2, x2), c.y2 = std::max(c.y2, y2);
    int base = int(l.vertices.size()) - c.first_vertex;
    static const SDL_FPoint kWhiteUV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < nv; ++i) {
        l.vertices.push_back(ToSdl(v[i]));
        if (!tex) l.vertices.back().tex_coord = kWhiteUV[i & 3];  // inside the white texture
    }
    for (int i = 0; i < ni; ++i) l.indices.push_back(base + idx[i]);
    c.vertex_count += nv;
    c.index_count += ni;
}

void Engine::Gfx_RenderQuad(const hgeQuad* quad) {
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    if (quad) PushGeometry(quad->tex, quad->blend, quad->v, 4, kQuadIndices, 6);
}

void Engine::Gfx_RenderTriple(const hgeTriple* triple) {
    static const int kTriIndices[3] = {0, 1, 2};
    if (triple) PushGeometry(triple->tex, triple->blend, triple->v, 3, kTriIndices, 3);
}

void Engine::Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float) {
    if (!in_scene_) return;
    DrawList& l = frame_list_;
    DrawCmd c;
    c.kind = DrawCmd::Lines;
    c.clip = clip_;
    c.first_vertex = int(l.vertices.size());
    c.vertex_count = 2;
    c.x1 = std::min(x1, x2), c.y1 = std::min(y1, y2), c.x2 = std::max(x1, x2), c.y2 = std::max(y1, y2);
    hgeVertex a{x1, y1, 0, color, 0, 0}, b{x2, y2, 0, color, 0, 0};
    l.vertices.push_back(ToSdl(a));
    l.vertices.push_back(ToSdl(b));
    l.cmds.push_back(c);
}

void Engine::Gfx_SetClipping(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) clip_ = SDL_Rect{0, 0, 0, 0};
    else clip_ = SDL_Rect{x, y, w, h};
}

}  // namespace engine
