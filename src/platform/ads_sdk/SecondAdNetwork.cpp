/*
 * Keeps one interstitial loaded ahead of need, on a single object that survives scene loads. Load
 * starts the cycle: closing the ad loads the next, and a failure retries after retrySeconds. The
 * loading_ flag covers both a request under way and a retry wait.
 */
#include "platform/ads_sdk/SecondAdNetwork.h"

#include "platform/ads_sdk/StandInSdk.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace ads_sdk {

ENGINE_REGISTER(SecondAdNetwork);

namespace {
constexpr const char* kNetwork = "second-network";
}

engine::Ref<SecondAdNetwork> SecondAdNetwork::instance;

// The comparison keeps a duplicate's destruction from clearing the handle of the surviving
// instance.
SecondAdNetwork::~SecondAdNetwork() {
  // The world may go before the static: leave no handle into it.
  if (Id().generation != 0 && instance == engine::Ref<SecondAdNetwork>(this)) instance = {};
}

void SecondAdNetwork::OnCreate() {
  // The first instance wins; a later one removes its own object.
  if (instance) {
    GetWorld().Destroy(Object());
    return;
  }
  GetWorld().KeepAcrossLoads(Object());
  instance = this;
}

void SecondAdNetwork::OnFirstFrame() {
  GetWorld().GetTranscript().Write(kNetwork, "call initialize");
  Load();
}

bool SecondAdNetwork::InterstitialReady() const {
  return interstitial_ && interstitial_->IsLoaded();
}

void SecondAdNetwork::ShowInterstitial() {
  if (InterstitialReady()) {
    interstitial_->Show();
    return;
  }
  GetWorld().GetTranscript().Write(kNetwork, "show interstitial: none ready");
  // A load or retry already pending is left to finish.
  if (!loading_) Load();
}

void SecondAdNetwork::Load() {
  auto* sdk = GetWorld().Service<StandInSdk>();
  if (!sdk) {
    GetWorld().LogError("the second ad network has no ads stand-in to run on");
    return;
  }
  // A destroyed ad raises no more events, so the old one cannot alter loading_ for its successor.
  if (interstitial_) interstitial_->Destroy();
  interstitial_ = sdk->CreateNetworkInterstitial(kNetwork, interstitialUnit);
  // The handlers may outlive this component, so they hold a checked handle instead of a raw
  // pointer.
  const engine::Ref<SecondAdNetwork> self(this);
  Interstitial::Events events;
  events.loaded = [self] {
    if (auto* network = self.Get()) network->loading_ = false;
  };
  events.failedToLoad = [self](const LoadError&) {
    auto* network = self.Get();
    if (!network) return;
    network->loading_ = false;
    if (network->Object().ActiveInHierarchy())
      network->StartRoutine(network->LoadAfter(network->retrySeconds));
  };
  events.closed = [self] {
    if (auto* network = self.Get()) network->Load();
  };
  interstitial_->SetEvents(std::move(events));
  // Set before the request, so an answer arriving inside the call is not overwritten.
  loading_ = true;
  interstitial_->Load(Request{});
}

engine::Routine SecondAdNetwork::LoadAfter(float seconds) {
  // Held true during the wait so ShowInterstitial does not start a second load.
  loading_ = true;
  co_await engine::RealSeconds(seconds);
  Load();
}

}  // namespace ads_sdk
