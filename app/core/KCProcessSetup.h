#pragma once
// What the design program sets up for its process before its first window.

// The user's locale for what the toolkit's own dialogs (file chooser, colour picker, page
// set-up) show, except numbers: the program formats and parses them itself, and libraries that
// read or write numbers keep the "C" form. The error-return traces of the computations are for
// developers: they stay off unless the environment variable KALVORN_TRACES is set to a value
// other than "0".
void KCSetUpProgramProcess();
