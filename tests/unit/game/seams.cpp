// The play field's calls to sound, music and particles, seen by the tests. The test executable
// is linked with --wrap for each of these symbols (CMakeLists.txt), so the game's calls land
// here; the particle calls go on to the engine.
#include "engine/hgeparticle.h"
#include "game_fixture.h"

extern "C" {

// void PlayGameSound(int)
void __wrap__Z13PlayGameSoundi(int id) { gt::calls.sounds.push_back(id); }

// void SetCurrentMusic(const char*, bool)
void __wrap__Z15SetCurrentMusicPKcb(const char* path, bool reset_volume) {
    gt::calls.music.push_back({path ? path : "", reset_volume});
}

// hgeParticleSystem* hgeParticleManager::SpawnPS(const hgeParticleSystemInfo*, float, float)
hgeParticleSystem* __real__ZN18hgeParticleManager7SpawnPSEPK21hgeParticleSystemInfoff(
    hgeParticleManager* manager, const hgeParticleSystemInfo* psi, float x, float y);
hgeParticleSystem* __wrap__ZN18hgeParticleManager7SpawnPSEPK21hgeParticleSystemInfoff(
    hgeParticleManager* manager, const hgeParticleSystemInfo* psi, float x, float y) {
    gt::calls.spawns.push_back({manager, psi, x, y});
    return __real__ZN18hgeParticleManager7SpawnPSEPK21hgeParticleSystemInfoff(manager, psi, x, y);
}

// void hgeParticleSystem::FireAt(float, float)
void __real__ZN17hgeParticleSystem6FireAtEff(hgeParticleSystem* system, float x, float y);
void __wrap__ZN17hgeParticleSystem6FireAtEff(hgeParticleSystem* system, float x, float y) {
    gt::calls.fires.push_back({system, x, y});
    __real__ZN17hgeParticleSystem6FireAtEff(system, x, y);
}

}  // extern "C"
