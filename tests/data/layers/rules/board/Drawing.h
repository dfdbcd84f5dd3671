#pragma once

#include "ui/Window.h"

#include <QWidget>
