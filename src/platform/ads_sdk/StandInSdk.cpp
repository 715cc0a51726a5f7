/*
 * Runs the simulated SDK: it creates ads, decides load outcomes and brings answers back to the
 * main thread. Core::Answer posts a job with a due time to the worker, the job queues its callback
 * through ToMain, and BeginFrame, registered as a FrameBegin system, runs the queue. Ads share one
 * Core, and with it one clock and one screen slot. After Shutdown, BeginFrame returns at once and
 * pending answers are dropped.
 */
#include "platform/ads_sdk/StandInSdk.h"

#include <algorithm>
#include <utility>

#include "platform/ads_sdk/StandInAds.h"
#include "platform/device/Device.h"
#include "platform/engine/World.h"

namespace ads_sdk {

std::string LoadError::ToString() const {
  return message + " (code " + std::to_string(code) + ")";
}

// Only Standard is told apart; any other size is 300 by 250.
Dimensions SizeOf(BannerSize size) {
  return size == BannerSize::Standard ? Dimensions{320, 50} : Dimensions{300, 250};
}

namespace detail {

namespace {

// Needs text on both sides of the first slash: "ads-test/banner" passes, while "banner", "/banner"
// and "ads-test/" do not.
bool IsValidUnitForm(const std::string& unit) {
  const size_t slash = unit.find('/');
  return slash != std::string::npos && slash > 0 && slash + 1 < unit.size();
}

}  // namespace

Core::Core(engine::World& w, StandInConfig c)
    : world(w), transcript(w.GetTranscript()), config(std::move(c)) {}

// Does nothing more if StandInSdk has already shut the Core down.
Core::~Core() {
  Shutdown();
}

void Core::Write(const std::string& network, const std::string& text) const {
  transcript.Write(network, text);
}

void Core::ToMain(std::function<void()> raise) {
  std::lock_guard lock(answersMutex);
  answers.push_back(std::move(raise));
}

// With `now` at 10.0 and a delay of 0.5 the job is due at 10.5. A delay of 0 still waits for a
// later BeginFrame, since the callback has to pass through the queue.
void Core::Answer(double delay, std::function<void()> raise) {
  worker.Post(now + delay,
              [this, raise = std::move(raise)]() mutable { ToMain(std::move(raise)); });
}

// The order settles which error wins: a malformed unit is an invalid request even when offline,
// and a network error hides any configured rule. A world without a Device service counts as
// reachable.
std::optional<LoadError> Core::LoadOutcome(Format format, const std::string& unit) const {
  if (!IsValidUnitForm(unit)) {
    return LoadError{LoadError::InvalidRequest, "Invalid ad unit ID '" + unit + "'."};
  }
  const auto* device = world.Service<device::Device>();
  if (device && !device->IsReachable()) return LoadError{LoadError::Network, "Network error."};
  if (const auto* rule = config.LoadFailure(format, unit)) {
    return LoadError{LoadError::NoFill, rule->message};
  }
  return std::nullopt;
}

// Replaces whatever is in the slot, so callers check ScreenBusy first.
void Core::PutOnScreen(std::shared_ptr<ScreenEntry> entry, std::function<void()> opened) {
  screen = std::move(entry);
  Write(screen->network, "screen " + screen->name + " up");
  // Answers due at the same time come in the order posted: the opening goes first.
  Answer(0.0, std::move(opened));
  if (!config.closeAfter) return;
  // The weak pointer ties the timer to its own entry. If the player closes ad A after 1 s and ad B
  // goes up, A's timer at 2 s finds B on screen and leaves it there.
  Answer(std::max(0.0, *config.closeAfter), [this, shown = std::weak_ptr<ScreenEntry>(screen)] {
    if (screen && screen == shown.lock()) CloseScreen(false);
  });
}

bool Core::CloseScreen(bool byPlayer) {
  if (!screen) return false;
  // The slot is emptied before the closing events run, so a closed handler can show the next ad at
  // once.
  std::shared_ptr<ScreenEntry> entry = std::exchange(screen, nullptr);
  Write(entry->network, "screen " + entry->name + " down");
  if (byPlayer) {
    Answer(0.0, [entry] { entry->closed(); });
  } else {
    entry->closed();
  }
  return true;
}

void Core::BeginFrame() {
  if (stopped) return;
  now = world.Time().realTime;
  // The clock must move before the wait, as the wait covers the answers due by the new time; the
  // other way round they would come a frame late.
  worker.SetNow(now);
  if (config.lockstep) worker.WaitIdle();
  std::vector<std::function<void()>> arrived;
  {
    std::lock_guard lock(answersMutex);
    // Swapping the queue out lets the callbacks run without the lock, which they would need again
    // to queue more work. Answers that arrive meanwhile wait for the next frame.
    arrived.swap(answers);
  }
  for (auto& raise : arrived) raise();
}

void Core::Shutdown() {
  if (stopped) return;
  stopped = true;
  // Stopped before the lock is taken, because a job still running may need that lock in ToMain.
  worker.Stop();
  // The entry is dropped without calling `closed`, so an ad on screen at shutdown raises no
  // closing events.
  screen.reset();
  std::lock_guard lock(answersMutex);
  answers.clear();
}

}  // namespace detail

namespace {

// Loads an ad that is handed over only once loaded: after the load latency `done` gets the ad,
// or the error and no ad.
template <class Ad, class Done>
void Deliver(std::shared_ptr<Ad> ad, const std::string& call, Done done) {
  detail::Core& core = *ad->state.core;
  ad->state.Call(call);
  ad->state.load = detail::AdState::Load::Loading;
  std::optional<LoadError> error = core.LoadOutcome(ad->state.format, ad->state.unit);
  // The callback owns the ad until `done` takes it; if the load fails or `done` is empty, the ad
  // goes away with the callback.
  core.Answer(core.config.loadLatency, [ad, error = std::move(error), done = std::move(done)] {
    if (error) {
      ad->state.Event("failed to load: " + error->ToString());
      if (done) done(nullptr, error);
      return;
    }
    // Marked first, so `done` can show the ad immediately.
    ad->state.load = detail::AdState::Load::Loaded;
    ad->state.Event("loaded");
    if (done) done(ad, std::nullopt);
  });
}

}  // namespace

StandInSdk::StandInSdk(engine::World& world, StandInConfig config)
    : core_(std::make_shared<detail::Core>(world, std::move(config))) {
  // A weak pointer keeps the world's system from prolonging the Core's life; once the Core is gone
  // the system does nothing.
  world.AddSystem(engine::World::Phase::FrameBegin, [core = std::weak_ptr<detail::Core>(core_)] {
    if (auto live = core.lock()) live->BeginFrame();
  });
}

StandInSdk::~StandInSdk() {
  // Ads the game still holds keep the shared state alive; they do nothing from now on.
  core_->Shutdown();
  core_->banners.clear();
}

// Changes apply from the next read: a new load latency leaves answers already posted at their old
// due time.
StandInConfig& StandInSdk::Config() {
  return core_->config;
}

void StandInSdk::Initialize(std::function<void(const InitStatus&)> done) {
  if (core_->stopped) return;
  core_->Write("ads", "call initialize");
  // A raw pointer is enough, as the answer runs only from this Core's own BeginFrame.
  core_->Answer(core_->config.initLatency, [core = core_.get(), done = std::move(done)] {
    core->Write("ads", "event initialized");
    if (done) done(InitStatus{});
  });
}

void StandInSdk::SetPauseOnBackground(bool pause) {
  if (core_->stopped) return;
  core_->Write("ads", std::string("call pause on background ") + (pause ? "true" : "false"));
}

std::shared_ptr<Banner> StandInSdk::CreateBanner(const std::string& unit, BannerSize size,
                                                 BannerPlace place) {
  auto banner = std::make_shared<detail::StandInBanner>(core_, unit, size, place);
  // Pruning at each creation keeps the list from growing with dead banners. The list holds weak
  // pointers, so it does not keep a banner alive.
  std::erase_if(core_->banners, [](const auto& b) {
    auto live = b.lock();
    return !live || live->state.destroyed;
  });
  core_->banners.push_back(banner);
  return banner;
}

std::shared_ptr<Interstitial> StandInSdk::CreateInterstitial(const std::string& unit) {
  return std::make_shared<detail::StandInInterstitial>(core_, "ads", unit);
}

// The network's name becomes the kind of its transcript lines; the screen slot is still shared
// with the other ads.
std::shared_ptr<Interstitial> StandInSdk::CreateNetworkInterstitial(const std::string& network,
                                                                    const std::string& unit) {
  return std::make_shared<detail::StandInInterstitial>(core_, network, unit);
}

std::shared_ptr<Rewarded> StandInSdk::CreateRewarded(const std::string& unit) {
  return std::make_shared<detail::StandInRewarded>(core_, unit);
}

void StandInSdk::LoadRewardedInterstitial(const std::string& unit, const Request& /*request*/,
                                          RewardedInterstitialLoaded done) {
  // After shutdown the load is ignored and `done` is not called.
  if (core_->stopped) return;
  Deliver(std::make_shared<detail::StandInRewardedInterstitial>(core_, unit), "load " + unit,
          std::move(done));
}

void StandInSdk::LoadAppOpen(const std::string& unit, Orientation orientation,
                             const Request& /*request*/, AppOpenLoaded done) {
  if (core_->stopped) return;
  Deliver(std::make_shared<detail::StandInAppOpen>(core_, unit, orientation),
          "load " + unit + (orientation == Orientation::Portrait ? " portrait" : " landscape"),
          std::move(done));
}

std::shared_ptr<NativeLoader> StandInSdk::CreateNativeLoader(const std::string& unit) {
  return std::make_shared<detail::StandInNativeLoader>(core_, unit);
}

std::optional<StandInSdk::ScreenAd> StandInSdk::OnScreen() const {
  const auto& entry = core_->screen;
  if (!entry) return std::nullopt;
  return ScreenAd{entry->network, entry->name, entry->unit, entry->format};
}

// The screen is free on return, but the ad's closing events come in a later BeginFrame. False
// means nothing was on screen.
bool StandInSdk::CloseOnScreen() {
  return core_->CloseScreen(true);
}

std::vector<StandInSdk::BannerState> StandInSdk::Banners() const {
  std::vector<BannerState> out;
  for (const auto& weak : core_->banners) {
    auto banner = weak.lock();
    if (!banner || banner->state.destroyed) continue;
    const bool loaded = banner->state.load == detail::AdState::Load::Loaded;
    out.push_back({banner->state.name, banner->state.unit, banner->size, banner->place, loaded,
                   loaded && !banner->hidden});
  }
  return out;
}

// Banners may share a place. They are tried oldest first, and one that is hidden or not loaded
// passes the tap on to the next.
bool StandInSdk::TapBanner(BannerPlace place) {
  for (const auto& weak : core_->banners) {
    auto banner = weak.lock();
    if (banner && banner->place == place && banner->Tap()) return true;
  }
  return false;
}

void StandInSdk::BeginFrame() {
  core_->BeginFrame();
}

// Waits for the worker only; answers it has queued are still raised by the next BeginFrame.
void StandInSdk::WaitIdle() {
  core_->worker.WaitIdle();
}

bool StandInSdk::Idle() {
  return core_->worker.Idle();
}

}  // namespace ads_sdk
