#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/StandInCore.h"

namespace ads_sdk::detail {

// What every stand-in ad keeps: who it is, how far its load got, whether it was shown or
// destroyed. Main thread only.
struct AdState {
  enum class Load { Empty, Loading, Loaded, Failed };

  AdState(std::shared_ptr<Core> core, std::string network, Format format, std::string unit);

  // A transcript line "call <name> <what>" / "event <name> <what>".
  void Call(const std::string& what) const;
  void Event(const std::string& what) const;
  // False, with a line saying so, once the ad is destroyed (or the SDK shut down).
  bool Usable(const std::string& operation) const;

  std::shared_ptr<Core> core;
  std::string network;
  Format format;
  std::string unit;
  std::string name;  // "interstitial#3"
  Load load = Load::Empty;
  uint64_t loadSerial = 0;  // answers for an earlier load are ignored
  bool shown = false;       // a full-screen ad is shown once
  bool destroyed = false;
};

class StandInBanner : public Banner, public std::enable_shared_from_this<StandInBanner> {
 public:
  StandInBanner(std::shared_ptr<Core> core, const std::string& unit, BannerSize size,
                BannerPlace place);
  void SetEvents(Events events) override { events_ = std::move(events); }
  void ClearEvents() override { events_ = {}; }
  void Load(const Request& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;

  // The player taps it; false unless it is loaded and visible.
  bool Tap();

  AdState state;
  BannerSize size;
  BannerPlace place;
  bool hidden = false;

 private:
  Events events_;
};

class StandInInterstitial : public Interstitial,
                            public std::enable_shared_from_this<StandInInterstitial> {
 public:
  StandInInterstitial(std::shared_ptr<Core> core, std::string network, const std::string& unit);
  void SetEvents(Events events) override { events_ = std::move(events); }
  void ClearEvents() override { events_ = {}; }
  void Load(const Request& request) override;
  bool IsLoaded() const override;
  void Show() override;
  void Destroy() override;

  AdState state;

 private:
  Events events_;
};

class StandInRewarded : public Rewarded, public std::enable_shared_from_this<StandInRewarded> {
 public:
  StandInRewarded(std::shared_ptr<Core> core, const std::string& unit);
  void SetEvents(Events events) override { events_ = std::move(events); }
  void ClearEvents() override { events_ = {}; }
  void Load(const Request& request) override;
  bool IsLoaded() const override;
  void Show() override;

  AdState state;

 private:
  Events events_;
};

class StandInRewardedInterstitial
    : public RewardedInterstitial,
      public std::enable_shared_from_this<StandInRewardedInterstitial> {
 public:
  StandInRewardedInterstitial(std::shared_ptr<Core> core, const std::string& unit);
  void SetEvents(Events events) override { events_ = std::move(events); }
  void ClearEvents() override { events_ = {}; }
  void Show(std::function<void(const Reward&)> earned) override;
  void Destroy() override;

  AdState state;

 private:
  Events events_;
};

class StandInAppOpen : public AppOpen, public std::enable_shared_from_this<StandInAppOpen> {
 public:
  StandInAppOpen(std::shared_ptr<Core> core, const std::string& unit, Orientation orientation);
  void SetEvents(Events events) override { events_ = std::move(events); }
  void ClearEvents() override { events_ = {}; }
  void Show() override;
  void Destroy() override;

  AdState state;
  Orientation orientation;

 private:
  Events events_;
};

// Built on the SDK's thread, read-only from then on except for the registrations.
class StandInNativeAd : public NativeAd {
 public:
  StandInNativeAd(std::shared_ptr<Core> core, std::string name, const std::string& unit);
  const Texture& IconTexture() const override { return icon_; }
  const Texture& AdChoicesLogoTexture() const override { return adChoices_; }
  const std::string& Headline() const override { return headline_; }
  const std::string& CallToAction() const override { return callToAction_; }
  const std::string& Advertiser() const override { return advertiser_; }
  void Register(Asset asset, const engine::ObjectRef& object) override;

 private:
  std::shared_ptr<Core> core_;
  std::string name_;
  Texture icon_;
  Texture adChoices_;
  std::string headline_;
  std::string callToAction_;
  std::string advertiser_;
  std::vector<std::pair<Asset, engine::ObjectRef>> registered_;
};

class StandInNativeLoader : public NativeLoader,
                            public std::enable_shared_from_this<StandInNativeLoader> {
 public:
  StandInNativeLoader(std::shared_ptr<Core> core, const std::string& unit);
  void SetEvents(Events events) override;
  void Load(const Request& request) override;

  AdState state;

 private:
  Events CopyEvents();

  // The loaded event is read on the SDK's thread.
  std::mutex eventsMutex_;
  Events events_;
};

}  // namespace ads_sdk::detail
