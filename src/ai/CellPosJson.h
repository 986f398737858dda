#pragma once

// Positions in JSON records are defined beside CellPos.
#include "core/CellPosJson.h"
