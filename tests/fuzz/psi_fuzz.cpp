// Particle presets from arbitrary bytes: never a crash; systems built from them stay within
// their particle cap, and a burst with a lifetime, spawned through a manager, ends by itself.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/hge.h"
#include "engine/hgeparticle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HGE* hge = hgeCreate(HGE_VERSION);
    static std::string path = "/tmp/brv-psi-fuzz-" + std::to_string(getpid()) + ".psi";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    hge->Random_Seed(1);

    hgeSprite spr(0, 0, 0, 8, 8);
    hgeParticleSystem ps(path.c_str(), &spr);
    const hgeParticleSystemInfo& info = ps.info;
    for (int i = 0; i < 40; ++i) {
        ps.FireAt(float(i * 7 % 64), float(i * 13 % 64));
        ps.Update(1.0f / 30);
        ps.Render();  // outside a scene: nothing is drawn, the geometry is still made
        if (ps.GetParticlesAlive() > hgeParticleSystem::kMaxParticles) abort();
        if (!std::isfinite(ps.GetAge())) abort();
    }
    ps.Stop(true);
    if (ps.GetParticlesAlive() != 0 || ps.GetAge() != -2.0f) abort();

    // A short burst through a manager is gone after its lifetime and its particles' lives.
    if (info.fLifetime >= 0 && info.fLifetime <= 1 && info.fParticleLifeMax <= 1) {
        hgeParticleManager pm;
        pm.SpawnPS(&info, 10, 10);
        pm.SpawnPS(&info, 20, 20);
        for (int i = 0; i < 70; ++i) pm.Update(1.0f / 30);
        if (pm.GetSystemsAlive() != 0) abort();
    }
    return 0;
}
