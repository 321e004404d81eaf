#pragma once

#include <filesystem>

#include "platform/outside/AnalyticsServiceA.h"
#include "platform/outside/AnalyticsServiceB.h"
#include "platform/outside/Haptics.h"
#include "platform/outside/LocalSocialSdk.h"
#include "platform/outside/RecordingAnalyticsServiceA.h"
#include "platform/outside/RecordingAnalyticsServiceB.h"
#include "platform/outside/RecordingHaptics.h"
#include "platform/outside/RecordingWebPages.h"
#include "platform/outside/SocialSdk.h"
#include "platform/outside/WebPages.h"

// Where the game finds the outside world. Until something is installed, and after Uninstall,
// recording implementations answer, so no accessor is ever empty. An install replaces every
// service: references taken before it are no longer valid, and the web allow-list must be
// set again. Uninstall before Platform::Shutdown.
class OutsideWorld {
 public:
  // The recording implementations of the last InstallRecording, for assertions.
  struct Recorders {
    RecordingAnalyticsServiceA& analyticsA;
    RecordingAnalyticsServiceB& analyticsB;
    LocalSocialSdk& social;
    RecordingHaptics& haptics;
    RecordingWebPages& web;
  };

  static AnalyticsServiceA& AnalyticsA();
  static AnalyticsServiceB& AnalyticsB();
  static SocialSdk& Social();
  static Haptics& HapticsDevice();
  static WebPages& Web();

  // Analytics outboxes in dataDir/analytics, the local social SDK, SDL haptics and SDL web pages.
  static void InstallLocal(const std::filesystem::path& dataDir);
  static Recorders InstallRecording();
  static void Uninstall();
};
