/*
 * Passes play, stop and configure requests from the game to the mixer through a locked queue, and
 * reads voice status back from a published copy. Each render takes the queued commands, mixes one
 * block, publishes the status and advances the frame count that serves as the audio clock. An open
 * device calls render at its own pace; without one, advance calls it from the elapsed real time.
 * Generation numbers tell whether the published status already reflects the latest request for a
 * voice.
 */
#include "platform/audio/AudioSystem.h"

#include <cmath>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/services/Log.h"

namespace {
constexpr std::size_t kNullDeviceBlockFrames = 1024;
}

AudioSystem::AudioSystem() : slots_(kVoiceCount), published_(kVoiceCount) {
  freeVoices_.reserve(kVoiceCount);
  for (std::size_t i = kVoiceCount; i-- > 0;) freeVoices_.push_back(static_cast<VoiceId>(i));  // lowest first
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::openDevice(const std::vector<AudioDevice::Opener>& devices) {
  // The old device goes first, so its callback has ended before another one can call render.
  device_.reset();
  std::vector<std::string> passedOver;
  for (const AudioDevice::Opener& open : devices) {
    std::string error;
    device_ = open(
        kSampleRate, [this](std::span<float> stereo) { render(stereo); }, error);
    if (device_) break;
    passedOver.push_back(error);
  }
  const std::string why = passedOver.empty() ? "" : fmt::format(" ({})", fmt::join(passedOver, "; "));
  if (device_) {
    deviceName_ = device_->name();
    Log::info(fmt::format("Audio device: {} at {} Hz{}", deviceName_, kSampleRate, why));
  } else {
    deviceName_ = "null";
    // Starting from the frames already mixed keeps the clock from jumping back or mixing a burst
    // to catch up.
    nullDeviceSeconds_ = dspTime();  // the frame loop goes on from where the device stopped
    Log::info(fmt::format("Audio device: none, mixing silently in the frame loop{}", why));
  }
}

void AudioSystem::advance(double realSeconds) {
  if (device_) return;
  nullDeviceSeconds_ += std::max(realSeconds, 0.0);
  // The target is rounded from the running total, not from each frame's time, so rounding errors
  // do not build up.
  const std::int64_t target = std::llround(nullDeviceSeconds_ * kSampleRate);
  nullDeviceBlock_.resize(kNullDeviceBlockFrames * 2);
  for (std::int64_t left = target - framesMixed_.load(); left > 0;) {
    // A gap of 2500 frames is mixed as blocks of 1024, 1024 and 452.
    const auto frames = static_cast<std::size_t>(std::min<std::int64_t>(left, kNullDeviceBlockFrames));
    render(std::span<float>(nullDeviceBlock_.data(), frames * 2));
    left -= static_cast<std::int64_t>(frames);
  }
}

double AudioSystem::dspTime() const { return static_cast<double>(framesMixed_.load()) / kSampleRate; }

void AudioSystem::render(std::span<float> stereo) {
  {
    std::lock_guard lock(mutex_);
    // applying_ is empty here, so the swap also empties the queue. The lock is free again while
    // mixing, and the game waits only for a swap or a status copy.
    applying_.swap(pending_);
  }
  for (const VoiceCommand& c : applying_) mixer_.apply(c);
  applying_.clear();  // keeps its capacity: no allocation on the audio thread once warmed up
  const std::int64_t first = framesMixed_.load();
  mixer_.mix(stereo, first);
  {
    std::lock_guard lock(mutex_);
    mixer_.copyStatus(published_);
  }
  // Stored last, so the clock counts a block only once it is mixed and its status published.
  framesMixed_.store(first + static_cast<std::int64_t>(stereo.size() / 2));
}

std::optional<AudioSystem::VoiceId> AudioSystem::openVoice() {
  if (freeVoices_.empty()) return std::nullopt;
  const VoiceId id = freeVoices_.back();
  freeVoices_.pop_back();
  slots_[id].open = true;
  return id;
}

void AudioSystem::closeVoice(VoiceId voice) {
  if (voice >= slots_.size() || !slots_[voice].open) return;
  // Must come before the slot is marked closed, since setPlayState ignores closed slots and the
  // sound would play on.
  stop(voice);
  slots_[voice].open = false;
  freeVoices_.push_back(voice);
}

void AudioSystem::play(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                       std::optional<double> atDspTime) {
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::Play;
  // Read before the move below leaves clip empty.
  const bool audible = clip && clip->frames() > 0;
  c.clip = std::move(clip);
  c.settings = settings;
  // Times before zero become frame 0, because -1 is the mark for starting at once.
  if (atDspTime) c.startFrame = std::max<std::int64_t>(std::llround(*atDspTime * kSampleRate), 0);
  setPlayState(voice, std::move(c), audible);
}

void AudioSystem::stop(VoiceId voice) {
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::Stop;
  setPlayState(voice, std::move(c), false);
}

void AudioSystem::configure(VoiceId voice, const VoiceSettings& settings) {
  if (voice >= slots_.size() || !slots_[voice].open) return;
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::Configure;
  c.voice = voice;
  c.settings = settings;
  send(std::move(c));
}

void AudioSystem::setPlayState(VoiceId voice, VoiceCommand command, bool playing) {
  if (voice >= slots_.size() || !slots_[voice].open) return;
  VoiceSlot& slot = slots_[voice];
  slot.expectPlaying = playing;
  command.voice = voice;
  // The generation keeps counting when a voice is closed and reopened, so the status left by its
  // former user is not taken for the new one's.
  command.generation = ++slot.generation;
  send(std::move(command));
}

void AudioSystem::send(VoiceCommand command) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(command));
}

VoiceStatus AudioSystem::publishedStatus(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return published_[voice];
}

bool AudioSystem::isPlaying(VoiceId voice) const {
  if (voice >= slots_.size() || !slots_[voice].open) return false;
  const VoiceStatus s = publishedStatus(voice);
  // If the slot is at generation 5 and the mixer last published 4, the newest play or stop is
  // still queued, and the expected state answers for it.
  return s.generation < slots_[voice].generation ? slots_[voice].expectPlaying : s.playing;
}

double AudioSystem::playbackTime(VoiceId voice) const {
  if (voice >= slots_.size() || !slots_[voice].open) return 0.0;
  const VoiceStatus s = publishedStatus(voice);
  // Until the newest request is applied, the published position belongs to the previous sound, so
  // 0 is reported.
  return s.generation < slots_[voice].generation ? 0.0 : s.clipSeconds;
}
