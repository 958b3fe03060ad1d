// Brimvelder's 2D engine layer: window, frame loop, timing, input, textures, quads,
// password-protected resource packs, the settings file and the log, written over SDL2.
//
// The interface keeps the shape the game is written against: one engine object made by
// hgeCreate, options set with System_SetState before System_Initiate, and a loop run by
// System_Start that calls the frame function and then the render function once per frame.
//
// Formats owned by the engine
//   resource packs   zip archives; every entry AES-256 encrypted with the pack's password
//   settings file    INI text, "[Section]" lines and "Key=Value" lines, values decimal
//   log file         UTF-8 text, one line per System_Log call, truncated when it is set
//
// File names given to the engine may use backslashes ("GUI\btn.png", "Lng\English\x.lng");
// they are looked up first in the attached packs (case-insensitive), then on disk relative
// to the working folder.
#pragma once

#include <cstddef>
#include <cstdint>

typedef uint32_t DWORD;
typedef uint32_t HTEXTURE;  // 0 is "no texture": quads on it are drawn untextured
typedef uint32_t HTARGET;

#define ARGB(a, r, g, b) ((DWORD(a) << 24) + (DWORD(r) << 16) + (DWORD(g) << 8) + DWORD(b))
#define GETA(col) (((col) >> 24) & 0xFF)
#define GETR(col) (((col) >> 16) & 0xFF)
#define GETG(col) (((col) >> 8) & 0xFF)
#define GETB(col) ((col) & 0xFF)
#define SETA(col, a) (((col) & 0x00FFFFFF) + (DWORD(a) << 24))

#define HGE_VERSION 0x180

// Blend values. The renderer knows three: additive (0), alpha (2, the default) and alpha with
// depth write (6), which draws exactly like 2 because the renderer keeps no depth buffer.
// BLEND_COPY is ours: the source replaces the target, alpha included, whatever the other bits
// say. Over opaque pixels it draws exactly like 2, without reading the target; into a render
// target it keeps the source's own alpha, so a cached layer can be blended later as its
// sources would have been.
#define BLEND_COLORMUL   0
#define BLEND_COLORADD   1
#define BLEND_ALPHABLEND 2
#define BLEND_ALPHAADD   0
#define BLEND_ZWRITE     4
#define BLEND_NOZWRITE   0
#define BLEND_COPY       8
#define BLEND_DEFAULT    (BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE)

// Key codes: mouse buttons 1 and 2, keyboard codes after the virtual-key numbers.
enum {
    HGEK_LBUTTON = 0x01, HGEK_RBUTTON = 0x02, HGEK_MBUTTON = 0x04,
    HGEK_BACKSPACE = 0x08, HGEK_TAB = 0x09, HGEK_ENTER = 0x0D, HGEK_SHIFT = 0x10,
    HGEK_CTRL = 0x11, HGEK_ALT = 0x12, HGEK_ESCAPE = 0x1B, HGEK_SPACE = 0x20,
    HGEK_PGUP = 0x21, HGEK_PGDN = 0x22, HGEK_END = 0x23, HGEK_HOME = 0x24,
    HGEK_LEFT = 0x25, HGEK_UP = 0x26, HGEK_RIGHT = 0x27, HGEK_DOWN = 0x28,
    HGEK_INSERT = 0x2D, HGEK_DELETE = 0x2E,
    HGEK_0 = 0x30, HGEK_9 = 0x39, HGEK_A = 0x41, HGEK_Z = 0x5A,
    HGEK_F1 = 0x70, HGEK_F12 = 0x7B,
    HGEK_COUNT = 256
};

enum hgeBoolState {
    HGE_WINDOWED,       // true: a fixed centred window; false: desktop full screen. May change while running.
    HGE_ZBUFFER,        // accepted and ignored
    HGE_TEXTUREFILTER,  // bilinear filtering of textures (default true)
    HGE_USESOUND,       // the engine has no sound of its own; accepted and ignored
    HGE_DONTSUSPEND,    // keep running the frame function while the window has no focus (default false:
                        // the loop sleeps, so music paused by the focus callback stays paused)
    HGE_HIDEMOUSE,      // hide the system cursor over the window (default true)
    HGE_SHOWSPLASH      // the engine shows no splash; accepted and ignored
};

typedef bool (*hgeCallback)();

enum hgeFuncState {
    HGE_FRAMEFUNC,      // returns true to end the loop
    HGE_RENDERFUNC,
    HGE_FOCUSLOSTFUNC,
    HGE_FOCUSGAINFUNC,
    HGE_GFXRESTOREFUNC, // called after textures were rebuilt from their sources
    HGE_EXITFUNC        // asked when the window is closed; returning false keeps it open
};

enum hgeIntState {
    HGE_SCREENWIDTH,    // game pixels (the picture is scaled to the window in full screen)
    HGE_SCREENHEIGHT,
    HGE_SCREENBPP,      // accepted; the renderer chooses its own format
    HGE_FPS,            // -1 (or 0): one frame per display refresh; N > 0: at most N frames per second
    HGE_ICON            // the program's icon number; the window shows the game's own icon
};

enum hgeStringState {
    HGE_TITLE,          // the window title
    HGE_INIFILE,        // the settings file used by Ini_GetInt / Ini_SetInt
    HGE_LOGFILE         // the log file; setting it truncates the file
};

struct hgeVertex {
    float x, y;     // screen position in game pixels
    float z;        // ignored
    DWORD col;      // ARGB
    float tx, ty;   // texture coordinates, 0..1
};

struct hgeTriple {
    hgeVertex v[3];
    HTEXTURE tex;
    int blend;
};

struct hgeQuad {
    hgeVertex v[4]; // clockwise from the top-left corner
    HTEXTURE tex;
    int blend;
};

class HGE {
public:
    // [SECTION] System
    virtual void Release() = 0;

    // Opens the window and the renderer with the options set so far. False on failure, with a
    // reason for System_GetErrorMessage.
    virtual bool System_Initiate() = 0;
    virtual void System_Shutdown() = 0;
    // Runs the loop until the frame function returns true or the window is closed.
    virtual bool System_Start() = 0;
    virtual const char* System_GetErrorMessage() = 0;
    // One line in the log file (printf format). Lines before HGE_LOGFILE is set are dropped.
    virtual void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;

    virtual void System_SetState(hgeBoolState state, bool value) = 0;
    virtual void System_SetState(hgeFuncState state, hgeCallback value) = 0;
    virtual void System_SetState(hgeIntState state, int value) = 0;
    virtual void System_SetState(hgeStringState state, const char* value) = 0;
    virtual bool System_GetState(hgeBoolState state) = 0;
    virtual hgeCallback System_GetState(hgeFuncState state) = 0;
    virtual int System_GetState(hgeIntState state) = 0;
    virtual const char* System_GetState(hgeStringState state) = 0;

    // [SECTION] Resources
    // Reads a whole file from the packs or from disk; the caller frees it with Resource_Free.
    // Null when it cannot be read; *size receives the byte count.
    virtual void* Resource_Load(const char* filename, DWORD* size = nullptr) = 0;
    virtual void Resource_Free(void* res) = 0;
    // Attaches a zip pack whose entries are encrypted with password. False (and one log line
    // naming the pack, never the password) when it is missing, corrupt or the password is wrong.
    virtual bool Resource_AttachPack(const char* filename, const char* password = nullptr) = 0;
    virtual void Resource_RemovePack(const char* filename) = 0;
    virtual void Resource_RemoveAllPacks() = 0;
    // Reads the named files side by side on worker threads, now, so that the next
    // Resource_Load of each name (and with it Texture_Load and the classes reading through it)
    // takes the bytes from memory. Reading a pack's entry costs its key derivation whatever its
    // size: a few small files read in turn cost more than their size suggests. A name that
    // can't be read is left to Resource_Load, which logs as it does. What is not taken goes
    // with the next call, or when a pack is attached or removed.
    virtual void Resource_ReadAhead(const char* const* filenames, int count) = 0;

    // [SECTION] Settings file
    virtual void Ini_SetInt(const char* section, const char* name, int value) = 0;
    virtual int Ini_GetInt(const char* section, const char* name, int def_val) = 0;
    virtual void Ini_SetString(const char* section, const char* name, const char* value) = 0;
    // The returned text stays valid until the next Ini_GetString call.
    virtual const char* Ini_GetString(const char* section, const char* name, const char* def_val) = 0;

    // [SECTION] Random numbers: one seedable generator for the whole game
    virtual void Random_Seed(int seed = 0) = 0;   // 0 seeds from the clock
    virtual int Random_Int(int min, int max) = 0; // min..max inclusive
    virtual float Random_Float(float min, float max) = 0;

    // [SECTION] Timer
    virtual float Timer_GetTime() = 0;   // seconds since System_Start
    virtual float Timer_GetDelta() = 0;  // seconds of the frame being run, at most 0.1 (a stall is cut short)
    virtual int Timer_GetFPS() = 0;

    // [SECTION] Input (state as of the start of the frame)
    virtual void Input_GetMousePos(float* x, float* y) = 0; // game pixels
    virtual void Input_SetMousePos(float x, float y) = 0;
    virtual int Input_GetMouseWheel() = 0;
    virtual bool Input_IsMouseOver() = 0;
    virtual bool Input_KeyDown(int key) = 0;   // went down this frame
    virtual bool Input_KeyUp(int key) = 0;     // went up this frame
    virtual bool Input_GetKeyState(int key) = 0; // is held
    virtual int Input_GetKey() = 0;   // a key that went down this frame, 0 if none
    virtual int Input_GetChar() = 0;  // a character typed this frame (a Unicode code point), 0 if none

    // [SECTION] Graphics
    virtual bool Gfx_BeginScene(HTARGET target = 0) = 0;
    virtual void Gfx_EndScene() = 0;
    virtual void Gfx_Clear(DWORD color) = 0;
    virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color = 0xFFFFFFFF, float z = 0.5f) = 0;
    virtual void Gfx_RenderTriple(const hgeTriple* triple) = 0;
    virtual void Gfx_RenderQuad(const hgeQuad* quad) = 0;
    // Clips drawing to a rectangle of game pixels; no arguments (or w = 0) clears the clip.
    virtual void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) = 0;

    // Render targets: textures the game draws into between Gfx_BeginScene(target) and
    // Gfx_EndScene(); their texture is then drawn like any other. A target scene cannot be
    // opened while the screen's is: draw targets between frames.
    virtual HTARGET Target_Create(int width, int height, bool zbuffer) = 0;
    virtual void Target_Free(HTARGET target) = 0;
    virtual HTEXTURE Target_GetTexture(HTARGET target) = 0;
    // False for a target nothing has been drawn into yet, and false again once its content is
    // lost: after a device reset or a reset of the driver's targets (it then reads transparent
    // black), and for a screen layer whose size on the display changed (the window mode was
    // toggled). Whoever keeps a cache in a target asks before every use and redraws.
    virtual bool Target_HasContent(HTARGET target) = 0;

    // Screen layers (ours): render targets as large as the screen at the resolution the game's
    // picture has on the display, so more pixels than the game's in a scaled full screen. The
    // game draws into one in game pixels like onto the screen, and Gfx_RenderLayer puts any
    // rectangle of it back on the same place of the screen pixel for pixel: a picture cached in
    // a layer looks exactly as if its sources were drawn there, in a window and full screen
    // alike. A new layer is transparent black; a layer follows the display's size by itself (and
    // loses its content then, see Target_HasContent). Where that cannot be done pixel for pixel
    // (a software renderer that scales every drawing itself) a layer takes no drawing and never
    // has content, so its owner draws straight; ours draws the picture unscaled and scales it
    // once when showing it, so its layers always work. Free it with Target_Free; Texture_Lock on its texture
    // reads it at the display's resolution (Texture_GetWidth tells how many pixels).
    virtual HTARGET Layer_Create() = 0;
    // Draws the rectangle (x1, y1)-(x2, y2) of a layer, in game pixels (clipped to the screen),
    // onto the same rectangle of the screen: the layer's pixels times color, with a blend value.
    virtual void Gfx_RenderLayer(HTARGET layer, float x1, float y1, float x2, float y2, int blend,
                                 DWORD color = 0xFFFFFFFF) = 0;

    // [SECTION] Textures
    // Loads a PNG or JPEG from the packs or from disk. With size > 0, filename points to the
    // file's bytes in memory instead. 0 when it cannot be loaded (one log line).
    virtual HTEXTURE Texture_Create(int width, int height) = 0;
    virtual HTEXTURE Texture_Load(const char* filename, DWORD size = 0, bool bMipmap = false) = 0;
    // Texture_Load for each name in turn (the same results and log lines, in order), with the
    // pictures decoded side by side on worker threads; the textures are made on this thread.
    virtual void Texture_LoadMany(const char* const* filenames, int count, HTEXTURE* out) = 0;
    virtual void Texture_Free(HTEXTURE tex) = 0;
    virtual int Texture_GetWidth(HTEXTURE tex, bool bOriginal = false) = 0;
    virtual int Texture_GetHeight(HTEXTURE tex, bool bOriginal = false) = 0;
    // Pixels as ARGB words, row by row; the lock writes back on Unlock unless bReadOnly.
    virtual DWORD* Texture_Lock(HTEXTURE tex, bool bReadOnly = true, int left = 0, int top = 0, int width = 0, int height = 0) = 0;
    virtual void Texture_Unlock(HTEXTURE tex) = 0;

    // Pictures held in memory only while they are wanted, for large ones that are seldom on the
    // screen. Texture_LoadMany for each name, except that only the pictures' sizes are read now:
    // a texture made here has no pixels until Texture_Want(tex, true) asks for them (they are
    // decoded on a worker thread then) or until it is drawn or locked (decoded at once, waiting
    // for a decode under way). Texture_Want(tex, false) lets its pixels go again. Headless runs
    // decode at once when a texture is wanted, so every frame is the same in every run.
    virtual void Texture_LoadWhenWanted(const char* const* filenames, int count, HTEXTURE* out) = 0;
    virtual void Texture_Want(HTEXTURE tex, bool wanted) = 0;
    // True when the texture's pixels are in memory, so drawing it now costs no decoding (also
    // for every texture not made by Texture_LoadWhenWanted).
    virtual bool Texture_IsReady(HTEXTURE tex) = 0;

protected:
    virtual ~HGE() = default;
};

// Creates the engine (or returns the one that exists, with its use count raised).
HGE* hgeCreate(int ver);
