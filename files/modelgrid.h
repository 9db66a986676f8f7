// SPDX-License-Identifier: MIT
#pragma once
// The grid model's headers for code that also includes Qt: Qt defines
// `slots` as a keyword macro, which the topology's member of that name must
// not meet.
#pragma push_macro("slots")
#undef slots
#include "grid/gridgeometry.h"
#include "grid/gridkind.h"
#include "grid/gridmaze.h"
#include "grid/gridtopology.h"
#pragma pop_macro("slots")
