/*
 * Builds the mixer's group tree with its exposed parameters, then creates an audio manager that
 * holds the mixer and its groups. The two functions are tied together by group names.
 */
#include "content/AudioContent.h"

#include "audio/AudioManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace content {

std::shared_ptr<engine::AudioMixer> MakeAudioMixer() {
  auto mixer = engine::AudioMixer::Create("GameMixer");
  auto music = mixer->AddGroup("Music", mixer->master());
  auto sound = mixer->AddGroup("Sound", mixer->master());
  auto duck = mixer->AddGroup("DuckSound", sound);
  mixer->ExposeVolume("SoundVolume", sound);
  mixer->ExposeVolume("MusicVolume", music);
  mixer->ExposeDuck("DuckValue", duck, music);
  return mixer;
}

AudioManager* AddAudioManager(engine::SceneObject& holder) {
  // One construction batch, so the fields are set before the manager's creation hook runs.
  engine::Engine& engine = engine::Engine::Current();
  // An early return added between here and EndConstruction would leave the batch open.
  engine.BeginConstruction();
  auto* manager = holder.AddComponent<AudioManager>();
  manager->mixer = MakeAudioMixer();
  // The lookups repeat the names given in MakeAudioMixer, so a group renamed there must be renamed
  // here too.
  manager->soundMixerGroup = manager->mixer->FindGroup("Sound");
  manager->musicMixerGroup = manager->mixer->FindGroup("Music");
  manager->duckSoundMixerGroup = manager->mixer->FindGroup("DuckSound");
  engine.EndConstruction();
  return manager;
}

}  // namespace content
