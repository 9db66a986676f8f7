// SPDX-License-Identifier: MIT
#pragma once
#include "booksettings.h"
#include "modelgrid.h"
#include "paperchoice.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// The command line of tavolix-batch.
class BatchOptions {
public:
    // Reads the arguments after the program name. False on wrong usage, with
    // a message naming the option and what it accepts in error().
    bool parse(const std::vector<std::string> &args);
    const std::string &error() const { return reason; }

    static std::string usage();
    static std::string versionText();
    // The output name of maze n of several: "-n" before the extension
    // ("out.bmp" -> "out-2.bmp", "out" -> "out-2", "dir.v1/out" -> "dir.v1/out-2").
    static std::string numberedPath(const std::string &path, int n);

    std::string roads;        // start from this maze file or maze document, when set
    GridKind grid = GridKind::Square;
    bool gridGiven = false;
    int width = 100;
    int height = 100;
    int rings = 20; // of a circle grid
    // The shape the grid is cut to, from a picture or from a text (UTF-8) in
    // the font family `font` (empty: the bold default); at most one of them.
    std::string shape;
    std::string shapeText;
    std::string font;
    bool shapeInvert = false; // inside and outside swapped over the picture
    bool join = false;
    // A cell given as X,Y, counted from 0,0 at the top left (ring and
    // position on a circle), or on the other grid kinds as a cell index
    // (byIndex, the index in x). Not yet checked against the grid, which the
    // roads file may bring.
    struct Cell {
        bool given = false;
        bool byIndex = false;
        std::int64_t x = 0, y = 0;
    };
    Cell entrance;
    Cell exit;
    bool wantsShapeSource() const { return !shape.empty() || !shapeText.empty(); }
    int straightness = 10;
    int wallStop = 1;
    bool seedGiven = false;
    std::uint32_t seed = 0;
    std::string mazePicture;  // picture without the answer
    std::string answerPicture;
    std::string saveRoads;
    // The graph export, and the PNG pictures without and with the answer.
    std::string graph;
    std::string png;
    std::string answerPng;
    int count = 1;
    // Mazes grown and drawn at once; 0: as many as the machine has cores.
    int jobs = 0;
    // The grade each maze is grown to (1 to 5), or 0 for any maze: one grade
    // for every maze, or a ramp from one grade to another over --count.
    int difficulty = 0;
    int rampFrom = 0, rampTo = 0;
    int gradeOf(int maze) const;
    // One CSV row of measures per maze, when set.
    std::string stats;
    // Each page's title followed by its maze's grade as five stars.
    bool printGrade = false;
    bool nameLine = false; // the name and date line under each maze page's title
    // The pages on paper: one PDF of the run, SVGs of each maze.
    std::string pdf;
    std::string svg;
    std::string answerSvg;
    Paper paper = Paper::Auto;
    Orientation orientation = Orientation::Auto;
    PaperScale scale = PaperScale::Fit;
    PagesWanted pages = PagesWanted::Both;
    std::string title; // UTF-8
    // A poster: each maze split over columns x rows sheets of the paper.
    PosterPlan::Tiles tiles;
    // The SVGs as the maze alone, for cutters and plotters (BareSvg).
    bool svgBare = false;
    // The book's layout, asked for by any of its options or a paper beyond
    // the presets; without it the pages are as they have always been.
    BookSettings book;
    bool bookLayout = false;
    // The language of the pages' words: "ja" or "en".
    QString language;
    bool wantsPaper() const { return !pdf.empty() || !svg.empty() || !answerSvg.empty(); }
    // The PNG pictures, with the start and goal words on them: --png and
    // --answer-png, and --answer on a grid that is not square (which a maze
    // document of --roads may bring).
    bool wantsPng() const
    {
        return !png.empty() || !answerPng.empty() ||
               (!answerPicture.empty() && (grid != GridKind::Square || !roads.empty()));
    }
    // Paper titles, the words of PNG pictures and text shapes need the font
    // database, and pictures may be SVGs with text: these come with a
    // QGuiApplication.
    bool wantsGui() const { return wantsPaper() || wantsPng() || wantsShapeSource(); }
    bool help = false;
    bool version = false;

private:
    bool refuse(const std::string &why);
    std::string reason;
};
