#pragma once

#include "game_window/Window.h"

#include <QWidget>
