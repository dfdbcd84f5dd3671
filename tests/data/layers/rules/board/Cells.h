#pragma once

#include "rules/round/Order.h"
