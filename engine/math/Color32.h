#pragma once

// Color32 lives beside Color, which converts to and from it.
#include "engine/math/Color.h"
