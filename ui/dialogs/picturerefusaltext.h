// SPDX-License-Identifier: MIT
#pragma once
#include "picturerefusal.h"

#include <QCoreApplication>
#include <QString>

// Why a picture gives no shape, in the windows' language.
class PictureRefusalText {
    Q_DECLARE_TR_FUNCTIONS(PictureRefusalText)

public:
    static QString shown(const PictureRefusal &refusal);
};
