// Images keep their fill within 0 to 1; texts and raw images take content by bound method name,
// as the ad manager fills them.

#include "platform/ui/Image.h"

#include "UiFixture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace ui {
namespace {

using ImageTest = UiTest;

// A new image starts full, at 1. The cases run in turn on the same image, so each value must
// replace the one before it.
TEST_F(ImageTest, TheFillStaysWithinZeroAndOne) {
  Image& image = world.CreateObject("Bar").Add<Image>();
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
  const std::pair<float, float> kCases[] = {
      {0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}};
  for (const auto& [given, kept] : kCases) {
    image.SetFillAmount(given);
    EXPECT_FLOAT_EQ(image.FillAmount(), kept) << "given " << given;
  }
}

TEST_F(ImageTest, AFillThatIsNotANumberIsRefusedWithAnErrorLine) {
  Image& image = world.CreateObject("Bar").Add<Image>();
  image.SetFillAmount(0.3f);
  // NaN compares false with both ends of the range, so clamping cannot bring it inside. The call
  // is refused and the earlier 0.3 stays.
  image.SetFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
  const auto lines = TakeErrors();
  ASSERT_EQ(lines.size(), 1u);
  // The error line names the object, so that the bad fill can be found in a scene.
  EXPECT_NE(lines[0].find("'Bar'"), std::string::npos);
}

TEST_F(ImageTest, ASceneFillBeyondTheRangeReadsClamped) {
  Image& image = world.CreateObject("Bar").Add<Image>();
  // Sets the field by its registered name, without going through SetFillAmount, so the range must
  // hold on this path as well.
  registry.Of<Image>()->FindField("fillAmount")->set(image, {2.0f});
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

TEST_F(ImageTest, TextsAndRawImagesTakeContentByMethodName) {
  engine::SceneObject& headline = world.CreateObject("Headline");
  Text& text = headline.Add<Text>();
  engine::SceneObject& icon = world.CreateObject("Icon");
  RawImage& raw = icon.Add<RawImage>();
  // The method is looked up by its name in a string, so renaming it in the class breaks such
  // callers without a compile error.
  EXPECT_TRUE(world.CallMethod(text, "SetText", std::string("Play now")));
  EXPECT_TRUE(world.CallMethod(raw, "SetTexture", std::string("ads-test/icon")));
  EXPECT_EQ(text.text, "Play now");
  EXPECT_EQ(raw.texture, "ads-test/icon");
}

}  // namespace
}  // namespace ui
