// The browser's entry point: starts the game and hands its frames to the browser's frame
// callback. The functions below are what the page calls between frames.

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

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

// The page rests when nothing moves: the browser's frame loop is paused, and a timer or input
// brings it back. While something moves the game draws at the browser's frame rate; on a still
// screen it looks again at the pacer's slow rate, in the timer's own task, which is how slow
// animations (the menu's running figures) keep going; a hidden page gets no frames at all.
bool running = true;  // the frame loop is not paused
bool hidden = false;
bool ended = false;  // the game's frames are over
long restTimer = 0;  // the timer that ends a rest, or 0

void Frame();

void RestOver(void*) {
    restTimer = 0;
    if (!hidden && !ended && game) Frame();
}

// Input came, or the page was shown: the frames at the display's rate start again at once.
void Run() {
    if (restTimer) emscripten_clear_timeout(restTimer);
    restTimer = 0;
    if (running || hidden || ended || !game) return;
    running = true;
    emscripten_resume_main_loop();
}

// One frame, from the frame loop or at the end of a rest, then the rest it allows.
void Frame() {
    if (!game->Frame()) {
        emscripten_cancel_main_loop();
        running = false;
        ended = true;
        return;
    }
    const double rest = game->RestFor();
    if (rest <= 0) {
        Run();
        return;
    }
    if (running) emscripten_pause_main_loop();
    running = false;
    restTimer = emscripten_set_timeout(RestOver, rest * 1000, nullptr);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kickoff_back() {
    if (game) game->Back();
    Run();
}

EMSCRIPTEN_KEEPALIVE int kickoff_field_at(int x, int y) {
    return game && game->FieldAt(x, y) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* kickoff_type(const char* text) {
    std::string kept = game ? game->Type(text) : "";
    Run();
    return Answer(std::move(kept));
}

EMSCRIPTEN_KEEPALIVE void kickoff_finish_typing() {
    if (game) game->FinishTyping();
    Run();
}

// Input came (the page listens beside SDL): a resting page takes its next frame now.
EMSCRIPTEN_KEEPALIVE void kickoff_wake() {
    Run();
}

// The page was hidden or shown again: a hidden page takes no frames.
EMSCRIPTEN_KEEPALIVE void kickoff_visible(int visible) {
    hidden = !visible;
    if (!hidden) {
        Run();
        return;
    }
    if (restTimer) emscripten_clear_timeout(restTimer);
    restTimer = 0;
    if (running && !ended && game) emscripten_pause_main_loop();
    running = false;
}

EMSCRIPTEN_KEEPALIVE void kickoff_safe_area(float left, float top, float right, float bottom) {
    if (game) game->SafeArea({left, top, right, bottom});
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

// How many frames ran so far and the milliseconds they took together, as "frames ms".
EMSCRIPTEN_KEEPALIVE const char* kickoff_frames() {
    return Answer(game ? std::to_string(game->Frames()) + ' ' +
                             std::to_string(game->BusyMilliseconds())
                       : "");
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
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
        visibility.hidden)
        kickoff_visible(0);
    return 0;
}
