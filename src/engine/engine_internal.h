// The engine's inner state, shared by its source files. Not for the game: the game sees hge.h
// and the utility classes only.
#pragma once

#include <SDL.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/control.h"
#include "engine/hge.h"
#include "engine/raster.h"

namespace engine {

// [SECTION] Textures

// A picture read and decoded on a worker thread for a texture that was wanted. Its owner, on
// the frame thread, is the last to let it go: the destructor waits for the worker.
struct PendingDecode {
    std::vector<DWORD> pixels;
    int w = 0, h = 0;
    bool ok = false;
    std::atomic<bool> done{false};
    std::thread worker;
    // The frame renderer's texture for the picture, made empty beforehand at the size the
    // picture was found to have: the worker puts the pixels straight into its memory (into),
    // so the frame thread neither copies them nor touches a page of it. Let go with the decode
    // unless the texture took it, while the renderer lives.
    SDL_Texture* texture = nullptr;
    DWORD* into = nullptr;
    bool in_texture = false;  // the pixels are in it
    ~PendingDecode() {
        if (worker.joinable()) worker.join();
        if (texture) SDL_DestroyTexture(texture);
    }
};

// Memory for pictures read whole every frame, in the system's large pages where it has them: a
// 4 KB page holds one row of a screen-wide picture, and the rows of a frame's layers are too
// many pages for the processor's cache of addresses. Pictures below 2 MB are plain allocations.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* p, size_t bytes);

template <class T>
struct LargePages {
    using value_type = T;
    LargePages() = default;
    template <class U>
    LargePages(const LargePages<U>&) {}
    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocateLarge(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) { FreeLarge(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargePages<U>&) const { return true; }
};

struct TextureRec {
    SDL_Texture* sdl = nullptr;
    bool on_demand = false;              // made by Texture_LoadWhenWanted: pixels only while wanted
    unsigned version = 0;                // changes with its pixels, never back to a value it had
    std::shared_ptr<PendingDecode> pending;  // its decode under way
    int width = 0, height = 0;
    bool alive = false;
    bool is_target = false;
    bool is_layer = false;            // a screen layer: sized to the picture on the display
    float layer_sx = 1, layer_sy = 1; // display pixels per game pixel the layer was made for
    bool has_content = false;         // a target drawn into since it was made or lost its content
    bool needs_clear = false;         // a target whose content was lost, cleared before its next use
    // A layer's pixels as drawn (frame renderer), empty when unknown.
    std::vector<DWORD, LargePages<DWORD>> readback;
    // A layer held in its readback alone: SDL's copy is let go once read back, as the frame
    // renderer draws from the readback, and made again only for SDL to draw from or into.
    bool only_readback = false;
    std::vector<DWORD> decoded;       // a loaded texture's pixels, kept once the frame renderer needed them
    // Where the pixels come from, so the texture can be rebuilt after a device reset.
    std::string source_name;             // loaded by name from packs or disk
    std::vector<uint8_t> source_bytes;   // loaded from an encoded image in memory
    std::vector<DWORD> pixels;           // made with Texture_Create or written through a lock
    // An open lock.
    std::vector<DWORD> lock_buf;
    bool locked = false, lock_readonly = true;
    bool lock_direct = false;  // a read-only lock of the whole texture handed out held pixels
    int lock_x = 0, lock_y = 0, lock_w = 0, lock_h = 0;
};

// [SECTION] Draw list
// A frame's drawing is collected as runs of triangles sharing texture, blend and clip, and
// handed to SDL in call order at the end of the scene.

struct DrawCmd {
    enum Kind { Clear, Geometry, Lines } kind = Geometry;
    HTEXTURE tex = 0;
    int blend = BLEND_DEFAULT;
    SDL_Rect clip{0, 0, 0, 0};  // w == 0: none
    DWORD color = 0;            // Clear
    int first_vertex = 0, vertex_count = 0;
    int first_index = 0, index_count = 0;
    bool layer_add = false;     // quads of Gfx_RenderLayer with the additive blend
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // where its vertices lie
    unsigned tex_version = 0;   // its texture's version when the frame was drawn
};

struct DrawList {
    std::vector<DrawCmd> cmds;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Reset() {
        cmds.clear();
        vertices.clear();
        indices.clear();
    }
};

// A rectangle of a layer to add onto the picture, tinted.
struct LayerSpan {
    SDL_Rect r;
    const DWORD* pixels;  // the layer's, row by row
    int pitch;            // pixels per row
    SDL_Color color;
};

// A source rectangle of a texture stretched to a size, kept from one frame to the next.
struct StretchedCopy {
    HTEXTURE tex = 0;
    unsigned version = 0;
    SDL_Rect src{0, 0, 0, 0};
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr;  // none yet after the first frame that drew it
    long used = 0;                   // the last frame that drew it
};

// [SECTION] Packs

// An attached pack as every thread that reads it sees it; it does not change once attached.
struct PackFile {
    std::string path;      // as attached
    std::string file;      // the file opened
    std::string password;  // for the readers' own handles; wiped when the last holder lets go
    std::unordered_map<std::string, zip_uint64_t> entries;  // lower-case name with '/' -> index
    PackFile() = default;
    PackFile(const PackFile&) = delete;
    PackFile& operator=(const PackFile&) = delete;
    ~PackFile();
};
using PackFiles = std::vector<std::shared_ptr<const PackFile>>;

struct Pack {
    std::shared_ptr<const PackFile> file;
    zip_t* zip = nullptr;  // the frame thread's handle
};

// Reads files as Resource_Load does (the packs first, in the order they were attached, then
// the disk), on any one thread at a time: a libzip handle may not be shared between threads,
// so it opens handles of its own on the packs it was given, each when first needed. Opening an
// entry costs its key derivation (about 2 ms here), which is why pictures are read this way on
// the workers that decode them rather than one after another on the frame thread.
class PackReader {
public:
    explicit PackReader(PackFiles packs);
    ~PackReader();
    PackReader(const PackReader&) = delete;
    PackReader& operator=(const PackReader&) = delete;
    // The file's bytes, or its first `limit` bytes; false when it can't be read. A read cut
    // short is not authenticated: a pack's entry carries its code at the end.
    bool Read(const std::string& name, std::vector<uint8_t>& out, size_t limit = SIZE_MAX);

private:
    PackFiles packs_;
    std::vector<zip_t*> zips_;  // one per pack; null until needed
};

// Starts up to eight workers (never more than jobs) that share out job(i, reader) for every i
// below jobs, each with a reader of its own on packs. The caller joins them.
std::vector<std::thread> StartPackWorkers(int jobs, const PackFiles& packs,
                                          const std::function<void(int, PackReader&)>& job);

// [SECTION] Input

struct InputState {
    bool held[HGEK_COUNT] = {};
    bool went_down[HGEK_COUNT] = {};
    bool went_up[HGEK_COUNT] = {};
    int last_key = 0;
    std::deque<int> chars;  // typed code points, delivered one per frame
    int frame_char = 0;
    float mouse_x = 0, mouse_y = 0;
    bool mouse_over = false;
    int wheel = 0;
};

// Events of headless runs, applied at the start of the next frame.
struct InjectedEvent {
    enum Kind { Move, Button, Key, Text, Focus, Inside } kind = Move;
    float x = 0, y = 0;
    int key = 0;
    bool flag = false;
    std::string text;
};

// [SECTION] The engine

class Engine final : public HGE {
public:
    Engine();
    ~Engine() override;

    // System
    void Release() override;
    bool System_Initiate() override;
    void System_Shutdown() override;
    bool System_Start() override;
    const char* System_GetErrorMessage() override { return error_.c_str(); }
    void System_Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void System_SetState(hgeBoolState state, bool value) override;
    void System_SetState(hgeFuncState state, hgeCallback value) override;
    void System_SetState(hgeIntState state, int value) override;
    void System_SetState(hgeStringState state, const char* value) override;
    bool System_GetState(hgeBoolState state) override;
    hgeCallback System_GetState(hgeFuncState state) override;
    int System_GetState(hgeIntState state) override;
    const char* System_GetState(hgeStringState state) override;

    // Resources
    void* Resource_Load(const char* filename, DWORD* size) override;
    void Resource_Free(void* res) override;
    bool Resource_AttachPack(const char* filename, const char* password) override;
    void Resource_RemovePack(const char* filename) override;
    void Resource_RemoveAllPacks() override;
    void Resource_ReadAhead(const char* const* filenames, int count) override;
    PackFiles AttachedPacks() const;  // for readers on other threads

    // Settings
    void Ini_SetInt(const char* section, const char* name, int value) override;
    int Ini_GetInt(const char* section, const char* name, int def_val) override;
    void Ini_SetString(const char* section, const char* name, const char* value) override;
    const char* Ini_GetString(const char* section, const char* name, const char* def_val) override;

    // Random
    void Random_Seed(int seed) override;
    int Random_Int(int min, int max) override;
    float Random_Float(float min, float max) override;

    // Timer
    float Timer_GetTime() override { return time_; }
    float Timer_GetDelta() override { return delta_; }
    int Timer_GetFPS() override { return fps_; }

    // Input
    void Input_GetMousePos(float* x, float* y) override;
    void Input_SetMousePos(float x, float y) override;
    int Input_GetMouseWheel() override { return input_.wheel; }
    bool Input_IsMouseOver() override { return input_.mouse_over; }
    bool Input_KeyDown(int key) override;
    bool Input_KeyUp(int key) override;
    bool Input_GetKeyState(int key) override;
    int Input_GetKey() override { return input_.last_key; }
    int Input_GetChar() override { return input_.frame_char; }

    // Graphics
    bool Gfx_BeginScene(HTARGET target) override;
    void Gfx_EndScene() override;
    void Gfx_Clear(DWORD color) override;
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) override;
    void Gfx_RenderTriple(const hgeTriple* triple) override;
    void Gfx_RenderQuad(const hgeQuad* quad) override;
    void Gfx_SetClipping(int x, int y, int w, int h) override;
    HTARGET Target_Create(int width, int height, bool zbuffer) override;
    void Target_Free(HTARGET target) override;
    HTEXTURE Target_GetTexture(HTARGET target) override;
    bool Target_HasContent(HTARGET target) override;
    HTARGET Layer_Create() override;
    void Gfx_RenderLayer(HTARGET layer, float x1, float y1, float x2, float y2, int blend, DWORD color) override;

    // Textures
    HTEXTURE Texture_Create(int width, int height) override;
    HTEXTURE Texture_Load(const char* filename, DWORD size, bool bMipmap) override;
    void Texture_LoadMany(const char* const* filenames, int count, HTEXTURE* out) override;
    void Texture_Free(HTEXTURE tex) override;
    int Texture_GetWidth(HTEXTURE tex, bool bOriginal) override;
    int Texture_GetHeight(HTEXTURE tex, bool bOriginal) override;
    DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width, int height) override;
    void Texture_Unlock(HTEXTURE tex) override;
    void Texture_LoadWhenWanted(const char* const* filenames, int count, HTEXTURE* out) override;
    void Texture_Want(HTEXTURE tex, bool wanted) override;
    bool Texture_IsReady(HTEXTURE tex) override;

    // For the control functions and the utility classes.
    int ref_count = 1;
    HeadlessOptions headless_options;
    bool headless = false;
    std::function<bool()> frame_hook;
    std::deque<InjectedEvent> injected;
    long frame_count = 0;
    bool SaveFrame(const std::string& path);
    LayerBytes LayerPixelBytes() const;

private:
    // system.cpp
    void PollEvents();
    void ApplyInjected();
    void BeginInputFrame();
    void TakeFrameChar();
    void HandleKey(int key, bool down);
    void SetFocus(bool focused);
    void ApplyWindowMode();
    void CoverDisplay(int display);
    void Pace(std::chrono::steady_clock::time_point frame_start);
    // graphics.cpp
    bool CreateRenderer();
    bool CreateFrameRenderer();
    void DestroyRenderer();
    void PresentFrame(const std::vector<SDL_Rect>* rects = nullptr);
    bool OwnStretchFits(const SDL_Surface* window) const;
    bool PresentStretchedParts(const std::vector<SDL_Rect>& rects, SDL_Surface* window, const SDL_Rect& to);
    void CompareWithWhole(const DrawList& now);
    void DrawScreen(const DrawList& before, DrawList& now);
    void NoteVersions(DrawList& list);
    bool FindChanges(const DrawList& before, const DrawList& now);
    bool DrawChanges(const DrawList& list);
    void StartFrameCopies(bool whole);
    bool ClipOf(const DrawCmd& c, SDL_Rect* clip) const;
    bool LeftToSdl(float x1, float y1, float x2, float y2);
    void WindowToGame(float* x, float* y);
    void GameToWindow(float* x, float* y);
    bool CreateWhiteTexture();
    SDL_Texture* UploadTexture(TextureRec& rec);
    SDL_Texture* UploadPixels(const std::vector<DWORD>& pixels, int w, int h);
    bool DecodeTexture(TextureRec& rec, std::vector<DWORD>* pixels_out, int* w, int* h);
    void RebuildTextures();
    void DisplayScale(float* sx, float* sy);
    bool FitLayer(TextureRec& rec);
    void ClearLostTargets();
    static int SDLCALL WatchRenderEvents(void* engine, SDL_Event* event);
    void Execute(const DrawList& list);
    void Changed(TextureRec& rec);
    int AddLayersToFrame(const DrawList& list, const DrawCmd* cmds, int count);
    void DrawGeometryOnFrame(const DrawList& list, const DrawCmd& c, SDL_Texture* t);
    bool DrawStretched(const SDL_Vertex* v, const int* quad, HTEXTURE tex, TextureRec& rec,
                       const std::function<const DWORD*()>& pixels, const DrawCmd& c);
    void ForgetStretchedCopies(long older_than, long copies_from = LONG_MAX);
    const DWORD* PixelsOf(TextureRec& rec);
    const DWORD* HeldPixels(TextureRec& rec);
    bool BlitOntoFrame(const DWORD* src, int src_pitch, SDL_Rect src_rect, SDL_Rect dst, const DrawCmd& c,
                       SDL_Color tint);
    bool BlitQuad(const SDL_Vertex* v, const int* quad, TextureRec& rec, const DWORD* pixels, const DrawCmd& c);
    void PlaceFrame();
    void FrameOwnMemory();
    void ReadBackLayer(TextureRec& rec);
    bool DrawLayerDirect(TextureRec& rec, const DrawList& list);
    void HoldInReadback(TextureRec& rec);
    bool RestoreLayerTexture(TextureRec& rec, bool with_pixels = true);
    SDL_Texture* TakeLayerTexture(int w, int h);
    void DropSpareLayer();
    void PushGeometry(HTEXTURE tex, int blend, const hgeVertex* v, int nv, const int* idx, int ni,
                      bool layer_add = false);
    TextureRec* Tex(HTEXTURE tex);
    bool MakeReady(TextureRec& rec);
    void TakeFinishedDecodes();
    // resources.cpp
    bool ReadFromPacks(const std::string& name, std::vector<uint8_t>& out);
    // settings.cpp
    std::string IniRead();

    // State set before System_Initiate
    bool windowed_ = false, texture_filter_ = true, dont_suspend_ = false, hide_mouse_ = true;
    hgeCallback frame_func_ = nullptr, render_func_ = nullptr, focus_lost_func_ = nullptr,
                focus_gain_func_ = nullptr, gfx_restore_func_ = nullptr, exit_func_ = nullptr;
    int screen_w_ = 800, screen_h_ = 600, screen_bpp_ = 32, fps_setting_ = 0, icon_ = 0;
    std::string title_ = "Brimvelder", ini_file_, log_file_, ini_value_;
    bool log_to_stderr_ = false;  // a log was asked for but its file can't be written
    std::string error_;

    // Running state
    bool initiated_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* white_ = nullptr;  // stands in for texture 0
    bool vsync_ = false;
    bool software_ = false;         // SDL's software renderer
    SDL_Surface* frame_ = nullptr;  // what the software renderer draws into, shown by PresentFrame
    int refresh_hz_ = 60;
    bool focused_ = true;
    bool quit_requested_ = false;
    float time_ = 0, delta_ = 0;
    int fps_ = 0, fps_frames_ = 0;
    float fps_time_ = 0;
    std::chrono::steady_clock::time_point last_frame_{}, next_deadline_{};
    InputState input_;
    uint64_t rng_state_ = 0x853c49e6748fea9bULL;

    std::vector<TextureRec> textures_;  // index = handle - 1
    std::vector<HTEXTURE> targets_;     // HTARGET = index + 1 -> texture handle
    bool lost_targets_ = false;         // some target waits to be cleared after losing its content
    DrawList frame_list_, last_frame_list_;
    std::vector<int> scratch_indices_;                 // DrawGeometryOnFrame's, kept between frames
    std::vector<raster::Vertex> scratch_vertices_;
    std::vector<int> scratch_order_;
    std::vector<LayerSpan> scratch_spans_;             // AddLayersToFrame's
    std::vector<SDL_Rect> scratch_rects_;              // PresentFrame's
    std::vector<StretchedCopy> stretched_;             // DrawStretched's
    long frames_drawn_ = 0;                            // screen scenes executed
    // The SDL texture a layer let go of once read back, kept for a while for the next layer
    // drawn into: a new one costs the first touch of its memory, some 3 ms a screen's worth.
    SDL_Texture* spare_layer_ = nullptr;
    int spare_w_ = 0, spare_h_ = 0;
    long spare_since_ = 0;                             // screen_scenes_ when it was let go
    long screen_scenes_ = 0;                           // screen scenes ended
    // Drawing only what changed: the frame renderer's picture is kept, and a frame whose draw
    // list differs from the last one in a few places is drawn again only in rectangles around
    // them, each pixel exactly as the whole frame would draw it.
    bool picture_valid_ = false;         // frame_ shows last_frame_list_, drawn
    bool present_all_ = true;            // the window needs the whole picture next time
    SDL_Surface* presented_ = nullptr;   // the window surface put last, and its size
    int presented_w_ = 0, presented_h_ = 0;
    // The picture's pixels are the window surface's own where it fits the window (into_window_,
    // the surface), otherwise frame_'s own memory (own_pixels_), which frame_ is freed with.
    SDL_Surface* into_window_ = nullptr;
    void* own_pixels_ = nullptr;
    const SDL_Rect* part_ = nullptr;     // the rectangle being drawn again, or null: all
    bool part_failed_ = false;           // SDL drew something across the rectangle's edge
    std::vector<SDL_Rect> changes_;      // where this frame differs from the last
    std::vector<uint8_t> changed_tiles_;
    std::vector<uint32_t> saved_pixels_;  // the picture under changes_ before they are drawn
    std::vector<uint32_t> check_before_, check_part_;
    unsigned texture_changes_ = 0;
    bool in_scene_ = false;
    HTARGET scene_target_ = 0;
    int scene_w_ = 0, scene_h_ = 0;     // what the open scene covers, in the units drawn in
    SDL_Rect clip_{0, 0, 0, 0};

    std::vector<Pack> packs_;
    std::unordered_map<std::string, std::vector<uint8_t>> read_ahead_;  // by name as the packs compare it
};

Engine* Instance();  // the engine made by hgeCreate, or null
void SetTrimThreshold(bool loading);  // the allocator's, for loading pictures or for frames

}  // namespace engine
