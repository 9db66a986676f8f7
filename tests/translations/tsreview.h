// SPDX-License-Identifier: MIT
#pragma once
#include <QIODevice>
#include <QStringList>

// What keeps the messages of a Qt Linguist .ts file from reaching the user as
// written: one line a fault, "CONTEXT: SOURCE: what is wrong". A message
// counts as translated when its translation is finished (neither unfinished
// nor left from texts the code no longer has), not empty, keeps the source's
// %1..%9 and keeps an access key (&) where the source has one. A file that is
// not a .ts, or one with no message at all, is a fault too.
QStringList tsFaults(QIODevice &ts);
