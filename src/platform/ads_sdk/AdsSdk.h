#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/ObjectRef.h"

namespace ads_sdk {

// The mobile ads SDK as the game sees it: initialisation, ad requests and the ad formats with
// their events. The stand-in (StandInSdk) implements it; a real SDK binding would replace it.
//
// Threads: every operation is called on the main thread. Every event is raised on the main
// thread, except the native ad loader's loaded event, which arrives on the SDK's own thread: its
// handler must not touch the world or any scene object.
//
// Ad objects are shared: the SDK keeps an ad alive while it still has an answer for it. An ad
// that has been destroyed raises no more events.

enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Native };

// A plain request: no targeting, no extras.
struct Request {};

// What initialisation reports; nothing in it is needed to go on.
struct InitStatus {
  bool ready = true;
};

struct LoadError {
  enum Code { Internal = 0, InvalidRequest = 1, Network = 2, NoFill = 3 };
  int code = Internal;
  std::string message;

  // The text form of the failure information: "<message> (code <n>)".
  std::string ToString() const;
};

// Why a full-screen ad could not be shown.
struct ShowError {
  std::string message;
};

struct Reward {
  std::string type;
  int amount = 0;
};

// The revenue an impression earned.
struct PaidValue {
  long long micros = 0;
  std::string currency;
};

enum class BannerSize {
  Standard,         // 320 x 50
  MediumRectangle,  // 300 x 250
};
struct Dimensions {
  int width = 0;
  int height = 0;
};
Dimensions SizeOf(BannerSize size);

enum class BannerPlace { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class Orientation { Portrait, Landscape };

// A handler list is replaced whole by SetEvents and emptied by ClearEvents; an empty handler is
// skipped.

class Banner {
 public:
  struct Events {
    std::function<void()> loaded;
    std::function<void(const LoadError&)> failedToLoad;
    std::function<void()> opening;  // the player tapped the banner and its page opens
    std::function<void()> closed;   // the player is back from that page
  };
  virtual ~Banner() = default;
  virtual void SetEvents(Events events) = 0;
  virtual void ClearEvents() = 0;
  // Fetches an ad into the view. A loaded banner shows unless it has been hidden.
  virtual void Load(const Request& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class Interstitial {
 public:
  struct Events {
    std::function<void()> loaded;
    std::function<void(const LoadError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
  };
  virtual ~Interstitial() = default;
  virtual void SetEvents(Events events) = 0;
  virtual void ClearEvents() = 0;
  virtual void Load(const Request& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

// Has no destroy operation: a rewarded ad is dropped when it is no longer needed.
class Rewarded {
 public:
  struct Events {
    std::function<void()> loaded;
    std::function<void()> opening;
    std::function<void(const ShowError&)> failedToShow;
    std::function<void(const Reward&)> earnedReward;
    std::function<void()> closed;
  };
  virtual ~Rewarded() = default;
  virtual void SetEvents(Events events) = 0;
  virtual void ClearEvents() = 0;
  virtual void Load(const Request& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

// Delivered already loaded by AdsSdk::LoadRewardedInterstitial.
class RewardedInterstitial {
 public:
  struct Events {
    std::function<void(const ShowError&)> failedToPresent;
    std::function<void()> presented;
    std::function<void()> dismissed;
    std::function<void(const PaidValue&)> paid;
  };
  virtual ~RewardedInterstitial() = default;
  virtual void SetEvents(Events events) = 0;
  virtual void ClearEvents() = 0;
  // `earned` runs when the player has watched long enough for the reward.
  virtual void Show(std::function<void(const Reward&)> earned) = 0;
  virtual void Destroy() = 0;
};

// Delivered already loaded by AdsSdk::LoadAppOpen.
class AppOpen {
 public:
  struct Events {
    std::function<void()> dismissed;
    std::function<void(const ShowError&)> failedToPresent;
    std::function<void()> presented;
    std::function<void()> impression;
  };
  virtual ~AppOpen() = default;
  virtual void SetEvents(Events events) = 0;
  virtual void ClearEvents() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

// A texture of a native ad, by the name the front end draws it under.
struct Texture {
  std::string name;
  Dimensions size;
};

// A delivered native ad: its content is fixed; the game shows the assets in its own UI and tells
// the SDK which object shows which asset, so clicks and impressions can be tracked.
class NativeAd {
 public:
  enum class Asset { Icon, AdChoices, Headline, CallToAction, Advertiser };
  virtual ~NativeAd() = default;
  virtual const Texture& IconTexture() const = 0;
  virtual const Texture& AdChoicesLogoTexture() const = 0;
  virtual const std::string& Headline() const = 0;
  virtual const std::string& CallToAction() const = 0;
  virtual const std::string& Advertiser() const = 0;
  // Main thread.
  virtual void Register(Asset asset, const engine::ObjectRef& object) = 0;
};

class NativeLoader {
 public:
  struct Events {
    // On the SDK's own thread.
    std::function<void(std::shared_ptr<NativeAd>)> loaded;
    // On the main thread.
    std::function<void(const LoadError&)> failedToLoad;
  };
  virtual ~NativeLoader() = default;
  virtual void SetEvents(Events events) = 0;
  virtual void Load(const Request& request) = 0;
};

// The ad, or an error; exactly one of them is set.
using RewardedInterstitialLoaded =
    std::function<void(std::shared_ptr<RewardedInterstitial>, const std::optional<LoadError>&)>;
using AppOpenLoaded =
    std::function<void(std::shared_ptr<AppOpen>, const std::optional<LoadError>&)>;

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;

  // `done` runs once the SDK is ready. Every call initialises again and gets its own answer.
  virtual void Initialize(std::function<void(const InitStatus&)> done) = 0;
  // Pause the app while a full-screen ad covers it (applied by the SDK on iOS only).
  virtual void SetPauseOnBackground(bool pause) = 0;

  virtual std::shared_ptr<Banner> CreateBanner(const std::string& unit, BannerSize size,
                                               BannerPlace place) = 0;
  virtual std::shared_ptr<Interstitial> CreateInterstitial(const std::string& unit) = 0;
  virtual std::shared_ptr<Rewarded> CreateRewarded(const std::string& unit) = 0;
  virtual void LoadRewardedInterstitial(const std::string& unit, const Request& request,
                                        RewardedInterstitialLoaded done) = 0;
  virtual void LoadAppOpen(const std::string& unit, Orientation orientation, const Request& request,
                           AppOpenLoaded done) = 0;
  virtual std::shared_ptr<NativeLoader> CreateNativeLoader(const std::string& unit) = 0;
};

}  // namespace ads_sdk
