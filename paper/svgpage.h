// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QString>

#include <functional>

#include <string>

class QPainter;
class Tavolix;

// One maze page as an SVG whose width and height are given in millimetres,
// so that other programs open it at its true size.
class SvgPage {
public:
    // Writes to the UTF-8 path through a temporary file that replaces the old one only once
    // it is complete. False with a reason.
    static bool write(const std::string &path, const Tavolix &maze, Paper paper, Orientation orientation, bool answer,
                      const QString &title, std::string &error, PaperScale scale = PaperScale::Fit,
                      bool withNameLine = false);
    // Any page of the layout: paint draws all of it (the title too) with a
    // painter in millimetres from the page's corner.
    static bool write(const std::string &path, const PageLayout &layout, const QString &title,
                      const std::function<void(QPainter &)> &paint, std::string &error);
};
