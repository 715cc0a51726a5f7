#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/StandInConfig.h"

namespace engine {
class World;
}

namespace ads_sdk {

namespace detail {
struct Core;
}

// The ads SDK in test mode. It answers on a thread of its own after the latencies of its
// StandInConfig: initialisation completes, loads succeed or fail with an error message (always
// when the device has no network), shown full-screen ads go on screen and are closed by the
// player, or by themselves after a while. Its clock is the world's real time, moved on once a
// frame, so a headless run answers at the same frame every time.
//
// Every call into it and every event out of it is a transcript line of kind "ads" (the second ad
// network's are of kind "second-network"):
//   "call <ad> <operation>", "event <ad> <event>", "screen <ad> up", "screen <ad> down",
// where <ad> is the format word and a number, such as "interstitial#3".
//
// Main thread only, apart from what AdsSdk says about the native ad. Destroy it before the world.
class StandInSdk : public AdsSdk {
 public:
  // Hooks itself into the start of every frame of `world`.
  explicit StandInSdk(engine::World& world, StandInConfig config = {});
  ~StandInSdk() override;
  StandInSdk(const StandInSdk&) = delete;
  StandInSdk& operator=(const StandInSdk&) = delete;

  StandInConfig& Config();

  void Initialize(std::function<void(const InitStatus&)> done) override;
  void SetPauseOnBackground(bool pause) override;
  std::shared_ptr<Banner> CreateBanner(const std::string& unit, BannerSize size,
                                       BannerPlace place) override;
  std::shared_ptr<Interstitial> CreateInterstitial(const std::string& unit) override;
  std::shared_ptr<Rewarded> CreateRewarded(const std::string& unit) override;
  void LoadRewardedInterstitial(const std::string& unit, const Request& request,
                                RewardedInterstitialLoaded done) override;
  void LoadAppOpen(const std::string& unit, Orientation orientation, const Request& request,
                   AppOpenLoaded done) override;
  std::shared_ptr<NativeLoader> CreateNativeLoader(const std::string& unit) override;

  // An interstitial of another ad network, with that network's name on its transcript lines.
  std::shared_ptr<Interstitial> CreateNetworkInterstitial(const std::string& network,
                                                          const std::string& unit);

  // --- What the player sees and does (the desktop overlay, the script's `ads` commands) ------
  struct ScreenAd {
    std::string network;  // "ads" or the other network's name
    std::string name;     // "interstitial#3"; a tapped banner's page is "banner#1 page"
    std::string unit;
    Format format = Format::Interstitial;
  };
  // The full-screen ad (or the page of a tapped banner) on screen, if any.
  std::optional<ScreenAd> OnScreen() const;
  // The player closes it; false when nothing is on screen.
  bool CloseOnScreen();

  struct BannerState {
    std::string name;
    std::string unit;
    BannerSize size = BannerSize::Standard;
    BannerPlace place = BannerPlace::Top;
    bool loaded = false;
    bool visible = false;  // loaded and not hidden
  };
  // Banners not yet destroyed, oldest first.
  std::vector<BannerState> Banners() const;
  // The player taps the visible banner at `place`: its page opens. False when none is visible.
  bool TapBanner(BannerPlace place);

  // --- Time -----------------------------------------------------------------------------------
  // Run at the start of each frame: the clock moves to the world's real time; in lockstep the
  // frame waits for the answers due by then; the answers that arrived are raised.
  void BeginFrame();
  // Blocks until every answer due by the current clock has been given.
  void WaitIdle();
  bool Idle();

 private:
  std::shared_ptr<detail::Core> core_;
};

}  // namespace ads_sdk
