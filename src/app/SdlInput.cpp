/*
 * Feeds SDL events into the engine's input object, with Pump draining the queue and Handle
 * translating what the window did not consume. Keyboard keys and controller buttons map to the
 * same engine keys, so the receiver cannot tell them apart, while mouse and touch share one
 * pointer interface and differ by id. One controller is held open at a time, picked at
 * construction or when one is plugged in.
 */
#include "app/SdlInput.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"

namespace app {

namespace {
// Writes out only when it returns true; callers must not read it otherwise.
bool MapKey(SDL_Keycode k, engine::Key& out) {
  using engine::Key;
  switch (k) {
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Return; return true;
    case SDLK_a: out = Key::A; return true;
    case SDLK_d: out = Key::D; return true;
    case SDLK_s: out = Key::S; return true;
    case SDLK_w: out = Key::W; return true;
    case SDLK_p: out = Key::P; return true;
    case SDLK_BACKSPACE: out = Key::Backspace; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    default: return false;
  }
}

bool MapButton(Uint8 b, engine::Key& out) {
  using engine::Key;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = Key::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = Key::Right; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = Key::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = Key::Down; return true;
    case SDL_CONTROLLER_BUTTON_A: out = Key::Return; return true;
    case SDL_CONTROLLER_BUTTON_START: out = Key::Escape; return true;
    default: return false;
  }
}

// The range of Sint16 is lopsided, so each side has its own divisor: -32768 gives -1 and 32767
// gives 1.
float StickValue(Sint16 v) { return v < 0 ? v / 32768.0f : v / 32767.0f; }
}  // namespace

SdlInput::SdlInput(engine::Input& input) : input_(input) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers, not as a second mouse
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    // Stops at the first controller that opens; a failed open leaves controller_ null and the loop
    // tries the next.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  }
  SDL_StartTextInput();
}

SdlInput::~SdlInput() {
  if (controller_) SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::Pump(engine::Window& window) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Returns at once, leaving later events in the queue.
    if (e.type == SDL_QUIT) return false;
    if (window.HandleEvent(e)) continue;
    Handle(e);
  }
  return true;
}

void SdlInput::Handle(const SDL_Event& e) {
  engine::Key key;
  switch (e.type) {
    case SDL_KEYDOWN:
      // Holding a key makes SDL repeat the key-down event; only the first counts as a press.
      if (!e.key.repeat && MapKey(e.key.keysym.sym, key)) input_.KeyDown(key);
      break;
    case SDL_KEYUP:
      if (MapKey(e.key.keysym.sym, key)) input_.KeyUp(key);
      break;
    // Text comes as its own event with the keyboard layout already applied, so it does not go
    // through MapKey.
    case SDL_TEXTINPUT: input_.TextInput(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) input_.PointerDown(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) input_.PointerUp(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEMOTION: input_.PointerMove(0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL reports fingers as fractions of the window, so 0.5 on a screen 1280 wide becomes 640.
      engine::Vec2 p{e.tfinger.x * engine::Screen::Width(), e.tfinger.y * engine::Screen::Height()};
      // Ids start at 1 because 0 is the mouse; the mask keeps the 64-bit finger id within int.
      int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
      if (e.type == SDL_FINGERDOWN) input_.PointerDown(id, p);
      else if (e.type == SDL_FINGERMOTION) input_.PointerMove(id, p);
      else input_.PointerUp(id, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here which is a device index, while in the removal event it is an instance id. SDL also
      // sends this event for controllers present at startup, hence the null check.
      if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        // A removed controller sends no more axis events, so a tilted stick would otherwise stay
        // tilted.
        input_.SetStick({});
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (controller_) {
        // Both axes are read from the controller because one event carries only one of them.
        float x = StickValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX));
        float y = -StickValue(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));  // up is positive
        input_.SetStick({x, y});
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (MapButton(e.cbutton.button, key)) input_.KeyDown(key);
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (MapButton(e.cbutton.button, key)) input_.KeyUp(key);
      break;
    default: break;
  }
}

}  // namespace app
