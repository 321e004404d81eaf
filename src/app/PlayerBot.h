#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/BotFinger.h"
#include "app/BotGoals.h"
#include "app/BotNavigator.h"
#include "app/BotPanelAnswers.h"
#include "app/BotRandom.h"
#include "app/BotStallWatch.h"
#include "app/BotThreatMap.h"
#include "platform/input/InputSource.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"

class Engine;
class LevelSampleScript;
class PlayerControllerScript;

// The player bot (--autoplay): it plays the game through the input a person uses and nothing
// else. Each frame, before the input is applied, it looks at the game (the squad, the zombies,
// the drops, the running objective, the buttons on screen) and then, with its one finger:
//   - taps the button the panel answers name, when a panel shows one (BotPanelAnswers);
//   - otherwise, in a level, drags the joystick toward its goal (BotGoals) along the navigation
//     mesh (BotNavigator), turned away from zombies that come too close or crowd more than the
//     squad can hold (BotThreatMap): the soldiers shoot while the bot keeps its distance;
//   - gets the squad loose when it stops moving for a second against a wall.
// It calls no game operation: a broken button or joystick stops it as it would stop a player.
// Its draws come from its own random stream, so the same seed and options give the same run
// frame for frame, and a recording of its input replays without it to the same end.
//
// It is finished when there is nothing more to do (the level ended and no button to tap, or a
// lobby without a way on) and when the run has stalled (BotStallWatch).
class PlayerBot : public InputSource {
 public:
  // Frame-clock seconds with nothing to tap after which a finished level (or a lobby with no way
  // into the next one) ends the bot's run.
  static constexpr double kIdleSeconds = 5.0;
  // What the squad holds: this many zombies (of weight 1) per soldier in full health.
  static constexpr float kZombiesPerSoldier = 3.0f;
  // Zombies within this of the squad count against what it holds.
  static constexpr float kPressureRadius = 9.0f;

  PlayerBot(Engine& engine, uint64_t seed);

  void Feed(uint64_t frame) override;

  bool finished() const { return !_finish.empty(); }
  // Why the bot stopped: "level over", "stalled: ...", "no way on from the lobby"; empty while
  // it plays.
  const std::string& finish() const { return _finish; }
  int taps() const { return _taps; }
  const BotPanelAnswers& answers() const { return _answers; }
  const BotGoals& goals() const { return _goals; }

 private:
  struct Squad {
    PlayerControllerScript* controller = nullptr;
    Vector3 root;
    int alive = 0;
    float strength = 0.0f;  // the alive soldiers' health left over their maximum, summed
  };

  void Finish(std::string reason);
  bool AnswerPanels(double clock);
  // The level in play with its squad, not paused, not over; nullptr otherwise.
  LevelSampleScript* LevelInPlay() const;
  // Whether the joystick can be taken now; sets where the thumb rests and how far it pushes.
  bool FindJoystick();
  bool JoystickAt(Vector2 screen);
  void Play(LevelSampleScript& level, double clock);
  Squad LookAtSquad() const;
  Vector2 ChooseDirection(const Squad& squad, Vector2 route, float danger);
  Vector2 Unstick(const Squad& squad, Vector2 wanted, double clock);
  void Steer(Vector2 direction);
  void WatchProgress(double clock);
  void WaitIdle(double clock);

  Engine& _engine;
  BotRandom _random;
  BotFinger _finger;
  BotPanelAnswers _answers;
  BotThreatMap _threat;
  BotNavigator _navigator;
  BotGoals _goals;
  BotStallWatch _stall;

  Ref<LevelSampleScript> _level;
  uint64_t _goalId = 0;
  Vector2 _lastDirection;
  Vector2 _rest;
  float _reach = 0.0f;
  double _stuckCheckAt = 0.0;
  Vector3 _stuckCheckPosition;
  Vector2 _escape;
  double _escapeUntil = -1.0;

  int _seenScene = -1;
  int _seenKills = 0;
  int _seenStage = -1;
  int _seenSquadLevel = 0;
  double _idleSince = -1.0;
  int _taps = 0;
  std::string _finish;
};
