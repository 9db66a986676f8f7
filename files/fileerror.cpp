// SPDX-License-Identifier: MIT
#include "fileerror.h"

std::string &FileError::reason()
{
    // Built on first use; every caller gets this same string.
    static std::string last;
    return last;
}
