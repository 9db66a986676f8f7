// SPDX-License-Identifier: MIT
#pragma once
#include "cellentry.h"
#include "ringqueue.h"

// The square growing's queue of cell entries.
using CellQueue = RingQueue<CellEntry>;
