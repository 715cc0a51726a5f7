#include "render/UiPainter.h"

#include <string_view>

#include <imgui.h>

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

constexpr float kHoverLight = 0.12f;
constexpr float kPressedDark = 0.28f;
constexpr float kDisabledGrey = 0.45f;
// White, apart from the yellow that scenes outline their chosen card with.
constexpr glm::vec3 kFocusColor{0.96f, 0.98f, 1.0f};
constexpr float kFocusWidth = 4.0f;     // reference px
constexpr float kFocusGap = 6.0f;       // reference px outside the button
constexpr float kFocusRounding = 6.0f;  // reference px

ImVec2 Im(glm::vec2 v) {
  return {v.x, v.y};
}

template <class T>
const T* EnabledOn(const engine::SceneObject& object) {
  const T* behaviour = object.Get<T>();
  return behaviour && behaviour->Enabled() ? behaviour : nullptr;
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
    y += size;
  }
  list.PopClipRect();
}

void DrawButtonLook(ImDrawList& list, const ui::Button& button, const ui::Button* underPointer,
                    bool held, const PictureRect& at, float groupAlpha) {
  if (!button.interactable) {
    list.AddRectFilled(Im(at.topLeft), Im(at.bottomRight),
                       Packed(glm::vec3(0.5f), kDisabledGrey * groupAlpha));
  } else if (&button == underPointer) {
    const ImU32 tint = held ? Packed(glm::vec3(0.0f), kPressedDark * groupAlpha)
                            : Packed(glm::vec3(1.0f), kHoverLight * groupAlpha);
    list.AddRectFilled(Im(at.topLeft), Im(at.bottomRight), tint);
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

PictureRect ToPicture(const Letterbox& box, const ui::Rect& rect) {
  return {box.FromReference({rect.min.x, rect.max.y}), box.FromReference({rect.max.x, rect.min.y})};
}

void UiPainter::Draw(const engine::World& world, const Letterbox& box,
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
  const float scale = box.Scale();
  for (const ui::Element& element : ui::ElementsInDrawOrder(world)) {
    const engine::SceneObject& object = *element.object;
    const PictureRect at = ToPicture(box, element.rect);
    if (const ui::Image* image = EnabledOn<ui::Image>(object)) {
      const float right = at.topLeft.x + (at.bottomRight.x - at.topLeft.x) * image->FillAmount();
      list.AddRectFilled(Im(at.topLeft), ImVec2(right, at.bottomRight.y),
                         Packed(image->color, image->alpha * element.groupAlpha));
    }
    if (const ui::RawImage* raw = EnabledOn<ui::RawImage>(object)) {
      const ImU32 tint = Packed(raw->color, raw->alpha * element.groupAlpha);
      if (raw->texture.empty()) {
        list.AddRectFilled(Im(at.topLeft), Im(at.bottomRight), tint);
      } else {
        const GLuint texture = pictures_.Texture(raw->texture);
        list.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), Im(at.topLeft),
                      Im(at.bottomRight), ImVec2(0, 0), ImVec2(1, 1), tint);
      }
    }
    if (const ui::Button* button = EnabledOn<ui::Button>(object)) {
      DrawButtonLook(list, *button, underPointer, held, at, element.groupAlpha);
      if (button == focus.button) DrawFocusRing(list, at, scale, element.groupAlpha);
    }
    if (const ui::Text* text = EnabledOn<ui::Text>(object)) {
      DrawText(list, font_, *text, element.rect, at, scale, element.groupAlpha);
    }
  }
}

}  // namespace render
