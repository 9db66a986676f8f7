// SPDX-License-Identifier: MIT
// The review of a .ts file that keeps untranslated texts out of a release.
#include "tsreview.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {
// Checks the fault lines that tsFaults gives for small .ts texts held in memory. review wraps the
// bytes in an open buffer and returns the list; oneMessage builds a complete file around one
// source and one translation element. The tables cover one message at a time and files faulty as a
// whole, while a separate text with two contexts checks that faults are collected in file order.
QStringList review(const QByteArray &text)
{
    // tsFaults reads from the device without opening it, so the buffer has to be opened here.
    QBuffer file;
    file.setData(text);
    file.open(QIODevice::ReadOnly);
    return tsFaults(file);
}

// A .ts file of one context "Form" holding one message.
QByteArray oneMessage(const char *source, const char *translation)
{
    // The source is put between its tags as it stands, so it must already be escaped. The
    // translation is a whole element, which lets a case set its type or give numerus forms.
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                      "<TS version=\"2.1\" language=\"en\" sourcelanguage=\"ja\">\n"
                      "<context>\n    <name>Form</name>\n    <message>\n        <source>") +
           source + "</source>\n        " + translation + "\n    </message>\n</context>\n</TS>\n";
}
}

TEST(TsReviewTest, EachMessageNeedsAFinishedTranslationThatKeepsItsMarks)
{
    const struct {
        const char *name;
        const char *source;
        const char *translation;
        // Only a piece of the expected line: "no access key" is found in "the translation has no
        // access key (&)".
        const char *fault; // empty: none
    } cases[] = {
        {"finished", "迷路が完成しました", "<translation>Maze complete</translation>", ""},
        {"unfinished", "迷路が完成しました", "<translation type=\"unfinished\">Maze complete</translation>",
         "not translated yet"},
        {"unfinished and empty, as lupdate adds a new text", "迷路が完成しました",
         "<translation type=\"unfinished\"></translation>", "not translated yet"},
        {"vanished from the code", "迷路が完成しました", "<translation type=\"vanished\">Maze complete</translation>",
         "no longer in the code"},
        {"obsolete", "迷路が完成しました", "<translation type=\"obsolete\">Maze complete</translation>",
         "no longer in the code"},
        {"finished but empty", "迷路が完成しました", "<translation></translation>", "empty translation"},
        {"placeholders kept, in another order", "入口を (%1, %2) にしました", "<translation>(%2, %1)</translation>", ""},
        {"a placeholder lost", "入口を (%1, %2) にしました", "<translation>Entrance set to (%1)</translation>",
         "the translation lacks %2"},
        {"a placeholder made up", "迷路生成 %1%", "<translation>Generating %1% of %2</translation>",
         "the translation has %2, which the source has not"},
        {"access key kept", "開く(&amp;O)", "<translation>&amp;Open…</translation>", ""},
        {"access key lost", "開く(&amp;O)", "<translation>Open…</translation>", "no access key"},
        {"an ampersand is no access key", "A &amp;&amp; B", "<translation>A and B</translation>", ""},
        {"numerus forms", "%n 個", "<translation><numerusform>%n part</numerusform><numerusform>%n parts</numerusform>"
                                   "</translation>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList faults = review(oneMessage(c.source, c.translation));
        // A correct message must give an empty list, and the checks below need a first fault, so
        // the case ends here.
        if (*c.fault == '\0') {
            EXPECT_EQ(QStringList(), faults);
            continue;
        }
        // ASSERT and not EXPECT, because faults[0] below does not exist in an empty list. Exactly
        // one line also shows that a message is reported for its first fault only.
        ASSERT_EQ(1, faults.size()) << faults.join(QLatin1Char('\n')).toStdString();
        // The line names the message, so that it can be found.
        const QString source = QString::fromUtf8(c.source).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // The XML reader has decoded the entities, so the expected source is decoded as well
        // before it is compared.
        EXPECT_TRUE(faults[0].startsWith(QStringLiteral("Form: ") + source + QStringLiteral(": ")))
            << faults[0].toStdString();
        EXPECT_TRUE(faults[0].contains(QString::fromUtf8(c.fault))) << faults[0].toStdString();
    }
}

TEST(TsReviewTest, EveryFaultIsListedNotOnlyTheFirst)
{
    // A finished message stands between two unfinished ones, and the last is in another context:
    // reading must go on after a fault, and the name must change from A to B.
    const QByteArray text = "<TS version=\"2.1\" language=\"en\">"
                            "<context><name>A</name>"
                            "<message><source>一</source><translation type=\"unfinished\"/></message>"
                            "<message><source>二</source><translation>Two</translation></message></context>"
                            "<context><name>B</name>"
                            "<message><source>三</source><translation type=\"unfinished\"/></message></context></TS>";
    // Comparing whole lists checks the order too, and that 二 has no line. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ((QStringList{QStringLiteral("A: 一: not translated yet"), QStringLiteral("B: 三: not translated yet")}),
              review(text));
}

TEST(TsReviewTest, AFileWithoutMessagesFails)
{
    // More than one complaint could fit some of these, such as plain text that also has no <TS>,
    // yet each must give a single fault.
    const struct {
        const char *name;
        QByteArray text;
        const char *fault;
    } cases[] = {
        {"no message: lupdate read no code", "<TS version=\"2.1\" language=\"en\"></TS>", "no message at all"},
        {"not XML", "Maze complete", "not a readable .ts file"},
        {"cut short", "<TS version=\"2.1\"><context><name>A</name><message><source>一", "not a readable .ts file"},
        {"XML, but no TS", "<html><body/></html>", "not a .ts file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList faults = review(c.text);
        ASSERT_EQ(1, faults.size()) << faults.join(QLatin1Char('\n')).toStdString();
        // Only the beginning is compared, since an unreadable file's line goes on with the
        // parser's position and message.
        EXPECT_TRUE(faults[0].startsWith(QString::fromUtf8(c.fault))) << faults[0].toStdString();
    }
}
