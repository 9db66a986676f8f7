// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>

#include <cstdint>
#include <string_view>

// Compact JSON text written straight into one buffer, byte for byte what
// QJsonDocument::toJson(QJsonDocument::Compact) writes for the same values
// when the keys are given in its order (sorted): for the graph export and
// the maze document, whose millions of numbers in QJsonArrays of pairs take
// ten times the text's size. A key or a value after another gets its comma
// here.
class JsonText {
public:
    // bytes: about how long the text will be, reserved at once.
    explicit JsonText(qsizetype bytes = 0) { text.reserve(bytes); }

    JsonText &key(std::string_view name);
    JsonText &beginObject() { return open('{'); }
    JsonText &endObject() { return close('}'); }
    JsonText &beginArray() { return open('['); }
    JsonText &endArray() { return close(']'); }
    JsonText &value(std::int64_t number);
    // Whole numbers as integers, as Qt writes them; others at the fewest
    // digits that read back the same.
    JsonText &value(double number);
    // A string that needs no escapes (the names of formats and kinds).
    JsonText &value(std::string_view plain);
    JsonText &null();
    // [a, b]
    JsonText &pair(std::int64_t a, std::int64_t b);

    QByteArray take() { return std::move(text); }

private:
    void separate()
    {
        if (comma)
            text += ',';
    }
    JsonText &open(char c);
    JsonText &close(char c);

    QByteArray text;
    bool comma = false;
};
