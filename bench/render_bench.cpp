#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "BenchWindow.h"
#include "app/GameSession.h"
#include "desktop/DesktopEvents.h"
#include "desktop/Window.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/settings/StoredSettings.h"
#include "render/FrameRenderer.h"

namespace {

namespace fs = std::filesystem;

constexpr glm::ivec2 kWindow{1280, 720};

// The game's window at 1280 x 720 with its renderer, offscreen when there is no display, and
// a store where the policy is accepted so the menu shows without its panel.
struct Stage {
  Stage() : window(OpenBenchWindow(kWindow)) {
    if (!window) return;
    renderer = std::make_unique<render::FrameRenderer>(render::FrameOutput::Window);
    store = fs::temp_directory_path() / ("render-bench-" + std::to_string(::getpid()) + ".sqlite");
    auto stored = settings::StoredSettings::Open(store, [](std::string_view) {});
    if (stored) stored->SetInt("Policy", 1);
  }
  ~Stage() {
    renderer.reset();
    window.reset();
    fs::remove(store);
    SDL_Quit();
  }

  // One frame as the window draws it, finished on the GPU so its cost is counted.
  void Draw(engine::World& world, const render::FrameExtras& extras) {
    renderer->Draw(world, kWindow, extras);
    window->Swap();
    glFinish();
  }

  std::unique_ptr<app::Window> window;
  std::unique_ptr<render::FrameRenderer> renderer;
  fs::path store;
};

// The main menu: the world's frame, its UI and the ads drawn, as each desktop frame does.
void BM_MenuFrame(benchmark::State& state) {
  Stage stage;
  if (!stage.window) return state.SkipWithError("no window could be opened");
  app::Options options;
  options.settings = stage.store;
  std::ostringstream transcript;
  std::vector<std::string> errors;
  auto session = app::GameSession::Start(options, transcript, errors);
  if (!session) return state.SkipWithError("the game did not start");
  app::DesktopEvents events(*session);
  for (int i = 0; i < 60; ++i) session->Frame();  // past the start-up fades
  for (auto _ : state) {
    session->Frame();
    stage.Draw(session->World(), events.Extras(1.0f / 60.0f));
  }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A level's worth of primitives: 500 of every shape, a tenth of them blended and a tenth
// glowing, scattered over the ground in front of the camera.
void BM_LevelFrame(benchmark::State& state) {
  Stage stage;
  if (!stage.window) return state.SkipWithError("no window could be opened");
  engine::TypeRegistry registry;
  engine::World world(registry);
  engine::SceneObject& eye = world.CreateObject("Camera");
  eye.GetTransform().SetPosition({0, 8, -30});
  eye.GetTransform().SetEulerAngles({15, 0, 0});
  eye.Add<graphics::Camera>().main = true;
  const graphics::Shape shapes[] = {graphics::Shape::Box, graphics::Shape::Sphere,
                                    graphics::Shape::Capsule, graphics::Shape::Cylinder};
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject& object = world.CreateObject("Primitive");
    object.GetTransform().SetPosition(
        {static_cast<float>(i % 25) * 3.0f - 36.0f, 1.0f, static_cast<float>(i / 25) * 3.0f});
    auto& renderer = object.Add<graphics::MeshRenderer>();
    renderer.shape = shapes[i % 4];
    renderer.color = {0.3f + 0.7f * static_cast<float>(i % 7) / 7.0f, 0.5f, 0.6f};
    graphics::Material& material = renderer.Materials().front();
    if (i % 10 == 3) {
      material.EnableKeyword("_ALPHABLEND_ON");
      material.SetAlpha(0.5f);
    }
    if (i % 10 == 7) material.EnableKeyword("_EMISSION");
  }
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    stage.Draw(world, {});
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LevelFrame)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
