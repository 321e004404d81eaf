/*
 * Asks the vibration handler for pulses and counts what the haptics recorder was told to play.
 * Light pulses are spaced in game time, so a time scale of zero holds the next one back, while the
 * continuous train keeps going on real time. The on/off switch is kept in PersistentStore, and
 * both the switch and a running train suppress single pulses.
 */
#include <gtest/gtest.h>

#include "services/VibrationHandler.h"
#include "support/GameFixture.h"

namespace {

struct VibrationTest : GameFixture {
  VibrationHandler* haptics = GameObject::Create("VibrationHandler")->AddComponent<VibrationHandler>();
  int LightPulses() const { return recorders.haptics.PlayCount(HapticType::LightImpact); }
};

TEST_F(VibrationTest, LightPulsesAreSpacedInGameTime) {
  EXPECT_TRUE(haptics->UseHaptic);  // a fresh installation has haptics on
  RunFrames(1);
  haptics->LightImpactHaptic();
  // The spacing lies between the two waits: 0.1 s after the first pulse is too early, 0.2 s is
  // enough.
  RunSeconds(0.1);
  haptics->LightImpactHaptic();  // too soon
  EXPECT_EQ(LightPulses(), 1);
  RunSeconds(0.1);
  haptics->LightImpactHaptic();
  EXPECT_EQ(LightPulses(), 2);
}

TEST_F(VibrationTest, PausedGameDoesNotReadyTheNextPulse) {
  RunFrames(1);
  haptics->LightImpactHaptic();
  Time::SetTimeScale(0.0f);
  // Many frames pass but no game time, so the wait after the first pulse never runs down.
  RunFrames(120);
  haptics->LightImpactHaptic();
  EXPECT_EQ(LightPulses(), 1);
}

TEST_F(VibrationTest, SwitchedOffPlaysNothingAndIsStored) {
  haptics->SwitchVibration();
  EXPECT_FALSE(haptics->UseHaptic);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PersistentStore::GetInt(VibrationHandler::kVibrationsKey, -1), 0);
  RunFrames(1);
  haptics->LightImpactHaptic();
  haptics->MediumImpactHaptic();
  EXPECT_EQ(LightPulses(), 0);
  EXPECT_EQ(recorders.haptics.PlayCount(HapticType::MediumImpact), 0);
  EXPECT_TRUE(haptics->vibroReady());  // nothing counted down
  haptics->SwitchVibration();
  // Works straight after switching on again, because the refused requests started no waiting time.
  haptics->MediumImpactHaptic();
  EXPECT_EQ(recorders.haptics.PlayCount(HapticType::MediumImpact), 1);
}

TEST_F(VibrationTest, PulseTrainRunsOnRealTimeAndBlocksSinglePulses) {
  haptics->ContinuousLightHaptic(true);
  Time::SetTimeScale(0.0f);
  RunSeconds(0.0);
  // Frames are driven directly with a step of 0.02 s: 30 of them make 0.6 s, in which the train
  // plays five pulses although game time stands still.
  for (int i = 0; i < 30; ++i) engine.Frame(0.02f);  // 0.6 s of real time
  EXPECT_EQ(recorders.haptics.PlayCount(HapticType::Selection), 5);
  haptics->SuccessHaptic();
  EXPECT_EQ(recorders.haptics.PlayCount(HapticType::Success), 0);
  haptics->ContinuousLightHaptic(false);
  EXPECT_FALSE(haptics->vibrationIsStarted());
  haptics->SuccessHaptic();
  EXPECT_EQ(recorders.haptics.PlayCount(HapticType::Success), 1);
}

}  // namespace
