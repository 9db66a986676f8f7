// SPDX-License-Identifier: MIT
#include "picturerefusal.h"

#include <cstdio>

namespace {
// Milliseconds as seconds: "3", "0.5".
std::string seconds(int milliseconds)
{
    // The form is chosen before rounding, so 3000 gives "3" but 2999 gives "3.0".
    if (milliseconds % 1000 == 0)
        return std::to_string(milliseconds / 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", milliseconds / 1000.0);
    return text;
}
}

// The codes listed are those where the picture was not at fault as a file, and None. A code added
// to the enum counts as unreadable until it is listed here.
bool PictureRefusal::unreadable() const
{
    switch (code) {
    case None:
    case NoCells:
    case NoDarkPart:
    case NoLightPart:
    case NoOpaquePart:
    case NoClearPart:
        return false;
    default:
        return true;
    }
}

// Builds the sentence from the fields at the time of the call, so whoever sets a code must also
// fill the fields its sentence uses. TooLarge needs width, height and limitMegabytes, for
// instance; a number left unset prints as 0.
std::string PictureRefusal::english() const
{
    switch (code) {
    case None:
        return {};
    case NoCells:
        return "the grid has no cells";
    case NotFound:
        return "File not found";
    case Unsupported:
        return "Unsupported image format";
    case BadData:
        return "the picture's data is damaged";
    case CutShort:
        return "the picture's data ends early: the file is cut short";
    case TooLarge:
        return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than the " + std::to_string(limitMegabytes) +
               " MB a picture of its kind may take to read";
    case Empty:
        return "the picture is empty";
    case NoMemory:
        return "not enough memory for the picture";
    case NoDarkPart:
        return "the picture has no dark part as large as half a cell";
    case NoLightPart:
        return "the picture has no light part as large as half a cell";
    case NoOpaquePart:
        return "the picture has no opaque part as large as half a cell";
    case NoClearPart:
        return "the picture has no transparent part as large as half a cell";
    // This limit is kept in milliseconds and may be a fraction of a second; the processor time of
    // SvgOverLimits is a whole number in limitSeconds.
    case SvgTooSlow:
        return "the SVG picture was not drawn within " + seconds(limitMilliseconds) + " s";
    case SvgOverLimits:
        return "drawing the SVG picture went past its limits (" + std::to_string(limitMegabytes) +
               " MB of memory, " + std::to_string(limitSeconds) + " s of processor time) and was stopped";
    case SvgPictureLeftOut:
        return "a picture embedded in the SVG picture cannot be drawn: it is damaged, or past the " +
               std::to_string(limitMegabytes) + " MB of memory the drawing may take";
    case RendererMissing:
        return "the SVG renderer is not installed (looked for " + detail + ")";
    case RendererFailed:
        return "the SVG renderer did not work: " + detail;
    case RendererReply:
        return "the SVG renderer gave a wrong answer";
    // These codes have no wording of their own: detail is the whole message, so leaving it empty
    // gives the same empty text as None.
    case FileName:
    case CannotRead:
    case Other:
        break;
    }
    return detail;
}
