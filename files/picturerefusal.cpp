// SPDX-License-Identifier: MIT
#include "picturerefusal.h"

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
    case FileName:
    case CannotRead:
    case Other:
        break;
    }
    return detail;
}
