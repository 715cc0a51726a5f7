// The ad manager's lifetime, the SDK set-up, the banners, the native ad and the store page.
// The full-screen formats are in MobAdsNetworkFullScreen.cpp.
#include "ads/MobAdsNetwork.h"

#include "platform/ads_sdk/UtcClock.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(MobAdsNetwork);

// Shared by all worlds in the process: OnCreate fills it with the first manager and the destructor
// empties it.
engine::Ref<MobAdsNetwork> MobAdsNetwork::instance;

// A duplicate that OnCreate destroys does not match the handle, so its end leaves the first
// manager registered.
MobAdsNetwork::~MobAdsNetwork() {
  // The world may be torn down before the static: leave no handle into it.
  if (Id().generation != 0 && instance == engine::Ref<MobAdsNetwork>(this)) instance = {};
}

// --- Services --------------------------------------------------------------------------------

ads_sdk::AdsSdk* MobAdsNetwork::Sdk() {
  // Looked up again on each call rather than kept. Null means the error is already logged, so a
  // caller just returns.
  auto* sdk = GetWorld().Service<ads_sdk::AdsSdk>();
  if (!sdk) GetWorld().LogError("MobAdsNetwork: there is no ads SDK; the call was ignored");
  return sdk;
}

// A world without a Device service counts as offline, which sends InitializeAds into its retry
// wait.
bool MobAdsNetwork::Online() const {
  const auto* device = GetWorld().Service<device::Device>();
  return device && device->IsReachable();
}

// A UtcClock service, when the world has one, takes the place of the system clock, so the time
// seen here can be controlled.
std::chrono::system_clock::time_point MobAdsNetwork::UtcNow() const {
  const auto* clock = GetWorld().Service<ads_sdk::UtcClock>();
  return clock ? clock->Now() : std::chrono::system_clock::now();
}

// Without a Log service the text is dropped silently; a missing SDK is reported through the
// world's own LogError instead.
void MobAdsNetwork::Info(std::string_view text) const {
  if (auto* log = GetWorld().Service<device::Log>()) log->Info(text);
}

void MobAdsNetwork::Error(std::string_view text) const {
  if (auto* log = GetWorld().Service<device::Log>()) log->Error(text);
}

// --- Lifetime --------------------------------------------------------------------------------

void MobAdsNetwork::OnCreate() {
  if (!instance) {
    GetWorld().KeepAcrossLoads(Object());
    instance = this;
    return;
  }
  // A later load of the main menu made a second manager: the first one stays, with its ads.
  GetWorld().Destroy(Object());
}

void MobAdsNetwork::OnFirstFrame() {
  // The check is made only until the SDK has answered, and it only logs: an empty name stops
  // nothing here.
  if (MobAdsNetwork* manager = instance.Get(); manager && !manager->initialized) {
    if (PackageName.empty()) {
      Error("Enter a valid package name in inspector view!");
    } else {
      Info("Package Name IS :" + PackageName);
    }
  }
  // Overrides any value the scene gave the counter. The panel below stays hidden until
  // FillNativePanel has something to show.
  interstitialCounter = 0;
  if (adNativePanel) adNativePanel->SetActive(false);
}

void MobAdsNetwork::OnFrame() {
  NativeAdHandOff& handOff = *nativeAdHandOff;
  // The exchange reads and clears the flag in one step, so an ad fills the panel once and a load
  // that lands just afterwards sets the flag again for the next frame. Clearing before reading the
  // ad matters: the other order could wipe the flag of an ad that was never read.
  if (!handOff.nativeAdLoaded.exchange(false)) return;
  if (std::shared_ptr<ads_sdk::NativeAd> ad = handOff.nativeAd.load()) FillNativePanel(*ad);
}

// --- Set-up ----------------------------------------------------------------------------------

void MobAdsNetwork::InitializeAds() {
  if (initialized) return;
  if (Online()) {
    ads_sdk::AdsSdk* sdk = Sdk();
    if (!sdk) return;
    // `initialized` stays clear until the answer, so a call in between initialises again.
    sdk->Initialize(Bind(&MobAdsNetwork::InitializationComplete));
    sdk->SetPauseOnBackground(true);
    return;
  }
  // Offline: the routine waits and then calls this method again, so the attempts go on until the
  // device is reachable.
  StartRoutine(InitializeWithTimeDelay());
}

engine::Routine MobAdsNetwork::InitializeWithTimeDelay() {
  if (initializedCalled) {
    // Another retry is already waiting: at most one chain at a time.
    co_await engine::RealSeconds(0.0f);
    co_return;
  }
  initializedCalled = true;
  // Real time, so the retry goes on while the game's time scale is 0.
  co_await engine::RealSeconds(kRetrySeconds);
  // Cleared before the call, because InitializeAds starts this routine again when still offline,
  // and that new one must find the flag clear to take its turn at waiting.
  initializedCalled = false;
  InitializeAds();
}

void MobAdsNetwork::InitializationComplete(const ads_sdk::InitStatus& /*status*/) {
  // Set before the requests below, since the banner loaded handlers go through Show and Hide
  // methods that do nothing to a banner while this is clear. The status itself is not read; any
  // answer counts.
  initialized = true;
  // Only the formats switched on by their flags are loaded ahead. A banner left off here can still
  // be created later by ShowBanner.
  if (bannerUsed) RequestBanner();
  if (customBannerUsed) RequestCustomBanner();
  if (intersitialUsed) LoadInterstitial(0);
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  if (rewardedInterstitialUsed) CreateAndLoadRewardedInterstitialAd();
  if (appOpenAdUsed) LoadAppOpenAd();
  if (nativeAdUsed) RequestNativeAd();
}

ads_sdk::Request MobAdsNetwork::CreateAdRequest() const {
  return ads_sdk::Request{};
}

// --- Banners ---------------------------------------------------------------------------------

void MobAdsNetwork::RequestBanner() {
  ads_sdk::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  // The old banner is destroyed explicitly before its pointer is dropped, so a repeated request
  // replaces it instead of adding a second one.
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  bannerView =
      sdk->CreateBanner(BannerID, ads_sdk::BannerSize::Standard, ads_sdk::BannerPlace::Top);
  // The handlers are attached before Load, so that even an immediate answer reaches them.
  bannerView->SetEvents(
      {Bind(&MobAdsNetwork::HandleOnAdLoaded), Bind(&MobAdsNetwork::HandleOnAdFailedToLoad),
       Bind(&MobAdsNetwork::HandleOnAdOpened), Bind(&MobAdsNetwork::HandleOnAdClosed)});
  bannerView->Load(CreateAdRequest());
}

// Follows the same steps as RequestBanner, with its own view, unit and handlers, so the two
// banners can be on screen independently.
void MobAdsNetwork::RequestCustomBanner() {
  ads_sdk::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  if (customBannerView) {
    customBannerView->Destroy();
    customBannerView.reset();
  }
  customBannerView = sdk->CreateBanner(CustomBannerID, ads_sdk::BannerSize::MediumRectangle,
                                       ads_sdk::BannerPlace::BottomLeft);
  customBannerView->SetEvents({Bind(&MobAdsNetwork::HandleOnCustomAdLoaded),
                               Bind(&MobAdsNetwork::HandleOnCustomAdFailedToLoad),
                               Bind(&MobAdsNetwork::HandleOnCustomAdOpened),
                               Bind(&MobAdsNetwork::HandleOnCustomAdClosed)});
  customBannerView->Load(CreateAdRequest());
}

void MobAdsNetwork::ShowBanner() {
  // The wish is recorded even before the SDK is ready. A banner requested later then picks it up
  // in HandleOnAdLoaded.
  statusOfBanner = BannerStatus::Show;
  if (!initialized) return;
  if (bannerView) {
    bannerView->Show();
  } else {
    // No banner exists yet, so one is requested. When it loads, HandleOnAdLoaded calls ShowBanner
    // again, which now finds the view and does not request another.
    RequestBanner();
  }
}

void MobAdsNetwork::HideBanner() {
  // Hiding while the banner is still loading is remembered: with the status at Hide,
  // HandleOnAdLoaded hides it on arrival. Hiding never creates a banner.
  statusOfBanner = BannerStatus::Hide;
  if (initialized && bannerView) bannerView->Hide();
}

void MobAdsNetwork::ShowCustomBanner() {
  statusOfCustomBanner = BannerStatus::Show;
  if (!initialized) return;
  if (customBannerView) {
    customBannerView->Show();
  } else {
    RequestCustomBanner();
  }
}

void MobAdsNetwork::HideCustomBanner() {
  statusOfCustomBanner = BannerStatus::Hide;
  if (initialized && customBannerView) customBannerView->Hide();
}

// A banner that finishes loading takes the visibility last asked for.
void MobAdsNetwork::HandleOnAdLoaded() {
  Info("HandleAdLoaded event received");
  if (statusOfBanner == BannerStatus::Hide) {
    HideBanner();
  } else {
    ShowBanner();
  }
}

void MobAdsNetwork::HandleOnAdFailedToLoad(const ads_sdk::LoadError& error) {
  Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void MobAdsNetwork::HandleOnAdOpened() {
  Info("HandleAdOpened event received");
}

void MobAdsNetwork::HandleOnAdClosed() {
  Info("HandleAdClosed event received");
}

void MobAdsNetwork::HandleOnCustomAdLoaded() {
  Info("HandleAdLoaded event received");
  // Reads the custom banner's own status, so hiding the top banner does not affect this one.
  if (statusOfCustomBanner == BannerStatus::Hide) {
    HideCustomBanner();
  } else {
    ShowCustomBanner();
  }
}

void MobAdsNetwork::HandleOnCustomAdFailedToLoad(const ads_sdk::LoadError& error) {
  Info("HandleFailedToReceiveAd event received with message: " + error.message);
}

void MobAdsNetwork::HandleOnCustomAdOpened() {
  Info("HandleAdOpened event received");
}

void MobAdsNetwork::HandleOnCustomAdClosed() {
  Info("HandleAdClosed event received");
}

// --- Native ad -------------------------------------------------------------------------------

void MobAdsNetwork::RequestNativeAd() {
  ads_sdk::AdsSdk* sdk = Sdk();
  if (!sdk) return;
  std::shared_ptr<ads_sdk::NativeLoader> loader = sdk->CreateNativeLoader(NativeId);
  ads_sdk::NativeLoader::Events events;
  // The callback holds the hand-off and the log but not the manager, because it may run off the
  // main thread, where scene objects must not be touched. OnFrame does the part that needs them.
  events.loaded = [handOff = nativeAdHandOff,
                   log = GetWorld().Service<device::Log>()](std::shared_ptr<ads_sdk::NativeAd> ad) {
    HandleNativeAdLoaded(*handOff, log, std::move(ad));
  };
  events.failedToLoad = Bind(&MobAdsNetwork::HandleNativeAdFailedToLoad);
  loader->SetEvents(std::move(events));
  loader->Load(CreateAdRequest());
}

void MobAdsNetwork::HandleNativeAdLoaded(NativeAdHandOff& handOff, device::Log* log,
                                         std::shared_ptr<ads_sdk::NativeAd> ad) {
  if (log) log->Info("Native ad loaded.");
  // The ad first, then the flag: the main thread reads the ad only after it sees the flag.
  handOff.nativeAd.store(std::move(ad));
  handOff.nativeAdLoaded.store(true);
}

void MobAdsNetwork::HandleNativeAdFailedToLoad(const ads_sdk::LoadError& error) {
  Info("Native ad failed to load: " + error.ToString());
  // Tries again only while the device is reachable and the SDK is initialized; otherwise the chain
  // of requests ends here.
  if (Online() && initialized) RequestNativeAd();
}

void MobAdsNetwork::PutInto(const engine::ObjectRef& target, std::string_view field,
                            std::string_view method, const std::string& value) {
  engine::SceneObject* object = target.Get();
  // CallOnAll returning 0 means no component took the method, which is reported like a missing
  // object. Only that part is lost: with adIcon unset, the headline and the other texts are still
  // filled in. The field name serves the message alone.
  if (!object || GetWorld().CallOnAll(*object, method, value) == 0) {
    GetWorld().LogError("MobAdsNetwork: " + std::string(field) + " has no UI object that takes " +
                        std::string(method) + "; that part of the native ad is not shown");
  }
}

void MobAdsNetwork::FillNativePanel(ads_sdk::NativeAd& ad) {
  // Textures are passed by name, as text, so images and strings go through the same PutInto call.
  PutInto(adIcon, "adIcon", "SetTexture", ad.IconTexture().name);
  PutInto(adChoices, "adChoices", "SetTexture", ad.AdChoicesLogoTexture().name);
  PutInto(adHeadline, "adHeadline", "SetText", ad.Headline());
  PutInto(adAdvertiser, "adAdvertiser", "SetText", ad.Advertiser());
  PutInto(adCallToAction, "adCallToAction", "SetText", ad.CallToAction());
  // The SDK tracks clicks and impressions on these objects.
  ad.Register(ads_sdk::NativeAd::Asset::Icon, adIcon);
  ad.Register(ads_sdk::NativeAd::Asset::AdChoices, adChoices);
  ad.Register(ads_sdk::NativeAd::Asset::Headline, adHeadline);
  ad.Register(ads_sdk::NativeAd::Asset::CallToAction, adCallToAction);
  ad.Register(ads_sdk::NativeAd::Asset::Advertiser, adAdvertiser);
  // Switched on last, so the panel appears with its new contents already in place.
  if (adNativePanel) adNativePanel->SetActive(true);
}

// Switches the canvas, not the panel: the panel's own active state is handled by OnFirstFrame and
// FillNativePanel. nativeAdCanvas must be set before this or HideNativeAd is called.
void MobAdsNetwork::ShowNativeAd() {
  nativeAdCanvas->SetEnabled(true);
}

void MobAdsNetwork::HideNativeAd() {
  nativeAdCanvas->SetEnabled(false);
}

// --- Store page ------------------------------------------------------------------------------

void MobAdsNetwork::RateUs() {
  if (auto* device = GetWorld().Service<device::Device>()) {
    // The market scheme is handled by the store app on Android, which opens the page of the
    // package named after "id=". Without a Device service the call does nothing.
    device->OpenAddress("market://details?id=" + PackageName);
  }
}

}  // namespace game
