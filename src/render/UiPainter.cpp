#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <imgui.h>

#include "platform/anim/AnimationController.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "render/DrawColor.h"

namespace render {

namespace {

constexpr float kHoverLight = 0.14f;
constexpr float kPressedDark = 0.3f;
constexpr float kDisabledGrey = 0.45f;
// White, apart from the yellow that scenes outline their chosen card with.
constexpr glm::vec3 kFocusColor{0.96f, 0.98f, 1.0f};
constexpr float kFocusWidth = 4.0f;     // reference px
constexpr float kFocusGap = 6.0f;       // reference px outside the button
constexpr float kFocusRounding = 6.0f;  // reference px
constexpr float kShadowAlpha = 0.35f;
constexpr float kShadowDrop = 4.0f;  // reference px below a raised button
constexpr float kHoverRim = 2.0f;    // reference px
constexpr float kPopSeconds = 0.9f;  // an animation state's entrance
constexpr float kPopGrowth = 0.12f;  // of the size, at the height of the pop
constexpr float kPopHop = 18.0f;     // reference px up, at the height of the pop
constexpr int kSpinnerDots = 10;
constexpr float kSpinnerTurnsPerSecond = 0.8f;

ImVec2 Im(glm::vec2 v) {
  return {v.x, v.y};
}

template <class T>
const T* EnabledOn(const engine::SceneObject& object) {
  const T* behaviour = object.Get<T>();
  return behaviour && behaviour->Enabled() ? behaviour : nullptr;
}

float Rounding(float cornerRadius, const PictureRect& at, float scale) {
  const glm::vec2 size = at.bottomRight - at.topLeft;
  return std::clamp(cornerRadius * scale, 0.0f, std::min(size.x, size.y) * 0.5f);
}

// A UI object with an animation controller pops (grows and hops up, then settles) when it enters
// a state; its children go with it. How much it is grown and lifted now, about its centre.
struct Pop {
  float growth = 1.0f;
  glm::vec2 centre{0.0f};
  float lift = 0.0f;  // picture px, up
};

Pop PopOf(const engine::SceneObject& object, const Letterbox& box) {
  for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
    const anim::AnimationController* controller = EnabledOn<anim::AnimationController>(*o);
    if (!controller || controller->CurrentState().empty()) continue;
    const float t = controller->TimeInState() / kPopSeconds;
    if (t >= 1.0f) return {};
    const float height = std::sin(t * 3.14159265f);
    const PictureRect at = ToPicture(box, ui::RectOf(*o));
    return {1.0f + kPopGrowth * height, (at.topLeft + at.bottomRight) * 0.5f,
            kPopHop * height * box.Scale()};
  }
  return {};
}

PictureRect Popped(const PictureRect& at, const Pop& pop) {
  const glm::vec2 up(0.0f, -pop.lift);
  return {pop.centre + (at.topLeft - pop.centre) * pop.growth + up,
          pop.centre + (at.bottomRight - pop.centre) * pop.growth + up};
}

// Laid out on the reference canvas, where the scene gives its sizes, then scaled to the picture.
void DrawText(ImDrawList& list, ImFont* font, const ui::Text& text, const ui::Rect& rect,
              const PictureRect& at, float scale, float groupAlpha) {
  const ui::TextMeasure measure = [font](std::string_view line, float size) {
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
  };
  const ui::TextLayout layout =
      ui::LayOutText(text.text, static_cast<float>(text.fontSize), rect.Size(), measure);
  if (layout.lines.empty()) return;
  const float size = layout.fontSize * scale;
  const ImU32 color = Packed(text.color, text.alpha * groupAlpha);
  // What is still too big at the smallest size is cut off at the rect.
  list.PushClipRect(Im(at.topLeft), Im(at.bottomRight), true);
  float y = (at.topLeft.y + at.bottomRight.y) * 0.5f -
            size * static_cast<float>(layout.lines.size()) * 0.5f;
  for (const ui::TextLine& line : layout.lines) {
    const float width = line.width * scale;
    float x = at.topLeft.x;
    if (text.alignment == ui::TextAlignment::Center) {
      x = (at.topLeft.x + at.bottomRight.x - width) * 0.5f;
    } else if (text.alignment == ui::TextAlignment::Right) {
      x = at.bottomRight.x - width;
    }
    list.AddText(font, size, ImVec2(x, y), color, line.text.data(),
                 line.text.data() + line.text.size());
    if (text.underline) {
      const float thickness = std::max(1.0f, size * 0.06f);
      const float under = y + size * 0.92f;
      list.AddRectFilled(ImVec2(x, under), ImVec2(x + width, under + thickness), color);
    }
    y += size;
  }
  list.PopClipRect();
}

// The rectangle, its filled part only; a rounded bar keeps its round start while it fills.
void DrawImage(ImDrawList& list, const ui::Image& image, const PictureRect& at, float rounding,
               float groupAlpha) {
  const float right = at.topLeft.x + (at.bottomRight.x - at.topLeft.x) * image.FillAmount();
  if (right <= at.topLeft.x) return;
  list.PushClipRect(Im(at.topLeft), ImVec2(right, at.bottomRight.y), true);
  list.AddRectFilled(Im(at.topLeft), Im(at.bottomRight),
                     Packed(image.color, image.alpha * groupAlpha), rounding);
  list.PopClipRect();
}

// Dots round a ring, brightest at the head, the head going round.
void DrawSpinner(ImDrawList& list, const ui::Image& image, const PictureRect& at, double seconds,
                 float groupAlpha) {
  const glm::vec2 centre = (at.topLeft + at.bottomRight) * 0.5f;
  const float radius =
      std::min(at.bottomRight.x - at.topLeft.x, at.bottomRight.y - at.topLeft.y) * 0.5f;
  const float dot = radius * 0.16f;
  const double turn = std::fmod(seconds * kSpinnerTurnsPerSecond, 1.0);
  for (int i = 0; i < kSpinnerDots; ++i) {
    const float along = static_cast<float>(i) / kSpinnerDots;
    const float angle = (along + static_cast<float>(turn)) * 2.0f * 3.14159265f;
    const glm::vec2 at2 = centre + (radius - dot) * glm::vec2(std::cos(angle), std::sin(angle));
    const float fade = 0.15f + 0.85f * along;
    list.AddCircleFilled(Im(at2), dot * (0.6f + 0.4f * along),
                         Packed(image.color, image.alpha * fade * groupAlpha));
  }
}

// Under the button: a shadow that makes it stand up from its panel, gone while pressed.
void DrawButtonShadow(ImDrawList& list, bool pressed, const PictureRect& at, float rounding,
                      float scale, float groupAlpha) {
  if (pressed) return;
  const ImVec2 drop(0.0f, kShadowDrop * scale);
  list.AddRectFilled(ImVec2(at.topLeft.x, at.topLeft.y + drop.y),
                     ImVec2(at.bottomRight.x, at.bottomRight.y + drop.y),
                     Packed(glm::vec3(0.0f), kShadowAlpha * groupAlpha), rounding);
}

// Over the button: lighter with a bright rim under the pointer, darker while pressed there,
// greyed when not interactable.
void DrawButtonLook(ImDrawList& list, const ui::Button& button, bool underPointer, bool held,
                    const PictureRect& at, float rounding, float scale, float groupAlpha) {
  if (!button.interactable) {
    list.AddRectFilled(Im(at.topLeft), Im(at.bottomRight),
                       Packed(glm::vec3(0.5f), kDisabledGrey * groupAlpha), rounding);
  } else if (underPointer && held) {
    list.AddRectFilled(Im(at.topLeft), Im(at.bottomRight),
                       Packed(glm::vec3(0.0f), kPressedDark * groupAlpha), rounding);
  } else if (underPointer) {
    list.AddRectFilled(Im(at.topLeft), Im(at.bottomRight),
                       Packed(glm::vec3(1.0f), kHoverLight * groupAlpha), rounding);
    list.AddRect(Im(at.topLeft), Im(at.bottomRight), Packed(glm::vec3(1.0f), 0.8f * groupAlpha),
                 rounding, 0, kHoverRim * scale);
  }
}

// A ring just outside the button, dark-edged so it reads on any colour.
void DrawFocusRing(ImDrawList& list, const PictureRect& at, float scale, float groupAlpha) {
  const float gap = kFocusGap * scale;
  const ImVec2 min(at.topLeft.x - gap, at.topLeft.y - gap);
  const ImVec2 max(at.bottomRight.x + gap, at.bottomRight.y + gap);
  list.AddRect(min, max, Packed(glm::vec3(0.0f), 0.6f * groupAlpha), kFocusRounding * scale, 0,
               (kFocusWidth + 2.0f) * scale);
  list.AddRect(min, max, Packed(kFocusColor, groupAlpha), kFocusRounding * scale, 0,
               kFocusWidth * scale);
}

}  // namespace

std::optional<UiCover> FindCover(const std::vector<ui::Element>& elements, const Letterbox& box) {
  for (size_t i = elements.size(); i-- > 0;) {
    const ui::Element& element = elements[i];
    const ui::Image* image = EnabledOn<ui::Image>(*element.object);
    if (!image || image->spinner || image->FillAmount() < 1.0f) continue;
    if ((Packed(image->color, image->alpha * element.groupAlpha) >> IM_COL32_A_SHIFT & 0xFF) !=
        0xFF)
      continue;
    const Pop pop = PopOf(*element.object, box);
    const PictureRect at = Popped(ToPicture(box, element.rect), pop);
    if (Rounding(image->cornerRadius, at, box.Scale() * pop.growth) > 0.0f) continue;
    if (at.topLeft.x <= 0.0f && at.topLeft.y <= 0.0f &&
        at.bottomRight.x >= static_cast<float>(box.size.x) &&
        at.bottomRight.y >= static_cast<float>(box.size.y)) {
      return UiCover{i, image->color};
    }
  }
  return std::nullopt;
}

PictureRect ToPicture(const Letterbox& box, const ui::Rect& rect) {
  return {box.FromReference({rect.min.x, rect.max.y}), box.FromReference({rect.max.x, rect.min.y})};
}

void UiPainter::Draw(const engine::World& world, const std::vector<ui::Element>& elements,
                     const std::optional<UiCover>& cover, const Letterbox& box,
                     const PointerOnCanvas& pointer, const FocusOnCanvas& focus, ImDrawList& list) {
  const bool onCanvas = ui::Rect{glm::vec2(0.0f), ui::kReferenceSize}.Contains(pointer.reference);
  const ui::Button* underPointer = onCanvas ? ui::ButtonAt(world, pointer.reference) : nullptr;
  bool held = pointer.held;
  // The focus shows only while the pointer rests (moving it hides the focus): the focused button
  // takes the pointer's looks, lit, or pressed while held.
  if (focus.button) {
    underPointer = focus.button;
    held = focus.held;
  }
  const PictureRect screen = ToPicture(box, {glm::vec2(0.0f), ui::kReferenceSize});
  for (size_t i = cover ? cover->element : 0; i < elements.size(); ++i) {
    const ui::Element& element = elements[i];
    const engine::SceneObject& object = *element.object;
    // What lies under the cover's image is hidden, and the image itself is a clear.
    const bool covering = cover && i == cover->element;
    const Pop pop = PopOf(object, box);
    const float scale = box.Scale() * pop.growth;
    const PictureRect at = Popped(ToPicture(box, element.rect), pop);
    const ui::Image* image = EnabledOn<ui::Image>(object);
    const ui::Button* button = EnabledOn<ui::Button>(object);
    const float rounding = image ? Rounding(image->cornerRadius, at, scale) : 0.0f;
    const bool pressed = button == underPointer && held;
    if (image && image->dimBehind > 0.0f && !covering) {
      list.AddRectFilled(Im(screen.topLeft), Im(screen.bottomRight),
                         Packed(glm::vec3(0.0f), image->dimBehind * element.groupAlpha));
    }
    // A link's clear image stands on no shadow.
    if (button && image && button->interactable && image->alpha >= 0.5f && !covering) {
      DrawButtonShadow(list, pressed, at, rounding, scale, element.groupAlpha);
    }
    if (image && image->spinner) {
      DrawSpinner(list, *image, at, world.Time().realTime, element.groupAlpha);
    } else if (image && !covering) {
      DrawImage(list, *image, at, rounding, element.groupAlpha);
    }
    if (const ui::RawImage* raw = EnabledOn<ui::RawImage>(object)) {
      const ImU32 tint = Packed(raw->color, raw->alpha * element.groupAlpha);
      const float corners = Rounding(raw->cornerRadius, at, scale);
      if (raw->texture.empty()) {
        list.AddRectFilled(Im(at.topLeft), Im(at.bottomRight), tint, corners);
      } else {
        const GLuint texture = pictures_.Texture(raw->texture);
        list.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)),
                             Im(at.topLeft), Im(at.bottomRight), ImVec2(0, 0), ImVec2(1, 1), tint,
                             corners);
      }
    }
    if (button) {
      DrawButtonLook(list, *button, button == underPointer, held, at, rounding, scale,
                     element.groupAlpha);
      if (button == focus.button) DrawFocusRing(list, at, scale, element.groupAlpha);
    }
    if (const ui::Text* text = EnabledOn<ui::Text>(object)) {
      DrawText(list, font_, *text, element.rect, at, scale, element.groupAlpha);
    }
  }
}

}  // namespace render
