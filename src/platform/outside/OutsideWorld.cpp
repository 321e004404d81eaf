/*
 * Owns the current set of outside services in one global and hands out references to them.
 * Accessors first make sure a set exists, falling back to the recording one. Both installs empty
 * the global before filling it, which destroys the previous services and ends the life of
 * references to them.
 */
#include "platform/outside/OutsideWorld.h"

#include <memory>

#include "platform/outside/FileAnalyticsServiceA.h"
#include "platform/outside/FileAnalyticsServiceB.h"
#include "platform/outside/SdlHaptics.h"
#include "platform/outside/SdlWebPages.h"

namespace {

struct Installed {
  std::unique_ptr<AnalyticsServiceA> analyticsA;
  std::unique_ptr<AnalyticsServiceB> analyticsB;
  std::unique_ptr<SocialSdk> social;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<WebPages> web;
};

Installed g_installed;

// Testing analyticsA alone is enough, since both installs fill all five members.
void EnsureInstalled() {
  if (!g_installed.analyticsA) OutsideWorld::InstallRecording();
}

}  // namespace

AnalyticsServiceA& OutsideWorld::AnalyticsA() {
  EnsureInstalled();
  return *g_installed.analyticsA;
}

AnalyticsServiceB& OutsideWorld::AnalyticsB() {
  EnsureInstalled();
  return *g_installed.analyticsB;
}

SocialSdk& OutsideWorld::Social() {
  EnsureInstalled();
  return *g_installed.social;
}

Haptics& OutsideWorld::HapticsDevice() {
  EnsureInstalled();
  return *g_installed.haptics;
}

WebPages& OutsideWorld::Web() {
  EnsureInstalled();
  return *g_installed.web;
}

void OutsideWorld::InstallLocal(const std::filesystem::path& dataDir) {
  // The old services go first, so that the SDL haptic device is released before it is reopened.
  g_installed = {};
  g_installed.analyticsA = std::make_unique<FileAnalyticsServiceA>(dataDir);
  g_installed.analyticsB = std::make_unique<FileAnalyticsServiceB>(dataDir);
  g_installed.social = std::make_unique<LocalSocialSdk>();
  g_installed.haptics = std::make_unique<SdlHaptics>();
  g_installed.web = std::make_unique<SdlWebPages>();
}

OutsideWorld::Recorders OutsideWorld::InstallRecording() {
  // Recorders returned by an earlier call refer to objects destroyed here.
  g_installed = {};
  auto analyticsA = std::make_unique<RecordingAnalyticsServiceA>();
  auto analyticsB = std::make_unique<RecordingAnalyticsServiceB>();
  auto social = std::make_unique<LocalSocialSdk>();
  auto haptics = std::make_unique<RecordingHaptics>();
  auto web = std::make_unique<RecordingWebPages>();
  // The references are taken through the concrete types before ownership moves to the base
  // pointers. Moving a unique_ptr leaves its object in place, so they stay valid until the next
  // install.
  Recorders recorders{*analyticsA, *analyticsB, *social, *haptics, *web};
  g_installed.analyticsA = std::move(analyticsA);
  g_installed.analyticsB = std::move(analyticsB);
  g_installed.social = std::move(social);
  g_installed.haptics = std::move(haptics);
  g_installed.web = std::move(web);
  return recorders;
}

// Installing recorders destroys an SDL haptic device now, while SDL is still running, rather than
// at static destruction.
void OutsideWorld::Uninstall() { InstallRecording(); }
