#pragma once

#include "game/board/Cells.h"
