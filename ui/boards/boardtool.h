// SPDX-License-Identifier: MIT
#pragma once

// What a press and a drag on either board do: lay and erase roads, cut cells
// out of the maze and put them back, or place the entrance or the exit.
enum class BoardTool { Roads, Shape, Entrance, Exit };
