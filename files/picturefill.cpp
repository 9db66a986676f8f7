// SPDX-License-Identifier: MIT
#include "picturefill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Turns a picture into a mask of cells in three steps. Each pixel is first weighed from 0 (ground)
// to 255 (figure), by its alpha or by where its grey lies between the means of the two sides.
// Ground that walls cut off from the edge is then raised to 255, and last the weights are averaged
// over each cell. The steps share one byte per pixel in row order. Rows are read as QRgb, so the
// picture must already be in a 32-bit format of that layout.
bool anyTransparent(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return true;
    }
    return false;
}

// The grey level t that best splits the histogram into levels <= t and > t
// (the largest variance between the two); -1 when every pixel has one level.
int otsuThreshold(const std::array<std::int64_t, 256> &histogram)
{
    std::int64_t total = 0;
    double sum = 0;
    for (int level = 0; level < 256; ++level) {
        total += histogram[std::size_t(level)];
        sum += double(level) * double(histogram[std::size_t(level)]);
    }
    std::int64_t below = 0;
    double belowSum = 0, best = -1;
    int threshold = -1;
    // Level 255 is no candidate, as nothing could lie above it.
    for (int level = 0; level < 255; ++level) {
        below += histogram[std::size_t(level)];
        belowSum += double(level) * double(histogram[std::size_t(level)]);
        const std::int64_t above = total - below;
        // An empty side has no mean, and dividing by its count would be a division by zero. When
        // one level holds every pixel each split is skipped, which leaves the threshold at -1.
        if (below == 0 || above == 0)
            continue;
        const double meanBelow = belowSum / double(below), meanAbove = (sum - belowSum) / double(above);
        const double between = double(below) * double(above) * (meanAbove - meanBelow) * (meanAbove - meanBelow);
        // The strict comparison keeps the lowest of equal splits: with pixels only at 10 and 200,
        // every level from 10 to 199 scores the same and 10 stays.
        if (between > best) {
            best = between;
            threshold = level;
        }
    }
    return threshold;
}

// Both ends of the range count; a range without pixels gives 0.
double meanOf(const std::array<std::int64_t, 256> &histogram, int from, int to)
{
    std::int64_t count = 0;
    double sum = 0;
    for (int level = from; level <= to; ++level) {
        count += histogram[std::size_t(level)];
        sum += double(level) * double(histogram[std::size_t(level)]);
    }
    return count ? sum / double(count) : 0;
}

}

std::vector<std::uint8_t> PictureFill::figure(const QImage &picture, Judged &judged)
{
    const int w = picture.width(), h = picture.height();
    std::vector<std::uint8_t> figure(std::size_t(w) * std::size_t(h), 0);
    const auto each = [&](auto &&weight) {
        for (int y = 0; y < h; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            std::uint8_t *out = figure.data() + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x)
                out[x] = std::uint8_t(weight(row[x]));
        }
    };
    // One pixel that is not fully opaque is enough for alpha to decide, and the colours are then
    // ignored.
    if (anyTransparent(picture)) {
        judged = Judged::ByAlpha;
        each([](QRgb pixel) { return qAlpha(pixel); });
        return figure;
    }
    std::array<std::int64_t, 256> histogram{};
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ++histogram[std::size_t(qGray(row[x]))];
    }
    const int threshold = otsuThreshold(histogram);
    // A picture of one level gets the means 0 and 255. It so passes the contrast check, has no
    // edge pixel at or below -1, and ends as dark on light: an even grey of 100 weighs 155
    // everywhere.
    const double dark = threshold < 0 ? 0 : meanOf(histogram, 0, threshold);
    const double light = threshold < 0 ? 255 : meanOf(histogram, threshold + 1, 255);
    // A pixel between the two sides' means counts by how near it is to the
    // figure's: a line thinner than a pixel adds what it covers.
    const auto between = [&](double figureLevel, double groundLevel) {
        each([=](QRgb pixel) {
            // With the figure at 50 and the ground at 200, a grey of 125 gives 75 / 150 = 0.5 and
            // weighs 128; a grey of 20 gives 1.2 and is clamped to 1. For a light figure both
            // differences change sign, so the same formula holds.
            const double part = (groundLevel - qGray(pixel)) / (groundLevel - figureLevel);
            return int(std::lround(255 * std::clamp(part, 0.0, 1.0)));
        });
    };
    // On the plain scale a grey of 127 weighs 128 and one of 128 weighs 127, so the middle grey
    // parts wall from ground in fillEnclosed.
    if (light - dark < leastContrast) {
        judged = Judged::DarkOnLight;
        between(0, 255);
        return figure;
    }
    std::int64_t edge = 0, darkEdge = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        const bool wholeRow = y == 0 || y == h - 1;
        // Inner rows jump from the first column to the last, so a 4 x 3 picture has 4 + 2 + 4 = 10
        // edge pixels. The step of 1 at the last column ends the row; in a picture one pixel wide,
        // w - 1 would be a step of 0 and the loop would not end.
        for (int x = 0; x < w; x += (wholeRow || x == w - 1) ? 1 : w - 1) {
            ++edge;
            darkEdge += qGray(row[x]) <= threshold;
        }
    }
    // Three quarters without a division: of 10 edge pixels, 8 dark ones are enough (32 >= 30) and
    // 7 are not (28).
    judged = darkEdge * 4 >= edge * 3 ? Judged::LightOnDark : Judged::DarkOnLight;
    if (judged == Judged::LightOnDark)
        between(light, dark);
    else
        between(dark, light);
    return figure;
}

void PictureFill::fillEnclosed(std::vector<std::uint8_t> &figure, int width, int height)
{
    // A pixel at least half figure is a wall; the ground the edge reaches
    // past the walls is marked, and what it does not reach is figure.
    std::vector<std::uint8_t> reached(figure.size(), 0);
    std::vector<std::int64_t> todo;
    // A pixel is marked when it is pushed, not when it is popped, so it enters the list at most
    // once.
    const auto reach = [&](int x, int y) {
        const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
        if (!reached[at] && figure[at] < 128) {
            reached[at] = 1;
            todo.push_back(std::int64_t(at));
        }
    };
    for (int x = 0; x < width; ++x) {
        reach(x, 0);
        reach(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        reach(0, y);
        reach(width - 1, y);
    }
    while (!todo.empty()) {
        const std::int64_t at = todo.back();
        todo.pop_back();
        const int x = int(at % width), y = int(at / width);
        if (x > 0)
            reach(x - 1, y);
        if (x + 1 < width)
            reach(x + 1, y);
        if (y > 0)
            reach(x, y - 1);
        if (y + 1 < height)
            reach(x, y + 1);
    }
    // Walls keep their own weight, so an outline pixel covered in part still counts in part.
    for (std::size_t at = 0; at < figure.size(); ++at)
        if (!reached[at] && figure[at] < 128)
            figure[at] = 255;
}

ShapeMask PictureFill::cells(const QImage &picture, int columns, int rows, bool invert, Judged &judged)
{
    const int w = picture.width(), h = picture.height();
    std::vector<std::uint8_t> weight = figure(picture, judged);
    fillEnclosed(weight, w, h);
    // Pixel (x, y) lies in column x * columns / w and row y * rows / h.
    std::vector<int> column(static_cast<std::size_t>(w));
    // The product is taken in 64 bits before the division. Ten pixels over 4 columns fall 3, 2, 3
    // and 2 to a column, which is why each cell needs its own pixel count.
    for (int x = 0; x < w; ++x)
        column[std::size_t(x)] = int(std::int64_t(x) * columns / w);
    std::vector<std::int64_t> sum(std::size_t(columns) * std::size_t(rows), 0), count(sum.size(), 0);
    for (int y = 0; y < h; ++y) {
        const std::size_t row = std::size_t(std::int64_t(y) * rows / h) * std::size_t(columns);
        const std::uint8_t *in = weight.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            sum[row + std::size_t(column[std::size_t(x)])] += in[x];
            ++count[row + std::size_t(column[std::size_t(x)])];
        }
    }
    ShapeMask mask(sum.size(), 0);
    // Inside means an average weight of at least 127.5: the pixels 255, 255, 0, 0 give 510 * 2 >=
    // 4 * 255, just enough. Without the count check a cell with no pixels would pass as 0 >= 0.
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = (count[i] > 0 && sum[i] * 2 >= count[i] * 255) != invert;
    return mask;
}
