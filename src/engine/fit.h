// Where the game's picture goes in a window of another size: as large as fits, its aspect
// kept, centred, with black bars beside or above and below it.
#pragma once

#include <SDL_rect.h>

#include <algorithm>
#include <cmath>

namespace engine {

inline SDL_Rect FitPicture(int picture_w, int picture_h, int window_w, int window_h) {
    if (picture_w <= 0 || picture_h <= 0 || window_w <= 0 || window_h <= 0) return SDL_Rect{0, 0, picture_w, picture_h};
    if (window_w == picture_w && window_h == picture_h) return SDL_Rect{0, 0, picture_w, picture_h};
    const double scale = std::min(double(window_w) / picture_w, double(window_h) / picture_h);
    const int w = std::max(1, int(std::lround(picture_w * scale)));
    const int h = std::max(1, int(std::lround(picture_h * scale)));
    return SDL_Rect{(window_w - w) / 2, (window_h - h) / 2, w, h};
}

// A window position in game pixels, and back.
inline void WindowToPicture(const SDL_Rect& fit, int picture_w, int picture_h, float* x, float* y) {
    *x = (*x - float(fit.x)) * float(picture_w) / float(fit.w);
    *y = (*y - float(fit.y)) * float(picture_h) / float(fit.h);
}

inline void PictureToWindow(const SDL_Rect& fit, int picture_w, int picture_h, float* x, float* y) {
    *x = float(fit.x) + *x * float(fit.w) / float(picture_w);
    *y = float(fit.y) + *y * float(fit.h) / float(picture_h);
}

}  // namespace engine
