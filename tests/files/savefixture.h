// SPDX-License-Identifier: MIT
#pragma once
// The fixture of the tests that write files every way the program does: a
// temporary folder, roads to save as a maze file and a finished maze to
// export as both pictures.
#include "mazetesting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class EverySave : public ::testing::Test {
protected:
    using Save = std::pair<const char *, std::function<bool(const std::string &)>>;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        roads.setSize(10, 10, false);
        roads.drawRoadLine(0, 0, 9, 0, true);
        finished.setSize(10, 10, false);
        growMaze(finished, 3);
    }
    // Every way a file is written, each false on refusal.
    std::vector<Save> saves()
    {
        return {{"maze file", [&](const std::string &p) { return roads.saveFile(p); }},
                {"picture", [&](const std::string &p) { return finished.exportPicture(p, false); }},
                {"picture with the answer", [&](const std::string &p) { return finished.exportPicture(p, true); }}};
    }

    QTemporaryDir dir;
    Tavolix roads, finished;
};
