#pragma once

#include "game/board/Missing.h"
