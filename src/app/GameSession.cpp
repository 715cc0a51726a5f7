#include "app/GameSession.h"

#include <cstdio>
#include <iostream>
#include <ostream>

#include "core/ProgressStore.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/kits/Kits.h"

namespace app {

// The bot is handed *this while world_ is still null; Start() creates the world later.
GameSession::GameSession(const Options& options, std::ostream& out)
    : out_(out), fps_(options.fps), autoplay_(std::make_unique<Autoplay>(*this, options.seed)) {
  // Every behaviour type linked into the game, the kits' and the game's own.
  engine::AddRegisteredTypes(registry_);
}

GameSession::~GameSession() {
  Close();
}

bool GameSession::Close() {
  if (settingsKept_) return *settingsKept_;
  // The ads SDK's thread writes to the world's transcript: it stops before the world goes.
  ads_.reset();
  // Then the world: behaviours may still reach the store or the devices as they go.
  world_.reset();
  game::ProgressStore::UseStore(nullptr);
  settingsKept_ = true;
  if (settings_) {
    // The log wrote to the world's transcript: the store's last word, on values it could not
    // write before closing, goes to standard error.
    settings_->SetErrorSink([](std::string_view line) { std::cerr << "game: " << line << "\n"; });
    settingsKept_ = settings_->Close();
  }
  return *settingsKept_;
}

std::unique_ptr<GameSession> GameSession::Start(const Options& options, std::ostream& out,
                                                std::vector<std::string>& errors) {
  std::unique_ptr<GameSession> session(new GameSession(options, out));
  session->scenes_ = data::SceneLibrary::Load(options.scenes, session->registry_, errors);
  if (!session->scenes_) return nullptr;
  const std::string start = options.startScene.value_or(session->scenes_->BuildList().front());
  if (!session->scenes_->Scene(start)) {
    errors.push_back("--scene: '" + start + "' is not in the build list of " +
                     options.scenes.string());
    return nullptr;
  }

  session->world_ = std::make_unique<engine::World>(session->registry_, options.seed);
  engine::World& world = *session->world_;
  GameSession* self = session.get();
  world.GetTranscript().SetSink(
      [self](std::string_view kind, std::string_view text) { self->PrintLine(kind, text); });
  session->log_ = std::make_unique<device::Log>(world.GetTranscript());
  session->device_ = std::make_unique<device::Device>(world.GetTranscript());
  world.SetErrorSink([self](std::string_view line) { self->log_->Error(line); });

  const auto path = options.settings.value_or(settings::StoredSettings::DefaultPath());
  session->settings_ = settings::StoredSettings::Open(
      path, [self](std::string_view line) { self->log_->Error(line); });
  if (!session->settings_) {
    errors.push_back(path.string() + ": the stored settings cannot be opened");
    return nullptr;
  }
  session->settings_->SetWriteObserver([self](std::string_view key, int value) {
    self->Note("setting", std::string(key) + " = " + std::to_string(value));
  });
  game::ProgressStore::UseStore(session->settings_.get());
  session->playerOptions_ = game::PlayerOptions::Load(
      *session->settings_, [self](std::string_view line) { self->log_->Error(line); });

  session->device_->SetReachability(options.offline
                                        ? device::Reachability::NotReachable
                                        : device::Reachability::ReachableViaLocalAreaNetwork);
  world.Provide(session->device_.get());
  world.Provide(session->log_.get());
  world.Provide(&session->input_);
  world.Provide(&session->joystick_);
  world.Provide(session->settings_.get());
  world.Provide(&session->playerOptions_);
  world.AddSystem(engine::World::Phase::FrameBegin, [self] {
    self->BeginDeviceFrame();
    self->Uncover();
  });
  ads_sdk::StandInConfig adsConfig;
  for (const auto& setting : options.adsSettings) ads_sdk::ApplySetting(setting, adsConfig);
  session->ads_ = std::make_unique<ads_sdk::StandInSdk>(world, std::move(adsConfig));
  world.Provide<ads_sdk::AdsSdk>(session->ads_.get());
  world.Provide(session->ads_.get());
  world.Provide(&session->utcClock_);
  kits::AddKits(world);
  world.Provide<weapons::DamageHooks>(&session->damageHooks_);
  world.Provide<weapons::ReloadDisplay>(&session->reloadIndicator_);
  world.Provide(&session->bursts_);
  world.Provide(&session->strikes_);
  session->strikes_.ConfirmKillsBy("Player", "confirm.kill");
  world.SetSceneSource(session->scenes_.get());
  world.LoadSceneNow(start);
  if (options.autoplay) session->autoplay_->SetStyle(Autoplay::Style::Play);
  return session;
}

void GameSession::Frame() {
  autoplay_->BeforeFrame();
  if (beforeFrame_) beforeFrame_();
  // Asked after the bot and the window had their say: an ad closed by them steps this frame.
  if (const auto ad = ads_->OnScreen()) {
    CoveredFrame(*ad);
  } else {
    world_->Step(static_cast<float>(FrameSeconds()));
  }
  DrainLog();
}

// At the start of every frame, stepped or covered: the clocks the transcript stamps, the input
// edges (what is pressed under an ad is not the game's), the devices and the store's writes.
void GameSession::BeginDeviceFrame() {
  printedTime_ = world_->Time().time;
  printedRealTime_ = world_->Time().realTime;
  input_.BeginFrame();
  joystick_.BeginFrame();
  device_->ReapOpeners();
  settings_->WritePending();
}

void GameSession::CoveredFrame(const ads_sdk::StandInSdk::ScreenAd& ad) {
  world_->PassRealTime(static_cast<float>(FrameSeconds()));
  BeginDeviceFrame();
  if (!coveredBy_) {
    coveredBy_ = ad.network + " " + ad.name;
    Note("device", "pause: " + *coveredBy_ + " covers the game");
  }
  // The SDK lives on in real time: its answers, the ad's own close.
  ads_->BeginFrame();
  if (coveredFrame_) coveredFrame_();
}

void GameSession::Uncover() {
  if (!coveredBy_) return;
  Note("device", "resume: " + *coveredBy_ + " is closed");
  coveredBy_.reset();
}

bool GameSession::BackKeyToAd(std::string_view key, bool down) {
  // Its release goes on to the engine: a key the engine never saw go down is not let go there.
  if (key != "Escape" || !down) return false;
  const auto ad = ads_->OnScreen();
  if (!ad) return false;
  Note("device", "back key: closes " + ad->network + " " + ad->name);
  if (adCloser_) {
    adCloser_();
  } else {
    ads_->CloseOnScreen();
  }
  return true;
}

void GameSession::DrainLog() {
  // The lines are taken even when no watcher is set, so they do not pile up.
  for (const device::Log::Line& line : log_->TakeLines()) {
    if (logWatcher_) logWatcher_(line.text);
  }
}

void GameSession::Note(std::string_view kind, std::string_view text) {
  world_->GetTranscript().Write(kind, text);
}

void GameSession::PrintLine(std::string_view kind, std::string_view text) {
  // Two fields of nine, a space between and two after make 21 characters for ordinary times, 12.5
  // printing as 12.500 padded to nine. snprintf cuts off whatever would pass the buffer.
  char stamp[48];
  // Reads the copies and not the world's clock, since the caller may be on the ads SDK's thread.
  std::snprintf(stamp, sizeof stamp, "%9.3f %9.3f  ", printedTime_.load(), printedRealTime_.load());
  out_ << stamp << kind << ' ' << text << '\n';
}

}  // namespace app
