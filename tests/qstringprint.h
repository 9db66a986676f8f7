// SPDX-License-Identifier: MIT
// Shared by every test that compares Qt texts: failures show them as text.
#pragma once
#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
