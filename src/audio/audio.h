// Music, ambience, voice lines and sound effects: one music track at a time (looped, with a
// fade-in), one ambient loop, one voice line, and six short effects preloaded into memory.
// The streams follow the two switches MusicOn and SoundOn every frame and pause while the
// window has no focus.
//
// Paths are the game's own, relative to the working folder with a leading backslash
// ("\Audio\MainMenu.ogg"). A file that cannot be opened leaves its stream empty (every call
// then leaves that stream alone) and is logged once; it is tried again at most every few
// seconds, however often it is asked for.
#pragma once

#include <string>

#include "sound/sound.h"

// [SECTION] Start-up and shutdown

// Opens the default output device into `device`. Without one, MusicOn and SoundOn are
// switched off for this run (the settings file keeps its values) and it returns false.
// Start-up calls it once, after reading the settings.
bool OpenAudioDevice();
// Opens the six effects into memory, in the order of their IDs. The loading state calls it once.
void LoadSnd();
// Releases every stream and the device. Shutdown calls it before the engine shuts down; the
// module may be opened again afterwards.
void ReleaseAudio();

// [SECTION] Playback

// Plays effect ID (0 to 2 explosions, 3 the refused move, 4 the alarm, 5 the trophy) from its
// beginning, also when it is still sounding; only with SoundOn. Other IDs do nothing.
void PlayGameSound(int ID);
// With MusicOn: replaces the music by MusicPath, looped, from its beginning (also when it is
// the track playing now). ResetVolume starts it silent and lets UpdateAudio fade it in;
// otherwise it starts at full volume and a fade under way goes on from its current value.
void SetCurrentMusic(const char* MusicPath, bool ResetVolume);
// With MusicOn: sets the music's volume (0 to 1) and ends any fade-in, so the value stays.
void SetMusicVolumeDirectly(float Volume);
// Stops the ambient loop; with SoundOn, replaces it by SoundPath, looped, at full volume.
void SetCurrentEnvSound(const char* SoundPath);
// With SoundOn: stops the ambient loop, keeping its position.
void StopEnvSound();
// Stops the voice line; with SoundOn, plays VoicePath once as the new one.
void PlayAVoiceFile(const char* VoicePath);
bool IsVoicePlaying();
void StopVoiceFile();

// [SECTION] Focus (engine callbacks; both return false)

// Pauses music and ambience (they resume where they were) and ends a voice line for good.
bool LostFocus();
// Resumes music and ambience.
bool GainedFocus();

// [SECTION] Upkeep

// Once a frame outside the loading state, before the backdrop and the screens: fades the music
// in, keeps music and ambience in line with the switches and restarts a missing track.
// dt in seconds.
void UpdateAudio(float dt);

// [SECTION] State for the replay runner's dump: the stream exists and plays

bool MusicPlaying();
bool EnvPlaying();
bool VoicePlaying();

// [SECTION] Globals

extern sound::AudioDevicePtr device;      // the output device; empty when none could be opened
extern sound::OutputStreamPtr Music;      // the music track; empty until the first track opens
extern sound::OutputStreamPtr Voice;      // the voice line playing or last played
extern sound::OutputStreamPtr Env;        // the ambient loop
extern sound::OutputStreamPtr ExploSnd1;  // effect 0: a match bursts
extern sound::OutputStreamPtr ExploSnd2;  // effect 1: a match bursts
extern sound::OutputStreamPtr ExploSnd3;  // effect 2: a match bursts
extern sound::OutputStreamPtr CannotMove; // effect 3: a swap made no match
extern sound::OutputStreamPtr Alarm;      // effect 4: the last seconds of a timed level
extern sound::OutputStreamPtr PowerUp;    // effect 5: a trophy is won
extern float MusicVolume;      // the fade-in's music volume, 0 to 0.8 (0.8: no fade under way); 0 at start
extern std::string Mus;        // the music UpdateAudio starts when music is wanted and no track exists
extern std::string EnvPath;    // the ambience UpdateAudio starts when it is wanted and none exists
extern bool MusicOn;           // the music switch (settings file, options menu)
extern bool SoundOn;           // the switch for effects, voice and ambience
extern bool EnvSndOn;          // the current backdrop wants the ambient loop; true at start
