// Linked into every test: headless video and audio unless the environment says otherwise.
#include <cstdlib>

namespace {
struct HeadlessDrivers {
    HeadlessDrivers() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} g_headless_drivers;
}  // namespace
