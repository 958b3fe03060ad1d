// The engine object, its options, the window, the frame loop with its pacing, input, the log
// and the random generator.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdarg>
#include <cstdio>
#include <thread>

#include "engine/engine_internal.h"
#include "platform/platform.h"

namespace engine {

// [SECTION] State

static Engine* g_engine = nullptr;
static HeadlessOptions g_headless_options;
static bool g_headless = false;
static std::function<bool()> g_frame_hook;

// Frame times above this are cut: a stalled window (dragged, suspended) must not make every
// clock of the game jump at once.
static constexpr float kMaxFrameSeconds = 0.1f;

Engine* Instance() { return g_engine; }

// [SECTION] Creation

// How much freed memory a heap keeps at its top before it gives it back. While pictures are
// loaded, little: their blocks come and go. Otherwise plenty: the renderer takes and frees
// blocks every frame, and each page given back would be faulted in anew the next frame.
void SetTrimThreshold(bool loading) {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, loading ? 128 * 1024 : 32 * 1024 * 1024);
    if (!loading) malloc_trim(0);
#else
    (void)loading;
#endif
}

Engine::Engine() {
#ifdef __GLIBC__
    // The largest pictures (1024 x 1024, 4 MB decoded) come and go while loading and as the
    // backdrops change: with a fixed threshold below them they are mapped and given back on
    // free. glibc would raise its threshold after the first one and keep the freed ones in its
    // heaps, the peak of loading held for the rest of the run. Smaller blocks, among them what
    // the renderer takes for a frame, stay in the heaps, so frames fault in no fresh pages:
    // also SDL's 768 x 768 pictures (2.3 MB) a streak is stretched into before it goes into
    // its layer, three or four of them as a backdrop is chosen.
    mallopt(M_MMAP_THRESHOLD, 5 * 512 * 1024);
    SetTrimThreshold(false);
#endif
    headless = g_headless;
    headless_options = g_headless_options;
    frame_hook = g_frame_hook;
    if (headless) rng_state_ = uint64_t(headless_options.seed) * 6364136223846793005ULL + 1442695040888963407ULL;
    else Random_Seed(0);
}

Engine::~Engine() = default;

void Engine::Release() {
    if (--ref_count > 0) return;
    if (initiated_) System_Shutdown();
    Resource_RemoveAllPacks();
    g_engine = nullptr;
    delete this;
}

// [SECTION] Options

void Engine::System_SetState(hgeBoolState state, bool value) {
    switch (state) {
    case HGE_WINDOWED:
        if (windowed_ != value) {
            windowed_ = value;
            if (window_) ApplyWindowMode();
        }
        break;
    case HGE_TEXTUREFILTER: texture_filter_ = value; break;
    case HGE_DONTSUSPEND: dont_suspend_ = value; break;
    case HGE_HIDEMOUSE:
        hide_mouse_ = value;
        if (window_) SDL_ShowCursor(hide_mouse_ ? SDL_DISABLE : SDL_ENABLE);
        break;
    case HGE_ZBUFFER:
    case HGE_USESOUND:
    case HGE_SHOWSPLASH: break;
    }
}

void Engine::System_SetState(hgeFuncState state, hgeCallback value) {
    switch (state) {
    case HGE_FRAMEFUNC: frame_func_ = value; break;
    case HGE_RENDERFUNC: render_func_ = value; break;
    case HGE_FOCUSLOSTFUNC: focus_lost_func_ = value; break;
    case HGE_FOCUSGAINFUNC: focus_gain_func_ = value; break;
    case HGE_GFXRESTOREFUNC: gfx_restore_func_ = value; break;
    case HGE_EXITFUNC: exit_func_ = value; break;
    }
}

void Engine::System_SetState(hgeIntState state, int value) {
    switch (state) {
    case HGE_SCREENWIDTH:
        if (!initiated_) screen_w_ = value;
        break;
    case HGE_SCREENHEIGHT:
        if (!initiated_) screen_h_ = value;
        break;
    case HGE_SCREENBPP: screen_bpp_ = value; break;
    case HGE_FPS: fps_setting_ = value; break;
    case HGE_ICON: icon_ = value; break;
    }
}

void Engine::System_SetState(hgeStringState state, const char* value) {
    std::string v = value ? value : "";
    switch (state) {
    case HGE_TITLE:
        title_ = v;
        if (window_) SDL_SetWindowTitle(window_, title_.c_str());
        break;
    case HGE_INIFILE: ini_file_ = v; break;
    case HGE_LOGFILE: {
        // A log that can't be kept in its file (none given, a read-only or full disk) goes to
        // the standard error instead, so what the game could not do is still told.
        log_file_ = v;
        log_to_stderr_ = true;
        if (!log_file_.empty()) {
            FILE* f = fopen(log_file_.c_str(), "w");
            if (f) fclose(f);
            else log_file_.clear();
        }
        break;
    }
    }
}

bool Engine::System_GetState(hgeBoolState state) {
    switch (state) {
    case HGE_WINDOWED: return windowed_;
    case HGE_TEXTUREFILTER: return texture_filter_;
    case HGE_DONTSUSPEND: return dont_suspend_;
    case HGE_HIDEMOUSE: return hide_mouse_;
    case HGE_ZBUFFER:
    case HGE_USESOUND:
    case HGE_SHOWSPLASH: return false;
    }
    return false;
}

hgeCallback Engine::System_GetState(hgeFuncState state) {
    switch (state) {
    case HGE_FRAMEFUNC: return frame_func_;
    case HGE_RENDERFUNC: return render_func_;
    case HGE_FOCUSLOSTFUNC: return focus_lost_func_;
    case HGE_FOCUSGAINFUNC: return focus_gain_func_;
    case HGE_GFXRESTOREFUNC: return gfx_restore_func_;
    case HGE_EXITFUNC: return exit_func_;
    }
    return nullptr;
}

int Engine::System_GetState(hgeIntState state) {
    switch (state) {
    case HGE_SCREENWIDTH: return screen_w_;
    case HGE_SCREENHEIGHT: return screen_h_;
    case HGE_SCREENBPP: return screen_bpp_;
    case HGE_FPS: return fps_setting_;
    case HGE_ICON: return icon_;
    }
    return 0;
}

const char* Engine::System_GetState(hgeStringState state) {
    switch (state) {
    case HGE_TITLE: return title_.c_str();
    case HGE_INIFILE: return ini_file_.empty() ? nullptr : ini_file_.c_str();
    case HGE_LOGFILE: return log_file_.empty() ? nullptr : log_file_.c_str();
    }
    return nullptr;
}

// [SECTION] Log

void Engine::System_Log(const char* format, ...) {
    if (log_file_.empty() && !log_to_stderr_) return;
    va_list ap;
    va_start(ap, format);
    char small[512];
    va_list copy;
    va_copy(copy, ap);
    int n = vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string line;
    if (n >= 0 && size_t(n) < sizeof small) {
        line = small;
    } else if (n >= 0) {
        line.resize(size_t(n) + 1);
        vsnprintf(line.data(), line.size(), format, ap);
        line.resize(size_t(n));
    }
    va_end(ap);
    line += '\n';
    if (!log_file_.empty()) {
        FILE* f = fopen(log_file_.c_str(), "a");
        if (f) {
            const bool written = fwrite(line.data(), 1, line.size(), f) == line.size();
            if (fclose(f) == 0 && written) return;
        }
    }
    if (log_to_stderr_) fprintf(stderr, "Brv.log: %s", line.c_str());
}

// [SECTION] Random numbers
// A 64-bit linear congruential generator with the high bits taken (PCG's output step), so
// runs under a fixed seed are the same on every machine.

void Engine::Random_Seed(int seed) {
    uint64_t s = seed ? uint64_t(uint32_t(seed))
                      : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    rng_state_ = s * 6364136223846793005ULL + 1442695040888963407ULL;
}

static uint32_t NextRandom(uint64_t& state) {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Engine::Random_Int(int min, int max) {
    if (max <= min) return min;
    uint64_t range = uint64_t(int64_t(max) - int64_t(min)) + 1;
    return int(int64_t(min) + int64_t(NextRandom(rng_state_) % range));
}

float Engine::Random_Float(float min, float max) {
    float unit = float(NextRandom(rng_state_) >> 8) * (1.0f / 16777216.0f);
    return min + unit * (max - min);
}

// [SECTION] Window

bool Engine::System_Initiate() {
    if (initiated_) return true;
    if (headless) {
        if (!headless_options.on_display)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        // The software renderer draws straight into the window's memory; an accelerated
        // framebuffer would pull in the GL libraries for nothing.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error_ = std::string("Can't initialise SDL video: ") + SDL_GetError();
        return false;
    }
    int img_flags = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(img_flags) & img_flags) != img_flags)
        System_Log("Image decoders incomplete: %s", IMG_GetError());

    Uint32 flags = SDL_WINDOW_HIDDEN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = screen_w_, h = screen_h_;
    if (!windowed_ && !headless) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made over the whole desktop already, for an X server without a window manager (see
        // CoverDisplay).
        SDL_Rect desktop;
        if (SDL_GetDisplayBounds(0, &desktop) == 0) x = desktop.x, y = desktop.y, w = desktop.w, h = desktop.h;
    }
    window_ = SDL_CreateWindow(title_.c_str(), x, y, w, h, flags);
    if (!window_) {
        error_ = std::string("Can't create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        return false;
    }
    // The game runs in its game folder, which holds the window's icon.
    SDL_Surface* icon = IMG_Load(platform::GamePath("Brimvelder.png").c_str());
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    if (!CreateRenderer()) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        return false;
    }
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    refresh_hz_ = (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
                      ? mode.refresh_rate : 60;
    SDL_ShowCursor(hide_mouse_ ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
    if (!headless || headless_options.on_display) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }
    initiated_ = true;
    return true;
}

void Engine::ApplyWindowMode() {
    if (headless || !window_) return;
    if (windowed_) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, screen_w_, screen_h_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
        CoverDisplay(SDL_GetWindowDisplayIndex(window_));
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // The picture keeps its game size; the renderer (or PresentFrame) scales it to the window
    // with its aspect kept.
    if (!frame_) SDL_RenderSetLogicalSize(renderer_, screen_w_, screen_h_);
}

// Full screen is asked of the window manager. An X server without one (a bare session, a
// kiosk) leaves the window as it was, while SDL takes it for the whole desktop and hands out a
// picture of that size, which the window then shows cut to its own. So the window is first
// moved over the whole display itself; a window manager then makes it full screen as usual.
void Engine::CoverDisplay(int display) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

void Engine::System_Shutdown() {
    if (!initiated_) return;
    for (TextureRec& rec : textures_) {
        if (rec.sdl) SDL_DestroyTexture(rec.sdl);
        rec = TextureRec();
    }
    textures_.clear();
    targets_.clear();
    DestroyRenderer();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_StopTextInput();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    initiated_ = false;
}

// [SECTION] Input

static int KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return HGEK_A + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return HGEK_0 + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return HGEK_F1 + (k - SDLK_F1);
    switch (k) {
    case SDLK_BACKSPACE: return HGEK_BACKSPACE;
    case SDLK_TAB: return HGEK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return HGEK_ENTER;
    case SDLK_ESCAPE: return HGEK_ESCAPE;
    case SDLK_SPACE: return HGEK_SPACE;
    case SDLK_PAGEUP: return HGEK_PGUP;
    case SDLK_PAGEDOWN: return HGEK_PGDN;
    case SDLK_END: return HGEK_END;
    case SDLK_HOME: return HGEK_HOME;
    case SDLK_LEFT: return HGEK_LEFT;
    case SDLK_UP: return HGEK_UP;
    case SDLK_RIGHT: return HGEK_RIGHT;
    case SDLK_DOWN: return HGEK_DOWN;
    case SDLK_INSERT: return HGEK_INSERT;
    case SDLK_DELETE: return HGEK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return HGEK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return HGEK_CTRL;
    case SDLK_LALT:
    case SDLK_RALT: return HGEK_ALT;
    default: return 0;
    }
}

static int ButtonFromSdl(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return HGEK_LBUTTON;
    case SDL_BUTTON_RIGHT: return HGEK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return HGEK_MBUTTON;
    default: return 0;
    }
}

// Appends the code points of a UTF-8 text; malformed bytes are skipped.
static void DecodeUtf8(const std::string& s, std::deque<int>& out) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        int cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = (unsigned char)s[i + k];
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += ok ? len : 1;
        if (ok) out.push_back(cp);
    }
}

void Engine::HandleKey(int key, bool down) {
    if (key <= 0 || key >= HGEK_COUNT) return;
    if (down) {
        if (!input_.held[key]) input_.went_down[key] = true;
        input_.held[key] = true;
        input_.last_key = key;
    } else {
        if (input_.held[key]) input_.went_up[key] = true;
        input_.held[key] = false;
    }
}

void Engine::BeginInputFrame() {
    for (int i = 0; i < HGEK_COUNT; ++i) input_.went_down[i] = input_.went_up[i] = false;
    input_.last_key = 0;
    input_.wheel = 0;
}

void Engine::TakeFrameChar() {
    input_.frame_char = 0;
    if (!input_.chars.empty()) {
        input_.frame_char = input_.chars.front();
        input_.chars.pop_front();
    }
}

void Engine::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) {
        // Keys released while the window had no focus would otherwise stay held.
        for (int i = 0; i < HGEK_COUNT; ++i) input_.held[i] = false;
        if (focus_lost_func_) focus_lost_func_();
    } else {
        if (focus_gain_func_) focus_gain_func_();
        last_frame_ = std::chrono::steady_clock::now();  // the pause is no frame time
    }
}

void Engine::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            if (!exit_func_ || exit_func_()) quit_requested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
            case SDL_WINDOWEVENT_ENTER: input_.mouse_over = true; break;
            case SDL_WINDOWEVENT_LEAVE: input_.mouse_over = false; break;
            // What the window showed may be gone: the next frame puts the whole picture.
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED: present_all_ = true; break;
            // SDL makes the window's memory anew for its new size, and the picture in it goes.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                FrameOwnMemory();
                present_all_ = true;
                break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            input_.mouse_x = float(e.motion.x);
            input_.mouse_y = float(e.motion.y);
            WindowToGame(&input_.mouse_x, &input_.mouse_y);
            input_.mouse_over = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            input_.mouse_x = float(e.button.x);
            input_.mouse_y = float(e.button.y);
            WindowToGame(&input_.mouse_x, &input_.mouse_y);
            HandleKey(ButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: input_.wheel += e.wheel.y; break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) HandleKey(KeyFromSdl(e.key.keysym.sym), true);
            else input_.last_key = KeyFromSdl(e.key.keysym.sym);  // held keys repeat for text fields
            break;
        case SDL_KEYUP: HandleKey(KeyFromSdl(e.key.keysym.sym), false); break;
        case SDL_TEXTINPUT: DecodeUtf8(e.text.text, input_.chars); break;
        case SDL_RENDER_TARGETS_RESET:
            if (gfx_restore_func_) gfx_restore_func_();
            break;
        case SDL_RENDER_DEVICE_RESET:
            RebuildTextures();
            if (gfx_restore_func_) gfx_restore_func_();
            break;
        default: break;
        }
    }
}

void Engine::ApplyInjected() {
    while (!injected.empty()) {
        InjectedEvent e = std::move(injected.front());
        injected.pop_front();
        switch (e.kind) {
        case InjectedEvent::Move:
            input_.mouse_x = e.x;
            input_.mouse_y = e.y;
            input_.mouse_over = true;
            break;
        case InjectedEvent::Button:
        case InjectedEvent::Key: HandleKey(e.key, e.flag); break;
        case InjectedEvent::Text: DecodeUtf8(e.text, input_.chars); break;
        case InjectedEvent::Focus: SetFocus(e.flag); break;
        case InjectedEvent::Inside: input_.mouse_over = e.flag; break;
        }
    }
}

void Engine::Input_GetMousePos(float* x, float* y) {
    if (x) *x = input_.mouse_x;
    if (y) *y = input_.mouse_y;
}

void Engine::Input_SetMousePos(float x, float y) {
    input_.mouse_x = x;
    input_.mouse_y = y;
    if (!window_ || headless) return;
    GameToWindow(&x, &y);
    SDL_WarpMouseInWindow(window_, int(std::lround(x)), int(std::lround(y)));
}

bool Engine::Input_KeyDown(int key) { return key > 0 && key < HGEK_COUNT && input_.went_down[key]; }
bool Engine::Input_KeyUp(int key) { return key > 0 && key < HGEK_COUNT && input_.went_up[key]; }
bool Engine::Input_GetKeyState(int key) { return key > 0 && key < HGEK_COUNT && input_.held[key]; }

// [SECTION] Frame loop

void Engine::Pace(std::chrono::steady_clock::time_point frame_start) {
    using namespace std::chrono;
    // Vsync paces the loop where it works, but it does not block everywhere (minimised
    // windows, some drivers, Xvfb), so a limiter always stands behind it. Behind a working
    // vsync the limiter aims a little faster than the display and so never delays a frame.
    double hz = fps_setting_ > 0 ? fps_setting_ : refresh_hz_;
    if (vsync_ && fps_setting_ <= 0) hz *= 1.05;
    auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / hz));
    if (next_deadline_ == steady_clock::time_point{} || frame_start - next_deadline_ > period * 4)
        next_deadline_ = frame_start;  // first frame, or far behind: start a new schedule
    next_deadline_ += period;
    auto now = steady_clock::now();
    if (next_deadline_ > now) std::this_thread::sleep_until(next_deadline_);
}

bool Engine::System_Start() {
    if (!initiated_) {
        error_ = "System_Start called before System_Initiate";
        return false;
    }
    if (!frame_func_) {
        error_ = "No frame function set";
        return false;
    }
    using namespace std::chrono;
    last_frame_ = steady_clock::now();
    time_ = 0;
    for (;;) {
        auto frame_start = steady_clock::now();
        if (frame_hook && !frame_hook()) break;
        BeginInputFrame();
        if (headless) {
            ApplyInjected();
            // Input comes from the runner; of the display's own events only a close ends the run.
            SDL_Event e;
            while (headless_options.on_display && SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) quit_requested_ = true;
        } else {
            PollEvents();
        }
        if (quit_requested_) break;
        ++frame_count;

        if (!focused_ && !dont_suspend_) {
            // The game sleeps while another window has the focus.
            if (!headless) SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }

        if (headless) {
            delta_ = headless_options.frame_seconds;
        } else {
            auto now = steady_clock::now();
            delta_ = std::min(float(duration<double>(now - last_frame_).count()), kMaxFrameSeconds);
            last_frame_ = now;
        }
        time_ += delta_;
        fps_time_ += delta_;
        ++fps_frames_;
        if (fps_time_ >= 1.0f) {
            fps_ = int(std::lround(fps_frames_ / fps_time_));
            fps_frames_ = 0;
            fps_time_ = 0;
        }
        TakeFrameChar();

        if (frame_func_()) break;
        if (render_func_) render_func_();

        if (!headless) Pace(frame_start);
    }
    return true;
}

// [SECTION] Control for runners

void SetHeadless(const HeadlessOptions& options) {
    g_headless = true;
    g_headless_options = options;
    if (g_engine) {
        g_engine->headless = true;
        g_engine->headless_options = options;
    }
}

bool IsHeadless() { return g_headless; }

void SetFrameHook(std::function<bool()> hook) {
    g_frame_hook = hook;
    if (g_engine) g_engine->frame_hook = hook;
}

static void Push(InjectedEvent e) {
    if (g_engine) g_engine->injected.push_back(std::move(e));
}

void InjectMouseMove(float x, float y) {
    InjectedEvent e;
    e.kind = InjectedEvent::Move;
    e.x = x;
    e.y = y;
    Push(e);
}

void InjectMouseButton(int key, bool down) {
    InjectedEvent e;
    e.kind = InjectedEvent::Button;
    e.key = key;
    e.flag = down;
    Push(e);
}

void InjectKey(int key, bool down) {
    InjectedEvent e;
    e.kind = InjectedEvent::Key;
    e.key = key;
    e.flag = down;
    Push(e);
}

void InjectText(const std::string& utf8) {
    InjectedEvent e;
    e.kind = InjectedEvent::Text;
    e.text = utf8;
    Push(e);
}

void InjectFocus(bool gained) {
    InjectedEvent e;
    e.kind = InjectedEvent::Focus;
    e.flag = gained;
    Push(e);
}

void InjectMouseInside(bool inside) {
    InjectedEvent e;
    e.kind = InjectedEvent::Inside;
    e.flag = inside;
    Push(e);
}

bool SaveFrame(const std::string& path) { return g_engine && g_engine->SaveFrame(path); }

long FrameCount() { return g_engine ? g_engine->frame_count : 0; }

LayerBytes LayerPixelBytes() { return g_engine ? g_engine->LayerPixelBytes() : LayerBytes{}; }

}  // namespace engine

// [SECTION] Entry

HGE* hgeCreate(int ver) {
    if (ver != HGE_VERSION) return nullptr;
    if (engine::g_engine) {
        ++engine::g_engine->ref_count;
        return engine::g_engine;
    }
    engine::g_engine = new engine::Engine();
    return engine::g_engine;
}
