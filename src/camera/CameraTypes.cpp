/*
 * Ties the names of four behaviours and their fields to the C++ members that hold them. The
 * strings are the keys the registry knows, so a renamed member can keep its string, while a
 * changed string no longer matches scenes that use the old one.
 */
#include "camera/CameraTypes.h"

#include "camera/BillboardBar.h"
#include "camera/FOV.h"
#include "camera/LookAt.h"
#include "camera/TouchControl.h"

namespace game {

void RegisterCameraTypes(engine::TypeRegistry& registry) {
  registry.Add<TouchControl>("TouchControl")
      .Field("rotationSpeed", &TouchControl::rotationSpeed)
      .Field("lerpSpeed", &TouchControl::lerpSpeed)
      .Field("theSpeed", &TouchControl::theSpeed)
      .Field("avgSpeed", &TouchControl::avgSpeed)
      .Field("isDragging", &TouchControl::isDragging)
      .Method("EnableScript", &TouchControl::EnableScript);
  registry.Add<FOV>("FOV")
      .Field("_fov", &FOV::_fov)
      .Field("speed", &FOV::speed)
      .Field("cam", &FOV::cam, "Camera");
  registry.Add<LookAt>("LookAt").Field("target", &LookAt::target).Field("speed", &LookAt::speed);
  registry.Add<BillboardBar>("BillboardBar").Field("m_Camera", &BillboardBar::m_Camera, "Camera");
}

}  // namespace game
