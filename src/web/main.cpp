#include <emscripten/emscripten.h>

#include <cstdint>
#include <span>
#include <string>

#include "web/WebFrontEnd.h"

// What the page calls.
extern "C" {

// The state of the game as JSON, as `skyraid --headless --report` writes it.
EMSCRIPTEN_KEEPALIVE const char* skyraidReport() {
  static std::string json;
  WebFrontEnd* game = WebFrontEnd::current();
  json = game ? game->report() : "null";
  return json.c_str();
}

// Takes a save file the player chose; "" when taken, else why it was refused.
EMSCRIPTEN_KEEPALIVE const char* skyraidImportSave(const std::uint8_t* bytes, int size) {
  static std::string refusal;
  WebFrontEnd* game = WebFrontEnd::current();
  refusal = game ? game->importSave(std::span(bytes, static_cast<std::size_t>(size < 0 ? 0 : size)))
                 : "the game is not running";
  return refusal.c_str();
}

// Where a widget is on the page, for tests that tap it; see WebFrontEnd::widgetBox.
EMSCRIPTEN_KEEPALIVE const char* skyraidWidgetBox(const char* path) {
  static std::string json;
  WebFrontEnd* game = WebFrontEnd::current();
  json = game ? game->widgetBox(path) : "null";
  return json.c_str();
}

// The back gesture took the entry skyraidBackEntry kept in the page's history.
EMSCRIPTEN_KEEPALIVE void skyraidBackGesture() {
  if (WebFrontEnd* game = WebFrontEnd::current()) game->backGesture();
}

// The browser refused to change the page's fullscreen as asked: `fullscreen` is what it is.
EMSCRIPTEN_KEEPALIVE void skyraidFullscreenRefused(int fullscreen) {
  if (WebFrontEnd* game = WebFrontEnd::current()) game->followFullscreen(fullscreen != 0);
}

// Text typed into the page's text entry.
EMSCRIPTEN_KEEPALIVE void skyraidTypeText(const char* utf8) {
  if (WebFrontEnd* game = WebFrontEnd::current()) game->typeText(utf8);
}
}

int main() {
  WebFrontEnd::start();
  return 0;
}
