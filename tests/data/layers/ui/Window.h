#pragma once

#include "rules/board/Missing.h"
