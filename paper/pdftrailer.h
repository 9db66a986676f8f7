// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QList>

#include <utility>

// The trailer dictionary of a PDF, "<< /Key value ... >>", read into its
// entries as they are written, so that an update can write them again.
// A value is any direct object: a number, a reference "N G R", a name, a
// literal or hexadecimal string, an array, a dictionary, true, false or null.
class PdfTrailer {
public:
    // text: from the trailer keyword's end; what follows the dictionary is
    // not read. valid() is false when it holds no whole dictionary.
    explicit PdfTrailer(const QByteArray &text);
    bool valid() const { return ok; }

    bool has(const char *key) const;
    // The value of an entry that is an unsigned integer, else -1.
    qint64 number(const char *key) const;
    // The object number of an entry that is a reference "N 0 R", else -1.
    int reference(const char *key) const;
    // Every entry, "/Key value" a line, except those keys: the first keys
    // first, then the others in the order written.
    QByteArray entriesExcept(const QList<QByteArray> &left, const QList<QByteArray> &first = {}) const;

private:
    const QByteArray *value(const char *key) const;

    QList<std::pair<QByteArray, QByteArray>> entries; // key with its slash, value text
    bool ok = false;
};
