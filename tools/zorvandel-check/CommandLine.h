#pragma once

// What zorvandel-check was asked to do. The check reads documents and pictures with Qt Gui, so it
// runs in the internal program; --dump, --text and the usage need only Qt Core.
enum class Command { Check, Dump, Text, Usage };

// The command that the arguments ask for; Usage for anything but BASE, --dump BASE or
// --text FILE.
Command commandOf(int argc, char* argv[]);

// Prints the usage on stderr and returns the status of wrong usage.
int usage();
