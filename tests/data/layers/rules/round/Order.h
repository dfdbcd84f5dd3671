#pragma once

#include "rules/board/Cells.h"
