// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// Why a picture gives no shape. The windows put the code in their own
// language; the batch tool prints english().
class PictureRefusal {
public:
    enum Code {
        None,
        NoCells,        // the grid has no cells
        FileName,       // detail: why the name cannot be carried exactly
        NotFound,
        CannotRead,     // detail: the reader's own words
        Unsupported,    // not a picture Qt reads
        BadData,        // the picture's data does not decode
        CutShort,       // the picture's data ends before the picture does
        TooLarge,       // width x height pixels, over limitMegabytes when read whole
        Empty,
        NoMemory,
        NoDarkPart,     // nothing darker than a light ground covers half a cell
        NoLightPart,    // nothing lighter than a dark ground (or, inverted, than the figure)
        NoOpaquePart,
        NoClearPart,    // inverted: no transparent part
        SvgTooSlow,     // an SVG not drawn within limitMilliseconds
        SvgOverLimits,  // an SVG's drawing stopped by limitMegabytes of memory or limitSeconds of processor
        SvgPictureLeftOut, // an SVG's embedded picture not made: damaged, or past limitMegabytes
        RendererMissing, // detail: where the SVG renderer was looked for
        RendererFailed, // detail: the renderer and why it did not start or end well
        RendererReply,  // the renderer's reply is not one it could give
        Other,          // detail: the reason in English
    };

    Code code = None;
    std::string detail;
    int width = 0, height = 0, limitMegabytes = 0, limitSeconds = 0, limitMilliseconds = 0;

    PictureRefusal() = default;
    PictureRefusal(Code code, std::string detail = {}) : code(code), detail(std::move(detail)) {}

    explicit operator bool() const { return code != None; }
    // The file could not be read as a picture, as against a picture that
    // was read and leaves no cell inside (or a grid with no cells).
    bool unreadable() const;
    std::string english() const;
};
