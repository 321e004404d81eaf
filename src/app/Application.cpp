/*
 * Runs the program from command line to exit code. Main parses the arguments and hands over to
 * CheckData, which only validates the data files, or to RunGame, which plays. RunGame opens the
 * store and outside services first, keeps the engine and everything that depends on it in an inner
 * block, and saves and closes the store once that block has ended. The report is gathered inside
 * the block, because it reads the live scene and the game's singletons.
 */
#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "app/AppLifecycle.h"
#include "app/CommandLine.h"
#include "app/GameIdentity.h"
#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/LevelTally.h"
#include "app/PlayerBot.h"
#include "app/RunReport.h"
#include "app/WindowedRunner.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/SceneLoaderScript.h"
#include "enemies/EnemiesController.h"
#include "level/LevelManager.h"
#include "level/LevelSampleScript.h"
#include "level/TemplateKinds.h"
#include "platform/assets/DataChecker.h"
#include "platform/assets/TemplateCatalogue.h"
#include "platform/audio/Audio.h"
#include "platform/core/Debug.h"
#include "platform/core/Platform.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/object/Engine.h"
#include "platform/outside/FileAnalyticsServiceA.h"
#include "platform/outside/OutsideWorld.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PersistentStore.h"
#include "platform/time/Time.h"
#include "services/AssetsManager.h"
#include "services/GameIcons.h"
#include "services/GameSoundBank.h"
#include "squad/PlayerControllerScript.h"
#include "squad/PlayerUnitScript.h"
#include "ui_level/ChoosingPanelScript.h"

namespace {

const char* WeaponClassName(WeaponType type) {
  switch (type) {
    case WeaponType::Pistol: return "Pistol";
    case WeaponType::Automat: return "Automat";
    case WeaponType::Rifle: return "Rifle";
    case WeaponType::Shotgun: return "Shotgun";
    case WeaponType::Grenade: return "Grenade";
    case WeaponType::Medic: return "Medic";
    case WeaponType::Melee: return "Melee";
    default: return "Other";
  }
}

// The values are matched to the report's fields by position, so their order must follow the field
// order there.
void AddLevels(const LevelTally& tally, RunReport& report) {
  for (const LevelTally::Level& l : tally.levels())
    report.levels.push_back({l.progressionLevel, LevelTally::ResultName(l.result), l.GameSeconds(Time::time()), l.kills,
                             l.squadLevel, l.soldiersJoined, l.soldiersLost, l.dropsCollected});
}

// Called only for a run that had a bot; otherwise present is not set here.
void AddBot(const PlayerBot& bot, RunReport& report) {
  BotReport& out = report.bot;
  out.present = true;
  out.finish = bot.finish();
  out.taps = bot.taps();
  out.unansweredButtons = bot.answers().unanswered();
  for (const BotGoals::Reached& r : bot.goals().reached())
    out.objectivePointsReached.push_back({r.level, r.stage, r.gameSeconds});
}

// Reads the state at the end of the run from whichever singletons exist at that moment. A missing
// one leaves its part of the report at the defaults, so a run that ends outside a level still
// gives a valid report.
RunReport MakeReport(Engine& engine, double realSeconds) {
  RunReport report;
  report.frames = static_cast<long long>(Time::frameCount());
  report.gameSeconds = Time::time();
  report.realSeconds = realSeconds;
  report.scene = engine.scenes().activeSceneBuildIndex();
  if (GameManager* game = GameManager::Instance) {
    report.progressionLevel = game->GetCurrentProgressionLevel();
    report.coins = game->GetCoinsBalance();
    report.tokens = game->GetTokensBalance();
  }
  // The count exists only in the file-based service; with another one installed the cast gives
  // null and the field keeps its default.
  if (auto* outbox = dynamic_cast<FileAnalyticsServiceA*>(&OutsideWorld::AnalyticsA()))
    report.analyticsEvents = outbox->SentThisRun();
  if (PlayerControllerScript* squad = PlayerControllerScript::Instance) {
    SquadReport& out = report.squad;
    out.present = true;
    const Vector3 root = squad->transform()->position();
    out.x = root.x, out.y = root.y, out.z = root.z;
    out.level = squad->PlayerArmyLevel();
    out.experience = squad->CurrentExperienceAmountForArmyLevelUp();
    out.requiredExperience = squad->RequiredExperienceAmountForArmyLevelUp();
    out.coins = squad->GetValueOfEarnedCoins();
    out.tokens = squad->GetValueOfEarnedTokens();
    for (const Ref<PlayerUnitScript>& ref : squad->PlayerArmy()) {
      const PlayerUnitScript* unit = ref.get();
      // A reference may have lost its unit, which is then skipped. Killed units that still exist
      // are listed, with their flag set.
      if (!unit) continue;
      const Vector3 p = unit->transform()->position();
      // Damage can exceed health, so the remainder stops at zero: 100 health with 130 damage
      // reports 0, not -30.
      out.units.push_back({WeaponClassName(unit->Type()),
                           std::max(unit->HealthValue() - unit->ReceivedDamageValue(), 0.0f), unit->HealthValue(), p.x,
                           p.y, p.z, unit->CurrentWeaponBulletsAmount(), unit->WeaponMagazineSize(),
                           unit->WasKilled()});
    }
  }
  if (LevelManager* level = LevelManager::Instance) {
    RunReport::Level& out = report.level;
    out.present = true;
    if (EnemiesController* registry = EnemiesController::Instance) {
      out.zombiesAlive = registry->AliveEnemiesAmount();
      out.kills = registry->KilledEnemiesAmount();
    }
    if (PlayerControllerScript* squad = PlayerControllerScript::Instance) {
      out.squadSize = squad->PlayerCrowdValue();
      out.squadLevel = squad->PlayerArmyLevel();
      out.experience = squad->CurrentExperienceAmountForArmyLevelUp();
      out.experienceTotal = out.experience;
      // Adds what the levels already passed had required: at level 3 with 20 points, the total is
      // 20 plus the requirements of levels 1 and 2. At level 1 nothing is added.
      for (int l = 1; l < out.squadLevel; ++l)
        out.experienceTotal += PlayerControllerScript::RequiredExperienceForLevel(l);
      out.earnedCoins = squad->GetValueOfEarnedCoins();
      out.earnedTokens = squad->GetValueOfEarnedTokens();
    }
    if (LevelSampleScript* layout = level->Level()) out.stage = layout->GetCurrenScenarioStage();
  }
  return report;
}

// Returns 1 when the input script cannot be loaded, the recording cannot be opened or the report
// cannot be written. Otherwise a headless run gives 0 and a windowed one gives its runner's code.
int RunGame(const RunOptions& options) {
  const std::filesystem::path dataDir = DataFolder::Resolve(GameIdentity::kFolderName, options.dataDir);
  // A failed open does not end the run; the store still takes writes and reads them back while the
  // game plays.
  PersistentStore::Open(dataDir);
  OutsideWorld::InstallLocal(dataDir);
  TemplateKinds::RegisterAll();
  ChoosingPanelScript::RegisterTemplateKind();
  Layers::Register();
  GameIcons::Register();
  Random::InitState(options.seed);
  GameManager::SetDevelopmentKeysEnabled(options.devKeys);

  // Player and recorder are declared outside the engine's block because the engine's input is
  // given pointers to them, so they have to outlive it.
  InputPlayer player;
  if (options.input && !player.Load(*options.input)) return 1;
  InputRecorder recorder;
  if (options.record && !recorder.Open(*options.record)) return 1;

  // Real time is counted from here, so it includes building the engine and loading the first
  // scene.
  const auto started = std::chrono::steady_clock::now();
  int exitCode = 0;
  {
    // Locals of this block are destroyed in reverse order, the engine last, and all before the
    // store is closed.
    EngineSettings settings;
    settings.audio = options.headless || options.mute ? AudioOutput::Silent : AudioOutput::Device;
    Engine engine(settings);
    GameSoundBank sounds(engine.audio());
    Input::Reset();
    LevelTally tally;
    std::optional<PlayerBot> bot;
    if (options.autoplay) bot.emplace(engine, options.seed);
    if (options.input) engine.input().SetSource(&player);
    // Set after the input script, so the bot is the source when both are asked for.
    if (bot) engine.input().SetSource(&*bot);
    if (options.record) engine.input().SetRecorder(&recorder);
    // Scenes have to be registered before one is loaded, and the input source and recorder are
    // already attached when the startup scene begins.
    GameScenes::Register(engine.scenes());
    engine.scenes().LoadScene(SceneLoaderScript::kStartupScene);
    if (options.headless) {
      // A headless run the bot plays ends when the bot has nothing more to do.
      HeadlessRunner::Run(options, engine, [&tally, &bot] {
        tally.Observe();
        // True means carry on. Without a bot this is always true, so the end of the run is then
        // left to the runner and its options.
        return !(bot && bot->finished());
      });
    } else {
      // In a window the bot goes on showing the game until the window closes.
      AppLifecycle lifecycle;
      // The lifecycle object exists only in this branch, so focus and quit events are not handled
      // in headless runs.
      exitCode = WindowedRunner::Run(options, engine, [&lifecycle, &tally] {
        tally.Observe();
        return !lifecycle.quitRequested();
      });
    }
    // The bot is declared after the engine and so destroyed before it; detaching it here keeps the
    // input from holding a dangling pointer.
    engine.input().SetSource(nullptr);
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (options.report) {
      RunReport report = MakeReport(engine, real);
      AddLevels(tally, report);
      if (bot) AddBot(*bot, report);
      // A report that cannot be written fails the run, even if the game itself ended well.
      if (!report.Write(*options.report)) exitCode = 1;
    }
  }
  // Saved only after the engine is gone, so whatever is stored while objects are torn down is
  // included.
  PersistentStore::Save();
  PersistentStore::Close();
  OutsideWorld::Uninstall();
  Platform::Shutdown();  // after the haptic device is released
  return exitCode;
}

// --check-data: every template and layout file and every path the game requests, checked in a
// headless engine of their own; one line per problem on stderr.
int CheckData() {
  // Works without opening the store or the outside services, so checking data leaves the player's
  // progress alone. Returns 0 without problems and 1 otherwise; files that could not be checked
  // are listed but do not fail the check.
  TemplateKinds::RegisterAll();
  ChoosingPanelScript::RegisterTemplateKind();
  Engine engine;
  std::vector<std::string> unchecked;
  const DataProblems problems = DataChecker::CheckAll(AssetsManager::AllResourcePaths(), &unchecked);
  for (const DataProblem& p : problems.all())
    std::fprintf(stderr, "%s: %s: %s\n", p.file.c_str(), p.field.c_str(), p.reason.c_str());
  for (const std::string& path : unchecked)
    std::printf("not checked: %s (kind %s has no builder in this build)\n", path.c_str(),
                TemplateCatalogue::KindOf(path).c_str());
  // Unchecked files are taken off the total: 120 templates with 3 unchecked print as 117 checked.
  // The summary goes to stdout, apart from the problems on stderr.
  std::printf("%zu template files checked, %zu not checked, %zu problems\n",
              DataChecker::TemplatePaths().size() - unchecked.size(), unchecked.size(), problems.size());
  return problems.empty() ? 0 : 1;
}

}  // namespace

// Exit code 2 marks a refused command line, apart from the 1 of a failed run or data check. Help,
// version and errors return before the assets folder is set or the store is opened.
int Application::Main(int argc, char** argv) {
  GameIdentity::Apply();
  CommandLine::Result parsed = CommandLine::Parse(argc, argv);
  switch (parsed.action) {
    case CommandLine::Action::Help: std::fputs(CommandLine::HelpText().c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::printf("evacsquad %s\n", EVACSQUAD_VERSION); return 0;
    case CommandLine::Action::Error: std::fprintf(stderr, "evacsquad: %s\n", parsed.message.c_str()); return 2;
    case CommandLine::Action::Run: break;
  }
  // A folder from the command line wins over the default. It is set before the branch below
  // because both the data check and the game read templates from it.
  TemplateCatalogue::SetAssetsRoot(parsed.options.assetsDir.value_or(GameIdentity::AssetsRoot()));
  if (parsed.options.checkData) return CheckData();
  return RunGame(parsed.options);
}
