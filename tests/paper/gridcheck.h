// SPDX-License-Identifier: MIT
#pragma once
// The check of a page of a maze on any grid rendered back to pixels.
#include "gridrecord.h"
#include "pagerule.h"

#include <QImage>

#include <string>

// Every side's middle on the page: dark where the drawing has a wall, light
// where a passage or an end's opening is. Returns the first faults found.
std::string wallFaults(const QImage &page, double dotsPerInch, const GridRecord &record, const PageLayout &layout);
