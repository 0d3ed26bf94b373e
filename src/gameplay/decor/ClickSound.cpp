/*
 * Adds a click listener on the first frame; the audio manager is looked up again at each click.
 */
#include "gameplay/decor/ClickSound.h"

#include "audio/AudioManager.h"
#include "engine/ui/Button.h"

void ClickSound::OnFirstFrame() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.AddListener([] {
    if (IAudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundEnum::Click);
  });
}
