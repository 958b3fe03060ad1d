// Recorders standing in for the engine's draw calls (see draw_seams.h).
#include "draw_seams.h"

#include <cstring>

#include "engine/hgefont.h"
#include "engine/hgeparticle.h"
#include "engine/hgesprite.h"

std::vector<DrawCall> g_draws;

static float TexWidth(const hgeSprite* s) {
    float x, y, w, h;
    s->GetTextureRect(&x, &y, &w, &h);
    return w;
}

extern "C" {

// void hgeSprite::Render(float, float)
void __wrap__ZN9hgeSprite6RenderEff(hgeSprite* s, float x, float y) {
    g_draws.push_back({DrawCall::Sprite, s, x, y, 0, 0, s->GetColor(), s->GetBlendMode(), TexWidth(s), 0, ""});
}

// void hgeSprite::RenderStretch(float, float, float, float)
void __wrap__ZN9hgeSprite13RenderStretchEffff(hgeSprite* s, float x1, float y1, float x2, float y2) {
    g_draws.push_back({DrawCall::Stretch, s, x1, y1, x2, y2, s->GetColor(), s->GetBlendMode(), TexWidth(s), 0, ""});
}

// void hgeFont::Render(float, float, int, const char*)
void __wrap__ZN7hgeFont6RenderEffiPKc(hgeFont* f, float x, float y, int align, const char* text) {
    g_draws.push_back({DrawCall::Text, f, x, y, 0, 0, f->GetColor(), f->GetBlendMode(), 0, align, text ? text : ""});
}

// float hgeFont::GetStringWidth(const char*, bool) const
float __wrap__ZNK7hgeFont14GetStringWidthEPKcb(const hgeFont*, const char* text, bool) {
    return text ? kTestGlyphWidth * float(strlen(text)) : 0;
}

// void hgeParticleSystem::Render()
void __wrap__ZN17hgeParticleSystem6RenderEv(hgeParticleSystem* ps) {
    g_draws.push_back({DrawCall::System, ps, 0, 0, 0, 0, 0, 0, 0, 0, ""});
}

// void hgeParticleManager::Render()
void __wrap__ZN18hgeParticleManager6RenderEv(hgeParticleManager* pm) {
    g_draws.push_back({DrawCall::Manager, pm, 0, 0, 0, 0, 0, 0, 0, 0, ""});
}

}  // extern "C"
