// The start scene's audio: the game's mixer, and the audio manager wired to its groups.
#pragma once

#include <memory>

class AudioManager;
namespace engine {
class AudioMixer;
class SceneObject;
}  // namespace engine

namespace content {

// "Master" with "Music" and "Sound" below it, and "DuckSound" below "Sound", so the sound
// volume also governs ducked sounds. Exposed: "SoundVolume" (the Sound group), "MusicVolume"
// (the Music group), and "DuckValue": while a source routed to DuckSound plays, the music is
// lowered by that many decibels. All start at 0 dB.
std::shared_ptr<engine::AudioMixer> MakeAudioMixer();

// Adds the audio manager to `holder`, with a fresh mixer and its three groups set on it.
AudioManager* AddAudioManager(engine::SceneObject& holder);

}  // namespace content
