/*
 * Simulates the ad formats: a call checks the ad's AdState, writes a transcript line and hands the
 * outcome to the shared Core, which raises it on the main thread at a later BeginFrame. Banners,
 * interstitials and rewarded ads load through StartLoad, while rewarded interstitials and app-open
 * ads must already be marked Loaded when they are shown. The full-screen formats share
 * ShowFullScreen, which gives Core::PutOnScreen the opening and closing callbacks. The native
 * loader differs: it builds its ad and raises the loaded event on the worker's thread, so its
 * handlers sit behind a mutex. Queued callbacks hold a shared pointer to their ad, which keeps it
 * alive until they have run.
 */
#include "platform/ads_sdk/StandInAds.h"

#include <utility>

#include "platform/engine/SceneObject.h"

namespace ads_sdk::detail {

namespace {

// Handlers may replace the ad's handlers, or drop the ad, while they run: call a copy.
template <class Handler, class... Args>
void Raise(const Handler& handler, const Args&... args) {
  // An empty handler is an event the game did not subscribe to; calling an empty std::function
  // would throw.
  if (!handler) return;
  Handler copy = handler;
  copy(args...);
}

// One constant feeds both the transcript line and the handler, so the two report the same reward.
const Reward kTestReward{"coins", 10};
const PaidValue kTestPaidValue{1000, "USD"};

// Starts a load; `answered` runs on the main thread after the load latency, unless the ad was
// destroyed or loaded again meanwhile.
template <class Ad, class Answered>
void StartLoad(Ad& ad, Answered answered) {
  AdState& s = ad.state;
  if (!s.Usable("load")) return;
  s.Call("load " + s.unit);
  // A repeated load takes the ad out of Loaded until the new answer arrives, but leaves `shown`
  // alone, so loading again does not make a shown ad showable.
  s.load = AdState::Load::Loading;
  // If a second load starts while the first is pending, the serial goes from 1 to 2; the first
  // answer still carries 1 and returns without changing the state or raising an event.
  const uint64_t serial = ++s.loadSerial;
  // The outcome is fixed at the call, not when the answer arrives: a rule added during the latency
  // affects later loads only.
  std::optional<LoadError> error = s.core->LoadOutcome(s.format, s.unit);
  s.core->Answer(s.core->config.loadLatency,
                 [self = ad.shared_from_this(), serial, error = std::move(error), answered] {
                   AdState& state = self->state;
                   if (state.destroyed || state.loadSerial != serial) return;
                   // The state is set before the handler runs, so a loaded handler can show the ad
                   // straight away.
                   state.load = error ? AdState::Load::Failed : AdState::Load::Loaded;
                   state.Event(error ? "failed to load: " + error->ToString() : "loaded");
                   answered(*self, error);
                 });
}

// Puts a loaded full-screen ad on screen, or answers why it cannot go there. `shown` raises
// its opening events, `closed` its closing events once it leaves the screen, `failed` a show
// that did not happen. None of them runs for an ad destroyed by then.
template <class Ad, class Shown, class Closed, class Failed>
void ShowFullScreen(Ad& ad, Shown shown, Closed closed, Failed failed) {
  AdState& s = ad.state;
  if (!s.Usable("show")) return;
  s.Call("show");
  std::optional<ShowError> error;
  // The first reason that applies is the one reported. Not being loaded or meeting a busy screen
  // leaves `shown` as it was, so the same ad can be tried again later.
  if (s.load != AdState::Load::Loaded) {
    error = ShowError{"The ad is not ready."};
  } else if (s.shown) {
    error = ShowError{"The ad has already been shown."};
  } else if (s.core->ScreenBusy()) {
    error = ShowError{"Another full-screen ad is on screen."};
  } else if (const auto* rule = s.core->config.ShowFailure(s.format, s.unit)) {
    error = ShowError{rule->message};
    s.shown = true;  // a failed show uses the ad up
  }
  auto self = ad.shared_from_this();
  if (error) {
    // Even a failure known at once goes through Answer, so the failure handler runs in a later
    // BeginFrame and not inside the game's call to Show.
    s.core->Answer(0.0, [self, error = *error, failed] {
      if (self->state.destroyed) return;
      self->state.Event("failed to show: " + error.message);
      failed(*self, error);
    });
    return;
  }
  // Set before anything is queued, so a second Show in the same frame is answered with "already
  // been shown".
  s.shown = true;
  auto entry = std::make_shared<ScreenEntry>();
  entry->network = s.network;
  entry->name = s.name;
  entry->unit = s.unit;
  entry->format = s.format;
  // The entry owns the ad through `self`, so the game may drop its pointer while the ad is on
  // screen and the closing events still come.
  entry->closed = [self, closed] {
    if (!self->state.destroyed) closed(*self);
  };
  s.core->PutOnScreen(std::move(entry), [self, shown] {
    if (!self->state.destroyed) shown(*self);
  });
}

// Destroying only sets a flag. Answers already queued still arrive, and their callbacks read the
// flag before they raise anything. A second destroy writes a refusal line and changes nothing.
template <class Ad>
void DestroyAd(Ad& ad) {
  if (!ad.state.Usable("destroy")) return;
  ad.state.Call("destroy");
  ad.state.destroyed = true;
}

}  // namespace

// --- AdState ---------------------------------------------------------------------------------

AdState::AdState(std::shared_ptr<Core> c, std::string n, Format f, std::string u)
    : core(std::move(c)), network(std::move(n)), format(f), unit(std::move(u)) {
  // The number comes from a counter shared by all formats: a first banner is "banner#1" and an
  // interstitial made next is "interstitial#2". The member `core` is used because the parameter
  // `c` has been moved from.
  name = std::string(FormatWord(format)) + "#" + std::to_string(core->NextId());
}

// The line is filed under the ad's own network, which keeps the calls of two networks apart in the
// transcript.
void AdState::Call(const std::string& what) const {
  core->Write(network, "call " + name + " " + what);
}

void AdState::Event(const std::string& what) const {
  core->Write(network, "event " + name + " " + what);
}

// After shutdown the refusal is silent. For a destroyed ad it leaves a line such as "call banner#1
// show refused: the ad was destroyed".
bool AdState::Usable(const std::string& operation) const {
  if (core->stopped) return false;
  if (destroyed) Call(operation + " refused: the ad was destroyed");
  return !destroyed;
}

// --- Banner ----------------------------------------------------------------------------------

StandInBanner::StandInBanner(std::shared_ptr<Core> core, const std::string& unit, BannerSize s,
                             BannerPlace p)
    : state(std::move(core), "ads", Format::Banner, unit), size(s), place(p) {
  // A Standard banner at the top is logged as "create UNIT 320x50 top".
  const Dimensions d = SizeOf(size);
  state.Call("create " + unit + " " + std::to_string(d.width) + "x" + std::to_string(d.height) +
             " " + PlaceWord(place));
}

// The request is ignored; the outcome depends on the unit, the format, the device's reachability
// and the configured rules.
void StandInBanner::Load(const Request& /*request*/) {
  StartLoad(*this, [](StandInBanner& banner, const std::optional<LoadError>& error) {
    if (error) {
      Raise(banner.events_.failedToLoad, *error);
    } else {
      Raise(banner.events_.loaded);
    }
  });
}

// Showing clears `hidden` and needs no loaded ad: a banner shown before its load finishes becomes
// visible once it is loaded. New banners start out not hidden.
void StandInBanner::Show() {
  if (!state.Usable("show")) return;
  state.Call("show");
  hidden = false;
}

// The load state is kept, so a later Show brings the banner back without another load.
void StandInBanner::Hide() {
  if (!state.Usable("hide")) return;
  state.Call("hide");
  hidden = true;
}

void StandInBanner::Destroy() {
  DestroyAd(*this);
}

// Stands for the player's action, so no "call" line is written. A banner that is being loaded
// again cannot be tapped either, because its state is Loading.
bool StandInBanner::Tap() {
  if (state.destroyed || hidden || state.load != AdState::Load::Loaded ||
      state.core->ScreenBusy()) {
    return false;
  }
  auto self = shared_from_this();
  auto entry = std::make_shared<ScreenEntry>();
  entry->network = state.network;
  // The page has its own name, such as "banner#1 page", but otherwise occupies the screen as a
  // full-screen ad does, including the self-close.
  entry->name = state.name + " page";
  entry->unit = state.unit;
  entry->format = Format::Banner;
  // A banner destroyed while its page is up gets no closing event, though the page itself still
  // leaves the screen.
  entry->closed = [self] {
    if (self->state.destroyed) return;
    self->state.Event("closed");
    Raise(self->events_.closed);
  };
  state.core->PutOnScreen(std::move(entry), [self] {
    if (self->state.destroyed) return;
    self->state.Event("opening");
    Raise(self->events_.opening);
  });
  return true;
}

// --- Interstitial ----------------------------------------------------------------------------

StandInInterstitial::StandInInterstitial(std::shared_ptr<Core> core, std::string network,
                                         const std::string& unit)
    : state(std::move(core), std::move(network), Format::Interstitial, unit) {
  state.Call("create " + unit);
}

void StandInInterstitial::Load(const Request& /*request*/) {
  StartLoad(*this, [](StandInInterstitial& ad, const std::optional<LoadError>& error) {
    if (error) {
      Raise(ad.events_.failedToLoad, *error);
    } else {
      Raise(ad.events_.loaded);
    }
  });
}

// Turns false as soon as Show accepts the ad, before its opening event, so the game needs a new
// interstitial for the next show.
bool StandInInterstitial::IsLoaded() const {
  return !state.destroyed && !state.shown && state.load == AdState::Load::Loaded;
}

// A failed show reaches the transcript only; the last callback is empty, so the game hears nothing
// of it.
void StandInInterstitial::Show() {
  ShowFullScreen(
      *this,
      [](StandInInterstitial& ad) {
        ad.state.Event("opening");
        Raise(ad.events_.opening);
      },
      [](StandInInterstitial& ad) {
        ad.state.Event("closed");
        Raise(ad.events_.closed);
      },
      [](StandInInterstitial&, const ShowError&) {});
}

void StandInInterstitial::Destroy() {
  DestroyAd(*this);
}

// --- Rewarded --------------------------------------------------------------------------------

StandInRewarded::StandInRewarded(std::shared_ptr<Core> core, const std::string& unit)
    : state(std::move(core), "ads", Format::Rewarded, unit) {
  state.Call("create " + unit);
}

void StandInRewarded::Load(const Request& /*request*/) {
  StartLoad(*this, [](StandInRewarded& ad, const std::optional<LoadError>& error) {
    // A failed load raises nothing: the ad just stays unloaded.
    if (!error) Raise(ad.events_.loaded);
  });
}

bool StandInRewarded::IsLoaded() const {
  return !state.shown && state.load == AdState::Load::Loaded;
}

// The reward is raised ahead of the closed event, so a closed handler can already rely on it. The
// setting is read when the ad leaves the screen, so changing it while the ad is up still affects
// that ad.
void StandInRewarded::Show() {
  ShowFullScreen(
      *this,
      [](StandInRewarded& ad) {
        ad.state.Event("opening");
        Raise(ad.events_.opening);
      },
      [](StandInRewarded& ad) {
        if (ad.state.core->config.rewardBeforeClose) {
          ad.state.Event("earned reward " + kTestReward.type + " " +
                         std::to_string(kTestReward.amount));
          Raise(ad.events_.earnedReward, kTestReward);
        }
        ad.state.Event("closed");
        Raise(ad.events_.closed);
      },
      [](StandInRewarded& ad, const ShowError& error) { Raise(ad.events_.failedToShow, error); });
}

// --- Rewarded interstitial -------------------------------------------------------------------

StandInRewardedInterstitial::StandInRewardedInterstitial(std::shared_ptr<Core> core,
                                                         const std::string& unit)
    : state(std::move(core), "ads", Format::RewardedInterstitial, unit) {}

// `earned` is moved into the closing callback and lives in the screen entry until the ad leaves
// the screen. If the show fails, it is dropped without being called.
void StandInRewardedInterstitial::Show(std::function<void(const Reward&)> earned) {
  ShowFullScreen(
      *this,
      [](StandInRewardedInterstitial& ad) {
        ad.state.Event("presented");
        Raise(ad.events_.presented);
        ad.state.Event("paid " + std::to_string(kTestPaidValue.micros) + " " +
                       kTestPaidValue.currency);
        Raise(ad.events_.paid, kTestPaidValue);
      },
      [earned = std::move(earned)](StandInRewardedInterstitial& ad) {
        if (ad.state.core->config.rewardBeforeClose) {
          ad.state.Event("earned reward " + kTestReward.type + " " +
                         std::to_string(kTestReward.amount));
          Raise(earned, kTestReward);
        }
        ad.state.Event("dismissed");
        Raise(ad.events_.dismissed);
      },
      [](StandInRewardedInterstitial& ad, const ShowError& error) {
        Raise(ad.events_.failedToPresent, error);
      });
}

void StandInRewardedInterstitial::Destroy() {
  DestroyAd(*this);
}

// --- App-open --------------------------------------------------------------------------------

StandInAppOpen::StandInAppOpen(std::shared_ptr<Core> core, const std::string& unit, Orientation o)
    : state(std::move(core), "ads", Format::AppOpen, unit), orientation(o) {}

// Presented and impression are raised in the same callback, in that order, so a handler for the
// second can count on the first.
void StandInAppOpen::Show() {
  ShowFullScreen(
      *this,
      [](StandInAppOpen& ad) {
        ad.state.Event("presented");
        Raise(ad.events_.presented);
        ad.state.Event("impression");
        Raise(ad.events_.impression);
      },
      [](StandInAppOpen& ad) {
        ad.state.Event("dismissed");
        Raise(ad.events_.dismissed);
      },
      [](StandInAppOpen& ad, const ShowError& error) { Raise(ad.events_.failedToPresent, error); });
}

void StandInAppOpen::Destroy() {
  DestroyAd(*this);
}

// --- Native ----------------------------------------------------------------------------------

StandInNativeAd::StandInNativeAd(std::shared_ptr<Core> core, std::string name,
                                 const std::string& unit)
    : core_(std::move(core)),
      name_(std::move(name)),
      icon_{"native-icon:" + unit, {128, 128}},
      adChoices_{"native-ad-choices:" + unit, {40, 40}},
      headline_("Test ad: a game you might like"),
      callToAction_("Install"),
      advertiser_("Test Advertiser") {}

// The asset's enum value is the index into the word list, so the list must keep the order of Asset
// and have a word for each value. An empty object is logged as "(none)" and still recorded.
void StandInNativeAd::Register(Asset asset, const engine::ObjectRef& object) {
  if (core_->stopped) return;
  static constexpr const char* kAssetWords[] = {"icon", "ad-choices", "headline", "call-to-action",
                                                "advertiser"};
  const engine::SceneObject* target = object.Get();
  core_->Write("ads", "call " + name_ + " register " + kAssetWords[static_cast<int>(asset)] + " " +
                          (target ? target->Name() : std::string("(none)")));
  registered_.emplace_back(asset, object);
}

StandInNativeLoader::StandInNativeLoader(std::shared_ptr<Core> core, const std::string& unit)
    : state(std::move(core), "ads", Format::Native, unit) {
  state.Call("create loader " + unit);
}

// The lock is needed because the worker's thread reads the handlers when a load succeeds.
void StandInNativeLoader::SetEvents(Events events) {
  std::lock_guard lock(eventsMutex_);
  events_ = std::move(events);
}

// Returning a copy releases the lock before a handler runs; a handler that calls SetEvents would
// otherwise block on a mutex its own thread holds.
NativeLoader::Events StandInNativeLoader::CopyEvents() {
  std::lock_guard lock(eventsMutex_);
  return events_;
}

// Failures are raised on the main thread and successes on the worker's thread. There is no load
// serial here, so two calls give two answers, each success with its own ad.
void StandInNativeLoader::Load(const Request& /*request*/) {
  if (!state.Usable("load")) return;
  state.Call("load " + state.unit);
  std::optional<LoadError> error = state.core->LoadOutcome(state.format, state.unit);
  Core& core = *state.core;
  auto self = shared_from_this();
  if (error) {
    core.Answer(core.config.loadLatency, [self, error = *error] {
      self->state.Event("failed to load: " + error.ToString());
      Raise(self->CopyEvents().failedToLoad, error);
    });
    return;
  }
  // The ad is built and handed over on the SDK's own thread, as a real native loader does.
  const std::string loaderName = state.name;
  // The id and names are taken here because the counter and AdState belong to the main thread; the
  // job works on captured copies.
  const std::string adName = "native-ad#" + std::to_string(core.NextId());
  // Due on the game's clock: with `now` at 3.0 and a latency of 1.0, the job is due at 4.0.
  core.worker.Post(core.now + core.config.loadLatency,
                   [self, corePtr = state.core, loaderName, adName, unit = state.unit] {
                     auto ad = std::make_shared<StandInNativeAd>(corePtr, adName, unit);
                     corePtr->Write("ads", "event " + loaderName + " loaded " + adName);
                     // The handler runs on the worker's thread, so it must pass any work on game
                     // objects to the main thread itself.
                     Raise(self->CopyEvents().loaded, std::shared_ptr<NativeAd>(std::move(ad)));
                   });
}

}  // namespace ads_sdk::detail
