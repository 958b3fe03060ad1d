// Particle systems: reading ".psi" presets, emitting, moving and drawing particles, and the
// manager that runs spawned copies until they have finished.
#include "engine/hgeparticle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/engine_internal.h"

// [SECTION] Helpers

namespace {

constexpr float kPi = 3.14159265358979f;

// Random draws go through the engine's generator so that a seeded run repeats exactly. Without
// an engine (a tool reading presets) every draw is the middle of its range.
float Rand(float lo, float hi) {
    if (HGE* e = engine::Instance()) return e->Random_Float(lo, hi);
    return (lo + hi) * 0.5f;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

hgeColorRGB LerpColor(const hgeColorRGB& a, const hgeColorRGB& b, float t) {
    return hgeColorRGB(Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t));
}

// Text made of blanks alone gives an empty string, which the preset loader skips as an empty line.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Reads up to n finite numbers from text; returns how many were read, or -1 when something
// other than numbers and blanks is there.
int ParseNumbers(const std::string& text, float* out, int n) {
    const char* p = text.c_str();
    int count = 0;
    while (true) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) return count;
        // More numbers than the key takes is an error, not a cut: with n 2, the text "1 2 3" gives
        // -1.
        if (count == n) return -1;
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p || !std::isfinite(v)) return -1;
        // A number must be followed by a blank or the end, so "10px" is refused as a whole and not
        // read as 10.
        if (*end && *end != ' ' && *end != '\t') return -1;
        out[count++] = v;
        p = end;
    }
}

// One preset key: how many numbers it takes and where they go, with their limits.
struct PresetKey {
    // The loader clamps each number to lo..hi before apply runs, so the apply functions can take
    // ranges for granted. They get the number of values given in n and fill in the optional ones:
    // a lone value stands for both ends of a range, and a missing variation is 0.
    const char* name;
    int min_count, max_count;
    float lo, hi;
    void (*apply)(hgeParticleSystemInfo& info, const float* v, int n);
};

constexpr float kTimeMax = 3600.0f;
constexpr float kRateMax = 100000.0f;

const PresetKey kPresetKeys[] = {
    {"emission", 1, 1, 0, 10000, [](hgeParticleSystemInfo& i, const float* v, int) { i.nEmission = int(v[0] + 0.5f); }},
    {"lifetime", 1, 1, -1, kTimeMax, [](hgeParticleSystemInfo& i, const float* v, int) {
         i.fLifetime = v[0] < 0 ? -1.0f : v[0];
     }},
    {"particle_life", 1, 2, 0, kTimeMax, [](hgeParticleSystemInfo& i, const float* v, int n) {
         i.fParticleLifeMin = v[0];
         // A maximum below the minimum is raised to it, so "3 1" gives a life of exactly 3
         // seconds.
         i.fParticleLifeMax = n > 1 ? std::max(v[0], v[1]) : v[0];
     }},
    {"direction", 1, 1, -100, 100, [](hgeParticleSystemInfo& i, const float* v, int) { i.fDirection = v[0]; }},
    {"spread", 1, 1, 0, 2 * kPi, [](hgeParticleSystemInfo& i, const float* v, int) { i.fSpread = v[0]; }},
    {"relative", 1, 1, 0, 1, [](hgeParticleSystemInfo& i, const float* v, int) { i.bRelative = v[0] >= 0.5f; }},
    {"speed", 1, 2, -kRateMax, kRateMax, [](hgeParticleSystemInfo& i, const float* v, int n) {
         i.fSpeedMin = v[0];
         i.fSpeedMax = n > 1 ? v[1] : v[0];
     }},
    {"gravity", 1, 2, -kRateMax, kRateMax, [](hgeParticleSystemInfo& i, const float* v, int n) {
         i.fGravityMin = v[0];
         i.fGravityMax = n > 1 ? v[1] : v[0];
     }},
    {"radial_accel", 1, 2, -kRateMax, kRateMax, [](hgeParticleSystemInfo& i, const float* v, int n) {
         i.fRadialAccelMin = v[0];
         i.fRadialAccelMax = n > 1 ? v[1] : v[0];
     }},
    {"tangential_accel", 1, 2, -kRateMax, kRateMax, [](hgeParticleSystemInfo& i, const float* v, int n) {
         i.fTangentialAccelMin = v[0];
         i.fTangentialAccelMax = n > 1 ? v[1] : v[0];
     }},
    {"size", 1, 3, 0, 100, [](hgeParticleSystemInfo& i, const float* v, int n) {
         i.fSizeStart = v[0];
         i.fSizeEnd = n > 1 ? v[1] : v[0];
         i.fSizeVar = n > 2 ? std::min(v[2], 1.0f) : 0.0f;
     }},
    {"spin", 1, 3, -1000, 1000, [](hgeParticleSystemInfo& i, const float* v, int n) {
         i.fSpinStart = v[0];
         i.fSpinEnd = n > 1 ? v[1] : v[0];
         i.fSpinVar = n > 2 ? std::fabs(v[2]) : 0.0f;
     }},
    {"color_start", 4, 4, 0, 4, [](hgeParticleSystemInfo& i, const float* v, int) {
         i.colColorStart = hgeColorRGB(v[0], v[1], v[2], v[3]);
     }},
    {"color_end", 4, 4, 0, 4, [](hgeParticleSystemInfo& i, const float* v, int) {
         i.colColorEnd = hgeColorRGB(v[0], v[1], v[2], v[3]);
     }},
    {"color_var", 1, 1, 0, 1, [](hgeParticleSystemInfo& i, const float* v, int) { i.fColorVar = v[0]; }},
    {"alpha_var", 1, 1, 0, 1, [](hgeParticleSystemInfo& i, const float* v, int) { i.fAlphaVar = v[0]; }},
    {"blend", 1, 1, -1, 7, [](hgeParticleSystemInfo& i, const float* v, int) { i.blend = int(std::lround(v[0])); }},
};

}  // namespace

// [SECTION] Presets

bool hgeLoadParticlePreset(const char* filename, hgeParticleSystemInfo& info) {
    // The reset to defaults keeps the sprite, which the caller supplies and a preset doesn't name.
    // Because of the reset, keys left out of the file get default values and nothing remains from
    // an earlier preset.
    hgeSprite* sprite = info.sprite;
    info = hgeParticleSystemInfo();
    info.sprite = sprite;
    engine::Engine* e = engine::Instance();
    DWORD size = 0;
    char* data = e && filename ? (char*)e->Resource_Load(filename, &size) : nullptr;
    if (!data) {
        if (e) e->System_Log("Particle preset '%s' can't be read; using the defaults", filename ? filename : "");
        return false;
    }
    std::string text(data, size);
    e->Resource_Free(data);

    int bad_line = 0, line_no = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++line_no;
        // A semicolon starts a comment that runs to the end of the line.
        size_t semi = line.find(';');
        if (semi != std::string::npos) line.erase(semi);
        line = Trim(line);
        if (line.empty()) continue;
        size_t eq = line.find('=');
        std::string key = eq == std::string::npos ? line : Trim(line.substr(0, eq));
        const PresetKey* k = nullptr;
        for (const PresetKey& pk : kPresetKeys)
            if (key == pk.name) k = &pk;
        float v[4];
        // A line without '=' ends up here whole, as eq + 1 wraps round to 0; its key is then no
        // number and the line is refused. When a key is repeated, the later line wins.
        int n = k ? ParseNumbers(line.substr(eq + 1), v, k->max_count) : -1;
        if (!k || n < k->min_count) {
            // The first bad line alone is kept for the log, so a broken file gives one message.
            // The other lines still take effect.
            if (!bad_line) bad_line = line_no;
            continue;
        }
        for (int i = 0; i < n; ++i) v[i] = std::clamp(v[i], k->lo, k->hi);
        k->apply(info, v, n);
    }
    if (bad_line) e->System_Log("Particle preset '%s': line %d not understood, skipped", filename, bad_line);
    return true;
}

// [SECTION] System

hgeParticleSystem::hgeParticleSystem(const char* filename, hgeSprite* sprite) {
    // The loader has already filled info with defaults if the file can't be read, so the result of
    // the call isn't needed here.
    hgeLoadParticlePreset(filename, info);
    info.sprite = sprite;
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystemInfo* psi) {
    if (psi) info = *psi;
}

// Starts the run's clock again and drops the unspent fraction of a particle. Particles still alive
// from an earlier run are kept.
void hgeParticleSystem::Fire() {
    bEmitting = true;
    fAge = 0.0f;
    fEmissionResidue = 0.0f;
}

void hgeParticleSystem::FireAt(float x, float y) {
    if (!bEmitting) {
        // A new run starts where it is fired, with no trail from where the last one ended.
        vecPrevLocationX = vecLocationX = x;
        vecPrevLocationY = vecLocationY = y;
        Fire();
        return;
    }
    // While emitting, the previous location stays behind, so the next Update spreads its new
    // particles between the old place and this one.
    MoveTo(x, y, false);
}

void hgeParticleSystem::Stop(bool bKillParticles) {
    bEmitting = false;
    if (bKillParticles) particles.clear();
    // A negative age means that emission has stopped: -1 while particles are still alive, -2 when
    // none are left. The manager deletes a system on -2.
    fAge = particles.empty() ? -2.0f : -1.0f;
}

void hgeParticleSystem::MoveTo(float x, float y, bool bMoveParticles) {
    if (bMoveParticles) {
        float dx = x - vecLocationX, dy = y - vecLocationY;
        for (hgeParticle& p : particles) {
            p.x += dx;
            p.y += dy;
        }
        // The previous location shifts along with the particles, so the jump itself leaves no
        // trail of new ones.
        vecPrevLocationX += dx;
        vecPrevLocationY += dy;
    }
    vecLocationX = x;
    vecLocationY = y;
}

void hgeParticleSystem::Update(float fDeltaTime) {
    // A negative or non-finite step counts as 0 and a long one as at most 10 seconds, which keeps
    // bad timing out of the positions.
    float dt = std::isfinite(fDeltaTime) ? std::clamp(fDeltaTime, 0.0f, 10.0f) : 0.0f;

    // The part of this step that still belongs to the run: a system with a lifetime emits
    // emission x lifetime particles in all, whatever the frame rate.
    float emit_dt = 0.0f;
    if (bEmitting) {
        // With a lifetime of 1, an age of 0.9 and a step of 0.25, just 0.1 seconds still emit; the
        // run then ends. A negative lifetime emits without end.
        emit_dt = info.fLifetime >= 0 ? std::clamp(info.fLifetime - fAge, 0.0f, dt) : dt;
        fAge += dt;
        if (info.fLifetime >= 0 && fAge >= info.fLifetime) bEmitting = false;
    }

    // Age and move the live particles; dead ones are dropped keeping the others in order.
    size_t live = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        // Each particle is worked on as a copy and written back at live, which is never ahead of
        // i, so no unread particle is overwritten.
        hgeParticle p = particles[i];
        p.age += dt;
        if (p.age >= p.terminal_age) continue;
        float rx = p.x - vecLocationX, ry = p.y - vecLocationY;
        float len = std::sqrt(rx * rx + ry * ry);
        // Right at the emitter there is no direction to push in, and dividing by such a small
        // length would give huge or undefined values. Gravity still acts there.
        if (len > 0.0001f) {
            rx /= len;
            ry /= len;
        } else {
            rx = ry = 0.0f;
        }
        // Radial pushes away from the emitter, tangential turns clockwise around it.
        float ax = rx * p.radial_accel - ry * p.tangential_accel;
        float ay = ry * p.radial_accel + rx * p.tangential_accel + p.gravity;
        // The velocity is updated first and the position then uses the new velocity; swapping the
        // two would change the paths of existing effects.
        p.vx += ax * dt;
        p.vy += ay * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.spin += p.spin_delta * dt;
        // The remainder keeps the angle within one turn either way, so it doesn't lose precision
        // as it grows.
        p.angle = std::fmod(p.angle + p.spin * dt, 2.0f * kPi);
        p.size = std::max(0.0f, p.size + p.size_delta * dt);
        p.color += p.color_delta * dt;
        particles[live++] = p;
    }
    particles.resize(live);

    float mdx = vecLocationX - vecPrevLocationX, mdy = vecLocationY - vecPrevLocationY;
    // Swapping the arguments and negating y measures the angle clockwise from straight up, as Emit
    // does. A move to the right gives a quarter turn.
    float dir_of_motion = (mdx != 0.0f || mdy != 0.0f) ? std::atan2(mdx, -mdy) : 0.0f;
    // New particles are added after the old ones have moved, so they are drawn once at their birth
    // place before they age. The previous location is brought up to date after this call because
    // Emit still needs the old one.
    if (emit_dt > 0.0f) Emit(emit_dt, dir_of_motion);
    vecPrevLocationX = vecLocationX;
    vecPrevLocationY = vecLocationY;

    // This must come after Emit, since the last step of a run can still add particles and the
    // system is then not finished.
    if (!bEmitting) fAge = particles.empty() ? -2.0f : -1.0f;
}

void hgeParticleSystem::Emit(float emitDt, float dirOfMotion) {
    float wanted = float(std::max(info.nEmission, 0)) * emitDt + fEmissionResidue;
    int count = int(wanted);
    // The fraction is carried over so that slow rates still emit. At 50 a second and steps of
    // 0.016, the first step wants 0.8 and emits none; the second wants 1.6, emits one and keeps
    // 0.6.
    fEmissionResidue = wanted - float(count);
    int room = kMaxParticles - int(particles.size());
    // Particles for which there is no room are dropped and not made up for later.
    count = std::min(count, std::max(room, 0));
    if (count <= 0) return;
    if (particles.capacity() == 0) {
        // The first emission reserves room for the number expected alive at once, with a quarter
        // to spare. At 100 a second and a life of 2 seconds that is 254.
        float expect = float(std::max(info.nEmission, 0)) * std::max(info.fParticleLifeMax, 0.0f) * 1.25f + 4.0f;
        particles.reserve(size_t(std::clamp(expect, 4.0f, float(kMaxParticles))));
    }
    const hgeParticleSystemInfo& s = info;
    for (int i = 0; i < count; ++i) {
        hgeParticle p;
        p.age = 0.0f;
        // The inner max covers a maximum below the minimum in settings that didn't come from a
        // preset file.
        p.terminal_age = Rand(s.fParticleLifeMin, std::max(s.fParticleLifeMin, s.fParticleLifeMax));
        // Spread along the way the emitter moved since the last update, so a moving emitter
        // leaves an even trail.
        float along = Rand(0.0f, 1.0f);
        p.x = Lerp(vecPrevLocationX, vecLocationX, along);
        p.y = Lerp(vecPrevLocationY, vecLocationY, along);
        // Angles turn clockwise from straight up, on a screen whose y grows downwards.
        float a = s.fDirection + Rand(-0.5f, 0.5f) * s.fSpread;
        if (s.bRelative) a += dirOfMotion;
        float speed = Rand(s.fSpeedMin, s.fSpeedMax);
        p.vx = std::sin(a) * speed;
        p.vy = -std::cos(a) * speed;
        p.gravity = Rand(s.fGravityMin, s.fGravityMax);
        p.radial_accel = Rand(s.fRadialAccelMin, s.fRadialAccelMax);
        p.tangential_accel = Rand(s.fTangentialAccelMin, s.fTangentialAccelMax);

        // The rates below divide by the life, so a life of 0 is replaced by a tiny one.
        float life = std::max(p.terminal_age, 0.0001f);
        float size0 = std::max(0.0f, s.fSizeStart * (1.0f + Rand(-s.fSizeVar, s.fSizeVar)));
        float size1 = std::max(0.0f, s.fSizeEnd * (1.0f + Rand(-s.fSizeVar, s.fSizeVar)));
        p.size = size0;
        // Size, spin and colour each get a start value and a steady rate that reaches the end
        // value when the life is over. From size 1 to 0 in 2 seconds the rate is -0.5 a second.
        p.size_delta = (size1 - size0) / life;
        float spin0 = s.fSpinStart + Rand(-s.fSpinVar, s.fSpinVar);
        float spin1 = s.fSpinEnd + Rand(-s.fSpinVar, s.fSpinVar);
        p.spin = spin0;
        p.spin_delta = (spin1 - spin0) / life;
        // Without any spin the particles stay upright. The random number is drawn even then, so
        // turning spin on or off doesn't shift the later draws of a seeded run.
        p.angle = Rand(0.0f, 2.0f * kPi) * (s.fSpinStart != 0 || s.fSpinEnd != 0 || s.fSpinVar != 0 ? 1.0f : 0.0f);

        // One random colour per particle, so its colour drifts from start to end as the preset's
        // does, only shifted.
        hgeColorRGB stray(Rand(0, 1), Rand(0, 1), Rand(0, 1), 1.0f);
        float alpha_scale = 1.0f - Rand(0.0f, s.fAlphaVar);
        hgeColorRGB c0 = LerpColor(s.colColorStart, stray, s.fColorVar);
        hgeColorRGB c1 = LerpColor(s.colColorEnd, stray, s.fColorVar);
        // This replaces the alpha blended with the stray colour. One scale for both ends keeps a
        // particle's fade in proportion to the preset's.
        c0.a = s.colColorStart.a * alpha_scale;
        c1.a = s.colColorEnd.a * alpha_scale;
        p.color = c0;
        p.color_delta = (c1 - c0) / life;
        particles.push_back(p);
    }
}

void hgeParticleSystem::Render() {
    hgeSprite* spr = info.sprite;
    if (!spr || particles.empty()) return;
    // The sprite belongs to the caller and may be used by other systems or drawn by itself, so its
    // four corner colours and blend mode are put back after drawing.
    DWORD keep_col[4];
    for (int i = 0; i < 4; ++i) keep_col[i] = spr->GetColor(i);
    int keep_blend = spr->GetBlendMode();
    // A negative blend leaves the sprite's own mode in use.
    if (info.blend >= 0) spr->SetBlendMode(info.blend);
    for (const hgeParticle& p : particles) {
        spr->SetColor(p.color.GetHWColor());
        // The scale applies to positions as well as sizes, and the shift is added after it, so the
        // shift itself isn't scaled.
        spr->RenderEx(p.x * fScale + fTx, p.y * fScale + fTy, p.angle, p.size * fScale);
    }
    for (int i = 0; i < 4; ++i) spr->SetColor(keep_col[i], i);
    spr->SetBlendMode(keep_blend);
}

// [SECTION] Manager

hgeParticleManager::~hgeParticleManager() { KillAll(); }

void hgeParticleManager::Update(float dt) {
    for (auto it = systems.begin(); it != systems.end();) {
        (*it)->Update(dt);
        // The age is compared exactly, which works because -2 is assigned as a constant and not
        // computed. A system erased here makes pointers to it invalid, so holders should ask
        // IsPSAlive before using one.
        if ((*it)->GetAge() == -2.0f) {
            delete *it;
            it = systems.erase(it);
        } else {
            ++it;
        }
    }
}

void hgeParticleManager::Render() {
    for (hgeParticleSystem* ps : systems) ps->Render();
}

hgeParticleSystem* hgeParticleManager::SpawnPS(const hgeParticleSystemInfo* psi, float x, float y) {
    if (!psi) return nullptr;
    // At the limit the oldest system gives way, even if it is still emitting; new ones go to the
    // back, so the front is the oldest.
    if (int(systems.size()) >= kMaxSystems) {
        delete systems.front();
        systems.pop_front();
    }
    // The manager owns the system it returns, and callers end it early with KillPS and not with
    // delete. The system works on its own copy of the settings, so later changes to psi don't
    // reach it.
    hgeParticleSystem* ps = new hgeParticleSystem(psi);
    ps->FireAt(x, y);
    ps->Transpose(tX, tY);
    systems.push_back(ps);
    return ps;
}

bool hgeParticleManager::IsPSAlive(const hgeParticleSystem* ps) const {
    // The search compares addresses and doesn't read through ps.
    return std::find(systems.begin(), systems.end(), ps) != systems.end();
}

void hgeParticleManager::Transpose(float x, float y) {
    tX = x;
    tY = y;
    // The shift reaches the running systems here, and SpawnPS gives it to those created later.
    for (hgeParticleSystem* ps : systems) ps->Transpose(x, y);
}

void hgeParticleManager::KillPS(hgeParticleSystem* ps) {
    auto it = std::find(systems.begin(), systems.end(), ps);
    // A pointer that isn't in the list, null included, is ignored.
    if (it == systems.end()) return;
    delete *it;
    systems.erase(it);
}

void hgeParticleManager::KillAll() {
    for (hgeParticleSystem* ps : systems) delete ps;
    systems.clear();
}
