#pragma once

#include "game/round/Order.h"
