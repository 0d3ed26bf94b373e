// Where a sound's file is and how to play it: the common part of sound and music descriptions.
#pragma once

#include <string>
#include <utility>

class AudioInfo {
 public:
  AudioInfo() = default;
  virtual ~AudioInfo() = default;

  const std::string& FilePath() const { return filePath_; }  // the address to load
  void SetFilePath(std::string path) { filePath_ = std::move(path); }
  float Volume() const { return volume_; }  // 0 … 1
  void SetVolume(float volume) { volume_ = volume; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Load as a stream, decoded while it plays, instead of decoding the whole file first.
  bool Streaming() const { return streaming_; }
  void SetStreaming(bool streaming) { streaming_ = streaming; }

 protected:
  // Copied only as part of a derived description, never sliced off one.
  AudioInfo(const AudioInfo&) = default;
  AudioInfo& operator=(const AudioInfo&) = default;

 private:
  std::string filePath_;
  float volume_ = 0.0f;
  bool loop_ = false;
  bool streaming_ = false;
};
