#pragma once

// What the game asks of its page. These are JavaScript functions (library.js) that the page's own
// code completes; the game calls them between and at the end of its frames.
extern "C" {
// Opens a link in a new tab.
void kickoff_open_url(const char* url);
// A commit changed the save file: the page copies it into the browser's storage soon.
void kickoff_saved();
// The first frame is drawn.
void kickoff_first_frame();
// The game asked to quit, or could not start: its frames are over.
void kickoff_ended();
}
