#include "platform/outside/OutsideWorld.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/outside/SdlHaptics.h"
#include "platform/store/StoreTestSupport.h"

namespace {

class OutsideWorldTest : public ::testing::Test {
 protected:
  // Installed services are static and outlive a test body, so they are dropped here even when an
  // ASSERT ends the test early.
  void TearDown() override { OutsideWorld::Uninstall(); }
};

TEST_F(OutsideWorldTest, RecordingInstallReceivesWhatTheGameSends) {
  OutsideWorld::Recorders recorders = OutsideWorld::InstallRecording();
  OutsideWorld::AnalyticsA().Initialize();
  OutsideWorld::AnalyticsA().NewDesignEvent("Game loaded:Level 1");
  OutsideWorld::AnalyticsB().ReportEvent("Game loaded", R"({"Level 1":""})");
  OutsideWorld::HapticsDevice().StopAll();
  OutsideWorld::HapticsDevice().Play(HapticType::LightImpact);
  OutsideWorld::Web().SetAllowed({"https://example.org/support"});
  OutsideWorld::Web().Open("https://example.org/support");

  EXPECT_TRUE(recorders.analyticsA.IsInitialized());
  EXPECT_EQ(recorders.analyticsA.Events(), std::vector<std::string>{"Game loaded:Level 1"});
  ASSERT_EQ(recorders.analyticsB.Reports().size(), 1u);
  EXPECT_EQ(recorders.analyticsB.Reports()[0].jsonParams, R"({"Level 1":""})");
  // StopAll counts as a call although nothing was playing, so it is entry 0 and the Play is entry
  // 1. ASSERT rather than EXPECT, because the next line indexes the list.
  ASSERT_EQ(recorders.haptics.Calls().size(), 2u);
  EXPECT_TRUE(recorders.haptics.Calls()[0].isStopAll);
  EXPECT_EQ(recorders.haptics.PlayCount(HapticType::LightImpact), 1);
  EXPECT_EQ(recorders.web.Opened(), std::vector<std::string>{"https://example.org/support"});
}

TEST_F(OutsideWorldTest, LocalInstallWritesOutboxesInTheDataFolder) {
  store_test::TempDir dir;
  OutsideWorld::InstallLocal(dir.Path());
  OutsideWorld::AnalyticsA().NewDesignEvent("Lobby loaded:Level 2");
  OutsideWorld::AnalyticsB().ReportEvent("Lobby loaded", R"({"Level 2":""})");
  OutsideWorld::HapticsDevice().Play(HapticType::MediumImpact);
  OutsideWorld::HapticsDevice().StopAll();
  // The files are read only after the uninstall, so nothing here relies on lines reaching the disk
  // while the services are installed.
  OutsideWorld::Uninstall();

  EXPECT_EQ(store_test::ReadBytes(dir.Path() / "analytics" / "service-a.log"), "Lobby loaded:Level 2\n");
  // The parameters arrive as JSON text and are stored as an escaped string, not as a nested
  // object.
  EXPECT_EQ(store_test::ReadBytes(dir.Path() / "analytics" / "service-b.jsonl"),
            "{\"event\":\"Lobby loaded\",\"params\":\"{\\\"Level 2\\\":\\\"\\\"}\"}\n");
}

TEST_F(OutsideWorldTest, ServicesAnswerBeforeAnyInstallAndAfterUninstall) {
  // With nothing installed this call must be harmless, and TearDown repeats it.
  OutsideWorld::Uninstall();
  OutsideWorld::AnalyticsA().NewDesignEvent("Game loaded:Level 1");
  OutsideWorld::HapticsDevice().Play(HapticType::Selection);
  EXPECT_FALSE(OutsideWorld::Social().IsInitialized());
  EXPECT_FALSE(OutsideWorld::Web().Open("https://example.org"));
}

TEST(LocalSocialSdk, InitialisesAtOnceAndForwardsTheOverlay) {
  LocalSocialSdk sdk;
  bool initializedInCallback = false;
  std::vector<bool> shown;
  sdk.SimulateOverlay(false);  // before Init: nobody to tell
  // Init runs the first callback before returning, with IsInitialized already true. The overlay
  // change sent earlier is dropped, not queued: shown ends as false, true.
  sdk.Init([&] { initializedInCallback = sdk.IsInitialized(); },
           [&](bool isGameShown) { shown.push_back(isGameShown); });
  EXPECT_TRUE(initializedInCallback);
  sdk.SimulateOverlay(false);
  sdk.SimulateOverlay(true);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  sdk.ActivateApp();
  EXPECT_EQ(sdk.ActivateAppCount(), 1);
}

TEST(SdlHaptics, EveryKindHasARumbleAndMissingDevicesAreSilent) {
  const HapticType kinds[] = {HapticType::Selection,   HapticType::Success,     HapticType::Warning,
                              HapticType::Failure,     HapticType::LightImpact, HapticType::MediumImpact,
                              HapticType::HeavyImpact, HapticType::RigidImpact, HapticType::SoftImpact};
  for (HapticType kind : kinds) {
    const SdlHaptics::Rumble rumble = SdlHaptics::RumbleFor(kind);
    EXPECT_GT(rumble.strength, 0.0f);
    EXPECT_LE(rumble.strength, 1.0f);
    EXPECT_GT(rumble.lengthMs, 0u);
  }
  // A value outside the enum falls back to zero strength.
  EXPECT_EQ(SdlHaptics::RumbleFor(static_cast<HapticType>(99)).strength, 0.0f);

  // Capturing starts before the device object exists, so errors logged while constructing it count
  // too.
  store_test::LogCapture log;
  SdlHaptics haptics;
  for (HapticType kind : kinds) haptics.Play(kind);
  haptics.StopAll();
  EXPECT_TRUE(log.At(Debug::Level::Error).empty());
}

}  // namespace
