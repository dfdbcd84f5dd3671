/*
 * Holds the one layout object shared by the window's code.
 */
#include "ui/window/WindowLayout.h"

WindowLayout GameLayout;
