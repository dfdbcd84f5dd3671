/*
 * Holds the program's single shared layout, with its sizes zero at start.
 */
#include "game_window/window/WindowLayout.h"

WindowLayout GameLayout;
