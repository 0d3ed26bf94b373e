#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <climits>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency
constexpr int kInitialChannels = 16;

// While alive, whatever is written to stderr goes nowhere: the sound libraries under SDL print
// their complaints about a missing card straight to it. Lines our own log writes meanwhile
// (from other threads) still reach the log file.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// A chunk for a decoded clip, or a music stream that decodes its clip's encoded bytes while it
// plays; the bytes stay here for as long as the stream reads them.
class SdlAudioBackend::ClipData : public AudioClipData {
 public:
  explicit ClipData(SdlAudioBackend& owner) : AudioClipData(owner), owner_(&owner) { owner.clips_.push_back(this); }
  ~ClipData() override {
    Free();
    if (owner_) std::erase(owner_->clips_, this);
  }
  // Freeing halts whatever plays it (SDL_mixer guarantees so under its lock).
  void Free() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
    chunk = nullptr;
    music = nullptr;
    std::vector<uint8_t>().swap(bytes);
  }

  SdlAudioBackend* owner_;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  std::vector<uint8_t> bytes;
};

SdlAudioBackend::~SdlAudioBackend() { Shutdown(); }

bool SdlAudioBackend::TryOpen(std::string& error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  // No format changes allowed: SDL converts for the device, and our output format is fixed.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  voiceUsed_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), false);
  open_ = true;
  return true;
}

bool SdlAudioBackend::Open(std::string& error, bool& fellBack) {
  fellBack = false;
  if (open_) return true;
  if (TryOpen(error)) return true;
  const std::string deviceError = error;
  fellBack = true;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool ok = TryOpen(error);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  error = ok ? deviceError : deviceError + "; dummy driver: " + error;
  return ok;
}

std::unique_ptr<AudioClipData> SdlAudioBackend::Prepare(const AudioClip& clip, std::vector<uint8_t>&& bytes,
                                                        std::string& error) {
  if (!open_) {
    error = "the sound device is closed";
    return nullptr;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "file too large";
    return nullptr;
  }
  auto data = std::make_unique<ClipData>(*this);
  if (clip.streaming()) {
    data->bytes = std::move(bytes);
    // The stream closes the memory reader when it is freed, or at once if it fails.
    SDL_RWops* rw = SDL_RWFromConstMem(data->bytes.data(), static_cast<int>(data->bytes.size()));
    data->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    data->chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  }
  if (!data->chunk && !data->music) {
    error = Mix_GetError();
    return nullptr;
  }
  return data;
}

int SdlAudioBackend::AddVoice() {
  auto it = std::find(voiceUsed_.begin(), voiceUsed_.end(), false);
  if (it == voiceUsed_.end()) {
    const size_t old = voiceUsed_.size();
    const int channels = Mix_AllocateChannels(static_cast<int>(std::max<size_t>(old * 2, 1)));
    if (channels <= static_cast<int>(old)) return -1;  // out of memory: the source stays silent
    voiceUsed_.resize(static_cast<size_t>(channels), false);
    it = voiceUsed_.begin() + static_cast<std::ptrdiff_t>(old);
  }
  *it = true;
  return static_cast<int>(it - voiceUsed_.begin());
}

void SdlAudioBackend::RemoveVoice(int voice) {
  if (voice < 0 || static_cast<size_t>(voice) >= voiceUsed_.size()) return;
  Stop(voice);
  voiceUsed_[voice] = false;
}

void SdlAudioBackend::Start(int voice, const AudioClip& clip, bool loop, float gain) {
  if (!open_ || voice < 0 || static_cast<size_t>(voice) >= voiceUsed_.size()) return;
  auto* data = static_cast<ClipData*>(clip.data());
  if (data->music) {
    Mix_HaltChannel(voice);
    Mix_VolumeMusic(MixVolume(gain));
    musicVoice_ = Mix_PlayMusic(data->music, loop ? -1 : 0) == 0 ? voice : -1;
    if (musicVoice_ < 0) Log::Error("Cannot play " + clip.name() + ": " + Mix_GetError());
    if (paused_) Mix_PauseMusic();
    return;
  }
  if (musicVoice_ == voice) Stop(voice);
  Mix_Volume(voice, MixVolume(gain));
  if (Mix_PlayChannel(voice, data->chunk, loop ? -1 : 0) < 0) {
    Log::Error("Cannot play " + clip.name() + ": " + Mix_GetError());
  } else if (paused_) {
    Mix_Pause(voice);
  }
}

void SdlAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void SdlAudioBackend::Stop(int voice) {
  if (!open_) return;
  if (voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = -1;
  }
  Mix_HaltChannel(voice);
}

// A held voice still counts as playing: it goes on where it stopped.
bool SdlAudioBackend::IsPlaying(int voice) const {
  if (!open_) return false;
  return voice == musicVoice_ ? Mix_PlayingMusic() != 0 : Mix_Playing(voice) != 0;
}

void SdlAudioBackend::SetGain(int voice, float gain) {
  if (!open_) return;
  if (voice == musicVoice_) {
    Mix_VolumeMusic(MixVolume(gain));
  } else {
    Mix_Volume(voice, MixVolume(gain));
  }
}

void SdlAudioBackend::Shutdown() {
  if (!open_) return;
  for (ClipData* c : clips_) {
    c->Free();
    c->owner_ = nullptr;
  }
  clips_.clear();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  musicVoice_ = -1;
}

}  // namespace engine
