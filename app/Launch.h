#pragma once

// The whole program: returns its exit status.
int KickoffMain(int argc, const char* const* argv);
