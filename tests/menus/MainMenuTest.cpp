// The main menu: what its start sets, the modal guard on the back key and the policy button, the
// click of each button, the logo's repeating call and the stored answers.

#include "menus/MainMenu.h"

#include "MenuFixture.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/Audio.h"

namespace game {
namespace {

// Drives the main menu by calling its button handlers directly and holding the back key through
// the input, then reads the effects from the panels, the click sound, the store, the device and
// the active scene. The constructor wires the menu before a frame has run. A stored answer that
// the start must see is written before Start, whose single frame runs the menu's own start. Each
// ClickedOnce also stops the sound, so one check never sees the click of an earlier one.
class MainMenuTest : public MenuTest {
 protected:
  MainMenuTest() {
    engine::SceneObject& logoObject = world.CreateObject("Logo");
    logoObject.Add<anim::AnimationController>().states = {"Logo"};
    logoController = logoObject.Get<anim::AnimationController>();
    menu.Dailog = dialog;
    menu.policy = policy;
    menu.consent = consent;
    menu.logo = logoObject;
    menu.click = &click;
    menu.privacyPolicyAddress = "https://www.example.com/privacy";
  }

  void Start() { Frames(1); }
  // The click of the last handler, and nothing played since.
  bool ClickedOnce() {
    const bool played = click.IsPlaying();
    click.Stop();
    return played;
  }

  audio::AudioSource& music = MakeSound("AudioSource");
  engine::ObjectRef dialog = MakeObject("ExitDialog", false);
  engine::ObjectRef policy = MakeObject("PolicyPanel", false);
  // Begins active, unlike the two panels above, so finding it hidden later proves that an answer
  // closed it.
  engine::ObjectRef consent = MakeObject("ConsentPanel", true);
  MainMenu& menu = world.CreateObject("MainMenu").Add<MainMenu>();
  anim::AnimationController* logoController = nullptr;
};

TEST_F(MainMenuTest, ItsStartFreesTimeAndSoundKeepsTheScreenAwakeAndTurnsTheMusicUp) {
  // Time, sound and volume all begin away from the values expected below, so a start that skipped
  // one of them would fail.
  world.SetTimeScale(0.0f);
  audio::Audio::Of(world).SetPaused(true);
  music.volume = 0.15f;
  Store("Policy", 1);
  Start();
  EXPECT_EQ(world.Time().timeScale, 1.0f);
  EXPECT_FALSE(audio::Audio::Of(world).Paused());
  EXPECT_EQ(device.GetSleepTimeout(), device::SleepTimeout::NeverSleep);
  EXPECT_EQ(music.volume, 1.0f);
  EXPECT_FALSE(Active(policy));
}

TEST_F(MainMenuTest, WithThePolicyPanelUpTheBackKeyAndThePolicyButtonDoNothingButPlayLeaves) {
  Start();
  ASSERT_TRUE(Active(policy));
  HoldBack(true);
  Frames(3);
  EXPECT_FALSE(Active(dialog));
  menu.BtnPrivacyPolicy();
  EXPECT_FALSE(ClickedOnce()) << "a dead button makes no sound";
  menu.BtnPlay();
  EXPECT_TRUE(ClickedOnce());
  // The load happens within this frame and destroys the menu and its sound, so the click is
  // checked before it and only the world after it.
  Frames(1);
  EXPECT_EQ(world.ActiveScene().name, "1_ModeSelection");
}

TEST_F(MainMenuTest, DeclineFreesTheBackKeyForThisRunAndStoresNothing) {
  Start();
  menu.BtnDecline();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_FALSE(Active(policy));
  EXPECT_EQ(Stored("Policy"), 0);
  HoldBack(true);
  Frames(1);
  EXPECT_TRUE(Active(dialog));
  EXPECT_FALSE(ClickedOnce()) << "the back key opens the dialog without a sound";
}

TEST_F(MainMenuTest, TheExitDialogOpensOnceAndNoClosesIt) {
  Store("Policy", 1);
  Start();
  HoldBack(true);
  Frames(1);
  EXPECT_TRUE(Active(dialog));
  dialog->SetActive(false);  // were the dialog opened again, it would be active once more
  Frames(5);
  EXPECT_FALSE(Active(dialog));
  HoldBack(false);
  // The dialog is already hidden here; what counts is that the back key can open it again
  // afterwards.
  menu.BtnNo();
  EXPECT_TRUE(ClickedOnce());
  HoldBack(true);
  Frames(1);
  EXPECT_TRUE(Active(dialog));
  menu.BtnYes();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_TRUE(device.QuitRequested());
}

TEST_F(MainMenuTest, AcceptStoresThePolicyAndClosesThePanel) {
  Start();
  menu.BtnAccept();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_EQ(Stored("Policy"), 1);
  EXPECT_FALSE(Active(policy));
  // The button that is dead while the panel is up works again once the answer has closed it.
  menu.BtnPrivacyPolicy();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_TRUE(Active(policy));
}

struct ConsentAnswer {
  const char* method;  // as the scene binds it
  int consentSet;
};

class MainMenuConsentTest : public MainMenuTest,
                            public ::testing::WithParamInterface<ConsentAnswer> {};

TEST_P(MainMenuConsentTest, EitherAnswerClosesThePanelAndRecordsIt) {
  Store("Policy", 1);
  Start();
  // Called by name, so the test also needs the handler to be bound under that name; without the
  // call the checks below would mean nothing.
  ASSERT_TRUE(world.CallMethod(menu, GetParam().method));
  EXPECT_TRUE(ClickedOnce());
  EXPECT_FALSE(Active(consent));
  // Both answers store 1 here, which tells a refusal from no answer yet; ConsentSet alone holds
  // which one it was.
  EXPECT_EQ(Stored("Consent"), 1);
  EXPECT_EQ(Stored("ConsentSet"), GetParam().consentSet);
}

INSTANTIATE_TEST_SUITE_P(Answers, MainMenuConsentTest,
                         ::testing::Values(ConsentAnswer{"BtnNothanks", 0},
                                           ConsentAnswer{"BtnAgree", 1}),
                         [](const auto& param) { return std::string(param.param.method); });

TEST_F(MainMenuTest, RateStoresItsAnswerAndTheSiteLinkOpensThePolicyAddress) {
  Start();
  menu.RateUs();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_EQ(Stored("Rate"), 1);
  menu.BtnSiteLink();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_TRUE(Saw("device open address https://www.example.com/privacy"));
}

TEST_F(MainMenuTest, TheLogoPlaysItsStateAfter2SecondsAndThenEvery4) {
  Start();  // the call is booked at the screen's first frame, at 1/60 s
  RunSeconds(1.95f);
  EXPECT_EQ(logoController->CurrentState(), "");
  // The first play is due near 2.02 s, between the checks at about 1.97 s and 2.07 s.
  RunSeconds(0.1f);
  EXPECT_EQ(logoController->CurrentState(), "Logo");
  EXPECT_LT(logoController->TimeInState(), 0.1f);
  RunSeconds(3.85f);
  EXPECT_GT(logoController->TimeInState(), 3.8f);
  // The state's name stays the same on a repeat, so only its time falling from about 3.9 s to near
  // 0 shows the restart.
  RunSeconds(0.1f);
  EXPECT_LT(logoController->TimeInState(), 0.1f);
}

}  // namespace
}  // namespace game
