#pragma once
// Turns SDL's events into the engine's input state between frames: keys, the mouse as finger 0,
// real fingers as 1…, the first game controller's left stick and d-pad, typed text. Window events
// go to the window first.
#include <SDL.h>

namespace engine {
class Input;
class Window;
}  // namespace engine

namespace app {

class SdlInput {
public:
  explicit SdlInput(engine::Input& input);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Handles every pending event; false once the player closed the window.
  bool Pump(engine::Window& window);

private:
  void Handle(const SDL_Event& e);
  engine::Input& input_;
  SDL_GameController* controller_ = nullptr;
};

}  // namespace app
