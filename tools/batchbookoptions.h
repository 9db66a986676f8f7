// SPDX-License-Identifier: MIT
#pragma once
#include "booksettings.h"

#include <string>

class QCommandLineParser;

// tavolix-batch's words for a puzzle book: the papers beyond the presets,
// the print shop's bleed and gutter, the pens, and the book's parts, read
// from the parsed command line into the book's settings.
class BatchBookOptions {
public:
    // Reads --paper and the book's options. False with the option and what
    // it accepts in error. paper is set for the presets (and auto) as
    // before; a paper beyond them, and any other of these options, asks for
    // the book layout (bookLayout).
    static bool read(const QCommandLineParser &parser, Paper &paper, BookSettings &book, bool &bookLayout,
                     std::string &error);
    // Whether an option other than --paper asks for the book layout.
    static bool asksForBook(const QCommandLineParser &parser);
    // The language of the pages' words (--lang ja|en, else the environment's,
    // as the program takes it); error when --lang names another.
    static bool readLanguage(const QCommandLineParser &parser, QString &language, std::string &error);
};
