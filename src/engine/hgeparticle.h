// Particle systems and their manager.
//
// A system emits sprites from a point: each particle lives a random time, flies in a direction
// with a speed, is pulled by gravity and by radial and tangential acceleration, and changes
// size, spin and colour from start to end values. Presets are ".psi" text files (see
// hgeParticleSystemInfo for the keys), read from the packs or from disk. Random draws come from
// the engine's generator, so runs under a fixed seed repeat exactly.
#pragma once

#include <list>
#include <vector>

#include "engine/hgecolor.h"
#include "engine/hgesprite.h"

// A preset. In a ".psi" file each field is one "key = value" line; ';' starts a comment; a
// missing key keeps the default below. Angles are in radians, times in seconds, speeds in pixels
// per second, colours as "r g b a".
//   emission = 50            particles per second
//   lifetime = -1            seconds the system emits after Fire; -1: until stopped
//   particle_life = 1 1.5    min max, seconds
//   direction = 0            0 points up, clockwise
//   spread = 6.283           full cone angle
//   relative = 0             1: direction added to the way the emitter moved since the last update
//   speed = 50 100           min max
//   gravity = 0 0            min max, pixels per second squared, positive pulls down
//   radial_accel = 0 0       min max, away from the emitter's current place (negative: towards)
//   tangential_accel = 0 0   min max, clockwise around the emitter's current place
//   size = 1 1 0             start end variation (1 = the sprite's own size; each particle's
//                            start and end stray up or down by up to variation times themselves)
//   spin = 0 0 0             start end variation, radians per second (each particle's start and
//                            end stray up or down by up to variation radians per second; a
//                            preset that spins at all starts its particles at random angles)
//   color_start = 1 1 1 1    r g b a, each 0..1 as drawn; values up to 4 are kept, and as the
//   color_end = 1 1 1 0      colour runs from start to end it is drawn limited to 1, so a
//                            start alpha of 2 holds a particle fully opaque for half its life
//                            before it fades
//   color_var = 0            0..1, how far each particle's colours stray towards one random colour
//   alpha_var = 0            0..1, each particle's alpha is scaled by a random 1 - alpha_var .. 1
//   blend = -1               a blend value for the sprite, -1: keep the sprite's own
struct hgeParticleSystemInfo {
    hgeSprite* sprite = nullptr;
    int nEmission = 50;
    float fLifetime = -1.0f;
    float fParticleLifeMin = 1.0f, fParticleLifeMax = 1.5f;
    float fDirection = 0.0f, fSpread = 6.2831853f;
    bool bRelative = false;
    float fSpeedMin = 50.0f, fSpeedMax = 100.0f;
    float fGravityMin = 0.0f, fGravityMax = 0.0f;
    float fRadialAccelMin = 0.0f, fRadialAccelMax = 0.0f;
    float fTangentialAccelMin = 0.0f, fTangentialAccelMax = 0.0f;
    float fSizeStart = 1.0f, fSizeEnd = 1.0f, fSizeVar = 0.0f;
    float fSpinStart = 0.0f, fSpinEnd = 0.0f, fSpinVar = 0.0f;
    hgeColorRGB colColorStart{1, 1, 1, 1}, colColorEnd{1, 1, 1, 0};
    float fColorVar = 0.0f, fAlphaVar = 0.0f;
    int blend = -1;
};

// Reads a preset; a missing or unreadable file gives the defaults (one log line), a line it
// does not understand, or a value that is not a finite number, is skipped (one log line per
// file). Values are limited to sane ranges (emission 0..10000 per second, times 0..3600 s,
// speeds and accelerations within +-100000). True when the file was read. info.sprite is left
// as it was.
bool hgeLoadParticlePreset(const char* filename, hgeParticleSystemInfo& info);

struct hgeParticle {
    float x, y;              // position
    float vx, vy;            // velocity
    float gravity, radial_accel, tangential_accel;
    float angle;             // current rotation, radians
    float spin, spin_delta;  // rotation speed (radians per second) and its change per second
    float size, size_delta;
    hgeColorRGB color, color_delta;
    float age, terminal_age;
};

class hgeParticleSystem {
public:
    // Live particles per system at most; emission beyond it is dropped.
    static constexpr int kMaxParticles = 500;

    hgeParticleSystemInfo info;

    hgeParticleSystem(const char* filename, hgeSprite* sprite);
    explicit hgeParticleSystem(const hgeParticleSystemInfo* psi);
    hgeParticleSystem(const hgeParticleSystem& ps) = default;
    hgeParticleSystem& operator=(const hgeParticleSystem& ps) = default;

    // Draws every live particle with info.sprite (nothing when it is null): colour, size and
    // rotation per particle, the preset's blend if it has one. The sprite's own colour and blend
    // are restored afterwards.
    void Render();
    // Moves the emitter to (x, y) without moving live particles, and starts emitting if the
    // system is not emitting (a system with a lifetime starts a new run).
    void FireAt(float x, float y);
    // Starts a new run of emission from the emitter's place (also when it is emitting).
    void Fire();
    // Stops emitting; with bKillParticles the live particles vanish at once.
    void Stop(bool bKillParticles = false);
    // Advances by fDeltaTime seconds: ages and moves the particles, ends the run when the
    // lifetime is over, and emits along the path the emitter moved since the last update.
    void Update(float fDeltaTime);
    // Moves the emitter; particles emitted by the next Update spread along the way from the old
    // place. With bMoveParticles the live particles move along and no trail is left.
    void MoveTo(float x, float y, bool bMoveParticles = false);
    // Draws at an offset (Transpose) and a scale about the origin (SetScale); the particles keep
    // their positions.
    void Transpose(float x, float y) { fTx = x; fTy = y; }
    void SetScale(float scale) { fScale = scale; }

    int GetParticlesAlive() const { return int(particles.size()); }
    // Seconds since Fire while emitting; -1 after the run ended while particles still live;
    // -2 when stopped and no particle is left alive.
    float GetAge() const { return fAge; }
    bool IsEmitting() const { return bEmitting; }
    void GetPosition(float* x, float* y) const { *x = vecLocationX; *y = vecLocationY; }
    void GetTransposition(float* x, float* y) const { *x = fTx; *y = fTy; }
    float GetScale() const { return fScale; }

private:
    void Emit(float emitDt, float dirOfMotion);

    bool bEmitting = false;
    float fAge = -2.0f;
    float fEmissionResidue = 0.0f;
    float vecPrevLocationX = 0, vecPrevLocationY = 0;
    float vecLocationX = 0, vecLocationY = 0;
    float fTx = 0, fTy = 0;
    float fScale = 1.0f;
    std::vector<hgeParticle> particles;
};

// Spawns copies of preset systems at points, runs them, and frees each one once it has stopped
// emitting and its last particle has died.
class hgeParticleManager {
public:
    static constexpr int kMaxSystems = 1000;

    hgeParticleManager() = default;
    ~hgeParticleManager();
    hgeParticleManager(const hgeParticleManager&) = delete;
    hgeParticleManager& operator=(const hgeParticleManager&) = delete;

    // Advances every system and frees those that have finished.
    void Update(float dt);
    void Render();

    // A new system from psi, fired at (x, y). The manager owns it; the pointer is valid until the
    // system has finished (IsPSAlive) or KillPS/KillAll. Null when psi is null. Spawned systems
    // that never stop (lifetime -1) live until KillPS or KillAll. At most kMaxSystems live at
    // once; beyond that the oldest is dropped first.
    hgeParticleSystem* SpawnPS(const hgeParticleSystemInfo* psi, float x, float y);
    bool IsPSAlive(const hgeParticleSystem* ps) const;
    void Transpose(float x, float y);
    void GetTransposition(float* dx, float* dy) const { *dx = tX; *dy = tY; }
    void KillPS(hgeParticleSystem* ps);
    void KillAll();
    int GetSystemsAlive() const { return int(systems.size()); }

private:
    float tX = 0, tY = 0;
    std::list<hgeParticleSystem*> systems;
};
