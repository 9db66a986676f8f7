// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QString>

#include <string>

class Tavolix;

// One maze page as an SVG whose width and height are given in millimetres,
// so that other programs open it at its true size.
class SvgPage {
public:
    // Writes to the UTF-8 path through a temporary file that replaces the old one only once
    // it is complete. False with a reason.
    static bool write(const std::string &path, const Tavolix &maze, Paper paper, Orientation orientation, bool answer,
                      const QString &title, std::string &error, PaperScale scale = PaperScale::Fit);
};
