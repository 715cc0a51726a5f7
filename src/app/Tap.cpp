/*
 * Runs a tap through its checks in order, from finding the object to looking for an ad over it,
 * and returns the first reason to refuse. Only a tap that passes them all reaches the tapper or
 * the button itself.
 */
#include "app/Tap.h"

#include "app/AdCover.h"
#include "app/GameSession.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace app {

std::string Tap(GameSession& session, const std::string& name, const Tapper& tapper) {
  engine::SceneObject* object = session.World().Find(name);
  if (!object) return "there is no active object named '" + name + "' to tap";
  auto* button = object->Get<ui::Button>();
  if (!button) return "'" + name + "' has no button";
  if (!button->CanPress()) return "the button '" + name + "' is hidden or blocked";
  // Noted before the ad check, so a tap that an ad swallows is in the transcript too.
  session.Note("tap", name);
  // Only what is drawn on a canvas lies under the ads.
  const bool drawn = object->GetInParent<ui::Canvas>() != nullptr;
  if (const auto cover =
          drawn ? AdCoverAt(session.Ads(), ui::RectOf(*object).Center()) : std::nullopt) {
    return "the button '" + name + "' is under " + cover->Describe();
  }
  if (tapper) return tapper(*button);
  button->Press();
  return "";
}

}  // namespace app
