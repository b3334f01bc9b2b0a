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
// The player started typing into a field holding `text`; `selectAll` says whether the first key
// replaces it. The page's own text box takes the typing, which opens a phone's keyboard.
void kickoff_edit_started(const char* text, int selectAll);
// The typing is over (Enter, a tap elsewhere, the field gone).
void kickoff_edit_ended();
// Opens the page's sound output, which plays `rate` stereo frames a second and asks for them
// `blockFrames` at a time through kickoff_audio_fill; and closes it.
void kickoff_audio_open(int rate, int blockFrames);
void kickoff_audio_close();
// The game asked to quit, or could not start: its frames are over.
void kickoff_ended();
}
