/*
 * Feeds a script's actions to a world as their frames come up. The position in the script only
 * moves forward, so each action runs at most once, in script order. Call it before the world's
 * frame, so that its input refresh picks up what was fed.
 */
#include "platform/input/InputScriptPlayer.h"

#include <exception>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/widgets/PointerDispatcher.h"

void InputScriptPlayer::runActionsFor(World& world, std::uint64_t frame) {
  // Using <= also runs actions of frames that were passed over. next_ moves on before the action
  // runs.
  const auto& actions = script_.actions();
  while (next_ < actions.size() && actions[next_].frame <= frame) run(world, actions[next_++]);
}

void InputScriptPlayer::run(World& world, const ScriptAction& a) {
  Input& input = world.input();
  switch (a.kind) {
    case ScriptActionKind::Down: input.fingerDown(a.fingerId, a.x, a.y); break;
    case ScriptActionKind::Move: input.fingerMove(a.fingerId, a.x, a.y); break;
    case ScriptActionKind::Up: input.fingerUp(a.fingerId, a.x, a.y); break;
    case ScriptActionKind::Key:
      // Both are fed at once; Input shows the press in one frame and the release in the next.
      input.keyDown(a.key);
      input.keyUp(a.key);
      break;
    case ScriptActionKind::KeyDown: input.keyDown(a.key); break;
    case ScriptActionKind::KeyUp: input.keyUp(a.key); break;
    case ScriptActionKind::Type: input.typeText(a.text); break;
    case ScriptActionKind::Click: try { world.pointers().clickPath(a.text);
      } catch (const std::exception& e) {
        ++failedClicks_;
        Log::error(fmt::format("{}:{}: click failed: {}", script_.fileName(), a.line, e.what()));
      }
      break;
    case ScriptActionKind::Screen: {
      const int width = static_cast<int>(a.x);
      const int height = static_cast<int>(a.y);
      if (resize_) {
        resize_(width, height);
      } else {
        input.setScreenSize(width, height);
      }
      break;
    }
    case ScriptActionKind::Quit: world.quit(); break;
  }
}
