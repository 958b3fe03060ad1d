// Particle systems and their manager: emission counts and lifetimes, the run of a system with a
// lifetime, stopping, the direction convention and the forces, drawing, seeded repeatability,
// reading presets, and the manager freeing what has finished.
#include <fstream>

#include "canvas.h"
#include "engine/hgeparticle.h"

namespace {

// The expected counts and positions rest on this step: 30 updates make half a second, and a longer
// step would shift the accelerated cases in MotionCase.
constexpr float kDt = 1.0f / 60.0f;

// Runs the number of steps nearest to seconds / dt. The half-step margin keeps rounding in the
// summed t from adding or losing an update: 0.5 s at 1/60 gives 30 updates, and 1 s at 0.3 gives
// three, since t = 0.9 is past 0.85.
void Advance(hgeParticleSystem& ps, float seconds, float dt = kDt) {
    for (float t = 0; t < seconds - dt * 0.5f; t += dt) ps.Update(dt);
}

// One particle, emitted in the first update and moved by the ones after it.
hgeParticleSystemInfo OneParticle() {
    hgeParticleSystemInfo i;
    // 1000 a second for 0.0015 s is 1.5 particles, of which one whole particle comes out. The
    // lifetime is far shorter than one update; without it the first update alone would be due
    // about 16.
    i.nEmission = 1000;
    i.fLifetime = 0.0015f;
    // Outlasts the half second the motion cases run, so the particle is still there to be
    // measured.
    i.fParticleLifeMin = i.fParticleLifeMax = 5.0f;
    i.fSpread = 0.0f;
    i.fSpeedMin = i.fSpeedMax = 0.0f;
    i.colColorEnd = i.colColorStart;
    return i;
}

using ParticleSystem = Canvas;

// While nothing has died the count is rate times time, 100 x 0.5 = 50. Later it settles at rate
// times particle life, 100 x 1 = 100.
TEST_F(ParticleSystem, LiveCountFollowsEmissionAndParticleLife) {
    hgeParticleSystemInfo info;
    info.nEmission = 100;
    info.fParticleLifeMin = info.fParticleLifeMax = 1.0f;
    hgeParticleSystem ps(&info);
    ps.FireAt(32, 32);
    Advance(ps, 0.5f);
    EXPECT_NEAR(ps.GetParticlesAlive(), 50, 1);
    Advance(ps, 2.0f);  // steady state: as many die as are born
    EXPECT_NEAR(ps.GetParticlesAlive(), 100, 2);
    EXPECT_TRUE(ps.IsEmitting());

    info.nEmission = 10000;  // far beyond the cap
    hgeParticleSystem flood(&info);
    flood.Fire();
    // 5000 particles are due in this time and none is old enough to die, so only the cap can hold
    // the count down.
    Advance(flood, 0.5f);
    EXPECT_EQ(flood.GetParticlesAlive(), hgeParticleSystem::kMaxParticles);
}

TEST_F(ParticleSystem, ASystemWithALifetimeEndsByItselfWhateverTheFrameRate) {
    for (float dt : {1.0f / 60, 1.0f / 25, 0.3f}) {
        hgeParticleSystemInfo info;
        info.nEmission = 40;
        info.fLifetime = 0.5f;  // 20 particles in all
        info.fParticleLifeMin = info.fParticleLifeMax = 0.5f;
        hgeParticleSystem ps(&info);
        ps.FireAt(10, 10);
        int born = 0, prev = 0;
        float t = 0;
        // The bound on t ends the loop should the system fail to stop; the check on t below then
        // reports it.
        while (ps.IsEmitting() && t < 5) {
            ps.Update(dt);
            t += dt;
            // Births are read from rises in the live count, so a death in the same update would
            // hide one. That is why the particle life is as long as the emission.
            born += std::max(ps.GetParticlesAlive() - prev, 0);
            prev = ps.GetParticlesAlive();
        }
        // A run can end only on an update, hence the tolerance of one step: at dt 0.3 the updates
        // fall at 0.3 and 0.6, not at 0.5.
        EXPECT_NEAR(t, 0.5f, dt) << "dt " << dt;
        if (dt < 0.1f) {
            EXPECT_NEAR(born, 20, 1) << "dt " << dt;  // none die while it emits
        }
        // The age also tells the state: 0 or more during a run, -1 when emission is over but
        // particles remain, -2 when none are left.
        EXPECT_EQ(ps.GetAge(), -1.0f) << "particles still live after the run";
        Advance(ps, 1.0f, dt);
        EXPECT_EQ(ps.GetParticlesAlive(), 0);
        EXPECT_EQ(ps.GetAge(), -2.0f);

        // Fired again, it starts a new run.
        ps.FireAt(20, 20);
        EXPECT_TRUE(ps.IsEmitting());
        EXPECT_EQ(ps.GetAge(), 0.0f);
    }
}

TEST_F(ParticleSystem, StopWithAndWithoutKilling) {
    hgeParticleSystemInfo info;
    info.nEmission = 60;
    info.fParticleLifeMin = info.fParticleLifeMax = 1.0f;
    hgeParticleSystem ps(&info);
    ps.Fire();
    Advance(ps, 0.5f);
    int alive = ps.GetParticlesAlive();
    ASSERT_GT(alive, 20);
    ps.Stop();
    // The oldest particle is about half a second old and lives for one, so this update can kill
    // none and the count must match exactly.
    ps.Update(kDt);
    EXPECT_EQ(ps.GetParticlesAlive(), alive) << "no new particles, the old ones live on";
    EXPECT_FALSE(ps.IsEmitting());
    // Killing takes effect in the call itself: the count is 0 and the age -2 before another update
    // runs.
    ps.Stop(true);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
    EXPECT_EQ(ps.GetAge(), -2.0f);
    ps.Update(kDt);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
}

TEST_F(ParticleSystem, SameSeedSameParticles) {
    hgeParticleSystemInfo info;
    info.nEmission = 200;
    info.fSpeedMin = 10;
    info.fSpeedMax = 40;
    info.fParticleLifeMin = 0.2f;
    info.fParticleLifeMax = 2.0f;
    info.fGravityMin = -20;
    info.fGravityMax = 30;
    hgeSprite dot(0, 0, 0, 1, 1);
    info.sprite = &dot;
    auto shot = [&](int seed) {
        // Seeded before the system is made and fired, so every random number it draws is replayed.
        hge->Random_Seed(seed);
        hgeParticleSystem ps(&info);
        ps.FireAt(32, 32);
        Advance(ps, 1.0f);
        Draw([&] { ps.Render(); });
        return std::make_pair(ps.GetParticlesAlive(), px);
    };
    // The shots run in this order, so b repeats a's seed after a has already used the generator. c
    // guards against a picture that ignores the seed or stays blank.
    auto a = shot(7), b = shot(7), c = shot(8);
    EXPECT_EQ(a.first, b.first);
    EXPECT_TRUE(a.second == b.second) << "the same seed draws the same picture";
    EXPECT_FALSE(a.second == c.second) << "another seed draws another one";
}

// Where the single particle is after half a second, for directions and forces.
struct MotionCase {
    const char* what;
    float direction, speed, gravity, radial, tangential;
    float want_x, want_y;  // from the emitter at (32, 40)
};

TEST_F(ParticleSystem, DirectionPointsUpAndTurnsClockwiseForcesPull) {
    // Each position is the emitter plus half a second of motion, with y growing downwards: speed
    // 40 upwards gives 40 - 20 = 20. Gravity 80 gives 50.3 rather than 50 because speed grows
    // before each of the 30 moves: 80 / 3600 x 465 = 10.3. The radial cases need some speed, as a
    // particle right on the emitter has no direction away from it.
    const MotionCase cases[] = {
        {"up", 0.0f, 40, 0, 0, 0, 32, 20},
        {"a quarter turn clockwise is right", 1.5707963f, 40, 0, 0, 0, 52, 40},
        {"half a turn is down", 3.1415926f, 30, 0, 0, 0, 32, 55},
        {"gravity pulls down", 0.0f, 0, 80, 0, 0, 32, 50.3f},
        {"negative gravity lifts", 0.0f, 0, -80, 0, 0, 32, 29.7f},
        {"radial pushes away", 1.5707963f, 1, 0, 80, 0, 42.2f, 40},
        {"radial below zero pulls in", 1.5707963f, 20, 0, -40, 0, 37.2f, 40},
        {"tangential turns clockwise", 1.5707963f, 20, 0, 0, 60, 40.4f, 47.0f},
    };
    hgeSprite dot(0, 0, 0, 2, 2);
    // Puts the middle of the 2 x 2 dot on the particle, so the centroid of the lit pixels is the
    // particle's position.
    dot.SetHotSpot(1, 1);
    for (const MotionCase& c : cases) {
        hgeParticleSystemInfo info = OneParticle();
        info.sprite = &dot;
        info.fDirection = c.direction;
        // Equal ends for every range, with no spread, leave nothing to chance, so no seed is
        // needed.
        info.fSpeedMin = info.fSpeedMax = c.speed;
        info.fGravityMin = info.fGravityMax = c.gravity;
        info.fRadialAccelMin = info.fRadialAccelMax = c.radial;
        info.fTangentialAccelMin = info.fTangentialAccelMax = c.tangential;
        hgeParticleSystem ps(&info);
        ps.FireAt(32, 40);
        Advance(ps, 0.5f + kDt);  // the first update emits, the next 30 move it
        ASSERT_EQ(ps.GetParticlesAlive(), 1) << c.what;
        Draw([&] { ps.Render(); });
        float x, y;
        Centroid(&x, &y);
        EXPECT_NEAR(x, c.want_x, 1.5f) << c.what;
        EXPECT_NEAR(y, c.want_y, 1.5f) << c.what;
    }
}

TEST_F(ParticleSystem, DrawsWithItsSpriteSizeAndColourAndLeavesTheSpriteAsItWas) {
    hgeSprite dot(0, 0, 0, 4, 4);
    dot.SetHotSpot(2, 2);
    // Colour and blend mode differ from the system's own, so the checks after Render show that
    // both were put back.
    dot.SetColor(0xFF123456);
    dot.SetBlendMode(BLEND_DEFAULT);
    hgeParticleSystemInfo info = OneParticle();
    info.sprite = &dot;
    info.fSizeStart = info.fSizeEnd = 2.0f;  // 8 x 8 on the screen
    info.colColorStart = info.colColorEnd = hgeColorRGB(1, 0, 0, 1);
    info.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
    hgeParticleSystem ps(&info);
    ps.FireAt(20, 30);
    ps.Update(kDt);
    Draw([&] { ps.Render(); });
    EXPECT_EQ(LitCount(), 64);
    EXPECT_EQ(At(20, 30) & 0x00FFFFFF, 0x00FF0000u);
    // Eight pixels centred on (20, 30) cover x 16 to 23 and y 26 to 33: (16, 26) is the first
    // corner, and 15 and 24 lie just outside.
    EXPECT_TRUE(Lit(16, 26) && !Lit(15, 26) && !Lit(24, 30));
    EXPECT_EQ(dot.GetColor(), 0xFF123456u);
    EXPECT_EQ(dot.GetBlendMode(), BLEND_DEFAULT);

    // Colour runs from start to end over each particle's life.
    info.fParticleLifeMin = info.fParticleLifeMax = 1.0f;
    // Only red and green change. At half the particle's life red is 255 x 0.5, about 128, while
    // blue stays full.
    info.colColorStart = hgeColorRGB(1, 1, 1, 1);
    info.colColorEnd = hgeColorRGB(0, 0, 1, 1);
    hgeParticleSystem fading(&info);
    fading.FireAt(32, 32);
    Advance(fading, 0.5f + kDt);
    Draw([&] { fading.Render(); });
    EXPECT_NEAR(int(GETR(At(32, 32))), 128, 6);
    EXPECT_NEAR(int(GETB(At(32, 32))), 255, 2);

    info.sprite = nullptr;
    hgeParticleSystem bare(&info);
    bare.FireAt(32, 32);
    bare.Update(kDt);
    EXPECT_EQ(bare.GetParticlesAlive(), 1);
    Draw([&] { bare.Render(); });
    EXPECT_EQ(LitCount(), 0) << "a system without a sprite draws nothing";
}

TEST_F(ParticleSystem, PresetsAreReadKeyByKey) {
    auto dir = fixture::TempDir("psi");
    auto path = dir / "Burst.psi";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the loader opens it.
    std::ofstream(path) << "; a burst\n"
                           "emission = 120\n"
                           "lifetime = 0.25   ; seconds\n"
                           "particle_life = 0.5 0.75\n"
                           "direction = 1.5\n"
                           "spread=0.5\n"
                           "relative = 1\n"
                           "speed = 30 90\n"
                           "gravity = 10\n"
                           "size = 0.5 2 0.25\n"
                           "spin = 1 -1 0.5\n"
                           "color_start = 1 0.5 0.25 1\r\n"
                           "color_end = 0 0 0 0\n"
                           "color_var = 3\n"  // limited to 1
                           "blend = 0\n"
                           "speed = fast\n"    // not a number: skipped
                           "sparkle = 1\n";    // not a key: skipped
    hgeParticleSystemInfo info;
    hgeSprite spr(0, 0, 0, 1, 1);
    info.sprite = &spr;
    // Lines that cannot be used do not make the load fail, and the sprite set beforehand is kept.
    ASSERT_TRUE(hgeLoadParticlePreset(path.c_str(), info));
    EXPECT_EQ(info.sprite, &spr);
    EXPECT_EQ(info.nEmission, 120);
    EXPECT_FLOAT_EQ(info.fLifetime, 0.25f);
    EXPECT_FLOAT_EQ(info.fParticleLifeMin, 0.5f);
    EXPECT_FLOAT_EQ(info.fParticleLifeMax, 0.75f);
    EXPECT_FLOAT_EQ(info.fDirection, 1.5f);
    EXPECT_FLOAT_EQ(info.fSpread, 0.5f);
    EXPECT_TRUE(info.bRelative);
    EXPECT_FLOAT_EQ(info.fSpeedMin, 30);
    // Still the earlier 30 and 90: the later "speed = fast" must leave good values alone.
    EXPECT_FLOAT_EQ(info.fSpeedMax, 90);
    // A range given as one number sets both its ends.
    EXPECT_FLOAT_EQ(info.fGravityMin, 10);
    EXPECT_FLOAT_EQ(info.fGravityMax, 10);
    EXPECT_FLOAT_EQ(info.fSizeStart, 0.5f);
    EXPECT_FLOAT_EQ(info.fSizeEnd, 2);
    EXPECT_FLOAT_EQ(info.fSizeVar, 0.25f);
    EXPECT_FLOAT_EQ(info.fSpinEnd, -1);
    // This line ends in a carriage return, which must not spoil the last number.
    EXPECT_TRUE(info.colColorStart == hgeColorRGB(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(info.colColorEnd == hgeColorRGB(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(info.fColorVar, 1);
    EXPECT_EQ(info.blend, 0);
    EXPECT_NE(eng.Log().find("line 16 not understood"), std::string::npos) << eng.Log();

    // A missing file: the defaults, and a line in the log naming it.
    hgeParticleSystem missing((dir / "Nope.psi").c_str(), &spr);
    EXPECT_EQ(missing.info.nEmission, hgeParticleSystemInfo().nEmission);
    EXPECT_EQ(missing.info.sprite, &spr);
    EXPECT_NE(eng.Log().find("Nope.psi"), std::string::npos);
    std::filesystem::remove_all(dir);
}

using ParticleManager = Canvas;

TEST_F(ParticleManager, FreesFinishedSystemsAndKillsTheRest) {
    hgeParticleSystemInfo burst;
    burst.nEmission = 100;
    burst.fLifetime = 0.1f;
    burst.fParticleLifeMin = 0.3f;  // so a burst ends between 0.3 and 0.5 s after it began
    burst.fParticleLifeMax = 0.4f;
    hgeParticleSystemInfo endless = burst;
    endless.fLifetime = -1;

    hgeParticleManager pm;
    // Without an info nothing is spawned; the count of 3 further down confirms that no system was
    // added.
    EXPECT_EQ(pm.SpawnPS(nullptr, 0, 0), nullptr);
    hgeParticleSystem* a = pm.SpawnPS(&burst, 10, 10);
    float x, y;
    a->GetPosition(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    // 20 updates are 0.33 s: a's last particles, born near 0.1 s, live at least 0.3 s more, so a
    // still counts beside b and c.
    for (int i = 0; i < 20; ++i) pm.Update(kDt);
    hgeParticleSystem* b = pm.SpawnPS(&burst, 20, 20);
    hgeParticleSystem* c = pm.SpawnPS(&endless, 30, 30);
    EXPECT_EQ(pm.GetSystemsAlive(), 3);
    EXPECT_TRUE(pm.IsPSAlive(a));

    for (int i = 0; i < 20; ++i) pm.Update(kDt);  // a has run out, b and c live
    // The manager owns its systems and frees a once it has finished, so from here on the pointer
    // is only compared, not read through.
    EXPECT_FALSE(pm.IsPSAlive(a));
    EXPECT_TRUE(pm.IsPSAlive(b));
    EXPECT_EQ(pm.GetSystemsAlive(), 2);
    for (int i = 0; i < 60; ++i) pm.Update(kDt);
    EXPECT_FALSE(pm.IsPSAlive(b));
    EXPECT_TRUE(pm.IsPSAlive(c)) << "a system without a lifetime lives until it is killed";
    EXPECT_GT(c->GetParticlesAlive(), 0);

    // A second live system shows that KillPS removes just the one it is given.
    pm.SpawnPS(&burst, 5, 5);
    pm.KillPS(c);
    EXPECT_FALSE(pm.IsPSAlive(c));
    EXPECT_EQ(pm.GetSystemsAlive(), 1);
    pm.SpawnPS(&endless, 5, 5);
    pm.KillAll();
    EXPECT_EQ(pm.GetSystemsAlive(), 0);
    // An emptied manager can still be updated and drawn, and takes new systems afterwards.
    pm.Update(kDt);
    pm.Render();

    // Systems spawned after a transposition draw shifted.
    hgeSprite dot(0, 0, 0, 2, 2);
    dot.SetHotSpot(1, 1);
    hgeParticleSystemInfo one = OneParticle();
    one.sprite = &dot;
    // The shift is added to the spawn position: (10, 30) becomes (30, 20).
    pm.Transpose(20, -10);
    pm.SpawnPS(&one, 10, 30);
    pm.Update(kDt);
    Draw([&] { pm.Render(); });
    Centroid(&x, &y);
    EXPECT_NEAR(x, 30, 1);
    EXPECT_NEAR(y, 20, 1);
}

}  // namespace
