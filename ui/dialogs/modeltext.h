// SPDX-License-Identifier: MIT
#pragma once
#include <QCoreApplication>
#include <QString>

// The model knows no Qt and speaks Japanese: the windows translate the few
// texts it hands them (its question before a finished maze goes, the message
// of its allocation failure), with the model's own text as the source.
class ModelText {
    Q_DECLARE_TR_FUNCTIONS(ModelText)

public:
    // `text` (UTF-8) in the windows' language; a text with no translation as it is.
    static QString shown(const char *text);
};
