#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// The screen of "0_MainMenu": starts the ads once the privacy policy is accepted and shows the
// policy panel on every start until then, keeps the screen awake, animates the logo, and offers
// play, the policy again, its web page, rating, the consent answers and, through the back key,
// the exit dialog. While a modal panel is open (`isPress`), the back key and the policy button
// do nothing; Play always works.
class MainMenu : public engine::Behaviour {
 public:
  engine::ObjectRef Dailog;   // the exit dialog (Yes, No)
  engine::ObjectRef policy;   // the privacy-policy panel (Accept, Decline)
  engine::ObjectRef logo;     // carries an animation controller with the state "Logo"
  engine::ObjectRef consent;  // the ad-consent panel (No thanks, Agree); shown by the scene alone
  engine::ObjectRef optionsPanel;  // the options (OptionsScreen), modal as the other panels
  engine::Ref<audio::AudioSource> click;
  std::string privacyPolicyAddress;  // the web page BtnSiteLink opens

  // First logo animation after this long, then again at this interval (s of game time).
  static constexpr float kLogoDelay = 2.0f;
  static constexpr float kLogoInterval = 4.0f;

  void OnFirstFrame() override;
  void OnFrame() override;

  void BtnPlay();
  void BtnPrivacyPolicy();
  void BtnYes();
  void BtnNo();
  void BtnSiteLink();
  void RateUs();
  void BtnAccept();
  void BtnDecline();
  void BtnNothanks();
  void BtnAgree();
  void BtnOptions();
  void BtnCloseOptions();
  // The desktop's way to the exit dialog, where a phone has its back key.
  void BtnQuit();

  ENGINE_DESCRIBE(MainMenu) {
    ENGINE_FIELD(Dailog);
    ENGINE_FIELD(policy);
    ENGINE_FIELD(logo);
    ENGINE_FIELD(consent);
    ENGINE_FIELD(optionsPanel);
    ENGINE_FIELD(click);
    ENGINE_FIELD(privacyPolicyAddress);
    ENGINE_METHOD(BtnPlay);
    ENGINE_METHOD(BtnPrivacyPolicy);
    ENGINE_METHOD(BtnYes);
    ENGINE_METHOD(BtnNo);
    ENGINE_METHOD(BtnSiteLink);
    ENGINE_METHOD(RateUs);
    ENGINE_METHOD(BtnAccept);
    ENGINE_METHOD(BtnDecline);
    ENGINE_METHOD(BtnNothanks);
    ENGINE_METHOD(BtnAgree);
    ENGINE_METHOD(BtnOptions);
    ENGINE_METHOD(BtnCloseOptions);
    ENGINE_METHOD(BtnQuit);
    ENGINE_METHOD(StartLogoAnim);
    ENGINE_METHOD(LoadBanner);
    ENGINE_METHOD(SetFade);
  }

 private:
  // The back key's action: opens the exit dialog unless a modal panel is open.
  void BtnExit();
  void StartLogoAnim();
  // For the scene data: the screen's own code never calls them.
  void LoadBanner();
  void SetFade();
  // Both consent answers: close the panel, record the answer, start the ads.
  void AnswerConsent(int consentSet);

  bool isPress = false;
};

}  // namespace game
