// The browser's entry point: starts the game and hands its frames to the browser's frame
// callback. The functions below are what the page calls between frames.

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/web/Page.h"
#include "app/web/WebGame.h"

namespace {

// The one game of the page. It lives as long as the page: main returns to the browser at once.
std::unique_ptr<WebGame> game;
// The text the last hook call returned; valid until the next call.
std::string answer;

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

void Frame() {
    if (!game->Frame()) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kickoff_back() {
    if (game) game->Back();
}

EMSCRIPTEN_KEEPALIVE const char* kickoff_scene() {
    return Answer(game ? game->SceneName() : "");
}

EMSCRIPTEN_KEEPALIVE const char* kickoff_screen() {
    return Answer(game ? game->Screen() : "");
}

EMSCRIPTEN_KEEPALIVE const char* kickoff_pref(const char* key) {
    return Answer(game ? game->Pref(key) : "");
}

EMSCRIPTEN_KEEPALIVE const char* kickoff_rect(const char* name) {
    return Answer(game ? game->CanvasRect(name) : "");
}

EMSCRIPTEN_KEEPALIVE const char* kickoff_client_point(float x, float y) {
    return Answer(game ? game->ClientPoint(x, y) : "");
}

EMSCRIPTEN_KEEPALIVE const char* kickoff_frame_times() {
    std::string text;
    if (game)
        for (double ms : game->FrameTimes()) text += std::to_string(ms) + ' ';
    return Answer(text);
}

}  // extern "C"

int main() {
    std::string why;
    game = WebGame::Start(why);
    if (!game) {
        std::cerr << "kickoff: cannot start (" << why << ")\n";
        kickoff_ended();
        return 1;
    }
    // Zero frames a second: the browser's own frame rate (requestAnimationFrame).
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
