#pragma once

#include <QImage>
